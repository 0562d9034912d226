#include "transportcore.h"

#include "probe.h"

namespace {
constexpr int ProbeTries = 5;
constexpr TransportCore::Micros Quiet = TransportCore::QuietMs * TransportCore::Ms;
constexpr TransportCore::Micros PartWait = TransportCore::PartWaitMs * TransportCore::Ms;
} // namespace

bool TransportCore::probe(Port &port, bool delayed, Micros wait)
{
    QByteArray read;
    for (int sent = 1; sent <= ProbeTries; ++sent) {
        port.write(QByteArray(1, Probe::Request));
        Micros waited = 0;
        do {
            waited += port.waitForBytes(wait - waited);
            read += port.readAll(false);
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
    sendDeadline = tickDeadline = quietDeadline = partDeadline = Never;
}

TransportCore::Micros TransportCore::readAt() const
{
    Micros at = Never;
    for (const Micros deadline : {tickDeadline, quietDeadline, partDeadline}) {
        if (deadline != Never && (at == Never || deadline < at))
            at = deadline;
    }
    return at;
}

TransportCore::Outcome TransportCore::write(const QByteArray &flag, const QByteArray &data, Micros now, Port &port)
{
    if (!open || !queue.append(flag, data))
        return Outcome();
    // Each command queued resends the frame in flight, but while its answer is coming in
    // a resend only adds an answer to untangle, and a device slower than the operator's
    // drag would fall ever further behind.
    if (queue.inAnswer() && now - lastBytes < PartWait)
        return Outcome();
    return sendStep(now, port);
}

TransportCore::Outcome TransportCore::sendStep(Micros now, Port &port)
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
        sendDue(port);
    else if (sendDeadline == Never)
        sendDeadline = now + queue.sendDelay() * Ms;
    if (tickDeadline == Never)
        tickDeadline = now + ReadInterval;
    return outcome;
}

void TransportCore::sendDue(Port &port)
{
    sendDeadline = Never;
    if (queue.frame().isEmpty())
        return;
    // Whatever the link holds before a frame first goes out cannot answer it: it is
    // read off, never flushed unread, so copies owed in it are known to have come. On
    // a resend it may be the answer itself and stays for the next read.
    queue.sent(queue.resending() ? QByteArray() : port.readAll(false));
    port.write(queue.frame());
}

TransportCore::Outcome TransportCore::readDue(Micros now, Port &port)
{
    const bool tick = tickDeadline != Never && tickDeadline <= now;
    if (tick) {
        // Ticks keep their pace; ticks missed by a late one are skipped, not made up.
        tickDeadline += ReadInterval;
        if (tickDeadline <= now)
            tickDeadline = now + ReadInterval;
        queue.tick();
    } else if (readAt() == Never || readAt() > now) {
        return Outcome();
    }
    const QByteArray bytes = port.readAll(tick);
    if (!bytes.isEmpty()) {
        queue.read(bytes);
        lastBytes = now;
        quietDeadline = now + Quiet;
        partDeadline = Never;
        return giveUpDue(now, tick, port);
    }
    if (now - lastBytes < Quiet)
        return giveUpDue(now, tick, port);
    quietDeadline = Never;
    return judge(now, tick, port);
}

// The line has been quiet long enough to judge what it holds.
TransportCore::Outcome TransportCore::judge(Micros now, bool tick, Port &port)
{
    const QByteArray asked = queue.frame();
    CommandQueue::Judgement judged = queue.judge();
    // An answer quiet for PartWait inside: judged as one that may never go on, and the
    // frame resent at once.
    const bool partWaitOver =
        judged.verdict == CommandQueue::Verdict::Part && partDeadline != Never && now >= partDeadline;
    if (partWaitOver) {
        partDeadline = Never;
        judged = queue.partWaitOver();
    }
    switch (judged.verdict) {
    case CommandQueue::Verdict::Reply: {
        tickDeadline = quietDeadline = partDeadline = Never;
        Outcome outcome = sendStep(now, port);
        outcome.asked = asked;
        outcome.reply = judged.reply;
        return outcome;
    }
    case CommandQueue::Verdict::Part:
        if (now - lastBytes < PartWait) {
            partDeadline = lastBytes + PartWait;
            break;
        }
        // Resent once it paused too long: it waits as for nothing.
        [[fallthrough]];
    case CommandQueue::Verdict::Waiting:
        // Nothing yet: resent every second read tick.
        if (partWaitOver || (tick && queue.evenTick()))
            return sendStep(now, port);
        break;
    case CommandQueue::Verdict::Doubt:
        queue.drop();
        return sendStep(now, port);
    }
    return giveUpDue(now, tick, port);
}

// However the line stands, a frame unanswered past the give-up tick is given up at the
// next even tick.
TransportCore::Outcome TransportCore::giveUpDue(Micros now, bool tick, Port &port)
{
    if (tick && queue.evenTick() && queue.pastGiveUp())
        return sendStep(now, port);
    return Outcome();
}
