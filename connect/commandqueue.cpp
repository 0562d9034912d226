#include "commandqueue.h"

#include "framerules.h"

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
struct Scan
{
    const QByteArray &input;
    int fresh;  // where the last read's bytes begin
    bool quiet; // the last read brought nothing
    const FrameRules::ReplyShape &shape;
    const QList<QByteArray> &late; // replies passed on for other commands
    const QByteArray &firsts;      // the bytes any of these begin with

    // Where the whole reply awaited begins; -1 for none yet. waiting: the bytes
    // still to come may decide, so a resend now would only add an undecidable copy.
    int find(bool *waiting) const;

private:
    struct Candidate
    {
        int at;
        bool inSet; // inside a whole set nobody asked for: its body may look like anything
    };
    QVector<Candidate> candidates(bool *arriving) const;
    bool decided(const QVector<Candidate> &found, const QVector<bool> &borne, int i) const;
    int lateCopyAt(int at, int minLength) const;
    int unaskedSetAt(int at) const;
    int foreignInside(int from, int to) const;
    bool whole(int at) const { return input.size() - at >= shape.length; }
    bool proven(int at) const;
    bool glued(int at, int distance) const;
};

int Scan::find(bool *waiting) const
{
    *waiting = false;
    if (shape.start.isEmpty())
        return -1;
    bool arriving = false;
    const QVector<Candidate> found = candidates(&arriving);
    QVector<bool> borne(found.size());
    for (int i = 0; i < found.size(); ++i)
        borne[i] = proven(found.at(i).at);
    for (int i = 0; i < found.size(); ++i) {
        if (decided(found, borne, i))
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
// of those it overlaps that the bytes after it bear out, and no short copies.
bool Scan::decided(const QVector<Candidate> &found, const QVector<bool> &borne, int i) const
{
    const int at = found.at(i).at;
    if (!whole(at))
        return false;
    bool alone = !found.at(i).inSet;
    bool rivalBorne = false;
    bool shortCopies = false;
    for (int j = i - 1; j >= 0 && at - found.at(j).at < shape.length; --j) {
        alone = false;
        rivalBorne = rivalBorne || borne.at(j);
    }
    for (int j = i + 1; j < found.size() && found.at(j).at - at < shape.length; ++j) {
        alone = false;
        rivalBorne = rivalBorne || borne.at(j);
        shortCopies = shortCopies || glued(at, found.at(j).at - at);
    }
    return alone || (borne.at(i) && !rivalBorne && !shortCopies);
}

QVector<Scan::Candidate> Scan::candidates(bool *arriving) const
{
    QVector<Candidate> found;
    int setEnd = -1;
    for (int at = 0; at < input.size(); ++at) {
        if (!firsts.contains(input.at(at)))
            continue;
        const int copy = lateCopyAt(at, 0);
        if (copy > 0) {
            at += copy - 1;
            continue;
        }
        const int set = copy == 0 ? unaskedSetAt(at) : 0;
        if (set > 0) {
            setEnd = qMax(setEnd, at + set);
            continue;
        }
        // A reply still coming in may hold what looks like the one awaited.
        if ((copy < 0 || set < 0) && at >= fresh) {
            *arriving = true;
            break;
        }
        if (copy < 0 || set < 0 || !(startsAt(input, at, shape.start) || cutAt(input, at, shape.start)))
            continue;
        const int inside = foreignInside(at + 1, at + shape.length);
        if (inside > 0)
            continue;
        if (inside < 0) {
            *arriving = true;
            break;
        }
        found.append({at, at < setEnd});
    }
    return found;
}

// A copy of a late reply of at least minLength bytes at at: its length; 0 for none;
// -1 when the input ends inside one.
int Scan::lateCopyAt(int at, int minLength) const
{
    int cut = 0;
    for (const QByteArray &reply : late) {
        if (reply.size() < minLength)
            continue;
        if (startsAt(input, at, reply))
            return reply.size();
        if (cutAt(input, at, reply))
            cut = -1;
    }
    return cut;
}

// A whole set at at that the head does not ask for: as lateCopyAt.
int Scan::unaskedSetAt(int at) const
{
    if (!startsAt(input, at, WholeSetStart) || startsAt(input, at, shape.start))
        return 0;
    return input.size() - at >= FrameRules::WholeSetLength ? FrameRules::WholeSetLength : -1;
}

// A start followed by a late copy or an unasked set inside the reply's length is a
// stray one: 1. Such a reply may still be coming in there: -1. None: 0. Short late
// replies (acknowledgements) are left out: their bytes turn up in parameters.
int Scan::foreignInside(int from, int to) const
{
    constexpr int ShortReply = 4;
    constexpr int LongEnoughToWait = 2;
    for (int at = from; at < to && at < input.size(); ++at) {
        const int copy = lateCopyAt(at, ShortReply + 1);
        const int set = unaskedSetAt(at);
        if (copy > 0 || set > 0)
            return 1;
        if ((copy < 0 || set < 0) && at >= fresh && input.size() - at >= LongEnoughToWait)
            return -1;
    }
    return 0;
}

// The whole candidate at at is borne out: the next copy repeats it right after its
// end, or the line went quiet right at its end.
bool Scan::proven(int at) const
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
bool Scan::glued(int at, int distance) const
{
    int from = at;
    int to = at + shape.length - distance;
    for (int i = from; i < to; ++i) {
        if (input.at(i) != input.at(i + distance))
            return false;
    }
    while (from > 0 && input.at(from - 1) == input.at(from - 1 + distance))
        --from;
    while (to + distance < input.size() && input.at(to) == input.at(to + distance))
        ++to;
    return to - from >= distance;
}
} // namespace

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
    } else if (tick > GiveUpAfterTick) {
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
    // Copies of earlier replies are late, unless this command could get the same one.
    late.clear();
    for (const Answered &earlier : answered) {
        if (earlier.flag != head)
            late << earlier.reply;
    }
    shape = FrameRules::replyShape(head);
    firsts = QByteArray(WholeSetStart.left(1)) + shape.start.left(1);
    for (const QByteArray &reply : late)
        firsts += reply.left(1);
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
        const int at = Scan{input, fresh, bytes.isEmpty(), shape, late, firsts}.find(&holding);
        if (at < 0)
            return QByteArray();
        if (duplicates > 0 && input.mid(at, shape.length) == answered.last().reply) {
            --duplicates;
            input.remove(0, at + shape.length);
            fresh = qMax(0, fresh - at - shape.length);
            continue;
        }
        return accept(at, shape.length);
    }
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
