#include "commandqueue.h"

#include "framerules.h"

#include <cstring>
#include <vector>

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
struct Scan
{
    const QByteArray &input;
    int fresh; // where the last read's bytes begin
    const FrameRules::ReplyShape &shape;
    const QList<QByteArray> &late; // replies passed on for other commands
    const QByteArray &firsts;      // the bytes any of these begin with

    // Where the whole reply awaited begins; -1 for none yet.
    int find() const;

private:
    int lateCopyAt(int at, int minLength) const;
    int unaskedSetAt(int at) const;
    int foreignInside(int from, int to) const;
    int resolve(int first) const;
    int borneOut(int from, int to) const;
    bool repeatsFrom(int at) const;
};

int Scan::find() const
{
    if (shape.start.isEmpty())
        return -1;
    for (int at = 0; at < input.size();) {
        if (!firsts.contains(input.at(at))) {
            ++at;
            continue;
        }
        const int copy = lateCopyAt(at, 0);
        if (copy > 0) {
            at += copy;
            continue;
        }
        const int set = copy == 0 ? unaskedSetAt(at) : 0;
        if (set > 0) {
            // The set may be no more than a stray start of one before the reply.
            const int borne = borneOut(at + 1, at + set);
            at = borne >= 0 ? borne : at + set;
            continue;
        }
        // A reply still coming in may hold what looks like the one awaited.
        if ((copy < 0 || set < 0) && at >= fresh)
            return -1;
        if (copy == 0 && set == 0 && startsAt(input, at, shape.start)) {
            if (input.size() - at < shape.length)
                return -1;
            const int inside = foreignInside(at + 1, at + shape.length);
            if (inside < 0)
                return -1;
            if (inside == 0)
                return resolve(at);
        }
        ++at;
    }
    return -1;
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

// The whole reply beginning at first may overlap others that begin inside it: a
// stray copy of the reply's start right before the reply, or its own bytes looking
// like a start. Prefer the one the rest of the input bears out, else the latest,
// since stray bytes come before a reply. One still arriving overlaps: wait.
int Scan::resolve(int first) const
{
    std::vector<int> whole{first};
    for (int at = first + 1; at < first + shape.length && at < input.size(); ++at) {
        if (!startsAt(input, at, shape.start))
            continue;
        if (input.size() - at >= shape.length)
            whole.push_back(at);
        else if (at >= fresh)
            return -1;
    }
    for (int at : whole) {
        if (repeatsFrom(at))
            return at;
    }
    return whole.back();
}

// A whole reply in [from, to) that the rest of the input bears out, or -1.
int Scan::borneOut(int from, int to) const
{
    for (int at = from; at < to; ++at) {
        if (startsAt(input, at, shape.start) && input.size() - at >= shape.length && repeatsFrom(at))
            return at;
    }
    return -1;
}

// Later bytes repeat the reply at at: nothing, or copies of it follow.
bool Scan::repeatsFrom(int at) const
{
    for (int i = at + shape.length; i < input.size(); ++i) {
        if (input.at(i) != input.at(i - shape.length))
            return false;
    }
    return true;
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
    // Nothing answers a frame before it has gone out.
    if (flags.isEmpty() || sends == 0) {
        leftover += bytes;
        return QByteArray();
    }
    // Where this read's bytes begin.
    int fresh = input.size();
    input += bytes;
    for (;;) {
        const int at = Scan{input, fresh, shape, late, firsts}.find();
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
