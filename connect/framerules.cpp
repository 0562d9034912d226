#include "framerules.h"

#include "alldata.h"

#include <cstring>

namespace {
const QByteArray EffectModePattern("\x35\x82\x04\x1B", 4);
constexpr int EffectModeReplyLength = 14;
constexpr int BandLengthByte = 0x08;
} // namespace

bool FrameRules::sameKind(const QByteArray &waiting, const QByteArray &data)
{
    if (waiting.size() != data.size() || data.size() < 9)
        return false;
    if (std::strncmp(waiting.constData() + 6, data.constData() + 6, 3) != 0)
        return false;
    const bool band = static_cast<unsigned char>(data.at(6)) == BandLengthByte && data.size() > 9;
    return !band || waiting.at(9) == data.at(9);
}

int FrameRules::acceptedAt(const QByteArray &bytes, const QByteArray &pattern)
{
    if (pattern.isEmpty())
        return -1;
    const int block = pattern.size() >= 2 && pattern.at(0) == 0x10 ? pattern.at(1) : 0;
    if (block >= 1 && block <= 6) {
        const int length = AllData::BlockReplyLength(block);
        const bool shaped = bytes.size() >= length && pattern.size() == length
                            && bytes.at(0) == 0x10 && bytes.at(1) == block;
        if (shaped)
            return 0;
    }
    const int at = bytes.indexOf(pattern);
    if (at < 0)
        return -1;
    if (pattern == EffectModePattern && bytes.size() - at < EffectModeReplyLength)
        return -1;
    return at;
}

bool FrameRules::beginsWholeSet(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArray("\x35\x82\x09", 3));
}
