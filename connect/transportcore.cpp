#include "transportcore.h"

#include "probe.h"

namespace {
constexpr int ProbeTries = 5;
constexpr int ShortInterval = 80;
constexpr int LongInterval = 200;
constexpr int LongFlag = 200;
} // namespace

bool TransportCore::probe(Line &line, bool delayed, Micros wait)
{
    QByteArray read;
    for (int sent = 1; sent <= ProbeTries; ++sent) {
        line.write(QByteArray(1, Probe::Request));
        Micros waited = 0;
        do {
            waited += line.waitForBytes(wait - waited);
            read += line.readAll(false);
            if (Probe::answered(read)) {
                opened(delayed, Probe::owed(read, sent));
                return true;
            }
        } while (waited < wait);
    }
    return false;
}

void TransportCore::opened(bool delayed, int owedProbes)
{
    closed();
    open = true;
    delayedSend = delayed;
    queue.lineOpened(Probe::answer(), owedProbes);
}

void TransportCore::closed()
{
    // A new link starts afresh, not with a nearly spent tick counter.
    queue.clear();
    open = false;
    sendDeadline = tickDeadline = endCheckDeadline = Never;
}

TransportCore::Micros TransportCore::readAt() const
{
    if (endCheckDeadline == Never)
        return tickDeadline;
    if (tickDeadline == Never)
        return endCheckDeadline;
    return qMin(tickDeadline, endCheckDeadline);
}

TransportCore::Outcome TransportCore::write(const QByteArray &flag, const QByteArray &data, Micros now, Line &line)
{
    readInterval = flag.size() > LongFlag ? LongInterval : ShortInterval;
    if (!open || !queue.append(flag, data))
        return Outcome();
    queue.setGiveUpAfterTick(giveUpAfter);
    return sendStep(now, line);
}

TransportCore::Outcome TransportCore::sendStep(Micros now, Line &line)
{
    Outcome outcome;
    switch (queue.sendStep()) {
    case CommandQueue::Step::Idle:
        return outcome;
    case CommandQueue::Step::GiveUp:
        closed();
        outcome.gaveUp = true;
        return outcome;
    case CommandQueue::Step::Send:
        break;
    }
    if (!delayedSend)
        sendDue(line);
    else if (sendDeadline == Never)
        sendDeadline = now + queue.sendDelay() * Ms;
    if (tickDeadline == Never)
        tickDeadline = now + readInterval * Ms;
    return outcome;
}

void TransportCore::sendDue(Line &line)
{
    sendDeadline = Never;
    if (queue.frame().isEmpty())
        return;
    // Whatever the link holds before a new frame goes out cannot answer it, but it
    // may be part of an answer still owed to an earlier sending: it is read off and
    // accounted for, never flushed unread, so no answer is ever cut in two. On a
    // resend it may be the answer itself and stays for the next read.
    queue.sent(queue.firstSending() ? line.readAll(false) : QByteArray());
    line.write(queue.frame());
}

TransportCore::Outcome TransportCore::readDue(Micros now, Line &line)
{
    const bool endCheck = endCheckDeadline != Never && endCheckDeadline <= now;
    if (endCheck) {
        endCheckDeadline = Never;
    } else {
        if (tickDeadline == Never || tickDeadline > now)
            return Outcome();
        // Ticks keep their pace; ticks missed by a late one are skipped, not made up.
        tickDeadline += readInterval * Ms;
        if (tickDeadline <= now)
            tickDeadline = now + readInterval * Ms;
    }
    const QByteArray asked = queue.frame();
    const QByteArray reply = queue.read(line.readAll(!endCheck), endCheck ? CommandQueue::Read::EndCheck
                                                                          : CommandQueue::Read::Tick);
    if (!reply.isEmpty()) {
        tickDeadline = endCheckDeadline = Never;
        Outcome outcome = sendStep(now, line);
        outcome.asked = asked;
        outcome.reply = reply;
        return outcome;
    }
    if (queue.endCheckDue())
        endCheckDeadline = now + EndCheck;
    if (!endCheck && queue.resendDue())
        return sendStep(now, line);
    return Outcome();
}
