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

Reading part(Reading reading, int at, int owed = -1)
{
    reading.kind = Reading::Part;
    reading.partAt = at;
    reading.partOwed = owed;
    return reading;
}
} // namespace

Reading ReplyFinder::read(const Line &whole, const QList<QByteArray> &owed, const FrameRules::ReplyShape &shape)
{
    const QByteArray &line = whole.bytes;
    // An answer that stopped and, after the quiet, something that begins like an answer:
    // the first was cut short.
    const auto restartsIn = [&](int from, int to) {
        for (const int quiet : whole.quietAt) {
            if (quiet > from && quiet < qMin(to, line.size()) && FrameRules::beginsAnswer(line.at(quiet)))
                return true;
        }
        return false;
    };
    Reading reading;
    QByteArray reply;
    QList<QByteArray> passed;
    int at = 0;
    for (;;) {
        int answer = at;
        while (answer < line.size() && answer - at <= MaxBefore && !FrameRules::beginsAnswer(line.at(answer)))
            ++answer;
        if (answer - at > MaxBefore) {
            reading.kind = Reading::Doubt;
            return reading;
        }
        if (answer == line.size()) {
            // Bytes that begin no answer stand before one, never at the end.
            reading.kind = answer > at ? Reading::Doubt : reply.isEmpty() ? Reading::Waiting : Reading::Reply;
            reading.alike = passed.count(reply);
            return reading;
        }
        if (!reply.isEmpty()) {
            // Behind the reply, only whole copies of it.
            const Fit copy = fitAt(line, answer, reply);
            if (copy == Fit::None || restartsIn(answer, answer + reply.size())) {
                reading.kind = Reading::Doubt;
                return reading;
            }
            if (copy == Fit::Cut)
                return part(reading, answer);
            ++reading.copies;
            at = answer + reply.size();
            continue;
        }
        // Copies owed come in order; one that does not stand here never came.
        Fit owedCopy = Fit::None;
        int copy = reading.nextOwed;
        for (; copy < owed.size() && owedCopy == Fit::None; ++copy)
            owedCopy = fitAt(line, answer, owed.at(copy));
        if (owedCopy != Fit::None && restartsIn(answer, answer + owed.at(copy - 1).size())) {
            reading.kind = Reading::Doubt;
            return reading;
        }
        if (owedCopy == Fit::Cut)
            return part(reading, answer, copy - 1);
        if (owedCopy == Fit::Whole) {
            passed << owed.at(copy - 1);
            reading.nextOwed = copy;
            at = answer + owed.at(copy - 1).size();
            continue;
        }
        const Fit start = shape.start.isEmpty() || answer < whole.sentAt ? Fit::None : fitAt(line, answer, shape.start);
        if (start == Fit::None || restartsIn(answer, answer + shape.length)
            || (line.size() - answer >= shape.length && glued(line, answer, shape.length))) {
            reading.kind = Reading::Doubt;
            return reading;
        }
        if (line.size() - answer < shape.length)
            return part(reading, answer);
        reply = line.mid(answer, shape.length);
        reading.at = answer;
        at = answer + shape.length;
    }
}
