#include "settingeffects.h"

#include "alldata.h"

namespace {
constexpr int SettingPayload = 19;
constexpr int RecallPayload = 24;
constexpr int RecallGroup = 9;
// The frame's setting: group, item, value after FrameHead and the length.
constexpr int GroupAt = 7;
constexpr int ItemAt = 8;
constexpr int ValueAt = 9;

struct SystemSetting
{
    int group;
    int item;
    int *value;
};
const SystemSetting SystemSettings[] = {
    {2, 6, &AllData::MusicVolume},       {3, 7, &AllData::MicVolume},
    {4, 26, &AllData::EffectVolume},     {8, 1, &AllData::MusicStartVolume},
    {8, 2, &AllData::MusicMaxVolume},    {8, 3, &AllData::MicStartVolume},
    {8, 4, &AllData::MicMaxVolume},      {8, 5, &AllData::EffectStartVolume},
    {8, 6, &AllData::EffectMaxVolume},   {8, 10, &AllData::MusicTone},
    {8, 11, &AllData::MusicInput},       {8, 12, &AllData::Mute},
    {8, 13, &AllData::PanelLock},        {3, 3, &AllData::MicFeedback},
    {2, 3, &AllData::MusicExciter},
};

// Each channel's maximum and the volumes it holds down.
struct Channel
{
    int *maximum;
    int *live;
    int *powerOn;
};
const Channel Channels[] = {
    {&AllData::MusicMaxVolume, &AllData::MusicVolume, &AllData::MusicStartVolume},
    {&AllData::MicMaxVolume, &AllData::MicVolume, &AllData::MicStartVolume},
    {&AllData::EffectMaxVolume, &AllData::EffectVolume, &AllData::EffectStartVolume},
};

void holdAtMaximum(const Channel &channel)
{
    *channel.live = qMin(*channel.live, *channel.maximum);
    *channel.powerOn = qMin(*channel.powerOn, *channel.maximum);
}
} // namespace

bool SettingEffects::Store(int group, int item, int value)
{
    for (const SystemSetting &setting : SystemSettings) {
        if (setting.group != group || setting.item != item)
            continue;
        *setting.value = value;
        for (const Channel &channel : Channels) {
            if (setting.value == channel.maximum)
                holdAtMaximum(channel);
        }
        return true;
    }
    return false;
}

void SettingEffects::StoreFrame(const QByteArray &frame)
{
    const int group = AllData::ReplyByte(frame, GroupAt);
    const int item = AllData::ReplyByte(frame, ItemAt);
    // Only a whole frame as the panel builds it: a recall names its preset where a
    // setting has its item.
    if (group == RecallGroup && frame == AllData::BuildData(RecallPayload, RecallGroup, item, 1)) {
        AllData::ModeNum = item;
        return;
    }
    const int value = AllData::ReplyByte(frame, ValueAt);
    if (frame == AllData::BuildData(SettingPayload, group, item, value))
        Store(group, item, value);
}
