#ifndef REPLYDECODE_H
#define REPLYDECODE_H

#include <QByteArray>

// Decoding of the device's replies into the parameter store. A byte past the
// end of a short reply counts as 0; nothing is refused, and every body value is
// stored as its page can show it (AllData::SettledBody).
namespace ReplyDecode {
// Parameter block 1..6 (reply 0x10 n ...). Blocks 1, 2, 3 and 6 carry ranges of
// the parameter-file body, block 5 the system values; block 4 is not used.
void StoreBlock(int block, const QByteArray &reply);
// The whole parameter set after a preset recall (0x35 0x82 0x09 m, then the body).
void StoreWholeSet(const QByteArray &reply);
// The ten values of the current effect mode (0x35 0x82 0x04 0x1B, then ten bytes).
void StoreEffectValues(const QByteArray &reply);
} // namespace ReplyDecode

#endif // REPLYDECODE_H
