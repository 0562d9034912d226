#ifndef VOLUMESCALE_H
#define VOLUMESCALE_H

#include <QString>

#include <optional>

// The output pages show a volume step 0..80 in dB: 0 is off, 70 is 0 dB, 80 is +10 dB.
// A step past either end, which only a file can hold, goes on in the steps of that end.
QString volumeText(int step);

// The step a volume typed into an output page stands for ("-20", "-20dB", the page's
// own "-∞dB"); the edit then shows that step's text. Text that is not a whole number
// gives no step, so a typo never changes the output.
std::optional<int> readVolumeStep(const QString &text);

#endif // VOLUMESCALE_H
