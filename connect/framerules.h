#ifndef FRAMERULES_H
#define FRAMERULES_H

#include <QByteArray>

// The transport's two rules about frames, free of any port or timer.
namespace FrameRules {

// True when data may replace the waiting frame: same length and the same length,
// group and item bytes (6..8, compared up to a zero byte). Equaliser-band frames
// also carry the band in byte 9, which has to match too, or a band change is lost.
bool sameKind(const QByteArray &waiting, const QByteArray &data);

// Where in bytes (one read) the reply that pattern waits for begins, or -1.
// A block pattern (0x10, block 1..6, filler) wants bytes that begin 0x10 block and
// reach the pattern's length; any other pattern must be contained in the bytes, and
// the effect-mode reply needs its ten values behind the pattern.
int acceptedAt(const QByteArray &bytes, const QByteArray &pattern);

// A whole parameter set: 0x35 0x82 0x09, mode, 196-byte body.
constexpr int WholeSetLength = 200;
bool beginsWholeSet(const QByteArray &bytes);

} // namespace FrameRules

#endif // FRAMERULES_H
