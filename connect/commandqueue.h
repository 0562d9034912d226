#ifndef COMMANDQUEUE_H
#define COMMANDQUEUE_H

#include <QByteArray>
#include <QList>

// The transport's queue of command frames and its judgement of what comes back,
// free of ports and timers: CommunicationThread reports what it sent and read and
// does what the queue decides. One frame is in flight at a time.
//
// The device model. The device answers every sending of a frame once, in order, and
// each answer's shape follows from the frame: block n's length, a setting's four-byte
// acknowledgement, the effect-mode reply, the whole set. A frame resent before its
// answer came is answered twice, so the line also carries answers owed to earlier
// sendings; the queue counts them and knows their bytes (a copy of the reply already
// passed on), and bytes that complete one belong to it, never to a new reply. Nothing
// read is thrown away unread: what the line held before a first sending is read and
// accounted for like the rest.
//
// A reply is passed on only whole, only for the frame in flight, and only where the
// bytes leave no doubt where it begins (ReplyFinder says when they do). Bytes outside
// the model (stray, junk, short, trailing, unasked) are searched through for the
// reply's start; there a reply is taken only when the bytes prove it, else the queue
// waits and in the end gives up.
class CommandQueue
{
public:
    enum class Step { Idle, Send, GiveUp };

    // Queues one command; the last waiting one of the same kind gives way to it (the
    // head is in flight and never does). An empty frame is not queued: false.
    bool append(const QByteArray &flag, const QByteArray &data);
    // The send step: the head becomes the frame in flight, or is due again. A frame
    // resent after the give-up tick is given up, and the queue emptied.
    Step sendStep();
    // The frame in flight went out. stale: what the link held just before it went out
    // the first time, read off the line so that it is accounted for.
    void sent(const QByteArray &stale);
    // One read tick with the bytes it read (none: the line was quiet). Returns the
    // head's reply once the bytes prove where it begins and that it is whole (the
    // head then leaves the queue), else an empty array.
    QByteArray read(const QByteArray &bytes);
    // After a read that gave no reply: this tick resends (or gives up). Only when the
    // read brought nothing and the line ends inside nothing still coming in: while the
    // device talks, a resend only adds an answer to wait for.
    bool resendDue() const { return tick % 2 == 0 && ((quiet && !partlyIn) || tick > giveUpAfter); }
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
    QByteArray accept(int at, int length);

    QList<QByteArray> flags;
    QList<QByteArray> datas;
    QByteArray current;
    int tick = 1;
    int giveUpAfter = GiveUpAfterTick;
    int delay = BaseSendDelay;
    int sendings = 0; // of the frame in flight
    // The last read brought nothing; it ended inside something still coming in.
    bool quiet = false;
    bool partlyIn = false;
    // Read since the last reply passed on, and where in it the frame in flight first
    // went out (-1: not yet).
    QByteArray line;
    int sentAt = -1;
    // Answers still owed to sendings of frames already answered, oldest first.
    QList<QByteArray> owed;
    // The last replies passed on, oldest first.
    struct Answered
    {
        QByteArray flag;
        QByteArray reply;
    };
    static constexpr int Remembered = 8;
    QList<Answered> answered;
};

#endif // COMMANDQUEUE_H
