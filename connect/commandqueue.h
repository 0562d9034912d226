#ifndef COMMANDQUEUE_H
#define COMMANDQUEUE_H

#include "replyfinder.h"

#include <QByteArray>
#include <QList>
#include <QVector>

// The transport's queue of command frames and its judgement of what comes back,
// free of ports and timers: TransportCore reports what it sent and read and does what
// the queue decides. One frame is in flight at a time.
//
// The device model. The device answers every sending of a frame once, in order, and
// each answer's shape follows from the frame: block n's length, a setting's four-byte
// acknowledgement, the effect-mode reply, the whole set. A frame resent before its
// answer came is answered twice, so the line also carries answers owed to earlier
// sendings; the queue counts them and knows their bytes (a copy of the reply already
// passed on). A device may add the same few bytes around every answer; once answers
// that confirmed each other showed them, they are part of the model. Nothing read is
// thrown away unread: what the line held before a first sending is read and
// accounted for like the rest.
//
// The fast path. A reply is taken at once where the model explains every byte read
// since the last reply: the owed copies whole where they are due, then the reply
// whole, then nothing but copies the device may still send. A read that ends right
// where the reply ends may have cut a longer answer, so the line is read once more a
// moment later, and the reply is taken if that read brings nothing the model does not
// explain. A window that a quiet read tick splits, with the reply's start right after
// the quiet, or that repeats with a period dividing its length, is no proof: a reply
// cut short and the next answer, or short answers glued together, fill it as well.
//
// Doubt. Where the bytes leave the model (an owed copy that does not come whole where
// it is due, bytes the model does not explain, more answers than sendings, a reply
// that gets nothing for a whole read tick), nothing is taken on trust: the protocol's
// resend goes out on the next even tick the line is quiet, and a reply is taken only
// when the bytes confirm it. What confirms a reply after doubt: at a place where an
// answer begins (the due place, where the frame first went out, or where a read tick
// found the line quiet, each past any copies the device may still send), either the
// reply whole and exactly explained from there, as on the fast path, or the first
// window there that begins like the reply, followed back to back by a copy of it that
// agrees byte for byte, with the same bytes before both and at most one byte after
// the first, the two not made of shorter repeats. Places are tried in order and the
// first that may still hold a reply decides. Why a shifted or rotated window cannot
// pass: a window shifted by one byte cannot begin with the reply's first two bytes
// where the reply does; one shifted further begins after bytes that are either the
// device's known framing, or stray bytes, which must then stand before the copy too,
// and a reply read as stray bytes plus a reply would leave more than one byte after
// it; and bytes that begin like the reply, or like a copy owed, are never read as
// stray bytes at all. A window rotated inside an answer, at a copy of the reply's
// start among its values, agrees with the next such window, but it is no place where
// an answer begins, and the answer it lies in is an earlier place that decides first.
// Answers too short that repeat make copies that repeat with a period dividing their
// distance, and are refused.
//
// A byte changed inside a reply, its length kept, cannot be noticed: the device's
// replies carry no check byte.
class CommandQueue
{
public:
    enum class Step { Idle, Send, GiveUp };
    enum class Read { Tick, EndCheck };

    // Queues one command; the last waiting one of the same kind gives way to it (the
    // head is in flight and never does). An empty frame is not queued: false.
    bool append(const QByteArray &flag, const QByteArray &data);
    // The send step: the head becomes the frame in flight, or is due again. A frame
    // resent after the give-up tick is given up, and the queue emptied.
    Step sendStep();
    // The frame in flight went out. stale: what the link held just before it went out
    // the first time, read off the line so that it is accounted for.
    void sent(const QByteArray &stale);
    // One read with the bytes it read (none: the line was quiet): a read tick, or the
    // end check a moment after one. Returns the head's reply once the bytes prove where
    // it begins and that it is whole (the head then leaves the queue), else an empty
    // array.
    QByteArray read(const QByteArray &bytes, Read kind = Read::Tick);
    // After a read that gave no reply: the line must be read again a moment later.
    bool endCheckDue() const { return checkEnd; }
    // After a read tick that gave no reply: this tick resends (or gives up). On even
    // ticks, unless something that may complete the reply is still coming in and the
    // line is not quiet: a reply that got nothing for a whole tick may have lost its
    // end, but while the device talks a resend only adds an answer to untangle.
    bool resendDue() const { return tick % 2 == 0 && (quiet || !waiting || tick > giveUpAfter); }
    // A new line is up: what the last one held is forgotten, and the device still owes
    // count copies of answer (the probe's, when it was probed again before it answered).
    void lineOpened(const QByteArray &answer, int count);
    // Drops every command and everything read: the link has closed or given up.
    void clear();

    // The frame in flight (empty: none) and whether it has still to go out once.
    QByteArray frame() const { return current; }
    bool firstSending() const { return !current.isEmpty() && sendings == 0; }
    int sendDelay() const { return delay; }
    int size() const { return datas.size(); }
    QByteArray headFlag() const { return flags.value(0); }

    static constexpr int BaseSendDelay = 50;
    static constexpr int GiveUpAfterTick = 100;
    // Tests shorten the wait for a device that never answers; the program keeps 100.
    void setGiveUpAfterTick(int ticks) { giveUpAfter = ticks; }

private:
    QByteArray accept(const ReplyFinder::Verdict &verdict, int length);

    QList<QByteArray> flags;
    QList<QByteArray> datas;
    QByteArray current;
    int tick = 1;
    int giveUpAfter = GiveUpAfterTick;
    int delay = BaseSendDelay;
    int sendings = 0; // of the frame in flight
    // The last read tick brought nothing; something that may complete the reply is
    // coming in; the reply ends where the line ends and waits for the end check.
    bool quiet = false;
    bool waiting = false;
    bool checkEnd = false;
    // Read since the last reply passed on, where in it the frame in flight first went
    // out (-1: not yet) and where read ticks found it quiet.
    QByteArray line;
    int sentAt = -1;
    QVector<int> quietAt;
    // Answers still owed to sendings of frames already answered, oldest first, as the
    // device frames them.
    QList<QByteArray> owed;
    ReplyFinder::Framing framing;
    QByteArray unaskedSet;
    // The last replies passed on, with the commands they answered, oldest first.
    struct Answered
    {
        QByteArray flag;
        QByteArray data;
        QByteArray reply;
    };
    static constexpr int Remembered = 8;
    QList<Answered> answered;
};

#endif // COMMANDQUEUE_H
