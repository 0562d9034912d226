// The transport's queue and reply finding without a port: what it passes on for bytes
// read in any pieces, with late copies owed to earlier sendings, strays, short,
// trailing, damaged and repeated answers among them, and when it resends. Each rule of
// the reply finding has rows here that fail when the rule is taken out.
#include "alldata.h"
#include "commandqueue.h"
#include "probe.h"
#include "queuereads.h"
#include "testmain.h"

#include <QTest>

namespace {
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
QByteArray blockFlag(int n) { return AllData::BuildFlag(n, -2); }
QByteArray blockRead(int n) { return AllData::BuildData(-2, n, -1); }
// Block n with bytes written into its values at at.
QByteArray blockHolding(int n, int at, const QByteArray &bytes)
{
    QByteArray reply = block(n);
    reply.replace(at, bytes.size(), bytes);
    return reply;
}
QByteArray without(QByteArray bytes, int at) { return bytes.remove(at, 1); }
QByteArray with(QByteArray bytes, int at, char byte) { return bytes.insert(at, byte); }

QByteArray wholeSet(int mode, char fill = 0x33)
{
    return AllData::BuildFlag(1, 24, 9, mode) + QByteArray(196, fill);
}
QByteArray recallFlag(int mode) { return AllData::BuildFlag(1, 24, 9, mode); }
QByteArray recall(int mode) { return AllData::BuildData(24, 9, mode, 1.0f); }

QByteArray effectReply(char value) { return hex("3582041b") + QByteArray(10, value); }
const QByteArray EffectFlag = hex("3582041b");

struct Command
{
    QByteArray flag;
    QByteArray data;
};

const Command Hello{AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F)};
const QByteArray HelloAck = hex("3582017f");
Command blockCommand(int n) { return {blockFlag(n), blockRead(n)}; }

// Music bands 3 and 4 at frequency indexes 0x0110 and 0x01..: 10 01 inside block 1.
const QByteArray OwnStart1 = blockHolding(1, 28, hex("011001"));
// Music band 2 at frequency index 0x0110, band 3 at 0x0240: block 2's start inside block 1.
const QByteArray Holding2 = blockHolding(1, 27, hex("1002"));

// The outcome of a command sent to a device that answers its i-th sending with
// answers[i] (the last one for every sending after), read whole at the next tick, as
// the transport drives the queue: the reply passed on (empty: given up), at which
// tick, after how many sendings.
struct Outcome
{
    QByteArray passed;
    int tick = 0;
    int sendings = 0;
};

Outcome converse(const Command &command, const QList<QByteArray> &answers)
{
    CommandQueue queue;
    queue.append(command.flag, command.data);
    queue.sendStep();
    queue.sent(QByteArray());
    Outcome outcome{QByteArray(), 0, 1};
    QByteArray line = answers.first();
    for (outcome.tick = 2;; ++outcome.tick) {
        outcome.passed = readChecked(queue, line);
        line.clear();
        if (!outcome.passed.isEmpty())
            return outcome;
        if (!queue.resendDue())
            continue;
        if (queue.sendStep() == CommandQueue::Step::GiveUp)
            return outcome;
        queue.sent(QByteArray());
        line = answers.value(outcome.sendings, answers.last());
        ++outcome.sendings;
    }
}

// The earlier command answered and passed on: it went out sendings times, and reply
// came for its first sending.
void answered(CommandQueue &queue, const Command &earlier, const QByteArray &reply, int sendings)
{
    QCOMPARE(sendAndRead(queue, earlier.flag, earlier.data, {reply}, sendings), QList<QByteArray>{reply});
}
} // namespace

Q_DECLARE_METATYPE(Command)

class tst_CommandQueue : public QObject
{
    Q_OBJECT

private slots:
    void reply_data();
    void reply();
    void endCheck_data();
    void endCheck();
    void lateCopyCutAnywhere_data();
    void lateCopyCutAnywhere();
    void lateCopies_data();
    void lateCopies();
    void conversation_data();
    void conversation();
    void framingAndRepeats_data();
    void framingAndRepeats();
    void resendWhenAReplyStalls();
    void resendsWhileBytesComeIn_data();
    void resendsWhileBytesComeIn();
    void probeAnswersOwed();
    void nothingAnswersBeforeSending();
    void resendAndGiveUp();
    void sendDelayByTicksSpent();
};

void tst_CommandQueue::reply_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<int>("sendings");
    QTest::addColumn<QList<QByteArray>>("reads");
    // One entry per read: what it passed on (empty: nothing).
    QTest::addColumn<QList<QByteArray>>("passed");
    const Command volume{settingFlag(2, 6), setting(2, 6, 40)};
    const QByteArray ack = settingFlag(2, 6);
    const QByteArray none;
    using Reads = QList<QByteArray>;

    // Exact: the reply whole where it is due and nothing else, whatever its values hold.
    QTest::newRow("ack") << volume << 1 << Reads{ack} << Reads{ack};
    QTest::newRow("ack in two reads") << volume << 1 << Reads{hex("3582"), hex("0206")} << Reads{none, ack};
    QTest::newRow("ack of another item") << volume << 1 << Reads{hex("35820207")} << Reads{none};
    const Command read1 = blockCommand(1);
    QTest::newRow("block 1, 89 bytes") << read1 << 1 << Reads{block(1).left(89)} << Reads{none};
    QTest::newRow("block 1, 90 bytes") << read1 << 1 << Reads{block(1)} << Reads{block(1)};
    QTest::newRow("block 1 in two reads") << read1 << 1 << Reads{block(1).left(50), block(1).mid(50)}
                                          << Reads{none, block(1)};
    QTest::newRow("block 2 for block 3") << blockCommand(3) << 1 << Reads{block(2)} << Reads{none};
    QTest::newRow("block 6, 27 bytes") << blockCommand(6) << 1 << Reads{block(6)} << Reads{block(6)};
    const Command read3 = blockCommand(3);
    const QByteArray ownStart = blockHolding(3, 10, hex("1003"));
    QTest::newRow("block 3 holding 10 03, sent once") << read3 << 1 << Reads{ownStart} << Reads{ownStart};
    QTest::newRow("block 3 holding 10 03, sent twice, copies back to back")
        << read3 << 2 << Reads{ownStart + ownStart} << Reads{ownStart};
    QTest::newRow("block 3 holding 10 03, three answers to two sendings")
        << read3 << 2 << Reads{ownStart + ownStart + ownStart} << Reads{ownStart};
    QTest::newRow("block 3 holding 10 03, sent twice, the second answer in two reads")
        << read3 << 2 << Reads{ownStart + ownStart.left(30), ownStart.mid(30)} << Reads{none, ownStart};

    // Doubt: bytes the model does not explain around a reply sent once. Nothing is
    // taken until a copy confirms it, or an answer begins where the line fell quiet.
    QTest::newRow("ack behind stray bytes") << volume << 1 << Reads{hex("00ee") + ack} << Reads{none};
    QTest::newRow("ack behind stray bytes, then a copy after a quiet tick")
        << volume << 2 << Reads{hex("00ee") + ack, none, ack} << Reads{none, none, ack};
    QTest::newRow("ack with two bytes behind it") << volume << 1 << Reads{ack + hex("0000")} << Reads{none};
    QTest::newRow("block 1 and six bytes more") << read1 << 1 << Reads{block(1) + hex("010203040506")} << Reads{none};
    QTest::newRow("block 1 and six bytes more, twice")
        << read1 << 2 << Reads{block(1) + hex("010203040506") + block(1)} << Reads{none};
    // A stray byte inside a reply: the reply and one byte more, or the reply shifted.
    QTest::newRow("a stray byte inside block 3") << read3 << 1 << Reads{with(block(3), 20, 0x01)} << Reads{none};
    QTest::newRow("a stray byte inside block 3, then the answer to the resend")
        << read3 << 2 << Reads{with(block(3), 20, 0x01), none, block(3)} << Reads{none, none, block(3)};
    QTest::newRow("block 3 one byte short, then the answer to the resend")
        << read3 << 2 << Reads{without(block(3), 20), none, block(3)} << Reads{none, none, block(3)};
    const QByteArray stray = hex("1003");
    QTest::newRow("10 03 before block 3") << read3 << 1 << Reads{stray + block(3), none} << Reads{none, none};
    QTest::newRow("10 03 before block 3, then the answer to the resend")
        << read3 << 2 << Reads{stray + block(3), none, block(3)} << Reads{none, none, block(3)};
    // A pause of a read interval inside the reply is not its end. (Where the stray bytes
    // and the reply's first bytes make up a reply's length and the line then pauses,
    // after byte 41, the bytes cannot tell them from a reply.)
    for (int cut : {1, 2, 20, 42}) {
        QTest::addRow("10 03 before block 3, a quiet tick after byte %d", cut)
            << read3 << 1 << Reads{stray + block(3).left(cut), none, block(3).mid(cut), none}
            << Reads{none, none, none, none};
    }
    QTest::newRow("10 03 before block 3, answered for both sendings")
        << read3 << 2 << Reads{stray + block(3), stray + block(3), none} << Reads{none, none, none};

    // Confirmed: the reply, then back to back a copy of it with the same bytes before
    // it, and at most one after the first.
    QTest::newRow("block 3 holding 10 03, a byte after each answer")
        << read3 << 2 << Reads{ownStart + hex("ff") + ownStart + hex("ff")} << Reads{ownStart};
    QTest::newRow("ff 00 before each answer")
        << read3 << 2 << Reads{hex("ff00") + ownStart + hex("ff00") + ownStart} << Reads{ownStart};
    // Two bytes after each answer could also be two stray bytes before each: undecided.
    QTest::newRow("block 3 holding 10 03, two bytes after each answer")
        << read3 << 2 << Reads{ownStart + hex("ffff") + ownStart + hex("ffff"), none} << Reads{none, none};
    // Bytes that begin like the reply are never taken for stray bytes before it.
    QTest::newRow("10 03 before each answer, sent twice")
        << read3 << 2 << Reads{stray + ownStart + stray + ownStart, none} << Reads{none, none};
    QTest::newRow("block 3 holding 10 03 behind a stray byte, then copies")
        << read3 << 2 << Reads{hex("ff") + ownStart + ownStart, none} << Reads{none, none};
    // Values that end as the reply begins, or hold its start near the front, are values.
    const QByteArray endsLikeAStart = block(3).left(42) + hex("10");
    QTest::newRow("block 3 ending in 10, sent once") << read3 << 1 << Reads{endsLikeAStart} << Reads{endsLikeAStart};
    QTest::newRow("block 3 ending in 10, sent twice") << read3 << 2 << Reads{endsLikeAStart + endsLikeAStart}
                                                      << Reads{endsLikeAStart};
    const QByteArray startNearTheFront = blockHolding(3, 3, stray);
    QTest::newRow("block 3 holding 10 03 near its front") << read3 << 1 << Reads{startNearTheFront}
                                                         << Reads{startNearTheFront};

    // Glued: a short reply and its next copy are never one, not one byte short, nor when
    // copies of half the length make up whole ones that repeat.
    const QByteArray short3 = block(3).left(42);
    QTest::newRow("block 3 one byte short, twice") << read3 << 2 << Reads{short3 + short3, none} << Reads{none, none};
    const QByteArray half1 = block(1).left(45);
    QTest::newRow("block 1 in halves, twice") << read1 << 2 << Reads{half1 + half1, none} << Reads{none, none};
    QTest::newRow("block 1 in halves, four times") << read1 << 4 << Reads{half1 + half1 + half1 + half1, none}
                                                   << Reads{none, none};
    QTest::newRow("block 1 in halves, in pairs, a quiet tick between")
        << read1 << 4 << Reads{half1 + half1, none, half1 + half1, none} << Reads{none, none, none, none};

    // Whole sets: one nobody asked for answers nothing, whatever its body holds, and
    // one seen once is no reason to pass 200 bytes over.
    const Command recall3{recallFlag(3), recall(3)};
    QTest::newRow("whole set") << recall3 << 1 << Reads{wholeSet(3)} << Reads{wholeSet(3)};
    QTest::newRow("whole set, 199 bytes") << recall3 << 1 << Reads{wholeSet(3).left(199)} << Reads{none};
    QTest::newRow("whole set behind strays") << recall3 << 1 << Reads{hex("0102") + wholeSet(3)} << Reads{none};
    QTest::newRow("whole set of another mode first") << recall3 << 1 << Reads{wholeSet(2) + wholeSet(3)}
                                                     << Reads{none};
    const QByteArray bodyWithAck = hex("35820903") + QByteArray(50, 0) + ack + QByteArray(142, 0);
    QTest::newRow("unasked set holding the ack") << volume << 1 << Reads{bodyWithAck} << Reads{none};
    QTest::newRow("unasked set, then the ack after a quiet tick")
        << volume << 1 << Reads{bodyWithAck, none, ack} << Reads{none, none, ack};
    const QByteArray bodyWithBlock = hex("35820903") + block(3) + QByteArray(153, 0);
    QTest::newRow("unasked set holding a block, then the block") << read3 << 1 << Reads{bodyWithBlock + block(3)}
                                                                 << Reads{none};
    QTest::newRow("unasked set before each answer")
        << read3 << 2 << Reads{bodyWithBlock + block(3) + bodyWithBlock + block(3)} << Reads{block(3)};
    QTest::newRow("unasked set still coming in") << volume << 1 << Reads{bodyWithAck.left(100), bodyWithAck.mid(100)}
                                                 << Reads{none, none};

    const Command effect{EffectFlag, AllData::BuildData(23, 27, 4)};
    QTest::newRow("effect mode, 4 values") << effect << 1 << Reads{effectReply(1).left(8)} << Reads{none};
    QTest::newRow("effect mode, 4 values, twice")
        << effect << 2 << Reads{effectReply(1).left(8) + effectReply(1).left(8), none} << Reads{none, none};
    QTest::newRow("effect mode, 10 values") << effect << 1 << Reads{effectReply(1)} << Reads{effectReply(1)};
    QTest::newRow("effect mode, 10 values after strays") << effect << 1 << Reads{hex("00") + effectReply(1)}
                                                         << Reads{none};
    QTest::newRow("no pattern") << Command{QByteArray(), setting(2, 6, 1)} << 1 << Reads{ack} << Reads{none};
}

void tst_CommandQueue::reply()
{
    QFETCH(Command, command);
    QFETCH(int, sendings);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, passed);
    CommandQueue queue;
    QCOMPARE(sendAndRead(queue, command.flag, command.data, reads, sendings), passed);
    QCOMPARE(queue.size(), passed.count(QByteArray()) == passed.size() ? 1 : 0);
}

void tst_CommandQueue::endCheck_data()
{
    QTest::addColumn<int>("sendings");
    QTest::addColumn<QByteArray>("read");
    // What each read a moment later brings (none: the line was quiet).
    QTest::addColumn<QList<QByteArray>>("checks");
    QTest::addColumn<bool>("taken");
    using Checks = QList<QByteArray>;
    const QByteArray block3 = block(3);
    const QByteArray none;
    QTest::newRow("quiet") << 1 << block3 << Checks{none} << true;
    // The read cut a longer answer: a byte inside the reply, its last one still to come.
    QTest::newRow("one byte more") << 1 << with(block3, 20, 0x01).left(43) << Checks{block3.right(1)} << false;
    QTest::newRow("a copy coming in") << 2 << block3 << Checks{block3.left(2), block3.mid(2, 20), block3.mid(22)}
                                      << true;
    QTest::newRow("a copy that stops") << 2 << block3 << Checks{block3.left(2), none} << false;
    QTest::newRow("a byte like a copy's first") << 2 << block3 << Checks{block3.left(1), none} << false;
}

// A read that ends where a reply ends may have cut a longer answer: the reply waits for
// a read a moment later, and is taken only if that brings nothing the model does not
// explain; a copy coming in is read on until it is whole.
void tst_CommandQueue::endCheck()
{
    QFETCH(int, sendings);
    QFETCH(QByteArray, read);
    QFETCH(QList<QByteArray>, checks);
    QFETCH(bool, taken);
    CommandQueue queue;
    QCOMPARE(sendAndRead(queue, blockFlag(3), blockRead(3), {}, sendings), QList<QByteArray>());
    QCOMPARE(queue.read(read), QByteArray());
    QByteArray passed;
    for (const QByteArray &bytes : checks) {
        QVERIFY(queue.endCheckDue());
        passed = queue.read(bytes, CommandQueue::Read::EndCheck);
    }
    QCOMPARE(passed, taken ? block(3) : QByteArray());
}

void tst_CommandQueue::lateCopyCutAnywhere_data()
{
    QTest::addColumn<int>("cut");
    for (int cut = 0; cut <= AllData::BlockReplyLength(1); ++cut)
        QTest::addRow("%d bytes before block 2 goes out", cut) << cut;
}

// Block 1, holding block 2's start bytes, was sent twice: its first answer is passed
// on, and block 2 goes out while the second answer is coming in. Wherever the line is
// cut, the tail of that late copy belongs to it and is never taken for block 2.
void tst_CommandQueue::lateCopyCutAnywhere()
{
    QFETCH(int, cut);
    CommandQueue queue;
    answered(queue, blockCommand(1), Holding2, 2);

    queue.append(blockFlag(2), blockRead(2));
    queue.sendStep();
    queue.sent(Holding2.left(cut));
    QCOMPARE(readChecked(queue, Holding2.mid(cut)), QByteArray());
    QCOMPARE(readChecked(queue, QByteArray()), QByteArray());
    QCOMPARE(readChecked(queue, block(2)), block(2));
}

void tst_CommandQueue::lateCopies_data()
{
    // Earlier commands with their replies; how often each was sent, and last how often
    // the command was.
    QTest::addColumn<QList<Command>>("earlier");
    QTest::addColumn<QList<QByteArray>>("earlierReplies");
    QTest::addColumn<QList<int>>("sendings");
    // What the link held when the next command went out.
    QTest::addColumn<QByteArray>("stale");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("passed");
    using Reads = QList<QByteArray>;
    const QByteArray none;
    const Command volume{settingFlag(2, 6), setting(2, 6, 40)};
    const QByteArray volumeAck = settingFlag(2, 6);
    const Command echo{EffectFlag, AllData::BuildData(23, 27, 0)};
    const Command reverb{EffectFlag, AllData::BuildData(23, 27, 4)};
    const Command band{settingFlag(2, 1), AllData::BuildData(3, 2, 0, 1.0f, -10.9f, 1000)};

    QTest::newRow("hello answered twice, then block 1")
        << QList<Command>{Hello} << Reads{HelloAck} << QList<int>{2, 1} << QByteArray() << blockCommand(1)
        << Reads{HelloAck + block(1)} << Reads{block(1)};
    QTest::newRow("block 2 answered twice, then block 3 holding its start")
        << QList<Command>{blockCommand(2)} << Reads{block(2, hex("1003"))} << QList<int>{2, 1} << QByteArray() << blockCommand(3)
        << Reads{block(2, hex("1003")), block(3)} << Reads{none, block(3)};
    // The minimal case of a late copy cut by the first sending of the next command.
    QTest::newRow("block 1 answered twice, 9 bytes of its copy stale")
        << QList<Command>{blockCommand(1)} << Reads{Holding2} << QList<int>{2, 1} << Holding2.left(9) << blockCommand(2)
        << Reads{Holding2.mid(9), none, block(2)} << Reads{none, none, block(2)};
    QTest::newRow("same volume item: the second ack is the answer")
        << QList<Command>{volume} << Reads{volumeAck} << QList<int>{2, 1} << QByteArray() << volume << Reads{volumeAck, volumeAck}
        << Reads{none, volumeAck};
    QTest::newRow("same volume item, late copy came before sending")
        << QList<Command>{volume} << Reads{volumeAck} << QList<int>{2, 1} << volumeAck << volume << Reads{volumeAck}
        << Reads{volumeAck};
    QTest::newRow("same volume item, sent once")
        << QList<Command>{volume} << Reads{volumeAck} << QList<int>{1, 1} << QByteArray() << volume << Reads{volumeAck}
        << Reads{volumeAck};
    QTest::newRow("effect mode 0's late values are not mode 4's")
        << QList<Command>{echo} << Reads{effectReply(1)} << QList<int>{2, 1} << QByteArray() << reverb
        << Reads{effectReply(1), effectReply(2)} << Reads{none, effectReply(2)};
    QTest::newRow("effect mode 0's copy owed, mode 4 answered first")
        << QList<Command>{echo} << Reads{effectReply(1)} << QList<int>{2, 1} << QByteArray() << reverb << Reads{effectReply(2)}
        << Reads{effectReply(2)};
    const QByteArray set3 = hex("35820903") + QByteArray(20, 0) + settingFlag(2, 1) + QByteArray(172, 0);
    QTest::newRow("preset answered twice, then a band")
        << QList<Command>{{recallFlag(3), recall(3)}} << Reads{set3} << QList<int>{2, 1} << QByteArray() << band
        << Reads{set3.left(104), set3.mid(104), settingFlag(2, 1)} << Reads{none, none, settingFlag(2, 1)};
    // A copy owed to an earlier sending that pauses halfway is still coming in, however
    // quiet the line: what looks like a reply inside it is its own bytes.
    QTest::newRow("preset answered twice, its copy paused halfway, then a band")
        << QList<Command>{{recallFlag(3), recall(3)}} << Reads{set3} << QList<int>{2, 1} << QByteArray() << band
        << Reads{set3.left(100), none, set3.mid(100), settingFlag(2, 1)} << Reads{none, none, none, settingFlag(2, 1)};
    // Where a copy owed to an earlier sending did not come, the answers begin where it
    // was due.
    const QByteArray ownStart3 = blockHolding(3, 10, hex("1003"));
    QTest::newRow("block 2's copy missing, block 3 holding its start")
        << QList<Command>{blockCommand(2)} << Reads{block(2)} << QList<int>{2, 1} << QByteArray() << blockCommand(3)
        << Reads{ownStart3} << Reads{ownStart3};
    QTest::newRow("the hello's answer lost, block 1 holding 10 01")
        << QList<Command>{Hello} << Reads{HelloAck} << QList<int>{2, 1} << QByteArray() << blockCommand(1)
        << Reads{OwnStart1} << Reads{OwnStart1};
    // A copy nobody owes, of a reply passed on for another command, answers nothing.
    QTest::newRow("start of block 3 before a repeated block 1")
        << QList<Command>{blockCommand(1), blockCommand(2)} << Reads{block(1), block(2)} << QList<int>{1, 1, 2} << QByteArray()
        << blockCommand(3) << Reads{hex("1003") + block(1), none, block(3)} << Reads{none, none, block(3)};
    QTest::newRow("block 1 holding 10 02 repeated unasked")
        << QList<Command>{blockCommand(1)} << Reads{Holding2} << QList<int>{1, 1} << QByteArray() << blockCommand(2)
        << Reads{Holding2 + block(2)} << Reads{block(2)};
    QTest::newRow("every reply twice, block 1 holding 10 01")
        << QList<Command>{Hello, blockCommand(1)} << Reads{HelloAck, OwnStart1} << QList<int>{1, 1, 1} << HelloAck
        << blockCommand(2) << Reads{OwnStart1 + block(2), block(2)} << Reads{block(2), none};
    // Answers come in order: a copy owed to an earlier sending that did not come before
    // a later reply never comes, and the same reply later answers its own command.
    QTest::newRow("effect mode 0's copy never came, then mode 0 again")
        << QList<Command>{echo, reverb} << Reads{effectReply(1), effectReply(2)} << QList<int>{2, 1, 1} << QByteArray()
        << echo << Reads{effectReply(1)} << Reads{effectReply(1)};
    // A setting's acknowledgement turns up among parameter values: a copy of one inside
    // a block leaves the block alone.
    QTest::newRow("block 3 holding the acknowledgement of a setting passed on")
        << QList<Command>{volume} << Reads{volumeAck} << QList<int>{1, 1} << QByteArray() << blockCommand(3)
        << Reads{blockHolding(3, 20, volumeAck)} << Reads{blockHolding(3, 20, volumeAck)};
    // A late copy damaged on the line, holding the next block's start: the start inside
    // it is no reply; the answer to the resend, after the line fell quiet, is.
    QTest::newRow("block 1's late copy a byte short, holding block 2's start")
        << QList<Command>{blockCommand(1)} << Reads{Holding2} << QList<int>{2, 2} << QByteArray() << blockCommand(2)
        << Reads{without(Holding2, 5) + block(2), none, block(2)} << Reads{none, none, block(2)};
    QTest::newRow("block 1's late copy read in two, holding block 2's start")
        << QList<Command>{blockCommand(1)} << Reads{Holding2} << QList<int>{2, 2} << QByteArray() << blockCommand(2)
        << Reads{Holding2.left(60), Holding2.mid(60) + block(2)} << Reads{none, block(2)};
    // Bytes that begin like a copy owed are its head, however it ends: block 5's copy,
    // its last byte lost, holds block 6's start four bytes in, and the copies after it
    // repeat: no window begins inside it.
    const QByteArray holding6 = blockHolding(5, 4, hex("1006"));
    QTest::newRow("block 5's copy cut, holding block 6's start near its front")
        << QList<Command>{blockCommand(5)} << Reads{holding6} << QList<int>{3, 2} << QByteArray() << blockCommand(6)
        << Reads{holding6.left(32) + holding6 + block(6) + block(6), none, block(6)} << Reads{none, none, block(6)};
}

void tst_CommandQueue::lateCopies()
{
    QFETCH(QList<Command>, earlier);
    QFETCH(QList<QByteArray>, earlierReplies);
    QFETCH(QList<int>, sendings);
    QFETCH(QByteArray, stale);
    QFETCH(Command, command);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, passed);
    CommandQueue queue;
    for (int i = 0; i < earlier.size(); ++i)
        answered(queue, earlier.at(i), earlierReplies.at(i), sendings.at(i));
    queue.append(command.flag, command.data);
    queue.sendStep();
    queue.sent(stale);
    for (int sending = 1; sending < sendings.last(); ++sending)
        queue.sent(QByteArray());
    QList<QByteArray> got;
    for (const QByteArray &bytes : reads)
        got << readChecked(queue, bytes);
    QCOMPARE(got, passed);
}

void tst_CommandQueue::conversation_data()
{
    QTest::addColumn<Command>("command");
    // What the device sends for each sending, the last for every one after.
    QTest::addColumn<QList<QByteArray>>("answers");
    QTest::addColumn<QByteArray>("passed");
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("sendings");
    using Answers = QList<QByteArray>;
    const Command read1 = blockCommand(1);
    QTest::newRow("block 1") << read1 << Answers{block(1)} << block(1) << 2 << 1;
    QTest::newRow("block 1 holding 10 01") << read1 << Answers{OwnStart1} << OwnStart1 << 2 << 1;
    // Sent again once the line is quiet, and decided by the copy.
    QTest::newRow("block 1, a byte after") << read1 << Answers{block(1) + hex("ff")} << block(1) << 5 << 2;
    QTest::newRow("block 1 holding 10 01, a byte after") << read1 << Answers{OwnStart1 + hex("ff")} << OwnStart1 << 5 << 2;
    QTest::newRow("block 1 holding 10 01, behind ff 00") << read1 << Answers{hex("ff00") + OwnStart1} << OwnStart1 << 5 << 2;
    // A reply that got nothing for a whole tick may have lost its end: resent at the
    // next even tick, and the answer to it taken.
    const Command read3 = blockCommand(3);
    QTest::newRow("block 3 cut short once") << read3 << Answers{block(3).left(30), block(3)} << block(3) << 5 << 2;
    QTest::newRow("block 3 a byte short once") << read3 << Answers{without(block(3), 7), block(3)} << block(3) << 5 << 2;
    QTest::newRow("block 3 lost once") << read3 << Answers{QByteArray(), block(3)} << block(3) << 3 << 2;
    QTest::newRow("block 3 with a stray byte once") << read3 << Answers{with(block(3), 7, 0x02), block(3)} << block(3)
                                                    << 5 << 2;
    // A short answer never becomes whole: resent on every quiet even tick from tick 4
    // on, and given up at tick 102 as ever.
    for (int n = 1; n <= 6; ++n) {
        QTest::addRow("block %d one byte short", n)
            << blockCommand(n) << Answers{block(n).left(AllData::BlockReplyLength(n) - 1)} << QByteArray() << 102 << 50;
    }
    QTest::newRow("block 1, half of it") << read1 << Answers{block(1).left(45)} << QByteArray() << 102 << 50;
    QTest::newRow("effect mode, 8 of 14 bytes") << Command{EffectFlag, AllData::BuildData(23, 27, 4)}
                                                << Answers{effectReply(1).left(8)} << QByteArray() << 102 << 50;
    QTest::newRow("whole set, 199 of 200 bytes") << Command{recallFlag(3), recall(3)} << Answers{wholeSet(3).left(199)}
                                                 << QByteArray() << 102 << 50;
    QTest::newRow("no answer") << read1 << Answers{QByteArray()} << QByteArray() << 102 << 51;
}

void tst_CommandQueue::conversation()
{
    QFETCH(Command, command);
    QFETCH(QList<QByteArray>, answers);
    QFETCH(QByteArray, passed);
    QFETCH(int, tick);
    QFETCH(int, sendings);
    const Outcome outcome = converse(command, answers);
    QCOMPARE(outcome.passed, passed);
    QCOMPARE(outcome.tick, tick);
    QCOMPARE(outcome.sendings, sendings);
}

struct Step
{
    Command command;
    int sendings;
    QList<QByteArray> reads;
    QList<QByteArray> passed;
};
Q_DECLARE_METATYPE(Step)

void tst_CommandQueue::framingAndRepeats_data()
{
    // Commands one after another on one line, each sent so often and read in these
    // pieces, and what each read passed on.
    QTest::addColumn<QList<Step>>("steps");
    using Reads = QList<QByteArray>;
    const QByteArray none;
    const Command volume{settingFlag(2, 6), setting(2, 6, 40)};
    const QByteArray ack = settingFlag(2, 6);
    const QByteArray block3 = block(3);
    const QByteArray ff00 = hex("ff00");
    // Bytes the device puts around every answer, once two answers showed them, explain
    // the next answer at once, and go with the answer they follow.
    QTest::newRow("ff 00 before each answer") << QList<Step>{{volume, 2, {ff00 + ack + ff00 + ack}, {ack}},
                                                             {blockCommand(1), 1, {ff00 + block(1)}, {block(1)}}};
    QTest::newRow("a byte after each answer")
        << QList<Step>{{volume, 2, {ack + hex("ff") + ack + hex("ff")}, {ack}},
                       {blockCommand(1), 1, {block(1) + hex("ff")}, {block(1)}}};
    // Bytes seen around one copy only are not the device's way of answering.
    QTest::newRow("a byte after the first copy only")
        << QList<Step>{{volume, 2, {ack + hex("ee") + ack}, {ack}}, {blockCommand(1), 1, {block(1)}, {block(1)}}};
    QTest::newRow("a stray byte before the first copy only")
        << QList<Step>{{volume, 2, {hex("ee") + ack + hex("ff") + ack, none, ack}, {none, none, ack}},
                       {blockCommand(1), 1, {block(1)}, {block(1)}}};
    // The bytes the device puts before its answers may begin like a reply: they are its
    // framing, not a reading of the reply.
    const QByteArray stray3 = hex("1003");
    QTest::newRow("the bytes before each answer begin like block 3")
        << QList<Step>{{volume, 2, {stray3 + ack + stray3 + ack}, {ack}},
                       {blockCommand(3), 2, {stray3 + block3 + stray3 + block3 + hex("ff")}, {block3}}};
    // A whole set nobody asked for that came twice is known when it comes again.
    const QByteArray set = wholeSet(5, 0x44);
    QTest::newRow("a set nobody asked for, seen twice, then once")
        << QList<Step>{{volume, 1, {set + set + ack}, {ack}}, {blockCommand(3), 1, {set + block3}, {block3}}};
    // Unasked while another command was awaited, it is the reply when its own preset is
    // recalled (found by fuzzing: the late answer to a recall, repeated, was remembered
    // and then passed over at the next recall of that preset until it was given up).
    QTest::newRow("a set nobody asked for, then its preset recalled")
        << QList<Step>{{volume, 1, {set + set + ack}, {ack}}, {{recallFlag(5), recall(5)}, 1, {set}, {set}}};
}

void tst_CommandQueue::framingAndRepeats()
{
    QFETCH(QList<Step>, steps);
    CommandQueue queue;
    for (const Step &step : steps)
        QCOMPARE(sendAndRead(queue, step.command.flag, step.command.data, step.reads, step.sendings), step.passed);
}

// While the reply comes in, a resend would only add an answer to untangle; once it
// gets nothing for a whole tick it may have lost its end, and the even tick resends.
void tst_CommandQueue::resendWhenAReplyStalls()
{
    CommandQueue queue;
    QCOMPARE(sendAndRead(queue, blockFlag(1), blockRead(1), {block(1).left(30)}), QList<QByteArray>{QByteArray()});
    QCOMPARE(queue.read(block(1).mid(30, 20)), QByteArray());
    QVERIFY(!queue.resendDue()); // tick 3
    QCOMPARE(queue.read(block(1).mid(50, 20)), QByteArray());
    QVERIFY(!queue.resendDue()); // tick 4, bytes came
    QCOMPARE(queue.read(QByteArray()), QByteArray());
    QVERIFY(!queue.resendDue()); // tick 5, odd
    QCOMPARE(queue.read(QByteArray()), QByteArray());
    QVERIFY(queue.resendDue()); // tick 6, quiet
    QCOMPARE(readChecked(queue, block(1).mid(70)), block(1));
}

void tst_CommandQueue::resendsWhileBytesComeIn_data()
{
    // Block 1 answered, sent twice: its copy is owed. Then block 2's reads, a tick each.
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<int>>("resends");
    // A copy owed coming in a little each tick holds the resends back: block 2's answer
    // comes behind it.
    QList<QByteArray> owedCopy;
    for (int from = 0; from < 90; from += 15)
        owedCopy << block(1).mid(from, 15);
    QTest::newRow("a copy owed coming in") << owedCopy << QList<int>{};
    // Bytes that can become nothing owed nor the reply do not: the even ticks resend.
    const QByteArray stray = hex("eeee");
    QTest::newRow("stray bytes coming in") << QList<QByteArray>{stray, stray, stray, stray, stray, stray}
                                           << QList<int>{2, 4, 6};
}

void tst_CommandQueue::resendsWhileBytesComeIn()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<int>, resends);
    CommandQueue queue;
    answered(queue, blockCommand(1), block(1), 2);
    queue.append(blockFlag(2), blockRead(2));
    queue.sendStep();
    queue.sent(QByteArray());
    QList<int> resent;
    for (int tick = 2; tick < 2 + reads.size(); ++tick) {
        QCOMPARE(queue.read(reads.at(tick - 2)), QByteArray());
        if (queue.resendDue())
            resent << tick;
    }
    QCOMPARE(resent, resends);
}

// A device probed again before it answered owes the panel the answers: they come
// before the first reply and are no part of it.
void tst_CommandQueue::probeAnswersOwed()
{
    const QByteArray answer = Probe::answer();
    CommandQueue queue;
    queue.lineOpened(answer, 2);
    QCOMPARE(sendAndRead(queue, blockFlag(1), blockRead(1), {answer + answer + OwnStart1 + OwnStart1}, 2),
             QList<QByteArray>{OwnStart1});
}

void tst_CommandQueue::nothingAnswersBeforeSending()
{
    CommandQueue queue;
    const QByteArray ack = settingFlag(2, 6);
    queue.append(ack, setting(2, 6, 40));
    queue.sendStep();
    QCOMPARE(readChecked(queue, ack), QByteArray());
    queue.sent(QByteArray());
    QCOMPARE(readChecked(queue, QByteArray()), QByteArray());
    QCOMPARE(readChecked(queue, ack), ack);
}

// Resent on every even tick, given up at the resend after tick 100: at tick 102.
void tst_CommandQueue::resendAndGiveUp()
{
    CommandQueue queue;
    queue.append(settingFlag(8, 12), setting(8, 12, 255));
    queue.append(settingFlag(2, 6), setting(2, 6, 40));
    QCOMPARE(queue.sendStep(), CommandQueue::Step::Send);
    queue.sent(QByteArray());
    QList<int> resends;
    for (int tick = 2; tick <= 102; ++tick) {
        QCOMPARE(queue.read(QByteArray()), QByteArray());
        if (!queue.resendDue())
            continue;
        if (queue.sendStep() == CommandQueue::Step::GiveUp) {
            QCOMPARE(tick, 102);
            QCOMPARE(queue.size(), 0);
            QCOMPARE(resends.size(), 50);
            return;
        }
        resends << tick;
        QCOMPARE(queue.sendDelay(), tick < 20 ? 50 : tick < 50 ? 70 : 100);
        queue.sent(QByteArray());
    }
    QFAIL("never given up");
}

// The send delay rises with the ticks spent on the frame, whichever ticks its resends
// fall on: a reply coming in a byte a tick holds the even ticks' resends back, and
// the pages' writes resend on odd ones.
void tst_CommandQueue::sendDelayByTicksSpent()
{
    CommandQueue queue;
    queue.append(blockFlag(1), blockRead(1));
    queue.sendStep();
    queue.sent(QByteArray());
    QList<int> delays;
    for (int tick = 2; tick <= 55; ++tick) {
        queue.read(block(1).mid(tick - 2, 1));
        QVERIFY(!queue.resendDue());
        if (tick % 2 == 0)
            continue;
        queue.append(settingFlag(2, 6), setting(2, 6, tick));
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
