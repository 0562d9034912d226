#include "commandqueue.h"

#include "framerules.h"

#include <QPair>
#include <QVector>

#include <algorithm>
#include <cstring>

namespace {
constexpr int LongWaitTick = 20;
constexpr int LongerWaitTick = 50;
constexpr int LongSendDelay = 70;
constexpr int LongerSendDelay = 100;
using FrameRules::WholeSetStart;

// Both look at the first byte alone before comparing the rest: most places begin nothing.
bool startsAt(const QByteArray &input, int at, const QByteArray &bytes)
{
    return input.size() - at >= bytes.size()
           && (bytes.isEmpty()
               || (input.at(at) == bytes.at(0)
                   && std::memcmp(input.constData() + at, bytes.constData(), bytes.size()) == 0));
}

// The input ends inside a copy of bytes that begins at at.
bool cutAt(const QByteArray &input, int at, const QByteArray &bytes)
{
    const int rest = input.size() - at;
    return rest > 0 && rest < bytes.size() && input.at(at) == bytes.at(0)
           && std::memcmp(input.constData() + at, bytes.constData(), rest) == 0;
}

int copies(const QByteArray &input, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 0;
    int count = 0;
    for (int at = input.indexOf(bytes); at >= 0; at = input.indexOf(bytes, at + bytes.size()))
        ++count;
    return count;
}

// The first copy of a late reply at at, and the first one longer than an
// acknowledgement: their lengths, 0 for none, -1 when the input ends inside one.
QPair<int, int> lateCopiesAt(const QByteArray &input, int at, const QList<QByteArray> &late)
{
    constexpr int ShortReply = 4;
    // A whole copy counts before one the input ends inside.
    const auto note = [](int *kept, int found) {
        if ((found > 0 && *kept <= 0) || (found < 0 && *kept == 0))
            *kept = found;
    };
    QPair<int, int> lengths{0, 0};
    for (const QByteArray &reply : late) {
        const int found = startsAt(input, at, reply) ? reply.size() : cutAt(input, at, reply) ? -1 : 0;
        note(&lengths.first, found);
        if (reply.size() > ShortReply)
            note(&lengths.second, found);
    }
    return lengths;
}

// A whole set at at that does not begin like the reply awaited: its length, 0 for
// none, -1 when the input ends inside one.
int unaskedSetAt(const QByteArray &input, int at, const QByteArray &awaited)
{
    if (!startsAt(input, at, WholeSetStart) || startsAt(input, at, awaited))
        return 0;
    return input.size() - at >= FrameRules::WholeSetLength ? FrameRules::WholeSetLength : -1;
}
} // namespace

// What was read since the frame in flight went out, looked through for its reply.
// Strays may come anywhere, copies of replies already passed on (late answers to
// resends) and whole sets nobody asked for answer nothing, and a read may end
// inside a reply.
//
// Every place that begins like the awaited reply is a candidate. Replies carry no
// length or check byte, so where candidates overlap (a stray copy of the start
// before the reply, the reply's own bytes looking like a start, a short reply
// followed by its next copy) only the bytes after them can tell which one is the
// reply: the next copy repeating it byte for byte right after its end, or the line
// going quiet right at its end. Until they do, nothing is passed on.
struct CommandQueue::Scan
{
    const QByteArray &input;
    int fresh;  // where the last read's bytes begin
    bool quiet; // the last read brought nothing
    const FrameRules::ReplyShape &shape;
    const QVector<Mark> &marks;

    // Where the whole reply awaited begins; -1 for none yet. waiting: the bytes
    // still to come may decide, so a resend now would only add an undecidable copy.
    int find(bool *waiting) const;

private:
    struct Candidate
    {
        int at;
        bool inSet; // inside a whole set nobody asked for: its body may look like anything
        bool open;  // a late copy or an unasked set may still be coming in there
    };
    // The candidates up to *stop: where a reply still coming in leaves the rest
    // undecided (the input's end when none does).
    QVector<Candidate> candidates(int *stop) const;
    bool decided(const QVector<Candidate> &found, const QVector<bool> &borne, int i, int stop) const;
    bool whole(int at) const { return input.size() - at >= shape.length; }
    bool proven(int at) const;
    bool glued(int at, int distance) const;
};

int CommandQueue::Scan::find(bool *waiting) const
{
    *waiting = false;
    if (shape.start.isEmpty())
        return -1;
    int stop = input.size();
    const QVector<Candidate> found = candidates(&stop);
    const bool arriving = stop < input.size();
    QVector<bool> borne(found.size());
    for (int i = 0; i < found.size(); ++i)
        borne[i] = proven(found.at(i).at);
    for (int i = 0; i < found.size(); ++i) {
        if (decided(found, borne, i, stop))
            return found.at(i).at;
    }
    // A candidate the input ends inside, or whose proving copy may still come.
    *waiting = !quiet
               && (arriving
                   || std::any_of(found.cbegin(), found.cend(), [this](const Candidate &candidate) {
                          return input.size() - candidate.at < 2 * shape.length;
                      }));
    return -1;
}

// Candidate i is the reply: whole, and either overlapping no other, or the only one
// of those it overlaps that the bytes after it bear out, and not short copies glued.
// One that reaches where the scan stopped may overlap starts not looked at yet.
bool CommandQueue::Scan::decided(const QVector<Candidate> &found, const QVector<bool> &borne, int i, int stop) const
{
    const Candidate *candidate = found.constData();
    const int at = candidate[i].at;
    if (!whole(at) || candidate[i].open || at + shape.length > stop)
        return false;
    const bool overlapsBefore = i > 0 && at - candidate[i - 1].at < shape.length;
    const bool overlapsAfter = i + 1 < found.size() && candidate[i + 1].at - at < shape.length;
    // Alone it is the reply, unless a set nobody asked for holds it.
    if (!overlapsBefore && !overlapsAfter)
        return !candidate[i].inSet || borne.at(i);
    if (!borne.at(i))
        return false;
    for (int j = i - 1; j >= 0 && at - candidate[j].at < shape.length; --j) {
        if (borne.at(j))
            return false;
    }
    for (int j = i + 1; j < found.size() && candidate[j].at - at < shape.length; ++j) {
        if (borne.at(j) || glued(at, candidate[j].at - at))
            return false;
    }
    return true;
}

QVector<CommandQueue::Scan::Candidate> CommandQueue::Scan::candidates(int *stop) const
{
    constexpr int LongEnoughToWait = 2;
    // Where a late copy or an unasked set begins (1), or may still be coming in
    // (-1: the input ends inside one begun in the last read). Short late replies
    // (acknowledgements) are left out: their bytes turn up in parameters.
    QVector<QPair<int, int>> foreign;
    for (const Mark &mark : marks) {
        if (mark.longCopy > 0 || mark.set > 0)
            foreign.append({mark.at, 1});
        else if ((mark.longCopy < 0 || mark.set < 0) && mark.at >= fresh && input.size() - mark.at >= LongEnoughToWait)
            foreign.append({mark.at, -1});
    }
    QVector<Candidate> found;
    int setEnd = -1;
    int skipTo = 0;
    for (const Mark &mark : marks) {
        const int at = mark.at;
        if (at < skipTo)
            continue;
        if (mark.copy > 0) {
            skipTo = at + mark.copy;
            continue;
        }
        const int set = mark.copy == 0 ? mark.set : 0;
        if (set > 0) {
            setEnd = qMax(setEnd, at + set);
            continue;
        }
        // A reply still coming in may hold what looks like the one awaited, or be it:
        // nothing from here on is decided yet.
        if ((mark.copy < 0 || set < 0) && at >= fresh) {
            if (mark.start != 0)
                found.append({at, at < setEnd, true});
            *stop = at;
            break;
        }
        if (mark.copy < 0 || set < 0 || mark.start == 0)
            continue;
        // A start with a late copy or an unasked set inside the reply's length is a
        // stray one, unless the next copy repeats it, which makes those its own bytes;
        // one that may still be coming in there leaves it undecided.
        const auto next = std::lower_bound(foreign.cbegin(), foreign.cend(), at + 1,
                                           [](const QPair<int, int> &f, int from) { return f.first < from; });
        const int inside = next != foreign.cend() && next->first < at + shape.length ? next->second : 0;
        if (inside > 0 && !proven(at))
            continue;
        found.append({at, at < setEnd, inside < 0});
        if (inside < 0) {
            *stop = at;
            break;
        }
    }
    return found;
}

// The whole candidate at at is borne out: the next copy repeats it right after its
// end, or the line went quiet right at its end.
bool CommandQueue::Scan::proven(int at) const
{
    if (!whole(at))
        return false;
    const int end = at + shape.length;
    return (quiet && input.size() == end)
           || (input.size() - end >= shape.length
               && std::memcmp(input.constData() + at, input.constData() + end, shape.length) == 0);
}

// The candidate at at holds a copy of its own first bytes from distance on, and the
// bytes repeat at that distance for two whole copies: a reply shorter than the one
// awaited followed by its next copy, never one reply.
bool CommandQueue::Scan::glued(int at, int distance) const
{
    const char *bytes = input.constData();
    int from = at;
    int to = at + shape.length - distance;
    if (std::memcmp(bytes + from, bytes + from + distance, to - from) != 0)
        return false;
    while (to - from < distance && from > 0 && bytes[from - 1] == bytes[from - 1 + distance])
        --from;
    while (to - from < distance && to + distance < input.size() && bytes[to] == bytes[to + distance])
        ++to;
    return to - from >= distance;
}

bool CommandQueue::append(const QByteArray &flag, const QByteArray &data)
{
    // An empty frame at the head would stall the queue for good.
    if (data.isEmpty())
        return false;
    if (datas.size() >= 2 && FrameRules::sameKind(datas.last(), data)) {
        datas.removeLast();
        flags.removeLast();
    }
    flags.append(flag);
    datas.append(data);
    return true;
}

CommandQueue::Step CommandQueue::sendStep()
{
    if (datas.isEmpty())
        return Step::Idle;
    if (tick == LongWaitTick)
        delay = LongSendDelay;
    else if (tick == LongerWaitTick)
        delay = LongerSendDelay;
    if (current != datas.first()) {
        current = datas.first();
        sends = 0;
    } else if (tick > giveUpAfter) {
        clear();
        return Step::GiveUp;
    }
    return Step::Send;
}

void CommandQueue::sent(const QByteArray &stale)
{
    if (current.isEmpty())
        return;
    if (sends == 0)
        startReading(stale);
    ++sends;
}

// The frame in flight goes out for the first time: what was read before cannot
// answer it, but tells how many late answers to the last command are still to come.
void CommandQueue::startReading(const QByteArray &stale)
{
    leftover += stale;
    const QByteArray head = flags.first();
    const bool sameAsLast = !answered.isEmpty() && answered.last().flag == head;
    if (!answered.isEmpty())
        unanswered = qMax(0, unanswered - copies(leftover, answered.last().reply));
    duplicates = sameAsLast ? unanswered : 0;
    leftover.clear();
    input.clear();
    forgetMarks();
    // Copies of earlier replies are late, unless this command could get the same one.
    late.clear();
    for (const Answered &earlier : answered) {
        if (earlier.flag != head)
            late << earlier.reply;
    }
    shape = FrameRules::replyShape(head);
    firsts.reset();
    for (const QByteArray &bytes : QList<QByteArray>{WholeSetStart, shape.start} + late) {
        if (!bytes.isEmpty())
            firsts.set(static_cast<unsigned char>(bytes.at(0)));
    }
}

QByteArray CommandQueue::read(const QByteArray &bytes)
{
    if (!current.isEmpty())
        ++tick;
    holding = false;
    // Nothing answers a frame before it has gone out.
    if (flags.isEmpty() || sends == 0) {
        leftover += bytes;
        return QByteArray();
    }
    // Where this read's bytes begin.
    int fresh = input.size();
    input += bytes;
    for (;;) {
        markInput();
        const int at = Scan{input, fresh, bytes.isEmpty(), shape, marks}.find(&holding);
        if (at < 0)
            return QByteArray();
        if (duplicates > 0 && input.mid(at, shape.length) == answered.last().reply) {
            --duplicates;
            input.remove(0, at + shape.length);
            forgetMarks();
            fresh = qMax(0, fresh - at - shape.length);
            continue;
        }
        return accept(at, shape.length);
    }
}

void CommandQueue::markInput()
{
    // Enough to tell a set's or a reply's start from other bytes.
    constexpr int LongestStart = 4;
    while (!marks.isEmpty() && marks.last().at >= marked)
        marks.removeLast();
    const char *bytes = input.constData();
    int next = input.size();
    for (int at = marked; at < input.size(); ++at) {
        // Most bytes begin nothing.
        if (!firsts[static_cast<unsigned char>(bytes[at])])
            continue;
        const QPair<int, int> copies = lateCopiesAt(input, at, late);
        const int start = startsAt(input, at, shape.start) ? 1 : cutAt(input, at, shape.start) ? -1 : 0;
        const Mark mark{at, copies.first, copies.second, unaskedSetAt(input, at, shape.start), start};
        marks.append(mark);
        // Only what the input ends inside can change as bytes come.
        const bool final = mark.copy >= 0 && mark.longCopy >= 0 && mark.set >= 0 && mark.start >= 0
                           && input.size() - at >= LongestStart;
        if (!final)
            next = qMin(next, at);
    }
    marked = next;
}

void CommandQueue::forgetMarks()
{
    marks.clear();
    marked = 0;
}

QByteArray CommandQueue::accept(int at, int length)
{
    const QByteArray reply = input.mid(at, length);
    // The whole set keeps the send delay a long wait raised.
    if (!FrameRules::beginsWholeSet(flags.first()))
        delay = BaseSendDelay;
    answered.append({flags.takeFirst(), reply});
    if (answered.size() > Remembered)
        answered.removeFirst();
    datas.removeFirst();
    unanswered = sends - 1;
    leftover = input.mid(at + length);
    input.clear();
    forgetMarks();
    current.clear();
    tick = 1;
    sends = 0;
    duplicates = 0;
    return reply;
}

void CommandQueue::clear()
{
    *this = CommandQueue();
}
