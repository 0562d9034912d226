// Inputs the fuzz targets (fuzz/) found faults with, kept as regressions. Run
// in the normal and the sanitizer build, where undefined behaviour aborts.
#include "alldata.h"
#include "commandqueue.h"
#include "inputunits.h"
#include "numberedits.h"
#include "queuereads.h"
#include "testmain.h"

#include <QTest>

#include <limits>
#include <memory>

class tst_FuzzFinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedCutFrequency_data();
    void typedCutFrequency();
    void numberEditEntry_data();
    void numberEditEntry();
    void transportReads_data();
    void transportReads();
    void repeatCutByTheSending();

private:
    std::unique_ptr<NumberEdits> edits;
};

void tst_FuzzFinds::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
    AllData::Init();
    edits.reset(new NumberEdits);
}

void tst_FuzzFinds::typedCutFrequency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // The lowest ints overflowed the index conversion; the result stays below every real index.
    QTest::addRow("int minimum") << QStringLiteral("-2147483648") << std::numeric_limits<int>::min();
    QTest::addRow("int minimum + 19") << QStringLiteral("-2147483629Hz") << std::numeric_limits<int>::min();
    QTest::addRow("int minimum + 20") << QStringLiteral("-2147483628") << std::numeric_limits<int>::min();
    QTest::addRow("int minimum + 21") << QStringLiteral("-2147483627") << std::numeric_limits<int>::min() + 1;
    QTest::addRow("ordinary") << QStringLiteral("100Hz") << 80;
    QTest::addRow("int maximum") << QStringLiteral("2147483647") << (std::numeric_limits<int>::max() - 4000) / 10 + 1255;
}

void tst_FuzzFinds::typedCutFrequency()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(InputUnits::hzTextToIndex(text), std::optional<int>(index));
}

// Inputs of fuzz_numberedits, as it reads them.
void tst_FuzzFinds::numberEditEntry_data()
{
    QTest::addColumn<QByteArray>("input");
    // The panel's microphone volume "0", then "5", a comma (refused), Backspace (which
    // takes the 5), a NUL (not typed) and "0": sent as the "00" shown, which is all
    // that may be asked once a key other than a number's was refused.
    QTest::addRow("refused separator, then Backspace") << QByteArray::fromHex("0100352c080030b0");
}

void tst_FuzzFinds::numberEditEntry()
{
    QFETCH(QByteArray, input);
    QCOMPARE(edits->replay(input), QString());
}

void tst_FuzzFinds::transportReads_data()
{
    // A command answered before (none: empty), its answers and how often it was sent,
    // the bytes on the line when the next command first went out, then that command's
    // answers in bursts, the line falling quiet after each; what each burst passed on.
    QTest::addColumn<QByteArray>("earlierFlag");
    QTest::addColumn<QByteArray>("earlierData");
    QTest::addColumn<QByteArray>("earlierReply");
    QTest::addColumn<int>("earlierSendings");
    QTest::addColumn<QByteArray>("stale");
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("sendings");
    QTest::addColumn<QList<QByteArray>>("bursts");
    QTest::addColumn<QList<QByteArray>>("passed");
    const QByteArray none;
    // Block 1 sent twice, its second answer cut by block 2's first sending: the rest of
    // it began with values that begin no answer, which were passed over as bytes before
    // an answer, and the block 2 start among its last 44 bytes was taken for block 2.
    const QByteArray block1 = QByteArray::fromHex("1001787878787878787878780a0a0a0a0a0a0a0a0a0a0025007200ff01d70370"
                                                  "05cd099705cd073f099700000000100200000000000000000000007878780a"
                                                  "0a0a005001d805cd0aff7878780a0a0a002b006400b44600000000");
    QTest::newRow("block 1's copy cut by block 2's sending")
        << AllData::BuildFlag(1, -2) << AllData::BuildData(-2, 1, -1) << block1 << 2 << block1.left(8)
        << AllData::BuildFlag(2, -2) << AllData::BuildData(-2, 2, -1) << 1 << QList<QByteArray>{block1.mid(8)}
        << QList<QByteArray>{none};
    // Block 5 answered 22 bytes short every time: three answers, quiet between them,
    // were glued into one block 5.
    const QByteArray short5 = QByteArray::fromHex("100528501e28501e28501e");
    QTest::newRow("block 5 answered short three times, quiet between")
        << none << none << none << 1 << none << AllData::BuildFlag(5, -2) << AllData::BuildData(-2, 5, -1) << 3
        << QList<QByteArray>{short5, short5, short5} << QList<QByteArray>{none, none, none};
    // Effect mode 0 sent three times, mode 4 at once: mode 0's second answer lost its
    // first byte before mode 4 went out, and the third, whole, came after; it is a copy
    // owed, not mode 4's reply.
    const QByteArray mode4 = QByteArray::fromHex("3582041b0102030405060708090a");
    const QByteArray mode0 = QByteArray::fromHex("3582041b0a09080706050403020b");
    QTest::newRow("mode 0's damaged copy before mode 4 went out, its last copy after")
        << AllData::BuildFlag(1, 23, 4, 27) << AllData::BuildData(23, 27, 0) << mode0 << 3 << mode0.mid(1)
        << AllData::BuildFlag(1, 23, 4, 27) << AllData::BuildData(23, 27, 4) << 1 << QList<QByteArray>{mode0, mode4}
        << QList<QByteArray>{none, mode4};
}

void tst_FuzzFinds::transportReads()
{
    QFETCH(QByteArray, earlierFlag);
    QFETCH(QByteArray, earlierData);
    QFETCH(QByteArray, earlierReply);
    QFETCH(int, earlierSendings);
    QFETCH(QByteArray, stale);
    QFETCH(QByteArray, flag);
    QFETCH(QByteArray, data);
    QFETCH(int, sendings);
    QFETCH(QList<QByteArray>, bursts);
    QFETCH(QList<QByteArray>, passed);
    CommandQueue queue;
    if (!earlierData.isEmpty()) {
        QCOMPARE(sendAndRead(queue, earlierFlag, earlierData, {earlierReply}, earlierSendings),
                 QList<QByteArray>{earlierReply});
    }
    QCOMPARE(sendAndRead(queue, flag, data, bursts, sendings, stale), passed);
}

// A device that answers every sending twice, its repeats unknown to the count: block 1
// went out again while a repeat of its last answer was coming in, cut right before the
// block's own start among its values. The rest, drained from nothing, read as an answer
// shifted by seven bytes, a part that never ended; once the line has gone quiet twice
// inside it, the reading past the first such quiet takes the answer to the resend.
void tst_FuzzFinds::repeatCutByTheSending()
{
    QByteArray block1 = QByteArray::fromHex("1001") + QByteArray(88, 0x78);
    block1.replace(7, 2, QByteArray::fromHex("1001"));
    const QByteArray flag = AllData::BuildFlag(1, -2);
    const QByteArray data = AllData::BuildData(-2, 1, -1);
    CommandQueue queue;
    QCOMPARE(sendAndRead(queue, flag, data, {block1}), QList<QByteArray>{block1});
    queue.append(flag, data);
    queue.sendStep();
    queue.sent(block1.left(7));
    queue.read(block1.mid(7) + block1);
    QCOMPARE(queue.judge().verdict, CommandQueue::Verdict::Part);
    QCOMPARE(queue.partWaitOver().verdict, CommandQueue::Verdict::Waiting);
    queue.sendStep();
    queue.sent(QByteArray());
    queue.read(block1);
    QCOMPARE(queue.judge().verdict, CommandQueue::Verdict::Part);
    const CommandQueue::Judgement judged = queue.partWaitOver();
    QCOMPARE(judged.verdict, CommandQueue::Verdict::Reply);
    QCOMPARE(judged.reply, block1);
}

PANEL_TEST_MAIN(tst_FuzzFinds)
#include "tst_fuzzfinds.moc"
