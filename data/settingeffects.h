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
} // namespace SettingEffects

#endif // SETTINGEFFECTS_H
