/*
 * Turns the steps and indexes the pages store into the texts their edits show, and reads typed
 * texts back; cut frequencies go through AllData's index conversion. A parser removes an optional
 * unit suffix first and gives no value when what remains is no number. The two key functions share
 * the caller's flat and sharp memories, so crossing to the sharp side and pressing flat again
 * returns to the flat step left.
 */
#include "inputunits.h"

#include "alldata.h"

#include <cmath>

namespace InputUnits {

namespace {
QString withoutSuffix(const QString &text, const QString &suffix)
{
    // The match is case sensitive: "30hz" keeps its suffix and then fails to parse.
    return text.endsWith(suffix) ? text.left(text.size() - suffix.size()) : text;
}
} // namespace

std::optional<int> wholeNumber(const QString &text, const QString &unit)
{
    bool ok = false;
    // An empty remainder, as from "Hz" alone, fails toInt and gives no value.
    const int value = withoutSuffix(text, unit).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString hzText(int index)
{
    return QString::number(AllData::IndexToFreq(index)) + QStringLiteral("Hz");
}

std::optional<int> hzTextToIndex(const QString &text)
{
    const std::optional<int> hz = wholeNumber(text, QStringLiteral("Hz"));
    return hz ? std::optional<int>(AllData::FreqToIndex(*hz)) : std::nullopt;
}

QString musicLimitText(int step)
{
    static const char *const texts[] = {"OFF", "0.775V", "1V", "1.2V", "1.5V", "1.75V", "2V"};
    return step >= 0 && step < 7 ? QString::fromLatin1(texts[step]) : QString();
}

QString highCutText(int step)
{
    // The 'g' format drops trailing zeros: step 270 gives "6.7KHz", step 0 gives "4KHz".
    return QString::number(4 + step / 100.0, 'g', 6) + QStringLiteral("KHz");
}

std::optional<int> highCutTextToStep(const QString &text)
{
    bool ok = false;
    const float khz = withoutSuffix(text, QStringLiteral("KHz")).toFloat(&ok);
    if (!ok || !std::isfinite(khz))
        return std::nullopt;
    // To the nearest step: 6.7 as single precision lies just below 6.7 and still gives 270.
    const double step = std::round((static_cast<double>(khz) - 4.0) * 100.0);
    // Out-of-range values are held, not refused: "20KHz" rounds to 1600 and becomes 1400, "3KHz"
    // gives -100 and becomes 0.
    return static_cast<int>(qBound(0.0, step, double(HighCutMaxStep)));
}

QStringList musicKeyNames()
{
    return {"b5", "b4", "b3", "b2", "b1", "<>", "#1", "#2", "#3", "#4", "#5"};
}

bool isKeyStep(int step)
{
    return step >= 0 && step <= 10;
}

int flatKeyStep(int tone, int &flatMemory, int &sharpMemory)
{
    // From the sharp side the step counts from normal: tone 8 is remembered and gives step 4
    // ("b1") unless a flat step was remembered.
    if (tone > NormalKey) {
        sharpMemory = tone;
        tone = NormalKey;
    }
    int step = tone - 1;
    if (flatMemory != -1) {
        step = flatMemory;
        flatMemory = -1;
    }
    return step < 0 ? 4 : step; // below "b5" wraps to "b1"
}

int sharpKeyStep(int tone, int &flatMemory, int &sharpMemory)
{
    if (tone < NormalKey) {
        flatMemory = tone;
        tone = NormalKey;
    }
    int step = tone + 1;
    if (sharpMemory != -1) {
        step = sharpMemory;
        sharpMemory = -1;
    }
    return step > 10 ? 6 : step; // above "#5" wraps to "#1"
}

int echoDelayMs(int step)
{
    static const int delays[16] = {12, 24, 36, 49, 61, 73, 86, 98, 110, 122, 135, 147, 159, 172, 184, 196};
    return step >= 0 && step < 16 ? delays[step] : 0;
}

QString effectValueText(EffectUnit unit, int value)
{
    switch (unit) {
    case EffectUnit::DelayTable:
        return QString::number(echoDelayMs(value)) + QStringLiteral("ms");
    case EffectUnit::TripleMs:
        // Step 5 shows as "15ms".
        return QString::number(3 * value) + QStringLiteral("ms");
    case EffectUnit::Ms:
        return QString::number(value) + QStringLiteral("ms");
    case EffectUnit::TenthSeconds:
        // Value 25 shows as "2.5s", 30 as "3s".
        return QString::number(value / 10.0, 'g', 6) + QStringLiteral("s");
    case EffectUnit::Plain:
        break;
    }
    return QString::number(value);
}

} // namespace InputUnits
