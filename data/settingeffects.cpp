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

struct FrameSetting
{
    int group = 0;
    int item = 0;
    int value = 0;
    bool valid = false;
};

// The setting a whole setting frame, as the panel builds it, carries.
FrameSetting settingOf(const QByteArray &frame)
{
    FrameSetting setting{AllData::ReplyByte(frame, GroupAt), AllData::ReplyByte(frame, ItemAt),
                         AllData::ReplyByte(frame, ValueAt)};
    setting.valid = frame == AllData::BuildData(SettingPayload, setting.group, setting.item, setting.value);
    return setting;
}

const SystemSetting *systemSetting(int group, int item)
{
    for (const SystemSetting &setting : SystemSettings) {
        if (setting.group == group && setting.item == item)
            return &setting;
    }
    return nullptr;
}

// The channel whose maximum value is, or none.
const Channel *limitedBy(const int *value)
{
    for (const Channel &channel : Channels) {
        if (value == channel.maximum)
            return &channel;
    }
    return nullptr;
}

bool isMaximum(const FrameSetting &setting)
{
    const SystemSetting *system = systemSetting(setting.group, setting.item);
    return system && limitedBy(system->value);
}

void holdAtMaximum(const Channel &channel)
{
    *channel.live = qMin(*channel.live, *channel.maximum);
    *channel.powerOn = qMin(*channel.powerOn, *channel.maximum);
}
} // namespace

bool SettingEffects::Store(int group, int item, int value)
{
    const SystemSetting *setting = systemSetting(group, item);
    if (!setting)
        return false;
    *setting->value = value;
    if (const Channel *channel = limitedBy(setting->value))
        holdAtMaximum(*channel);
    return true;
}

void SettingEffects::StoreFrame(const QByteArray &frame)
{
    const FrameSetting setting = settingOf(frame);
    // Only a whole frame as the panel builds it: a recall names its preset where a
    // setting has its item.
    if (setting.group == RecallGroup && frame == AllData::BuildData(RecallPayload, RecallGroup, setting.item, 1)) {
        AllData::ModeNum = setting.item;
        return;
    }
    if (setting.valid)
        Store(setting.group, setting.item, setting.value);
}

bool SettingEffects::MayGiveWay(const QByteArray &ahead, const QByteArray &waiting, const QByteArray &later)
{
    const FrameSetting held = settingOf(waiting);
    if (!held.valid || !isMaximum(held))
        return true;
    // The device ends at the lowest maximum that reached it, as far as the volumes go.
    const auto noHigher = [&held](const QByteArray &frame) {
        const FrameSetting other = settingOf(frame);
        return other.valid && other.group == held.group && other.item == held.item && other.value <= held.value;
    };
    return noHigher(later) || noHigher(ahead);
}
