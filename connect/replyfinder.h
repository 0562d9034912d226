#ifndef REPLYFINDER_H
#define REPLYFINDER_H

#include "framerules.h"

#include <QByteArray>
#include <QList>

// Where, in the bytes read for the frame in flight, its reply begins, when the bytes
// prove it. Free of ports, timers and the queue: CommandQueue hands it the line and
// what it knows of the answers the device owes.
//
// A start is a place at or after the frame's first sending where the awaited reply's
// first bytes stand. A whole start is the reply when
//   - the accounting explains it: it begins where the frame's own answers are due,
//     after every answer owed to earlier sendings, and the line from there holds
//     nothing but copies of it (two at least, no more than the frame was sent), each
//     behind the same surplus of at most MaxSurplus bytes; or
//   - it stands alone: no other start overlaps it, nor a copy of another answer or a
//     whole set nobody asked for; or
//   - the line fell quiet right at its end, after an answer like it to every sending
//     of the frame, while it ends inside nothing that could still make another start
//     whole.
// A short reply glued to its next copy is never one. Anything else waits: for a copy
// to come, for the line to fall quiet, or in the end for the give-up.
namespace ReplyFinder {

// What the queue knows when it looks.
struct Known
{
    FrameRules::ReplyShape shape; // of the reply awaited
    int sendings = 0;             // of the frame in flight: each is owed an answer
    QList<QByteArray> owed;       // answers still owed to earlier sendings, oldest first
    QList<QByteArray> others;     // replies passed on lately for other commands
};

// What the line holds, read up to now.
struct Line
{
    QByteArray bytes;
    int sentAt = 0; // where the frame in flight first went out: nothing before answers it
    int fresh = 0;  // where the last read's bytes begin
    bool quiet = false; // the last read brought nothing
};

struct Verdict
{
    int at = -1; // where the reply begins; -1: not proven yet
    // The line ends inside something that may still be coming in, and no whole start
    // waits for a copy to decide it: a resend now would only add bytes to untangle.
    bool partlyIn = false;
};

Verdict find(const Line &line, const Known &known);

// Surplus bytes a device may add after each answer and still be explained: fewer than
// any reply's first bytes, so surplus can never pass for the start of a reply.
constexpr int MaxSurplus = 1;

} // namespace ReplyFinder

#endif // REPLYFINDER_H
