// The transport's queue and reply acceptance without a port: what it passes on for
// bytes read in any pieces, with strays, late copies and unasked replies among them.
#include "alldata.h"
#include "commandqueue.h"
#include "queuereads.h"
#include "testmain.h"

#include <QtTest>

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

// The outcome of a command sent to a device that answers every sending with the same
// bytes, read whole at the next tick, as the transport drives the queue: the reply
// passed on (empty: given up), at which tick, after how many sendings.
struct Outcome
{
    QByteArray passed;
    int tick = 0;
    int sendings = 0;
};

Outcome converse(const Command &command, const QByteArray &answer)
{
    CommandQueue queue;
    queue.append(command.flag, command.data);
    queue.sendStep();
    queue.sent(QByteArray());
    Outcome outcome{QByteArray(), 0, 1};
    QByteArray line = answer;
    for (outcome.tick = 2;; ++outcome.tick) {
        outcome.passed = queue.read(line);
        line.clear();
        if (!outcome.passed.isEmpty())
            return outcome;
        if (!queue.resendDue())
            continue;
        if (queue.sendStep() == CommandQueue::Step::GiveUp)
            return outcome;
        queue.sent(QByteArray());
        ++outcome.sendings;
        line = answer;
    }
}
} // namespace

Q_DECLARE_METATYPE(Command)

class tst_CommandQueue : public QObject
{
    Q_OBJECT

private slots:
    void reply_data();
    void reply();
    void lateCopies_data();
    void lateCopies();
    void conversation_data();
    void conversation();
    void nothingAnswersBeforeSending();
    void resendAndGiveUp();
};

void tst_CommandQueue::reply_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QList<QByteArray>>("reads");
    // One entry per read: what it passed on (empty: nothing).
    QTest::addColumn<QList<QByteArray>>("passed");
    const Command volume{settingFlag(2, 6), setting(2, 6, 40)};
    const QByteArray ack = settingFlag(2, 6);
    const QByteArray none;
    QTest::newRow("ack") << volume << QList<QByteArray>{ack} << QList<QByteArray>{ack};
    QTest::newRow("ack behind stray bytes") << volume << QList<QByteArray>{hex("00ee") + ack}
                                            << QList<QByteArray>{ack};
    QTest::newRow("ack with more behind it") << volume << QList<QByteArray>{ack + hex("0000")}
                                             << QList<QByteArray>{ack};
    QTest::newRow("ack of another item") << volume << QList<QByteArray>{hex("35820207")} << QList<QByteArray>{none};
    QTest::newRow("ack in two reads") << volume << QList<QByteArray>{hex("3582"), hex("0206")}
                                      << QList<QByteArray>{none, ack};

    const Command read1{blockFlag(1), blockRead(1)};
    QTest::newRow("block 1, 89 bytes") << read1 << QList<QByteArray>{block(1).left(89)} << QList<QByteArray>{none};
    QTest::newRow("block 1, 90 bytes") << read1 << QList<QByteArray>{block(1)} << QList<QByteArray>{block(1)};
    QTest::newRow("block 1, 96 bytes: 90 passed on")
        << read1 << QList<QByteArray>{block(1) + hex("010203040506")} << QList<QByteArray>{block(1)};
    QTest::newRow("block 1 in two reads") << read1 << QList<QByteArray>{block(1).left(50), block(1).mid(50)}
                                          << QList<QByteArray>{none, block(1)};
    QTest::newRow("block 2 for block 3") << Command{blockFlag(3), blockRead(3)} << QList<QByteArray>{block(2)}
                                         << QList<QByteArray>{none};
    QTest::newRow("block 6, 27 bytes") << Command{blockFlag(6), blockRead(6)} << QList<QByteArray>{block(6)}
                                       << QList<QByteArray>{block(6)};

    // Stray bytes that look like the block's start: two starts overlap, and only the
    // line going quiet right at the end of one (an empty read) tells which is the reply.
    const Command read3{blockFlag(3), blockRead(3)};
    const QByteArray stray = hex("1003");
    QTest::newRow("10 03 before block 3") << read3 << QList<QByteArray>{stray + block(3), none}
                                          << QList<QByteArray>{none, block(3)};
    QTest::newRow("10 03 before block 3, read apart") << read3 << QList<QByteArray>{stray, block(3), none}
                                                      << QList<QByteArray>{none, none, block(3)};
    for (int cut : {1, 2, 20, 41, 42}) {
        QTest::addRow("10 03 before block 3 cut at %d", cut)
            << read3 << QList<QByteArray>{stray + block(3).left(cut), block(3).mid(cut), none}
            << QList<QByteArray>{none, none, block(3)};
    }
    QTest::newRow("10 03 10 03 before block 3") << read3 << QList<QByteArray>{stray + stray + block(3), none}
                                                << QList<QByteArray>{none, block(3)};
    // A reply that holds its own start: whole when the line goes quiet at its end, or
    // when the next copy repeats it right after.
    QByteArray ownStart = block(3);
    ownStart.replace(10, 2, stray);
    QTest::newRow("block 3 holding 10 03") << read3 << QList<QByteArray>{ownStart, none}
                                           << QList<QByteArray>{none, ownStart};
    QTest::newRow("block 3 holding 10 03, answered twice")
        << read3 << QList<QByteArray>{ownStart + ownStart} << QList<QByteArray>{ownStart};
    QTest::newRow("block 3 holding 10 03, second answer in two reads")
        << read3 << QList<QByteArray>{ownStart + ownStart.left(30), ownStart.mid(30)}
        << QList<QByteArray>{none, ownStart};
    QTest::newRow("block 3 holding 10 03, answered three times")
        << read3 << QList<QByteArray>{ownStart + ownStart + ownStart, none} << QList<QByteArray>{none, ownStart};
    QTest::newRow("block 3 holding 10 03 behind 10 03")
        << read3 << QList<QByteArray>{stray + ownStart, none} << QList<QByteArray>{none, ownStart};
    // Nothing decides: the byte after the reply keeps the line from ending at it.
    QTest::newRow("block 3 holding 10 03, a byte after")
        << read3 << QList<QByteArray>{ownStart + hex("ff"), none} << QList<QByteArray>{none, none};
    QTest::newRow("block 3 behind a block 2 holding 10 03")
        << read3 << QList<QByteArray>{block(2, hex("1003")) + block(3), none} << QList<QByteArray>{none, block(3)};
    // A reply that ends with the first byte of its start is whole only once the line is quiet.
    const QByteArray endsLikeAStart = block(3).left(42) + hex("10");
    QTest::newRow("block 3 ending in 10") << read3 << QList<QByteArray>{endsLikeAStart, none}
                                          << QList<QByteArray>{none, endsLikeAStart};
    // Short replies and their next copies are never glued into one: not one byte
    // short, nor when copies of half the length make up a whole one.
    const QByteArray short3 = block(3).left(42);
    QTest::newRow("block 3 one byte short, twice") << read3 << QList<QByteArray>{short3 + short3, none}
                                                   << QList<QByteArray>{none, none};
    const QByteArray half1 = block(1).left(45);
    QTest::newRow("block 1 in halves, twice") << read1 << QList<QByteArray>{half1 + half1, none}
                                              << QList<QByteArray>{none, none};
    QTest::newRow("block 1 in halves, four times") << read1 << QList<QByteArray>{half1 + half1 + half1 + half1, none}
                                                   << QList<QByteArray>{none, none};

    const Command recall3{recallFlag(3), recall(3)};
    QTest::newRow("whole set behind strays, in two reads")
        << recall3 << QList<QByteArray>{hex("0102") + wholeSet(3).left(120), wholeSet(3).mid(120)}
        << QList<QByteArray>{none, wholeSet(3)};
    QTest::newRow("whole set, 199 bytes") << recall3 << QList<QByteArray>{wholeSet(3).left(199)}
                                          << QList<QByteArray>{none};
    QTest::newRow("whole set behind a cut one") << recall3
                                                << QList<QByteArray>{wholeSet(3, 0x44).left(60) + wholeSet(3), none}
                                                << QList<QByteArray>{none, wholeSet(3)};
    QTest::newRow("whole set of another mode first") << recall3 << QList<QByteArray>{wholeSet(2) + wholeSet(3)}
                                                     << QList<QByteArray>{wholeSet(3)};
    QTest::newRow("whole set behind the start of one") << recall3 << QList<QByteArray>{hex("358209") + wholeSet(3), none}
                                                       << QList<QByteArray>{none, wholeSet(3)};

    // A whole set nobody asked for answers nothing, whatever its body holds.
    const QByteArray bodyWithAck = hex("35820903") + QByteArray(50, 0) + ack + QByteArray(142, 0);
    QTest::newRow("unasked set holding the ack") << volume << QList<QByteArray>{bodyWithAck}
                                                 << QList<QByteArray>{none};
    QTest::newRow("unasked set, then the ack") << volume << QList<QByteArray>{bodyWithAck, ack}
                                               << QList<QByteArray>{none, ack};
    const QByteArray bodyWithBlock = hex("35820903") + block(3) + QByteArray(153, 0);
    QTest::newRow("unasked set holding a block, then the block")
        << read3 << QList<QByteArray>{bodyWithBlock + block(3)} << QList<QByteArray>{block(3)};
    QTest::newRow("unasked set still coming in") << volume
                                                 << QList<QByteArray>{bodyWithAck.left(100), bodyWithAck.mid(100)}
                                                 << QList<QByteArray>{none, none};

    const Command effect{EffectFlag, AllData::BuildData(23, 27, 4)};
    QTest::newRow("effect mode, 4 values") << effect << QList<QByteArray>{effectReply(1).left(8)}
                                           << QList<QByteArray>{none};
    QTest::newRow("effect mode, 4 values, twice")
        << effect << QList<QByteArray>{effectReply(1).left(8) + effectReply(1).left(8), none}
        << QList<QByteArray>{none, none};
    QTest::newRow("effect mode, 10 values after strays")
        << effect << QList<QByteArray>{hex("00") + effectReply(1)} << QList<QByteArray>{effectReply(1)};
    QTest::newRow("no pattern") << Command{QByteArray(), setting(2, 6, 1)} << QList<QByteArray>{ack}
                                << QList<QByteArray>{none};
}

void tst_CommandQueue::reply()
{
    QFETCH(Command, command);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, passed);
    CommandQueue queue;
    QCOMPARE(sendAndRead(queue, command.flag, command.data, reads), passed);
    QCOMPARE(queue.size(), passed.last().isEmpty() ? 1 : 0);
}

void tst_CommandQueue::lateCopies_data()
{
    // Earlier commands with their replies; the last one was sent `sendings` times.
    QTest::addColumn<QList<Command>>("earlier");
    QTest::addColumn<QList<QByteArray>>("earlierReplies");
    QTest::addColumn<int>("sendings");
    // What the link held when the next command went out.
    QTest::addColumn<QByteArray>("stale");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("passed");
    const QByteArray none;
    const Command hello{AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F)};
    const QByteArray helloAck = hex("3582017f");
    const Command volume{settingFlag(2, 6), setting(2, 6, 40)};
    const QByteArray volumeAck = settingFlag(2, 6);
    const Command echo{EffectFlag, AllData::BuildData(23, 27, 0)};
    const Command reverb{EffectFlag, AllData::BuildData(23, 27, 4)};
    const Command band{settingFlag(2, 1), AllData::BuildData(3, 2, 0, 1.0f, -10.9f, 1000)};

    QTest::newRow("hello answered twice, then block 1")
        << QList<Command>{hello} << QList<QByteArray>{helloAck} << 2 << QByteArray() << Command{blockFlag(1), blockRead(1)}
        << QList<QByteArray>{helloAck + block(1)} << QList<QByteArray>{block(1)};
    QTest::newRow("block 2 answered twice, then block 3 holding its start")
        << QList<Command>{{blockFlag(2), blockRead(2)}} << QList<QByteArray>{block(2, hex("1003"))} << 2 << QByteArray()
        << Command{blockFlag(3), blockRead(3)} << QList<QByteArray>{block(2, hex("1003")), block(3)}
        << QList<QByteArray>{none, block(3)};
    QTest::newRow("same volume item: the second ack is the answer")
        << QList<Command>{volume} << QList<QByteArray>{volumeAck} << 2 << QByteArray() << volume
        << QList<QByteArray>{volumeAck, volumeAck}
        << QList<QByteArray>{none, volumeAck};
    QTest::newRow("same volume item, late copy came before sending")
        << QList<Command>{volume} << QList<QByteArray>{volumeAck} << 2 << volumeAck << volume
        << QList<QByteArray>{volumeAck}
        << QList<QByteArray>{volumeAck};
    QTest::newRow("same volume item, sent once")
        << QList<Command>{volume} << QList<QByteArray>{volumeAck} << 1 << QByteArray() << volume
        << QList<QByteArray>{volumeAck} << QList<QByteArray>{volumeAck};
    QTest::newRow("effect mode 0's late values are not mode 4's")
        << QList<Command>{echo} << QList<QByteArray>{effectReply(1)} << 2 << QByteArray() << reverb
        << QList<QByteArray>{effectReply(1), effectReply(2)} << QList<QByteArray>{none, effectReply(2)};
    QTest::newRow("effect mode 0's resend unanswered")
        << QList<Command>{echo} << QList<QByteArray>{effectReply(1)} << 2 << QByteArray() << reverb << QList<QByteArray>{effectReply(2)}
        << QList<QByteArray>{effectReply(2)};
    QTest::newRow("preset answered twice, then a band")
        << QList<Command>{{recallFlag(3), recall(3)}}
        << QList<QByteArray>{hex("35820903") + QByteArray(20, 0) + settingFlag(2, 1) + QByteArray(172, 0)} << 2 << QByteArray() << band
        << QList<QByteArray>{hex("35820903") + QByteArray(20, 0) + settingFlag(2, 1) + QByteArray(172, 0).left(100),
                             QByteArray(72, 0), settingFlag(2, 1)}
        << QList<QByteArray>{none, none, settingFlag(2, 1)};
    QTest::newRow("start of block 3 before a late block 1")
        << QList<Command>{{blockFlag(1), blockRead(1)}, {blockFlag(2), blockRead(2)}}
        << QList<QByteArray>{block(1), block(2)} << 1 << QByteArray() << Command{blockFlag(3), blockRead(3)}
        << QList<QByteArray>{hex("1003") + block(1), block(3)} << QList<QByteArray>{none, block(3)};
}

void tst_CommandQueue::lateCopies()
{
    QFETCH(QList<Command>, earlier);
    QFETCH(QList<QByteArray>, earlierReplies);
    QFETCH(int, sendings);
    QFETCH(QByteArray, stale);
    QFETCH(Command, command);
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, passed);
    CommandQueue queue;
    for (int i = 0; i < earlier.size(); ++i) {
        queue.append(earlier.at(i).flag, earlier.at(i).data);
        queue.sendStep();
        for (int n = i + 1 < earlier.size() ? 1 : sendings; n > 0; --n)
            queue.sent(QByteArray());
        QCOMPARE(queue.read(earlierReplies.at(i)), earlierReplies.at(i));
    }
    queue.append(command.flag, command.data);
    queue.sendStep();
    queue.sent(stale);
    QList<QByteArray> got;
    for (const QByteArray &bytes : reads)
        got << queue.read(bytes);
    QCOMPARE(got, passed);
}

void tst_CommandQueue::conversation_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("passed");
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("sendings");
    const Command read1{blockFlag(1), blockRead(1)};
    // Music bands 3 and 4 at frequency indexes 0x0110 and 0x01..: 10 01 inside block 1.
    QByteArray ownStart = block(1);
    ownStart.replace(28, 3, hex("011001"));
    // Decided by the quiet tick after the answer, with no resend while waiting for it.
    QTest::newRow("block 1 holding 10 01") << read1 << ownStart << ownStart << 3 << 1;
    QTest::newRow("block 1 holding 10 01, behind ff 00") << read1 << hex("ff00") + ownStart << ownStart << 3 << 1;
    QTest::newRow("block 1 holding 10 01, behind 10 01") << read1 << hex("1001") + ownStart << ownStart << 3 << 1;
    QTest::newRow("block 1, a byte after") << read1 << block(1) + hex("ff") << block(1) << 2 << 1;
    // Never decided: resent after each quiet tick, given up at tick 102 as ever.
    QTest::newRow("block 1 holding 10 01, a byte after") << read1 << ownStart + hex("ff") << QByteArray() << 102 << 50;
    for (int n = 1; n <= 6; ++n) {
        QTest::addRow("block %d one byte short", n)
            << Command{blockFlag(n), blockRead(n)} << block(n).left(AllData::BlockReplyLength(n) - 1) << QByteArray()
            << 102 << 50;
    }
    QTest::newRow("block 1, half of it") << read1 << block(1).left(45) << QByteArray() << 102 << 50;
    QTest::newRow("effect mode, 8 of 14 bytes") << Command{EffectFlag, AllData::BuildData(23, 27, 4)}
                                                << effectReply(1).left(8) << QByteArray() << 102 << 50;
    QTest::newRow("whole set, 199 of 200 bytes") << Command{recallFlag(3), recall(3)} << wholeSet(3).left(199)
                                                 << QByteArray() << 102 << 50;
    QTest::newRow("no answer") << read1 << QByteArray() << QByteArray() << 102 << 51;
}

void tst_CommandQueue::conversation()
{
    QFETCH(Command, command);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, passed);
    QFETCH(int, tick);
    QFETCH(int, sendings);
    const Outcome outcome = converse(command, answer);
    QCOMPARE(outcome.passed, passed);
    QCOMPARE(outcome.tick, tick);
    QCOMPARE(outcome.sendings, sendings);
}

void tst_CommandQueue::nothingAnswersBeforeSending()
{
    CommandQueue queue;
    const QByteArray ack = settingFlag(2, 6);
    queue.append(ack, setting(2, 6, 40));
    queue.sendStep();
    QCOMPARE(queue.read(ack), QByteArray());
    queue.sent(QByteArray());
    QCOMPARE(queue.read(QByteArray()), QByteArray());
    QCOMPARE(queue.read(ack), ack);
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

PANEL_TEST_MAIN(tst_CommandQueue)
#include "tst_commandqueue.moc"
