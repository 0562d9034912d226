#include "replydecode.h"

#include "alldata.h"

namespace {
// Body bytes carried by the blocks after their two bytes 0x10, n.
struct BodyRange
{
    int block;
    int first;
    int last;
};
const BodyRange BlockRanges[] = {{1, 0, 87}, {2, 88, 129}, {3, 130, 170}, {6, 171, 195}};
// Body offsets of the effect values of mode 0 and of mode 4.
constexpr int Effect1At = 142;
constexpr int Effect2At = 152;

void storeSystemValues(const QByteArray &reply)
{
    int *const byteTargets[] = {
        &AllData::MusicVolume, &AllData::MusicMaxVolume, &AllData::MusicStartVolume,
        &AllData::MicVolume, &AllData::MicMaxVolume, &AllData::MicStartVolume,
        &AllData::EffectVolume, &AllData::EffectMaxVolume, &AllData::EffectStartVolume,
        &AllData::ModeNum};
    int index = 2;
    for (int *target : byteTargets)
        *target = AllData::ReplyByte(reply, index++);
    AllData::Mute = AllData::ReplyByte(reply, 18);
    AllData::MicFeedback = AllData::ReplyByte(reply, 19);
    AllData::MusicInput = AllData::ReplyByte(reply, 20);
    AllData::MusicExciter = AllData::ReplyByte(reply, 21);
    for (EQ_Channel &record : AllData::EQ)
        record.Parametric = AllData::ReplyByte(reply, 22);
    AllData::MusicTone = AllData::ReplyByte(reply, 23);
    AllData::PanelLock = AllData::ReplyByte(reply, 24);
    AllData::ChannelNum = AllData::ReplyByte(reply, 32);
}
} // namespace

void ReplyDecode::StoreBlock(int block, const QByteArray &reply)
{
    if (block == 5) {
        storeSystemValues(reply);
        return;
    }
    for (const BodyRange &range : BlockRanges) {
        if (range.block == block)
            AllData::ParseBodyPart(reply, 2, range.first, range.last);
    }
}

void ReplyDecode::StoreWholeSet(const QByteArray &reply)
{
    AllData::ParseBodyPart(reply, 4, 0, AllData::BodySize - 1);
}

int ReplyDecode::AskedEffectMode(const QByteArray &frame)
{
    // FrameHead, the length, group 4 and item 27, then the mode.
    const int mode = AllData::ReplyByte(frame, 9);
    return frame == AllData::BuildData(23, 27, mode) ? mode : -1;
}

void ReplyDecode::StoreEffectValues(const QByteArray &reply, int mode)
{
    // The ten values are the body bytes of the mode's set.
    const int first = mode == 0 ? Effect1At : mode == 4 ? Effect2At : -1;
    if (first >= 0)
        AllData::ParseBodyPart(reply, 4, first, first + 9);
}
