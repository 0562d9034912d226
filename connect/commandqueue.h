#ifndef COMMANDQUEUE_H
#define COMMANDQUEUE_H

#include "replyfinder.h"

#include <QByteArray>
#include <QList>

// The transport's queue of command frames and its judgement of what comes back, free
// of ports and timers: TransportCore reports what it sent and read and when the line
// fell quiet, and does what the queue decides. One frame is in flight at a time.
//
// The rule. The device answers every sending of a frame once, in order; the frame tells
// the answer's first bytes and length. Replies carry no length and no check byte, so
// silence frames them: the line is judged only once it has been quiet for QuietMs. What
// came since the frame went out (before that: copies owed are read, the rest drained) or
// since the last drop must then be exactly: copies owed, each whole and byte for byte,
// one whole reply of the awaited shape, then only whole copies of it; up to four bytes
// that begin no answer may stand before each answer, none after the last, and the reply
// is no shorter answers glued. Then it is taken, and each sending whose answer was not
// read is owed a copy. A line that ends inside an answer that began so waits for the
// rest, however long the pause; after PartWaitMs of quiet, as on anything else, it is
// doubt: what was read is dropped and the frame resent.
// Why no wrong window is taken: one that begins inside an answer can only be followed by
// copies of itself, which keep its offset from the answers' own ends, so it cannot end
// where the device stopped; copies owed, a count that never falls short, are passed over
// whole and exactly, and forgotten once a reply comes (answers come in order).
class CommandQueue
{
public:
    enum class Step { Idle, Send, GiveUp };
    // What the line holds for the frame in flight, judged when it is quiet.
    enum class Verdict {
        Reply,   // the reply, taken: the head has left the queue
        Waiting, // nothing of the reply yet
        Part,    // an answer is still coming in
        Doubt,   // anything else: drop() and resend
    };
    struct Judgement
    {
        Verdict verdict = Verdict::Waiting;
        QByteArray reply;
    };

    // Why 20 ms: a USB serial adapter passes bytes on when its latency timer runs out,
    // 16 ms by default, so gaps that long inside an answer are normal; 4 ms more for the
    // host to hand the packet on. A longer pause inside an answer leaves a part, which
    // waits; only together with a damaged byte could it be read as a reply.
    static constexpr int QuietMs = 20;
    // A device may pause inside an answer for a good part of a read tick or two; an
    // answer that has not gone on for a quarter of a second has lost its end.
    static constexpr int PartWaitMs = 250;
    static constexpr int BaseSendDelay = 50;
    static constexpr int GiveUpAfterTick = 100;

    // Queues one command; the last waiting one of the same kind gives way to it where
    // the device ends the same without it (FrameRules::givesWay; the head is in flight
    // and never does). An empty frame is not queued: false.
    bool append(const QByteArray &flag, const QByteArray &data);
    // The send step: the head becomes the frame in flight, or is due again. A frame
    // resent after the give-up tick is given up, and the queue emptied.
    Step sendStep();
    // The frame in flight went out. stale: what the line held just before it went out
    // the first time, read off so that copies owed in it are known to have come.
    void sent(const QByteArray &stale);
    bool goneOut() const { return sendings > 0; }
    // A read tick passed while a frame was in flight.
    void tick();
    bool evenTick() const { return ticks % 2 == 0; }
    bool pastGiveUp() const { return ticks > giveUpAfter; }
    // Bytes read off the line for the frame in flight.
    void read(const QByteArray &bytes)
    {
        line += bytes;
        coming = coming || !bytes.isEmpty();
    }
    // Bytes came since the line was last judged, or an answer was still coming then.
    bool answerComing() const { return coming; }
    // The line has been quiet for QuietMs: what it holds is judged.
    Judgement judge();
    // Forgets what was read, but for the copies owed that were passed over in it.
    void drop();
    // A new line is up: the device still owes count copies of answer (the probe's,
    // when it was probed again before it answered).
    void lineOpened(const QByteArray &answer, int count);
    // Drops every command and everything read: the link has closed or given up.
    void clear();

    // The frame in flight (empty: none).
    QByteArray frame() const { return current; }
    int sendDelay() const { return delay; }
    int size() const { return datas.size(); }
    QByteArray headFlag() const { return flags.value(0); }
    // Tests shorten the wait for a device that never answers; the program keeps 100.
    void setGiveUpAfterTick(int tick) { giveUpAfter = tick; }

private:
    QByteArray accept(int at, int answersRead);
    void forgetLine();

    QList<QByteArray> flags;
    QList<QByteArray> datas;
    QByteArray current;
    int ticks = 1;
    int giveUpAfter = GiveUpAfterTick;
    int delay = BaseSendDelay;
    int sendings = 0; // of the frame in flight
    // Read since the frame in flight went out, or since the last drop; before sentAt,
    // a copy owed that had begun when it went out.
    QByteArray line;
    int sentAt = 0;
    bool coming = false;
    // Copies of the last reply owed to its other sendings, or of the probe's answer.
    ReplyFinder::Owed owed;
};

#endif // COMMANDQUEUE_H
