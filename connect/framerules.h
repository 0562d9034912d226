#ifndef FRAMERULES_H
#define FRAMERULES_H

#include <QByteArray>

// The transport's rules about frames, free of any port or timer.
namespace FrameRules {

// True when data may replace the waiting frame: same length and the same length,
// group and item bytes (6..8, compared up to a zero byte). Equaliser-band frames
// also carry the band in byte 9, which has to match too, or a band change is lost.
bool sameKind(const QByteArray &waiting, const QByteArray &data);
// True when data replaces the last waiting frame, ahead being the frame queued before
// it: the same kind, and the device ends the same without the waiting one.
bool givesWay(const QByteArray &ahead, const QByteArray &waiting, const QByteArray &data);

// What the reply to a command looks like: the bytes it begins with and its length.
// A block pattern (0x10, block 1..6, filler to the block's length) wants 0x10 and the
// block, then the rest of that length; the whole set (0x35 0x82 0x09 mode) is 200
// bytes and the effect-mode reply (0x35 0x82 0x04 0x1B) 14; any other pattern is the
// reply itself (a device may send more behind it, which nothing reads).
struct ReplyShape
{
    QByteArray start;
    int length = 0;
};
ReplyShape replyShape(const QByteArray &pattern);

// Whether an answer of the device can begin with this byte: blocks begin 0x10,
// acknowledgements, effect modes and whole sets 0x35 0x82, the probe's answer 0x4F.
bool beginsAnswer(char byte);

// A whole parameter set: 0x35 0x82 0x09, mode, 196-byte body.
constexpr int WholeSetLength = 200;
extern const QByteArray WholeSetStart;
bool beginsWholeSet(const QByteArray &bytes);

} // namespace FrameRules

#endif // FRAMERULES_H
