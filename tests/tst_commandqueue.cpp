// The transport's queue and its reading of the line without a port or a clock: what it
// makes of each burst of bytes once the line falls quiet after it (the reply, nothing
// yet, an answer still coming, or doubt), with copies owed to earlier sendings, bytes
// before answers, damaged, cut, glued and repeated answers among them; and the send
// delay and give-up by the ticks spent.
#include "alldata.h"
#include "commandqueue.h"
#include "probe.h"
#include "queuereads.h"
#include "testmain.h"

#include <QTest>

namespace {
using Verdict = CommandQueue::Verdict;
using Bursts = QList<QByteArray>;
using Verdicts = QList<Verdict>;

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }
QByteArray setting(int group, int item, int value) { return AllData::BuildData(19, group, item, value); }
QByteArray settingFlag(int group, int item) { return AllData::BuildFlag(1, 19, group, item); }

// Block n's reply: 0x10 n, then payload bytes (repeated to the block's length).
QByteArray block(int n, const QByteArray &payload = hex("2a"))
{
    QByteArray reply = QByteArray(1, 0x10) + char(n);
    while (reply.size() < AllData::BlockReplyLength(n))
        reply += payload;
    return reply.left(AllData::BlockReplyLength(n));
}
// Block n with bytes written into its values at at.
QByteArray blockHolding(int n, int at, const QByteArray &bytes)
{
    QByteArray reply = block(n);
    reply.replace(at, bytes.size(), bytes);
    return reply;
}
QByteArray without(QByteArray bytes, int at) { return bytes.remove(at, 1); }
QByteArray with(QByteArray bytes, int at, char byte) { return bytes.insert(at, byte); }

QByteArray wholeSet(int mode, char fill = 0x33) { return AllData::BuildFlag(1, 24, 9, mode) + QByteArray(196, fill); }
QByteArray effectReply(char value) { return hex("3582041b") + QByteArray(10, value); }

struct Command
{
    QByteArray flag;
    QByteArray data;
};
const Command Hello{AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F)};
const QByteArray HelloAck = hex("3582017f");
const Command Volume{settingFlag(2, 6), setting(2, 6, 40)};
const QByteArray VolumeAck = settingFlag(2, 6);
const Command Echo{AllData::BuildFlag(1, 23, 4, 27), AllData::BuildData(23, 27, 0)};
const Command Reverb{AllData::BuildFlag(1, 23, 4, 27), AllData::BuildData(23, 27, 4)};
Command blockCommand(int n) { return {AllData::BuildFlag(n, -2), AllData::BuildData(-2, n, -1)}; }
Command recall(int mode) { return {AllData::BuildFlag(1, 24, 9, mode), AllData::BuildData(24, 9, mode, 1.0f)}; }

// Block 1 holding block 2's start among its values, as music band frequencies make it.
const QByteArray Holding2 = blockHolding(1, 46, hex("1002"));

// The verdicts on each burst, and the reply passed on last (empty: none).
QPair<Verdicts, QByteArray> judged(CommandQueue &queue, const Bursts &bursts)
{
    QPair<Verdicts, QByteArray> result;
    for (const Judged &each : judgeBursts(queue, bursts)) {
        result.first << each.verdict;
        if (!each.reply.isEmpty())
            result.second = each.reply;
    }
    return result;
}

// The earlier command answered: it went out sendings times, and answers were read.
void answered(CommandQueue &queue, const Command &earlier, const QByteArray &answers, int sendings)
{
    QVERIFY(!sendAndRead(queue, earlier.flag, earlier.data, {answers}, sendings).value(0).isEmpty());
}
} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(CommandQueue::Verdict)

class tst_CommandQueue : public QObject
{
    Q_OBJECT

private slots:
    void reply_data();
    void reply();
    void owedCopies_data();
    void owedCopies();
    void owedCopyCutByTheSending_data();
    void owedCopyCutByTheSending();
    void answersReadAreNotOwed();
    void leftoverAcknowledgement_data();
    void leftoverAcknowledgement();
    void damagedAnswerAnsweredASending();
    void byteAfterACopyOwedIsNoAnswer();
    void doubtKeepsTheCopiesPassedOver();
    void probeAnswersOwed();
    void resendAndGiveUp();
    void sendDelayByTicksSpent();
};

void tst_CommandQueue::reply_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("sendings");
    // Each burst is read, then the line falls quiet and is judged.
    QTest::addColumn<Bursts>("bursts");
    QTest::addColumn<Verdicts>("verdicts");
    QTest::addColumn<QByteArray>("reply");
    const QByteArray none;
    const Command read1 = blockCommand(1);
    const Command read3 = blockCommand(3);
    const QByteArray block3 = block(3);
    const QByteArray ownStart = blockHolding(3, 10, hex("1003"));

    // Whole answers, exactly: the reply, whatever its values hold, and copies of it.
    QTest::newRow("ack") << Volume << 1 << Bursts{VolumeAck} << Verdicts{Verdict::Reply} << VolumeAck;
    QTest::newRow("ack of another item") << Volume << 1 << Bursts{hex("35820207")} << Verdicts{Verdict::Doubt}
                                         << none;
    QTest::newRow("block 6, 27 bytes") << blockCommand(6) << 1 << Bursts{block(6)} << Verdicts{Verdict::Reply}
                                       << block(6);
    QTest::newRow("block 2 for block 3") << read3 << 1 << Bursts{block(2)} << Verdicts{Verdict::Doubt} << none;
    QTest::newRow("block 3 holding 10 03") << read3 << 1 << Bursts{ownStart} << Verdicts{Verdict::Reply} << ownStart;
    QTest::newRow("block 3 holding 10 03, answered twice back to back")
        << read3 << 2 << Bursts{ownStart + ownStart} << Verdicts{Verdict::Reply} << ownStart;
    QTest::newRow("three answers to two sendings") << read3 << 2 << Bursts{ownStart + ownStart + ownStart}
                                                   << Verdicts{Verdict::Reply} << ownStart;
    const QByteArray endsLikeAStart = block3.left(42) + hex("10");
    QTest::newRow("block 3 ending in 10") << read3 << 1 << Bursts{endsLikeAStart} << Verdicts{Verdict::Reply}
                                          << endsLikeAStart;
    QTest::newRow("whole set") << recall(3) << 1 << Bursts{wholeSet(3)} << Verdicts{Verdict::Reply} << wholeSet(3);
    QTest::newRow("effect mode, 10 values") << Reverb << 1 << Bursts{effectReply(1)} << Verdicts{Verdict::Reply}
                                            << effectReply(1);

    // Still coming: an answer that began exactly and has not come whole, however long the
    // pause inside it, whatever comes after the pause.
    QTest::newRow("ack, a pause inside") << Volume << 1 << Bursts{hex("3582"), hex("0206")}
                                         << Verdicts{Verdict::Part, Verdict::Reply} << VolumeAck;
    QTest::newRow("block 1, 89 bytes") << read1 << 1 << Bursts{block(1).left(89)} << Verdicts{Verdict::Part} << none;
    QTest::newRow("block 1, a pause after 50 bytes") << read1 << 1 << Bursts{block(1).left(50), block(1).mid(50)}
                                                     << Verdicts{Verdict::Part, Verdict::Reply} << block(1);
    QTest::newRow("whole set, 199 bytes") << recall(3) << 1 << Bursts{wholeSet(3).left(199)} << Verdicts{Verdict::Part}
                                          << none;
    QTest::newRow("effect mode, 4 values") << Reverb << 1 << Bursts{effectReply(1).left(8)} << Verdicts{Verdict::Part}
                                           << none;
    QTest::newRow("block 3 and a copy cut short") << read3 << 2 << Bursts{block3 + block3.left(20), block3.mid(20)}
                                                  << Verdicts{Verdict::Part, Verdict::Reply} << block3;
    // A reply cut short and, after the quiet, the answers to the resends: the window they
    // make up with it is no reply followed by copies of it.
    QTest::newRow("block 3 cut short, then the answers to two resends")
        << read3 << 3 << Bursts{block3.left(30), block3 + block3, block3}
        << Verdicts{Verdict::Part, Verdict::Doubt, Verdict::Reply} << block3;
    // A pause inside an answer, right before values that begin like the reply: its rest.
    const QByteArray twoStarts = blockHolding(1, 2, hex("1001"));
    QTest::newRow("block 1 holding its own start, a pause before it")
        << read1 << 1 << Bursts{twoStarts.left(2), twoStarts.mid(2)} << Verdicts{Verdict::Part, Verdict::Reply}
        << twoStarts;
    // A device that answers short every time: its answers never glue into a reply.
    const QByteArray third1 = block(1).left(30);
    QTest::newRow("block 1 answered a third, three times back to back")
        << read1 << 3 << Bursts{third1 + third1 + third1} << Verdicts{Verdict::Doubt} << none;
    QTest::newRow("block 1 answered half, four times back to back")
        << read1 << 4 << Bursts{block(1).left(45).repeated(4)} << Verdicts{Verdict::Doubt} << none;

    // Bytes that can begin no answer, up to four, before each answer; never after.
    const QByteArray ff00 = hex("ff00");
    QTest::newRow("ff 00 before each answer") << read3 << 2 << Bursts{ff00 + ownStart + ff00 + ownStart}
                                              << Verdicts{Verdict::Reply} << ownStart;
    QTest::newRow("whole set behind two such bytes") << recall(3) << 1 << Bursts{hex("0102") + wholeSet(3)}
                                                     << Verdicts{Verdict::Reply} << wholeSet(3);
    QTest::newRow("four such bytes") << Volume << 1 << Bursts{hex("00eeff01") + VolumeAck} << Verdicts{Verdict::Reply}
                                     << VolumeAck;
    QTest::newRow("five such bytes") << Volume << 1 << Bursts{hex("00eeff0102") + VolumeAck} << Verdicts{Verdict::Doubt}
                                     << none;
    QTest::newRow("a byte after the ack") << Volume << 1 << Bursts{VolumeAck + hex("ff")} << Verdicts{Verdict::Doubt}
                                          << none;
    QTest::newRow("two bytes after each answer") << read3 << 2 << Bursts{block3 + hex("ffff") + block3 + hex("ffff")}
                                                 << Verdicts{Verdict::Doubt} << none;

    // Damaged once: doubt, and the answer to the resend is taken.
    QTest::newRow("a byte inserted inside block 3, then the answer to the resend")
        << read3 << 1 << Bursts{with(block3, 20, 0x01), block3} << Verdicts{Verdict::Doubt, Verdict::Reply} << block3;
    QTest::newRow("a byte inserted before the last of block 3, a start byte")
        << read3 << 1 << Bursts{with(block3, 42, 0x10), block3} << Verdicts{Verdict::Doubt, Verdict::Reply} << block3;
    QTest::newRow("a byte dropped from block 3, then the answer to the resend")
        << read3 << 1 << Bursts{without(block3, 20) + block3} << Verdicts{Verdict::Doubt} << none;
    QTest::newRow("block 3's first byte garbled, holding 10 03")
        << read3 << 1 << Bursts{hex("ee") + ownStart.mid(1), ownStart} << Verdicts{Verdict::Doubt, Verdict::Reply}
        << ownStart;
    QTest::newRow("10 03 before block 3") << read3 << 1 << Bursts{hex("1003") + block3} << Verdicts{Verdict::Doubt}
                                          << none;
    QTest::newRow("whole set of another mode first") << recall(3) << 1 << Bursts{wholeSet(2) + wholeSet(3)}
                                                     << Verdicts{Verdict::Doubt} << none;
    QTest::newRow("effect mode after a start byte") << Reverb << 1 << Bursts{hex("35") + effectReply(1)}
                                                    << Verdicts{Verdict::Doubt} << none;
    QTest::newRow("no pattern") << Command{QByteArray(), setting(2, 6, 1)} << 1 << Bursts{VolumeAck}
                                << Verdicts{Verdict::Doubt} << none;
}

void tst_CommandQueue::reply()
{
    QFETCH(Command, command);
    QFETCH(int, sendings);
    QFETCH(Bursts, bursts);
    QFETCH(Verdicts, verdicts);
    QFETCH(QByteArray, reply);
    CommandQueue queue;
    queue.append(command.flag, command.data);
    queue.sendStep();
    for (int sending = 0; sending < sendings; ++sending)
        queue.sent(QByteArray());
    const QPair<Verdicts, QByteArray> got = judged(queue, bursts);
    QCOMPARE(got.first, verdicts);
    QCOMPARE(got.second, reply);
    QCOMPARE(queue.size(), reply.isEmpty() ? 1 : 0);
}

void tst_CommandQueue::owedCopies_data()
{
    // The command answered before, its answers and how often it went out; what the line
    // held when the next one first went out; that one's bursts and what they made.
    QTest::addColumn<Command>("earlier");
    QTest::addColumn<QByteArray>("earlierAnswers");
    QTest::addColumn<int>("earlierSendings");
    QTest::addColumn<QByteArray>("stale");
    QTest::addColumn<Command>("command");
    QTest::addColumn<Bursts>("bursts");
    QTest::addColumn<Verdicts>("verdicts");
    QTest::addColumn<QByteArray>("reply");
    const QByteArray none;

    QTest::newRow("the hello answered twice, then block 1")
        << Hello << HelloAck << 2 << none << blockCommand(1) << Bursts{HelloAck + block(1)} << Verdicts{Verdict::Reply}
        << block(1);
    QTest::newRow("the hello's second answer lost, block 1 holding 10 01")
        << Hello << HelloAck << 2 << none << blockCommand(1) << Bursts{blockHolding(1, 28, hex("1001"))}
        << Verdicts{Verdict::Reply} << blockHolding(1, 28, hex("1001"));
    QTest::newRow("block 1's copy came before block 2 went out")
        << blockCommand(1) << Holding2 << 2 << Holding2 << blockCommand(2) << Bursts{block(2)}
        << Verdicts{Verdict::Reply} << block(2);
    QTest::newRow("block 1's copy, holding block 2's start, then block 2")
        << blockCommand(1) << Holding2 << 2 << none << blockCommand(2) << Bursts{Holding2, block(2)}
        << Verdicts{Verdict::Waiting, Verdict::Reply} << block(2);
    // The same acknowledgement for the same item: the copy owed first, then the answer.
    QTest::newRow("a volume owed a copy, then the next volume")
        << Volume << VolumeAck << 2 << none << Volume << Bursts{VolumeAck, VolumeAck}
        << Verdicts{Verdict::Waiting, Verdict::Reply} << VolumeAck;
    // Effect modes 0 and 4 answer alike: mode 0's copy owed is passed over, and with
    // nothing owed, mode 4's answer is taken even when both hold the same values.
    QTest::newRow("effect mode 0's copy owed, then mode 4's answer")
        << Echo << effectReply(1) << 2 << none << Reverb << Bursts{effectReply(1), effectReply(2)}
        << Verdicts{Verdict::Waiting, Verdict::Reply} << effectReply(2);
    QTest::newRow("effect modes 0 and 4 holding the same values")
        << Echo << effectReply(1) << 1 << none << Reverb << Bursts{effectReply(1)} << Verdicts{Verdict::Reply}
        << effectReply(1);
    // A copy owed damaged on the line: doubt; the answer to the resend is taken.
    QTest::newRow("block 1's copy a byte short, holding block 2's start")
        << blockCommand(1) << Holding2 << 2 << none << blockCommand(2) << Bursts{without(Holding2, 5), block(2)}
        << Verdicts{Verdict::Doubt, Verdict::Reply} << block(2);
    QTest::newRow("block 1's copy, its first byte garbled, holding block 2's start near its end")
        << blockCommand(1) << Holding2 << 2 << none << blockCommand(2) << Bursts{hex("ee") + Holding2.mid(1), block(2)}
        << Verdicts{Verdict::Doubt, Verdict::Reply} << block(2);
    // A copy owed that came before the next volume went out is read; the next
    // acknowledgement is that volume's.
    QTest::newRow("a volume owed a copy, which came before the next went out")
        << Volume << VolumeAck << 2 << VolumeAck << Volume << Bursts{VolumeAck} << Verdicts{Verdict::Reply}
        << VolumeAck;
    // Bytes that had begun before the first sending, like a copy owed, that go on like the
    // reply: an answer nobody owes, begun before the frame went out.
    QTest::newRow("what began before the sending goes on like the effect mode")
        << Volume << VolumeAck << 2 << hex("3582") << Reverb << Bursts{effectReply(1).mid(2)}
        << Verdicts{Verdict::Doubt} << none;
    // What came before the first sending never answers it.
    QTest::newRow("block 2's start in what the line held") << Hello << HelloAck << 1 << Holding2.mid(46)
                                                          << blockCommand(2) << Bursts{none} << Verdicts{Verdict::Waiting}
                                                          << none;
}

void tst_CommandQueue::owedCopies()
{
    QFETCH(Command, earlier);
    QFETCH(QByteArray, earlierAnswers);
    QFETCH(int, earlierSendings);
    QFETCH(QByteArray, stale);
    QFETCH(Command, command);
    QFETCH(Bursts, bursts);
    QFETCH(Verdicts, verdicts);
    QFETCH(QByteArray, reply);
    CommandQueue queue;
    answered(queue, earlier, earlierAnswers, earlierSendings);
    queue.append(command.flag, command.data);
    queue.sendStep();
    queue.sent(stale);
    const QPair<Verdicts, QByteArray> got = judged(queue, bursts);
    QCOMPARE(got.first, verdicts);
    QCOMPARE(got.second, reply);
}

void tst_CommandQueue::owedCopyCutByTheSending_data()
{
    QTest::addColumn<int>("cut");
    for (int cut = 1; cut < Holding2.size(); ++cut)
        QTest::addRow("%d bytes before block 2 went out", cut) << cut;
}

// Block 1, holding block 2's start 44 bytes before its end, was sent twice: its first
// answer is passed on, and block 2 goes out while the second is coming in. Wherever the
// sending cuts it, the rest of that copy is its own, never block 2's reply, though the
// rest begins with values that can begin no answer.
void tst_CommandQueue::owedCopyCutByTheSending()
{
    QFETCH(int, cut);
    CommandQueue queue;
    answered(queue, blockCommand(1), Holding2, 2);
    queue.append(blockCommand(2).flag, blockCommand(2).data);
    queue.sendStep();
    queue.sent(Holding2.left(cut));
    const QPair<Verdicts, QByteArray> got = judged(queue, {Holding2.mid(cut), block(2)});
    QCOMPARE(got.first, (Verdicts{Verdict::Waiting, Verdict::Reply}));
    QCOMPARE(got.second, block(2));
}

// A copy is owed only to a sending whose answer has not been read: a volume sent three
// times and answered three times before its reply was taken owes nothing, so the next
// volume's acknowledgement is its reply at once.
void tst_CommandQueue::answersReadAreNotOwed()
{
    CommandQueue queue;
    answered(queue, Volume, VolumeAck.repeated(3), 3);
    QCOMPARE(sendAndRead(queue, Volume.flag, setting(2, 6, 41), {VolumeAck}), Bursts{VolumeAck});
}

void tst_CommandQueue::leftoverAcknowledgement_data()
{
    // Three commands of one acknowledgement, in turn.
    QTest::addColumn<Command>("first");
    QTest::addColumn<Command>("second");
    QTest::addColumn<Command>("third");
    QTest::addColumn<QByteArray>("ack");
    QTest::newRow("volumes") << Volume << Command{Volume.flag, setting(2, 6, 41)}
                             << Command{Volume.flag, setting(2, 6, 42)} << VolumeAck;
    const auto band = [](int n) {
        return Command{AllData::BuildFlag(1, 19, 2, 1), AllData::BuildData(3, 2, n, 1.0f, 3.0f, 1000)};
    };
    QTest::newRow("equaliser bands 1, 2 and 3") << band(0) << band(1) << band(2) << AllData::BuildFlag(1, 19, 2, 1);
}

// The first command sent twice and answered once; the second sent twice, and its line
// brings the first one's late copy and its own first answer; the third sent once, its
// frame lost on the way. The second's own second answer is still owed: it never stands
// for the third, which the device never took.
void tst_CommandQueue::leftoverAcknowledgement()
{
    QFETCH(Command, first);
    QFETCH(Command, second);
    QFETCH(Command, third);
    QFETCH(QByteArray, ack);
    CommandQueue queue;
    answered(queue, first, ack, 2);
    QCOMPARE(sendAndRead(queue, second.flag, second.data, {ack + ack}, 2), Bursts{ack});
    QCOMPARE(sendAndRead(queue, third.flag, third.data, {ack}), Bursts{QByteArray()});
}

// A damaged answer dropped as doubt still answered a sending: once the resend's answer
// is taken, nothing is owed, and the next volume's acknowledgement is its reply at once.
void tst_CommandQueue::damagedAnswerAnsweredASending()
{
    CommandQueue queue;
    QCOMPARE(sendAndRead(queue, Volume.flag, Volume.data, {without(VolumeAck, 2), VolumeAck}),
             (Bursts{QByteArray(), VolumeAck}));
    QCOMPARE(sendAndRead(queue, Volume.flag, setting(2, 6, 41), {VolumeAck}), Bursts{VolumeAck});
}

// A copy owed with a byte added behind it: doubt, but that byte answered no sending, so
// the answer to the volume's first sending is still owed, and it never stands for the
// next volume's.
void tst_CommandQueue::byteAfterACopyOwedIsNoAnswer()
{
    CommandQueue queue;
    answered(queue, Volume, VolumeAck, 2);
    QCOMPARE(sendAndRead(queue, Volume.flag, setting(2, 6, 41), {VolumeAck + hex("ee"), VolumeAck}),
             (Bursts{QByteArray(), VolumeAck}));
    QCOMPARE(sendAndRead(queue, Volume.flag, setting(2, 6, 42), {VolumeAck}), Bursts{QByteArray()});
}

// Doubt drops what was read, but the copies owed that were passed over in it have come:
// the acknowledgement to the resend is the reply, not one more copy owed.
void tst_CommandQueue::doubtKeepsTheCopiesPassedOver()
{
    CommandQueue queue;
    answered(queue, Volume, VolumeAck, 2);
    queue.append(Volume.flag, setting(2, 6, 41));
    queue.sendStep();
    queue.sent(QByteArray());
    const QPair<Verdicts, QByteArray> afterDoubt = judged(queue, {VolumeAck + hex("ee"), VolumeAck});
    QCOMPARE(afterDoubt.first, (Verdicts{Verdict::Doubt, Verdict::Reply}));
}

// A device probed again before it answered owes the panel the answers: they come
// before the first reply and are no part of it.
void tst_CommandQueue::probeAnswersOwed()
{
    const QByteArray answer = Probe::answer();
    const QByteArray ownStart1 = blockHolding(1, 28, hex("1001"));
    CommandQueue queue;
    queue.lineOpened(answer, 2);
    QCOMPARE(sendAndRead(queue, blockCommand(1).flag, blockCommand(1).data, {answer + answer + ownStart1}),
             Bursts{ownStart1});
}

// Resent on every even tick while nothing comes, given up at the resend after tick
// 100: at tick 102, the send delay rising on the way.
void tst_CommandQueue::resendAndGiveUp()
{
    CommandQueue queue;
    queue.append(settingFlag(8, 12), setting(8, 12, 255));
    queue.append(Volume.flag, Volume.data);
    QCOMPARE(queue.sendStep(), CommandQueue::Step::Send);
    queue.sent(QByteArray());
    int resends = 0;
    for (int tick = 2; tick <= 102; ++tick) {
        queue.tick();
        QCOMPARE(queue.judge().verdict, Verdict::Waiting);
        if (!queue.evenTick())
            continue;
        if (queue.sendStep() == CommandQueue::Step::GiveUp) {
            QCOMPARE(tick, 102);
            QCOMPARE(queue.size(), 0);
            QCOMPARE(resends, 50);
            return;
        }
        ++resends;
        QCOMPARE(queue.sendDelay(), tick < 20 ? 50 : tick < 50 ? 70 : 100);
        queue.sent(QByteArray());
    }
    QFAIL("never given up");
}

// The send delay rises with the ticks spent on the frame, whichever ticks its resends
// fall on: the pages' writes resend on odd ones too.
void tst_CommandQueue::sendDelayByTicksSpent()
{
    CommandQueue queue;
    queue.append(blockCommand(1).flag, blockCommand(1).data);
    queue.sendStep();
    queue.sent(QByteArray());
    QList<int> delays;
    for (int tick = 2; tick <= 55; ++tick) {
        queue.tick();
        if (tick % 2 == 0)
            continue;
        queue.append(Volume.flag, setting(2, 6, tick));
        QCOMPARE(queue.sendStep(), CommandQueue::Step::Send);
        delays << queue.sendDelay();
    }
    // Written at ticks 3, 5, ..., 55: 19 and 21 straddle 20, 49 and 51 straddle 50.
    QCOMPARE(delays.at(8), 50);
    QCOMPARE(delays.at(9), 70);
    QCOMPARE(delays.at(23), 70);
    QCOMPARE(delays.at(24), 100);
}

PANEL_TEST_MAIN(tst_CommandQueue)
#include "tst_commandqueue.moc"
