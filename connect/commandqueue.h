#ifndef COMMANDQUEUE_H
#define COMMANDQUEUE_H

#include "framerules.h"

#include <QByteArray>
#include <QList>
#include <QVector>

#include <bitset>

// The transport's queue of command frames and its judgement of what comes back,
// free of ports and timers: CommunicationThread reports what it sent and read and
// does what the queue decides. One frame is in flight at a time, and a reply is
// passed on only whole, only for that frame and only where the bytes leave no
// doubt where it begins.
//
// The device answers every sending of a frame, in order, and may answer late, so
// what arrives while a frame is in flight can also be a late answer to a resend of
// an earlier command. Copies of the replies passed on for other patterns are
// dropped, and a command with the same pattern as the last one first skips as many
// copies of its reply as that command still had unanswered sendings.
class CommandQueue
{
public:
    enum class Step { Idle, Send, GiveUp };

    // Queues one command; the last waiting one of the same kind gives way to it (the
    // head is in flight and never does). An empty frame is not queued: false.
    bool append(const QByteArray &flag, const QByteArray &data);
    // The send step: the head becomes the frame in flight, or is due again. A frame
    // resent after tick 100 is given up, and the queue emptied.
    Step sendStep();
    // The frame in flight went out. stale: what the link held just before its first
    // sending; nothing in it can answer this frame.
    void sent(const QByteArray &stale);
    // One read tick with the bytes it read (none: the line was quiet). Returns the
    // head's reply once the bytes prove where it begins and that it is whole (the
    // head then leaves the queue), else an empty array.
    QByteArray read(const QByteArray &bytes);
    // After a read that gave no reply: this tick resends (or gives up). Not while
    // the bytes just read may still be completed or decided by what follows: a
    // resend then only adds a copy that makes the input harder to decide.
    bool resendDue() const { return tick % 2 == 0 && (!holding || tick > giveUpAfter); }
    // Drops every command and everything read: the link has closed or given up.
    void clear();

    // The frame in flight (empty: none) and whether it has still to go out once.
    QByteArray frame() const { return current; }
    bool firstSending() const { return !current.isEmpty() && sends == 0; }
    int sendDelay() const { return delay; }
    int size() const { return datas.size(); }
    QByteArray headFlag() const { return flags.value(0); }

    static constexpr int BaseSendDelay = 50;
    static constexpr int GiveUpAfterTick = 100;
    // Tests shorten the wait for a device that never answers; the program keeps 100.
    void setGiveUpAfterTick(int ticks) { giveUpAfter = ticks; }

private:
    struct Scan;
    void startReading(const QByteArray &stale);
    QByteArray accept(int at, int length);
    void markInput();
    void forgetMarks();

    QList<QByteArray> flags;
    QList<QByteArray> datas;
    QByteArray current;
    int tick = 1;
    int giveUpAfter = GiveUpAfterTick;
    int delay = BaseSendDelay;
    int sends = 0; // of the frame in flight
    // The last read ended inside a possible reply or left overlapping ones undecided.
    bool holding = false;
    // Read since the frame in flight first went out.
    QByteArray input;
    // Read after the last reply, before the next frame went out.
    QByteArray leftover;
    // The last commands answered, oldest first, and the sendings of the last one
    // that no reply has been seen for yet.
    struct Answered
    {
        QByteArray flag;
        QByteArray reply;
    };
    static constexpr int Remembered = 8;
    QList<Answered> answered;
    int unanswered = 0;
    // For the frame in flight: the reply it waits for, the earlier replies whose
    // copies answer nothing now, the bytes any of these begin with, and the copies
    // of its own reply still owed to the last command.
    FrameRules::ReplyShape shape;
    QList<QByteArray> late;
    std::bitset<256> firsts;
    int duplicates = 0;
    // What may begin at each place of the input where one of firsts stands: a copy
    // of a late reply, one longer than an acknowledgement, an unasked set (each its
    // length, 0 for none, -1 when the input ends inside one), the start of the reply
    // awaited (1, 0 for none, -1 when the input ends inside it). Those before marked
    // stay as they are while bytes come.
    struct Mark
    {
        int at;
        int copy;
        int longCopy;
        int set;
        int start;
    };
    QVector<Mark> marks;
    int marked = 0;
};

#endif // COMMANDQUEUE_H
