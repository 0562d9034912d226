#ifndef SETTINGEFFECTS_H
#define SETTINGEFFECTS_H

#include <QByteArray>

// What each setting of the system values does on the device, said once: the page
// that sends a setting stores it here, and a reply the device gave before the
// setting reached it takes it from here on top, in the order the settings went out.
// The other settings set their own value and nothing else.
namespace SettingEffects {
// Stores value as the device takes setting (group, item), with what it does there:
// a maximum pulls its channel's live and power-on volumes down to it. False, and
// nothing stored, for a setting outside the system values.
bool Store(int group, int item, int value);
// The same for a command frame's setting; a preset recall makes its preset current.
void StoreFrame(const QByteArray &frame);
// Whether a waiting frame may give way to a later one of its kind without the device
// ending elsewhere. A maximum pulls the volumes down, so one that is lower than both
// the later one and the frame ahead of it (the same maximum or not) has to go out.
bool MayGiveWay(const QByteArray &ahead, const QByteArray &waiting, const QByteArray &later);
} // namespace SettingEffects

#endif // SETTINGEFFECTS_H
