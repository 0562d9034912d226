#ifndef REPLYFINDER_H
#define REPLYFINDER_H

#include "framerules.h"

#include <QByteArray>
#include <QList>
#include <QVector>

// Where, in the bytes read for the frame in flight, its reply begins, once the bytes
// prove it. Free of ports, timers and the queue: CommandQueue hands it the line and
// what it knows of the answers the device owes; CommandQueue's header says what is
// taken and why.
//
// The line is read in spans: from its start, the copies of answers owed to earlier
// sendings or repeated from earlier replies (the due run), then the places where an
// answer may begin (the due place, where the frame first went out, where a read tick
// found the line quiet), each past the copies that stand there, with the window of
// the reply's length that starts there. A few small rules over those spans decide.
namespace ReplyFinder {

// What a device adds around every answer, as answers that confirmed each other
// showed it: a few bytes before, at most one after. Two bytes after each answer
// could as well be two before the next: the bytes could not tell which.
struct Framing
{
    QByteArray prefix;
    QByteArray suffix;

    QByteArray around(const QByteArray &answer) const { return prefix + answer + suffix; }
};
constexpr int MaxPrefix = 8;
constexpr int MaxSuffix = 1;

// What the queue knows when it looks.
struct Known
{
    FrameRules::ReplyShape shape; // of the reply awaited
    QList<QByteArray> owed;       // copies still owed to earlier sendings, oldest first, framed
    QList<QByteArray> others;     // replies passed on lately for other commands, framed
    QList<QByteArray> repeats;    // replies passed on lately for this very command, framed:
                                  // before it went out, a copy of one is no answer to it
    QByteArray unaskedSet;        // a whole set nobody asked for that came twice, framed
    Framing framing;              // what the device has been seen to add around its answers
};

// What the line holds, read up to now.
struct Line
{
    QByteArray bytes;
    int sentAt = 0;         // where the frame in flight first went out: nothing before answers it
    QVector<int> quietAt;   // where read ticks found the line quiet, in order
    bool endChecked = false; // the last read was an end check and brought nothing
};

struct Verdict
{
    int at = -1;  // where the reply begins; -1: not proven yet
    int end = -1; // where what follows the reply (and the bytes the device adds after it) begins
    // The reply ends where the line ends: a read a moment later must bring nothing
    // the device does not owe, or the read may have cut an answer longer than it.
    bool checkEnd = false;
    // A copy still owed, or the reply, is coming in: a resend now would only add an
    // answer to untangle, unless the line has fallen quiet.
    bool waiting = false;
    // Answers that confirmed each other showed how the device frames them.
    bool framingSeen = false;
    Framing framing;
    // A whole set nobody asked for that came twice and was passed over: when it comes
    // again, it is known.
    QByteArray unaskedSet;
};

Verdict find(const Line &line, const Known &known);

} // namespace ReplyFinder

#endif // REPLYFINDER_H
