#ifndef VOLUMESCALE_H
#define VOLUMESCALE_H

#include <QString>

#include <optional>

// The output pages show a volume step 0..80 in dB: 0 is off, 70 is 0 dB, 80 is +10 dB.
QString volumeText(int step);

// A volume typed into an output page: the step it stands for and the text the edit then shows.
struct VolumeEntry
{
    int step;
    QString text;
};

// Reads a typed volume ("-20", "-20dB", the page's own "-∞dB"). Text that is not a
// whole number gives no entry, so a typo never changes the output.
std::optional<VolumeEntry> readVolumeEntry(const QString &text);

#endif // VOLUMESCALE_H
