#include "replyfinder.h"

#include <cstring>

using ReplyFinder::Reading;

namespace {
// How far some bytes stand at a place of the line.
enum class Fit {
    None,  // not there
    Cut,   // there as far as the line goes, which ends inside them
    Whole, // there in full
};

Fit fitAt(const QByteArray &bytes, int at, const QByteArray &expected)
{
    const int rest = bytes.size() - at;
    const int compared = qMin(rest, expected.size());
    if (std::memcmp(bytes.constData() + at, expected.constData(), compared) != 0)
        return Fit::None;
    return rest >= expected.size() ? Fit::Whole : Fit::Cut;
}

// Bytes from at, length of them, that repeat with a period dividing the length: shorter
// answers glued together.
bool glued(const QByteArray &bytes, int at, int length)
{
    const char *from = bytes.constData() + at;
    for (int period = 1; period <= length / 2; ++period) {
        if (length % period == 0 && std::memcmp(from, from + period, length - period) == 0)
            return true;
    }
    return false;
}

// What the answer at a place must be: a copy of the reply once that was read, else a
// copy owed while one is and it fits there, else the reply.
struct Expected
{
    enum Kind { Copy, Owed, Reply } kind;
    QByteArray start;
    int length;
};

Reading ended(Reading reading, Reading::Kind kind)
{
    reading.kind = kind;
    return reading;
}
} // namespace

Reading ReplyFinder::read(const Received &received, const Owed &owed, const FrameRules::ReplyShape &shape)
{
    const QByteArray &bytes = received.bytes;
    Reading reading;
    reading.owedEnd = received.from;
    QByteArray reply;
    for (int at = received.from;;) {
        // A few bytes that begin no answer may stand before an answer, never at the end.
        int answer = at;
        while (answer < bytes.size() && answer - at <= MaxBefore && !FrameRules::beginsAnswer(bytes.at(answer)))
            ++answer;
        if (answer == bytes.size() && answer == at)
            return ended(reading, reply.isEmpty() ? Reading::Waiting : Reading::Reply);
        if (answer == bytes.size() || answer - at > MaxBefore)
            return ended(reading, Reading::Doubt);
        reading.skipped += answer - at;
        Expected expected{Expected::Reply, shape.start, shape.length};
        if (!reply.isEmpty())
            expected = {Expected::Copy, reply, reply.size()};
        else if (reading.owedRead < owed.count && fitAt(bytes, answer, owed.answer) != Fit::None)
            expected = {Expected::Owed, owed.answer, owed.answer.size()};
        const bool beforeReplyFrom = expected.kind == Expected::Reply && answer < received.replyFrom;
        if (expected.start.isEmpty() || beforeReplyFrom || fitAt(bytes, answer, expected.start) == Fit::None)
            return ended(reading, Reading::Doubt);
        if (bytes.size() - answer < expected.length) {
            reading.partAt = answer;
            reading.partOwed = expected.kind == Expected::Owed;
            return ended(reading, Reading::Part);
        }
        switch (expected.kind) {
        case Expected::Copy:
            ++reading.copies;
            break;
        case Expected::Owed:
            ++reading.owedRead;
            reading.owedEnd = answer + expected.length;
            break;
        case Expected::Reply:
            if (glued(bytes, answer, expected.length))
                return ended(reading, Reading::Doubt);
            reply = bytes.mid(answer, expected.length);
            reading.at = answer;
            break;
        }
        at = answer + expected.length;
    }
}
