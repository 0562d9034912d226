#include "commandqueue.h"

#include "framerules.h"
#include "replyfinder.h"

namespace {
constexpr int LongWaitTick = 20;
constexpr int LongerWaitTick = 50;
constexpr int LongSendDelay = 70;
constexpr int LongerSendDelay = 100;
} // namespace

bool CommandQueue::append(const QByteArray &flag, const QByteArray &data)
{
    // An empty frame at the head would stall the queue for good.
    if (data.isEmpty())
        return false;
    if (datas.size() >= 2 && FrameRules::givesWay(datas.at(datas.size() - 2), datas.last(), data)) {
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
    // By the ticks spent, not the tick hit: resends skip odd ticks.
    if (ticks >= LongerWaitTick)
        delay = LongerSendDelay;
    else if (ticks >= LongWaitTick)
        delay = qMax(delay, LongSendDelay);
    if (current != datas.first()) {
        current = datas.first();
        sendings = 0;
    } else if (ticks > giveUpAfter) {
        clear();
        return Step::GiveUp;
    }
    return Step::Send;
}

void CommandQueue::sent(const QByteArray &stale)
{
    if (current.isEmpty())
        return;
    if (sendings == 0) {
        // Nothing before the first sending answers it: the copies owed in it have come,
        // one it ends inside stays to be read whole, and the rest is drained.
        const QByteArray before = received + stale;
        const ReplyFinder::Reading reading = ReplyFinder::read({before, 0}, owed, {});
        const bool owedCut = reading.kind == ReplyFinder::Reading::Part && reading.partOwed;
        owed.count -= reading.owedRead;
        received = owedCut ? before.mid(reading.partAt) : QByteArray();
        replyFrom = received.size();
        startsAtAnswer = reading.kind != ReplyFinder::Reading::Doubt;
    }
    ++sendings;
}

void CommandQueue::tick()
{
    if (!current.isEmpty())
        ++ticks;
}

ReplyFinder::Reading CommandQueue::read(const Reader &reader) const
{
    const FrameRules::ReplyShape shape = FrameRules::replyShape(flags.first());
    return ReplyFinder::read({received, replyFrom, reader.from}, {owed.answer, reader.owed}, shape);
}

// What a reader knows once everything it read is dropped: the copies owed it passed
// over have come and, past every copy owed, two bytes or more held an answer to a
// sending of the frame in flight, as one fault adds one byte at most.
CommandQueue::Reader CommandQueue::afterDropping(const Reader &reader, const ReplyFinder::Reading &reading) const
{
    const int owedLeft = reader.owed - reading.owedRead;
    const bool answeredOne = owedLeft == 0 && received.size() - reading.owedEnd >= 2;
    return {received.size(), owedLeft, reader.answered + (answeredOne ? 1 : 0)};
}

// Where two readers stand, what both know: the copies owed must never fall short.
CommandQueue::Reader CommandQueue::knownToBoth(const Reader &one, const Reader &other)
{
    return {qMax(one.from, other.from), qMax(one.owed, other.owed), qMin(one.answered, other.answered)};
}

CommandQueue::Judgement CommandQueue::judge()
{
    if (sendings == 0)
        return {};
    return decide(false);
}

CommandQueue::Judgement CommandQueue::partWaitOver()
{
    const Judgement judged = decide(true);
    if (judged.verdict == Verdict::Reply)
        return judged;
    pastPart = droppingAll();
    midAnswer = false;
    return {Verdict::Waiting, {}};
}

// The reading as the bytes stand and, after a part paused too long, the one as if it
// had been dropped: a reply is taken where one reading takes it and the other is doubt
// (or a part given up on, partsOver), or both take the same bytes.
CommandQueue::Judgement CommandQueue::decide(bool partsOver)
{
    using ReplyFinder::Reading;
    const Reader all = asReceived();
    const Reading whole = read(all);
    const Reading past = pastPart ? read(*pastPart) : whole;
    const auto either = [&](Reading::Kind kind) { return whole.kind == kind || past.kind == kind; };
    midAnswer = either(Reading::Part);
    // A part paused too long is given up on, but in the reading that began where an answer
    // began: the bytes as they stand, when they began as the frame first went out, with
    // nothing drained but copies owed, and hold nothing but answers; else those past the
    // part, which began after the line had been quiet that long. A device may pause longer
    // than any wait; only a damaged start or a cut inside an answer can shift a reading
    // into a part that never ends.
    const bool wholeTrusted = !pastPart || (startsAtAnswer && whole.skipped == 0);
    const bool wholeWaits = whole.kind == Reading::Part && (!partsOver || wholeTrusted);
    const bool pastWaits = past.kind == Reading::Part && (!partsOver || !wholeTrusted);
    if (wholeWaits || pastWaits)
        return {Verdict::Part, {}};
    if (either(Reading::Waiting))
        return {Verdict::Waiting, {}};
    if (!either(Reading::Reply))
        return {Verdict::Doubt, {}};
    const int wholeRead = all.answered + 1 + whole.copies;
    if (!pastPart || past.kind != Reading::Reply)
        return {Verdict::Reply, accept(whole.at, wholeRead)};
    const int pastRead = pastPart->answered + 1 + past.copies;
    if (whole.kind != Reading::Reply)
        return {Verdict::Reply, accept(past.at, pastRead)};
    const int length = FrameRules::replyShape(flags.first()).length;
    // Both take a reply: where it is the same bytes, with the fewer answers read.
    if (received.mid(whole.at, length) != received.mid(past.at, length))
        return {Verdict::Doubt, {}};
    return {Verdict::Reply, accept(whole.at, qMin(wholeRead, pastRead))};
}

QByteArray CommandQueue::accept(int at, int answersRead)
{
    const QByteArray reply = received.mid(at, FrameRules::replyShape(flags.first()).length);
    // The whole set keeps the send delay a long wait raised.
    if (!FrameRules::beginsWholeSet(flags.first()))
        delay = BaseSendDelay;
    // Copies owed that did not come before the reply never will.
    owed = {reply, qMax(0, sendings - answersRead)};
    flags.removeFirst();
    datas.removeFirst();
    forgetReceived();
    current.clear();
    ticks = 1;
    sendings = 0;
    answered = 0;
    return reply;
}

CommandQueue::Reader CommandQueue::droppingAll() const
{
    const Reader all = asReceived();
    const Reader dropped = afterDropping(all, read(all));
    return pastPart ? knownToBoth(dropped, afterDropping(*pastPart, read(*pastPart))) : dropped;
}

void CommandQueue::drop()
{
    if (!flags.isEmpty()) {
        const Reader dropped = droppingAll();
        owed.count = dropped.owed;
        answered = dropped.answered;
    }
    forgetReceived();
}

void CommandQueue::forgetReceived()
{
    received.clear();
    replyFrom = 0;
    startsAtAnswer = false;
    pastPart.reset();
    midAnswer = false;
}

void CommandQueue::lineOpened(const QByteArray &answer, int count)
{
    forgetReceived();
    owed = {answer, count};
}

void CommandQueue::clear()
{
    const int kept = giveUpAfter;
    *this = CommandQueue();
    giveUpAfter = kept;
}
