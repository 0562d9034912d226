// The parsers of typed text: the output pages' dB volume and the input pages'
// cut edits. Any bytes, read as UTF-8.
#include "fuzzsupport.h"
#include "inputunits.h"
#include "volumescale.h"

#include <cstdlib>

namespace {
constexpr int MaxIndex = 2855; // 20000 Hz

void require(bool condition)
{
    if (!condition)
        abort();
}

void checkVolume(const QString &text)
{
    const std::optional<VolumeEntry> entry = readVolumeEntry(text);
    if (!entry)
        return;
    require(entry->step >= 0 && entry->step <= 80);
    // The text the edit then shows reads back to the same step and text.
    const std::optional<VolumeEntry> again = readVolumeEntry(entry->text);
    require(again && again->step == entry->step && again->text == entry->text);
}

void checkCuts(const QString &text)
{
    const int index = InputUnits::hzTextToIndex(text);
    // An index of the link's range is shown as its frequency, and that text reads
    // back to it. (The edits' validators keep typed cuts far inside the range.)
    if (index >= 0 && index <= MaxIndex)
        require(InputUnits::hzTextToIndex(InputUnits::hzText(index)) == index);
    const std::optional<int> step = InputUnits::highCutTextToStep(text);
    require(!step || (*step >= 0 && *step <= InputUnits::HighCutMaxStep));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzSupport::bytes(data, size));
    checkVolume(text);
    checkCuts(text);
    return 0;
}
