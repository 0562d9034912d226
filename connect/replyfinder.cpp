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

Fit fitAt(const QByteArray &line, int at, const QByteArray &bytes)
{
    const int rest = line.size() - at;
    const int compared = qMin(rest, bytes.size());
    if (std::memcmp(line.constData() + at, bytes.constData(), compared) != 0)
        return Fit::None;
    return rest >= bytes.size() ? Fit::Whole : Fit::Cut;
}

// Bytes from at, length of them, that repeat with a period dividing the length: shorter
// answers glued together.
bool glued(const QByteArray &line, int at, int length)
{
    const char *bytes = line.constData() + at;
    for (int period = 1; period <= length / 2; ++period) {
        if (length % period == 0 && std::memcmp(bytes, bytes + period, length - period) == 0)
            return true;
    }
    return false;
}

Reading ended(Reading reading, Reading::Kind kind, int partAt = -1, bool partOwed = false)
{
    reading.kind = kind;
    reading.partAt = partAt;
    reading.partOwed = partOwed;
    return reading;
}
} // namespace

Reading ReplyFinder::read(const Line &whole, const Owed &owed, const FrameRules::ReplyShape &shape)
{
    const QByteArray &line = whole.bytes;
    Reading reading;
    QByteArray reply;
    for (int at = 0;;) {
        // A few bytes that begin no answer may stand before an answer, never at the end.
        int answer = at;
        while (answer < line.size() && answer - at <= MaxBefore && !FrameRules::beginsAnswer(line.at(answer)))
            ++answer;
        if (answer == line.size() && answer == at)
            return ended(reading, reply.isEmpty() ? Reading::Waiting : Reading::Reply);
        if (answer == line.size() || answer - at > MaxBefore)
            return ended(reading, Reading::Doubt);
        // The answer here: a copy of the reply once it was read, else a copy owed, else
        // the reply.
        const bool copy = !reply.isEmpty();
        const bool owedCopy =
            !copy && reading.owedRead < owed.count && fitAt(line, answer, owed.answer) != Fit::None;
        const QByteArray &begins = copy ? reply : owedCopy ? owed.answer : shape.start;
        const int length = copy ? reply.size() : owedCopy ? owed.answer.size() : shape.length;
        const Fit fit = begins.isEmpty() || (!copy && !owedCopy && answer < whole.sentAt) ? Fit::None
                                                                                         : fitAt(line, answer, begins);
        if (fit == Fit::None)
            return ended(reading, Reading::Doubt);
        if (line.size() - answer < length)
            return ended(reading, Reading::Part, answer, owedCopy);
        if (copy) {
            ++reading.copies;
        } else if (owedCopy) {
            ++reading.owedRead;
        } else {
            if (glued(line, answer, length))
                return ended(reading, Reading::Doubt);
            reply = line.mid(answer, length);
            reading.at = answer;
        }
        at = answer + length;
    }
}
