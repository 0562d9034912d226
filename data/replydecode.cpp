#include "replydecode.h"

#include "alldata.h"
#include "settingeffects.h"
#include "settingtargets.h"

// Inside ReplyDecode, so its own names need no prefix.
namespace ReplyDecode {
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
constexpr int EffectValueCount = 10;
constexpr int WholeSetBodyAt = 4;

// The system values and their bytes; the equalisers' Parametric word (byte 22) apart.
struct SystemValue
{
    int at;
    int *value;
};
const SystemValue SystemValues[] = {
    {MusicVolumeAt, &AllData::MusicVolume},
    {MusicMaxVolumeAt, &AllData::MusicMaxVolume},
    {MusicStartVolumeAt, &AllData::MusicStartVolume},
    {MicVolumeAt, &AllData::MicVolume},
    {MicMaxVolumeAt, &AllData::MicMaxVolume},
    {MicStartVolumeAt, &AllData::MicStartVolume},
    {EffectVolumeAt, &AllData::EffectVolume},
    {EffectMaxVolumeAt, &AllData::EffectMaxVolume},
    {EffectStartVolumeAt, &AllData::EffectStartVolume},
    {ModeNumAt, &AllData::ModeNum},
    {MuteAt, &AllData::Mute},
    {MicFeedbackAt, &AllData::MicFeedback},
    {MusicInputAt, &AllData::MusicInput},
    {MusicExciterAt, &AllData::MusicExciter},
    {MusicToneAt, &AllData::MusicTone},
    {PanelLockAt, &AllData::PanelLock},
    {ChannelNumAt, &AllData::ChannelNum},
};

// The later settings act on the reply's values as they acted on the device, in turn:
// a maximum lowered since pulls the volumes the reply brought down with it.
void storeSystemValues(const QByteArray &reply, const QList<QByteArray> &sentSince)
{
    for (const SystemValue &v : SystemValues)
        *v.value = AllData::ReplyByte(reply, v.at);
    for (EQ_Channel &record : AllData::EQ)
        record.Parametric = AllData::ReplyByte(reply, ParametricAt);
    for (const QByteArray &frame : sentSince)
        SettingEffects::StoreFrame(frame);
}

// Body bytes first..last, read from the reply's byte start on, but where a later
// frame sets them, as the store holds them.
void storeBodyPart(const QByteArray &reply, int start, int first, int last, const QList<QByteArray> &sentSince)
{
    QByteArray part(last - first + 1, '\0');
    for (int i = 0; i < part.size(); ++i)
        part[i] = static_cast<char>(AllData::ReplyByte(reply, start + i));
    const SettingTargets later(sentSince);
    if (!later.setsNothing()) {
        const QByteArray held = AllData::SerializeFileData();
        for (int offset = first; offset <= last; ++offset) {
            if (later.setsBody(offset))
                part[offset - first] = held.at(offset);
        }
    }
    AllData::ParseBodyPart(part, 0, first, last);
}
} // namespace
} // namespace ReplyDecode

void ReplyDecode::StoreBlock(int block, const QByteArray &reply, const QList<QByteArray> &sentSince)
{
    if (block == 5) {
        storeSystemValues(reply, sentSince);
        return;
    }
    for (const BodyRange &range : BlockRanges) {
        if (range.block == block)
            storeBodyPart(reply, 2, range.first, range.last, sentSince);
    }
}

void ReplyDecode::StoreWholeSet(const QByteArray &reply, const QList<QByteArray> &sentSince)
{
    storeBodyPart(reply, WholeSetBodyAt, 0, AllData::BodySize - 1, sentSince);
}

int ReplyDecode::AskedEffectMode(const QByteArray &frame)
{
    // FrameHead, the length, group 4 and item 27, then the mode.
    const int mode = AllData::ReplyByte(frame, 9);
    return frame == AllData::BuildData(23, 27, mode) ? mode : -1;
}

void ReplyDecode::StoreEffectValues(const QByteArray &reply, int mode, const QList<QByteArray> &sentSince)
{
    // The ten values are the body bytes of the mode's set.
    const int first = mode == 0 ? Effect1At : mode == 4 ? Effect2At : -1;
    if (first >= 0)
        storeBodyPart(reply, 4, first, first + EffectValueCount - 1, sentSince);
}
