#ifndef INPUTUNITS_H
#define INPUTUNITS_H

#include <QString>
#include <QStringList>

#include <optional>

// Texts and steps that the microphone, music and effect pages show and read back.
namespace InputUnits {

// A typed whole number, the given unit after it allowed ("12dB"); no value for
// anything else.
std::optional<int> wholeNumber(const QString &text, const QString &unit);

// A cut frequency index as its edit shows it: "30Hz" for index 10.
QString hzText(int index);
// A typed frequency (a trailing "Hz" is allowed) as a frequency index; no value for
// text that is no whole number.
std::optional<int> hzTextToIndex(const QString &text);

// Music output limit step 0..6 as volts ("OFF", "0.775V" .. "2V"); empty outside.
QString musicLimitText(int step);

// Effect high cut: kHz = 4 + step / 100, step 0..1400.
constexpr int HighCutMaxStep = 1400;
QString highCutText(int step);
// A typed kHz value (a trailing "KHz" is allowed) as the nearest step, held within
// 0..1400; no value for text that is no number.
std::optional<int> highCutTextToStep(const QString &text);

// Music key steps 0..10: "b5".."b1", "<>" (normal, step 5), "#1".."#5".
constexpr int NormalKey = 5;
QStringList musicKeyNames();
bool isKeyStep(int step);
// Where the flat (sharp) button moves the key from `tone`. Leaving the other side
// remembers its step there; a remembered step of this side is taken and forgotten.
int flatKeyStep(int tone, int &flatMemory, int &sharpMemory);
int sharpKeyStep(int tone, int &flatMemory, int &sharpMemory);

// How an effect panel's value label shows its slider's value.
enum class EffectUnit { Plain, DelayTable, TripleMs, Ms, TenthSeconds };
// Echo delay of step 0..15 in ms; 0 outside the table.
int echoDelayMs(int step);
QString effectValueText(EffectUnit unit, int value);

} // namespace InputUnits

#endif // INPUTUNITS_H
