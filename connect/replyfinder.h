#ifndef REPLYFINDER_H
#define REPLYFINDER_H

#include "framerules.h"

#include <QByteArray>

// Reads the bytes that came for the frame in flight as the device answers: answers
// one after the other, each perhaps behind a few bytes that can begin no answer. Free
// of ports, timers and the queue; CommandQueue's header says what is taken and why.
namespace ReplyFinder {

// Bytes that can begin no answer, before an answer: at most this many. No answer is
// one to five bytes longer than another but blocks 2 and 4 against block 3, by one,
// and a block's second byte is its number, which begins no answer: so a window that
// begins within the first five bytes of an answer whose own start was damaged never
// ends where that answer ends.
constexpr int MaxBefore = 4;

// What came in for the frame in flight.
struct Received
{
    QByteArray bytes;
    // The reply begins here or later: what stands before came before the frame first
    // went out, the part of a copy owed that the sending cut.
    int replyFrom = 0;
    // Reading begins here: what stands before is taken for the rest of an answer.
    int from = 0;
};

// Copies of one answer owed to earlier sendings.
struct Owed
{
    QByteArray answer;
    int count = 0;
};

struct Reading
{
    enum Kind {
        Reply,   // copies owed, the reply, copies of it: exactly, to the end
        Waiting, // only copies owed (or nothing): the reply has not begun
        Part,    // as far as it goes, but the last answer has not come whole
        Doubt,   // anything else
    } kind = Waiting;
    int at = -1;           // Reply: where it begins
    int copies = 0;        // Reply: the whole copies of it behind it
    int owedRead = 0;      // the copies owed passed over
    int owedEnd = 0;       // where the last of them ends
    int skipped = 0;       // bytes passed over that begin no answer
    int partAt = -1;       // Part: where the answer still coming begins
    bool partOwed = false; // Part: it is a copy owed
};

// shape: the reply awaited (none: only copies owed are read).
Reading read(const Received &received, const Owed &owed, const FrameRules::ReplyShape &shape);

} // namespace ReplyFinder

#endif // REPLYFINDER_H
