#ifndef REPLYDECODE_H
#define REPLYDECODE_H

#include <QByteArray>
#include <QList>

// Decoding of the device's replies into the parameter store. A byte past the
// end of a short reply counts as 0; nothing is refused, and every body value is
// stored as its page can show it (AllData::SettledBody).
//
// A reply holds the device's values as they were when it answered. The frames
// sent after the command it answers (sentSince, oldest first) reach the device
// after it, so each body value they set is not taken from the reply: the store
// keeps it, as the page that sent it stored it. The system values of block 5 take
// those frames on top, in turn, with what each does on the device (SettingEffects).
namespace ReplyDecode {
// Where block 5 carries each system value.
enum SystemByte {
    MusicVolumeAt = 2, MusicMaxVolumeAt, MusicStartVolumeAt,
    MicVolumeAt, MicMaxVolumeAt, MicStartVolumeAt,
    EffectVolumeAt, EffectMaxVolumeAt, EffectStartVolumeAt,
    ModeNumAt,
    MuteAt = 18, MicFeedbackAt, MusicInputAt, MusicExciterAt, ParametricAt, MusicToneAt, PanelLockAt,
    ChannelNumAt = 32
};

// Parameter block 1..6 (reply 0x10 n ...). Blocks 1, 2, 3 and 6 carry ranges of
// the parameter-file body, block 5 the system values; block 4 is not used.
void StoreBlock(int block, const QByteArray &reply, const QList<QByteArray> &sentSince);
// The whole parameter set after a preset recall (0x35 0x82 0x09 m, then the body).
void StoreWholeSet(const QByteArray &reply, const QList<QByteArray> &sentSince);
// The effect mode that a command frame asks for, when it is the effect page's mode
// command (which the effect-mode reply answers); -1 for any other frame.
int AskedEffectMode(const QByteArray &frame);
// The ten values of effect mode 0 or 4 (0x35 0x82 0x04 0x1B, then ten bytes); the
// reply does not name its mode, so the caller says which it answers.
void StoreEffectValues(const QByteArray &reply, int mode, const QList<QByteArray> &sentSince);
} // namespace ReplyDecode

#endif // REPLYDECODE_H
