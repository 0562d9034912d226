// The parsers of typed text: the output pages' dB volume, the band editor's
// frequency, Q and gain, and the input pages' cut edits. Any bytes, read as UTF-8.
#include "alldata.h"
#include "form1.h"
#include "fuzzsupport.h"
#include "inputunits.h"
#include "volumescale.h"

#include <cmath>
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
    const std::optional<int> step = readVolumeStep(text);
    if (!step)
        return;
    require(*step >= 0 && *step <= 80);
    // The text the edit then shows reads back to the same step.
    require(readVolumeStep(volumeText(*step)) == step);
}

void checkBand(const QString &text)
{
    using namespace BandText;
    if (const std::optional<int> hz = parseFreq(text))
        require(*hz >= 20 && *hz <= 20000 && parseFreq(freqText(*hz)) == hz);
    if (const std::optional<float> q = parseQ(text)) {
        require(std::isfinite(*q) && *q >= 0.3f && *q <= 15.0f);
        const int qByte = AllData::QToByte(*q);
        require(qByte >= 3 && qByte <= 150);
    }
    if (const std::optional<float> dB = parseGain(text)) {
        require(std::isfinite(*dB) && *dB >= -12.0f && *dB <= 12.0f);
        const int gainByte = AllData::GainToByte(*dB);
        require(gainByte >= 0 && gainByte <= 240);
        // The gain edit shows the gain sent; that text reads back to the same byte.
        const std::optional<float> shown = parseGain(gainText(*dB));
        require(shown && AllData::GainToByte(*shown) == gainByte);
    }
}

void checkCuts(const QString &text)
{
    const std::optional<int> index = InputUnits::hzTextToIndex(text);
    // An index of the link's range is shown as its frequency, and that text reads
    // back to it. (The edits' validators keep typed cuts far inside the range.)
    if (index && *index >= 0 && *index <= MaxIndex)
        require(InputUnits::hzTextToIndex(InputUnits::hzText(*index)) == index);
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
    checkBand(text);
    checkCuts(text);
    return 0;
}
