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
        const QByteArray before = line + stale;
        const ReplyFinder::Reading reading = ReplyFinder::read({before, 0}, owed, {});
        const bool owedCut = reading.kind == ReplyFinder::Reading::Part && reading.partOwed;
        owed.count -= reading.owedRead;
        line = owedCut ? before.mid(reading.partAt) : QByteArray();
        sentAt = line.size();
    }
    ++sendings;
}

void CommandQueue::tick()
{
    if (!current.isEmpty())
        ++ticks;
}

CommandQueue::Judgement CommandQueue::judge()
{
    if (sendings == 0)
        return {};
    const FrameRules::ReplyShape shape = FrameRules::replyShape(flags.first());
    const ReplyFinder::Reading reading = ReplyFinder::read({line, sentAt}, owed, shape);
    coming = reading.kind == ReplyFinder::Reading::Part;
    switch (reading.kind) {
    case ReplyFinder::Reading::Reply: {
        // An acknowledgement is its pattern, alike for every command of its kind: a copy
        // owed to the one before that is the same bytes may as well have answered this one.
        const bool alike = shape.length == shape.start.size() && owed.answer == shape.start;
        return {Verdict::Reply, accept(reading.at, 1 + reading.copies + (alike ? reading.owedRead : 0))};
    }
    case ReplyFinder::Reading::Waiting:
        return {Verdict::Waiting, {}};
    case ReplyFinder::Reading::Part:
        return {Verdict::Part, {}};
    case ReplyFinder::Reading::Doubt:
        break;
    }
    return {Verdict::Doubt, {}};
}

QByteArray CommandQueue::accept(int at, int answersRead)
{
    const QByteArray reply = line.mid(at, FrameRules::replyShape(flags.first()).length);
    // The whole set keeps the send delay a long wait raised.
    if (!FrameRules::beginsWholeSet(flags.first()))
        delay = BaseSendDelay;
    // Copies owed that did not come before the reply never will.
    owed = {reply, qMax(0, sendings - answersRead)};
    flags.removeFirst();
    datas.removeFirst();
    forgetLine();
    current.clear();
    ticks = 1;
    sendings = 0;
    return reply;
}

void CommandQueue::drop()
{
    if (!flags.isEmpty())
        owed.count -= ReplyFinder::read({line, sentAt}, owed, FrameRules::replyShape(flags.first())).owedRead;
    forgetLine();
}

void CommandQueue::forgetLine()
{
    line.clear();
    sentAt = 0;
    coming = false;
}

void CommandQueue::lineOpened(const QByteArray &answer, int count)
{
    forgetLine();
    owed = {answer, count};
}

void CommandQueue::clear()
{
    const int kept = giveUpAfter;
    *this = CommandQueue();
    giveUpAfter = kept;
}
