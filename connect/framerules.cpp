/*
 * Rules the transport applies to frames, written as stateless functions over QByteArray. sameKind
 * and givesWay decide whether a new frame may take the place of the one waiting. replyShape turns
 * the pattern a command expects into the reply's leading bytes and length. beginsAnswer and
 * beginsWholeSet tell which bytes can open a device answer.
 */
#include "framerules.h"

#include "alldata.h"
#include "probe.h"
#include "settingeffects.h"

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

bool FrameRules::givesWay(const QByteArray &ahead, const QByteArray &waiting, const QByteArray &data)
{
    return sameKind(waiting, data) && SettingEffects::MayGiveWay(ahead, waiting, data);
}

FrameRules::ReplyShape FrameRules::replyShape(const QByteArray &pattern)
{
    // The block number is byte 1, taken only when the pattern begins 0x10: 0x10 0x03 with filler
    // up to BlockReplyLength(3) gives start 0x10 0x03 and that length.
    const int block = pattern.size() >= 2 && pattern.at(0) == 0x10 ? pattern.at(1) : 0;
    if (block >= 1 && block <= 6 && pattern.size() == AllData::BlockReplyLength(block))
        return {pattern.left(2), pattern.size()};
    if (pattern.size() == 4 && beginsWholeSet(pattern))
        return {pattern, WholeSetLength};
    if (pattern == EffectModePattern)
        return {pattern, EffectModeReplyLength};
    return {pattern, pattern.size()};
}

bool FrameRules::beginsAnswer(char byte)
{
    return byte == 0x10 || byte == 0x35 || byte == Probe::Answer[0];
}

const QByteArray FrameRules::WholeSetStart("\x35\x82\x09", 3);

bool FrameRules::beginsWholeSet(const QByteArray &bytes)
{
    return bytes.startsWith(WholeSetStart);
}
