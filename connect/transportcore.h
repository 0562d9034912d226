#ifndef TRANSPORTCORE_H
#define TRANSPORTCORE_H

#include "commandqueue.h"

#include <QByteArray>
#include <QtGlobal>

// The transport's timing around its queue, free of timers and ports: when the frame
// in flight goes out (after the send delay on a serial line, at once on a network),
// when the line is read (every read tick while a frame is pending, and once it has
// been quiet long enough to judge), when a frame is resent and when it is given up. It is fed the time and the line, and says when to wake it.
// CommunicationThread runs it on real timers and a port; the transport's fuzz target
// and the link model bench run it on a modelled clock and line.
class TransportCore
{
public:
    using Micros = qint64;
    static constexpr Micros Never = -1;
    static constexpr Micros Ms = 1000;

    // The line the core reads and writes: a port, or a model of one.
    class Line
    {
    public:
        virtual ~Line() = default;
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
    bool probe(Line &line, bool delayedSend, Micros wait);
    // The link is down: every command and every timer goes.
    void closed();

    // A command queued by a page: each resends the frame in flight, but while its answer
    // is coming in. While no link is up it is dropped.
    Outcome write(const QByteArray &flag, const QByteArray &data, Micros now, Line &line);
    // The send delay has passed: the frame in flight goes out.
    void sendDue(Line &line);
    // A read is due: a read tick, or a look whether the line has fallen quiet.
    Outcome readDue(Micros now, Line &line);

    // When to call sendDue and readDue (Never: not now).
    Micros sendAt() const { return sendDeadline; }
    Micros readAt() const;

    int queued() const { return queue.size(); }
    QByteArray headFlag() const { return queue.headFlag(); }
    // Tests shorten the wait for a device that never answers; the program keeps it.
    void setGiveUpAfterTick(int tick) { queue.setGiveUpAfterTick(tick); }

    static constexpr Micros ReadInterval = 80 * Ms;

private:
    Outcome sendStep(Micros now, Line &line);
    Outcome judge(Micros now, bool tick, Line &line);
    Outcome giveUpDue(Micros now, bool tick, Line &line);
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
