#include "commandqueue.h"

#include "framerules.h"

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
    // By the ticks spent, not the tick hit: resends skip odd ticks.
    if (tick >= LongerWaitTick)
        delay = LongerSendDelay;
    else if (tick >= LongWaitTick)
        delay = qMax(delay, LongSendDelay);
    if (current != datas.first()) {
        current = datas.first();
        sendings = 0;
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
    if (sendings == 0) {
        line += stale;
        sentAt = line.size();
    }
    ++sendings;
}

QByteArray CommandQueue::read(const QByteArray &bytes, Read kind)
{
    if (kind == Read::Tick) {
        if (!current.isEmpty())
            ++tick;
        quiet = bytes.isEmpty();
        if (quiet && (quietAt.isEmpty() || quietAt.last() != line.size()))
            quietAt << line.size();
    }
    line += bytes;
    waiting = false;
    checkEnd = false;
    // Nothing answers a frame before it has gone out.
    if (flags.isEmpty() || sentAt < 0)
        return QByteArray();
    ReplyFinder::Known known;
    known.shape = FrameRules::replyShape(flags.first());
    known.owed = owed;
    known.framing = framing;
    // A reply to another command is a copy the device may repeat; so is one to another
    // command of the same pattern whose values follow the pattern (effect modes 0 and 4),
    // though not an acknowledgement, which is the pattern itself and answers the next
    // command of its kind the same way.
    const bool valuesFollow = known.shape.length > known.shape.start.size();
    for (const Answered &earlier : answered) {
        if (earlier.flag != flags.first() || (valuesFollow && earlier.data != datas.first()))
            known.others << framing.around(earlier.reply);
        else
            known.repeats << framing.around(earlier.reply);
    }
    known.unaskedSet = unaskedSet;
    const bool endChecked = kind == Read::EndCheck && bytes.isEmpty();
    const ReplyFinder::Verdict verdict = ReplyFinder::find({line, sentAt, quietAt, endChecked}, known);
    waiting = verdict.waiting;
    checkEnd = verdict.checkEnd;
    if (!verdict.unaskedSet.isEmpty())
        unaskedSet = verdict.unaskedSet;
    if (verdict.at < 0)
        return QByteArray();
    if (verdict.framingSeen)
        framing = verdict.framing;
    return accept(verdict, known.shape.length);
}

QByteArray CommandQueue::accept(const ReplyFinder::Verdict &verdict, int length)
{
    const QByteArray reply = line.mid(verdict.at, length);
    // The whole set keeps the send delay a long wait raised.
    if (!FrameRules::beginsWholeSet(flags.first()))
        delay = BaseSendDelay;
    answered.append({flags.takeFirst(), datas.first(), reply});
    if (answered.size() > Remembered)
        answered.removeFirst();
    datas.removeFirst();
    // Answers come in order: an owed one not seen before this reply never comes, and
    // every other sending of this frame is owed a copy of it.
    owed.clear();
    for (int copy = 1; copy < sendings; ++copy)
        owed << framing.around(reply);
    line.remove(0, verdict.end);
    QVector<int> later;
    for (const int quiet : qAsConst(quietAt)) {
        if (quiet > verdict.end)
            later << quiet - verdict.end;
    }
    quietAt = later;
    sentAt = -1;
    current.clear();
    tick = 1;
    sendings = 0;
    return reply;
}

void CommandQueue::lineOpened(const QByteArray &answer, int count)
{
    line.clear();
    quietAt.clear();
    framing = ReplyFinder::Framing();
    unaskedSet.clear();
    sentAt = sendings > 0 ? 0 : -1;
    owed.clear();
    for (; count > 0; --count)
        owed << answer;
}

void CommandQueue::clear()
{
    *this = CommandQueue();
}
