#ifndef COMMANDQUEUE_H
#define COMMANDQUEUE_H

#include "replyfinder.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The transport's queue of command frames and its judgement of what comes back, free
// of ports and timers: TransportCore reports what it sent and read and when the line
// fell quiet, and does what the queue decides. One frame is in flight at a time.
//
// The rule. The device answers once, in order, every sending that reaches it; the frame
// tells the answer's first bytes and length. Replies carry no length and no check byte,
// so silence frames them: the line is judged once quiet for TransportCore::QuietMs.
// Before a frame first goes out the line is read off: copies owed in it are passed
// over, one the sending cuts stays to be read whole (replyFrom), the rest is drained.
// What came since, or since the last doubt, must be exactly: copies owed, each whole and
// byte for byte, one whole reply of the awaited shape, then only whole copies of it; up
// to four bytes that begin no answer before each, none after the last; the reply no
// shorter answers glued. Then it is taken, and each sending whose answer was not read is
// owed a copy. Nothing yet: resent on even read ticks. Ending inside an answer: a part,
// never resent while it grows; quiet for TransportCore::PartWaitMs, resent with what came
// kept, which is read on as it stands and as if dropped there. A reply is taken where one
// reading takes it and the other is doubt, or both the same bytes; a part in either
// waits, but a part quiet that long again is given up on, save in the reading that began
// where an answer did (from the first sending with only copies owed drained, holding only
// answers; else past the cut).
// Doubt: dropped and resent; past every copy owed, two bytes or more held one answer.
// Why no wrong reply: only answers read lower the copies owed, as both readings and one
// fault (a byte at most) allow, so a lost frame or answer leaves them high, never short,
// and a reply past them was sent after the device got the frame. A clean line read from
// the first sending stays aligned, so a pause inside an answer, however long, is a part
// never given up on; a window a fault shifted is followed by copies of itself, keeping
// its offset from the answers' ends: it cannot end where the device stopped.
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
    // The frame in flight has gone out before: sending it again is a resend.
    bool resending() const { return sendings > 0; }
    // A read tick passed while a frame was in flight.
    void tick();
    bool evenTick() const { return ticks % 2 == 0; }
    bool pastGiveUp() const { return ticks > giveUpAfter; }
    // Bytes read off the line for the frame in flight.
    void read(const QByteArray &bytes)
    {
        received += bytes;
        midAnswer = midAnswer || !bytes.isEmpty();
    }
    // Bytes came since the line was last judged, or it was judged to end inside an answer.
    bool inAnswer() const { return midAnswer; }
    // The line has fallen quiet: what it holds is judged.
    Judgement judge();
    // Doubt: forgets what was read, but for the answers in it: the copies owed passed
    // over and, past every copy owed, one to a sending of the frame in flight.
    void drop();
    // The line has been quiet for TransportCore::PartWaitMs inside an answer, which may
    // go on or have lost its end: a reply another reading takes is taken; else what came
    // is kept and read both ways from here on, as it stands and as if dropped here.
    Judgement partWaitOver();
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
    // A reading of what was received: from where, with how many copies owed, and how many
    // sendings of the frame in flight answered before.
    struct Reader
    {
        int from;
        int owed;
        int answered;
    };
    Judgement decide(bool partsOver);
    // The reading of everything received, as it stands.
    Reader asReceived() const { return {0, owed.count, answered}; }
    ReplyFinder::Reading read(const Reader &reader) const;
    Reader afterDropping(const Reader &reader, const ReplyFinder::Reading &reading) const;
    static Reader knownToBoth(const Reader &one, const Reader &other);
    Reader droppingAll() const;
    QByteArray accept(int at, int answersRead);
    void forgetReceived();

    QList<QByteArray> flags;
    QList<QByteArray> datas;
    QByteArray current;
    int ticks = 1;
    int giveUpAfter = GiveUpAfterTick;
    int delay = BaseSendDelay;
    int sendings = 0; // of the frame in flight
    int answered = 0; // its sendings answered in what doubt dropped
    // Read since the frame in flight went out, or since the last drop; before replyFrom,
    // a copy owed that had begun when it went out.
    QByteArray received;
    int replyFrom = 0;
    // It began where an answer began: at the first sending, nothing drained but copies owed.
    bool startsAtAnswer = false;
    // Since the last part paused too long: reading on as if what came before was dropped.
    std::optional<Reader> pastPart;
    bool midAnswer = false;
    // Copies of the last reply owed to its other sendings, or of the probe's answer.
    ReplyFinder::Owed owed;
};

#endif // COMMANDQUEUE_H
