#ifndef TRANSPORTCORE_H
#define TRANSPORTCORE_H

#include "commandqueue.h"

#include <QByteArray>
#include <QtGlobal>

// The transport's timing around its queue, free of timers and ports: when the frame
// in flight goes out (after the send delay on a serial line, at once on a network),
// when the line is read (every read tick while a frame is pending, and once it has
// been quiet long enough to judge), when a frame is resent and when it is given up.
// It is fed the time and the port, and says when to wake it. CommunicationThread runs
// it on real timers and a port; the transport's fuzz target and the link model bench
// run it on a modelled clock and port.
class TransportCore
{
public:
    using Micros = qint64;
    static constexpr Micros Never = -1;
    static constexpr Micros Ms = 1000;

    // Why 20 ms: a USB serial adapter passes bytes on when its latency timer runs out,
    // 16 ms by default, so gaps that long inside an answer are normal; 4 ms more for the
    // host to hand the packet on.
    static constexpr int QuietMs = 20;
    // A device may pause inside an answer for a good part of a read tick or two; one that
    // has not gone on for a quarter of a second is dropped and the frame resent, though
    // its rest may still come, ahead of the answer to the resend.
    static constexpr int PartWaitMs = 250;

    // What the core reads and writes: a port, or a model of one.
    class Port
    {
    public:
        virtual ~Port() = default;
        // Everything that has come in and was not read yet. tick: a read tick, not a
        // stale read before a first sending or a look whether the line fell quiet.
        virtual QByteArray readAll(bool tick) = 0;
        virtual void write(const QByteArray &bytes) = 0;
        // Waits until bytes come in or timeout has passed; returns the time waited.
        virtual Micros waitForBytes(Micros timeout) = 0;
    };

    // What a call came to: a reply passed on, with the frame it answers, or a give-up.
    struct Outcome
    {
        QByteArray asked;
        QByteArray reply;
        bool gaveUp = false;
    };

    // Probes a line just opened, as a connect does: up to five times, each waiting up
    // to wait for the answer. Answered, the link is up: frames go out after the send
    // delay (serial) or at once, and the probes not answered yet are owed answers.
    bool probe(Port &port, bool delayedSend, Micros wait);
    // The link is down: every command and every timer goes.
    void closed();

    // A command queued by a page: each resends the frame in flight, but while its answer
    // is coming in. While no link is up it is dropped.
    Outcome write(const QByteArray &flag, const QByteArray &data, Micros now, Port &port);
    // The send delay has passed: the frame in flight goes out.
    void sendDue(Port &port);
    // A read is due: a read tick, or a look whether the line has fallen quiet.
    Outcome readDue(Micros now, Port &port);

    // When to call sendDue and readDue (Never: not now).
    Micros sendAt() const { return sendDeadline; }
    Micros readAt() const;

    int queued() const { return queue.size(); }
    QByteArray headFlag() const { return queue.headFlag(); }
    // Tests shorten the wait for a device that never answers; the program keeps it.
    void setGiveUpAfterTick(int tick) { queue.setGiveUpAfterTick(tick); }

    static constexpr Micros ReadInterval = 80 * Ms;

private:
    Outcome sendStep(Micros now, Port &port);
    Outcome judge(Micros now, bool tick, Port &port);
    Outcome giveUpDue(Micros now, bool tick, Port &port);
    void opened(bool delayedSend, int owedProbes);

    CommandQueue queue;
    bool open = false;
    bool delayedSend = true;
    // When the last read that brought bytes was: the line has been quiet since.
    Micros lastBytes = 0;
    Micros sendDeadline = Never;
    Micros tickDeadline = Never;
    Micros quietDeadline = Never;
    Micros partDeadline = Never;
};

#endif // TRANSPORTCORE_H
