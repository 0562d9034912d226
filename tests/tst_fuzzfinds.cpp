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
    // A command answered before (none: empty), its reply and how often it was sent, the
    // bytes on the line when the next command first went out, then that command's
    // replies read in pieces; each read, with an empty one for every quiet tick, and
    // what it passed on.
    QTest::addColumn<QByteArray>("earlierFlag");
    QTest::addColumn<QByteArray>("earlierData");
    QTest::addColumn<QByteArray>("earlierReply");
    QTest::addColumn<int>("earlierSendings");
    QTest::addColumn<QByteArray>("stale");
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("sendings");
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("passed");
    const QByteArray none;
    // The next copy of a reply one byte short begins like the acknowledgement passed on
    // before, which may still be coming in: the two were glued into one reply.
    const QByteArray effectShort = QByteArray::fromHex("3582041b08053c32191e231432");
    QTest::newRow("effect mode one byte short, its next copy begun")
        << AllData::BuildFlag(1, 19, 3, 7) << AllData::BuildData(19, 3, 7, 10) << AllData::BuildFlag(1, 19, 3, 7) << 1
        << none << AllData::BuildFlag(1, 23, 4, 27)
        << AllData::BuildData(23, 27, 4) << 2
        << QList<QByteArray>{effectShort.left(5), effectShort.mid(5), none, none, effectShort.left(1)}
        << QList<QByteArray>{none, none, none, none, none};
    // Block 1 holding a whole set's start (music gains -6.7, +1.0, -11.1 and -11.8 dB)
    // and its own (bands 3 and 4 at frequency indexes 0x0110 and 0x0109), sent three
    // times: once 200 bytes followed the first answer, it counted as a set nobody asked
    // for, the reply before it as a stray start, and the start of block 1 inside the
    // "set" was taken. The first answer, whole where it is due, is the reply; a set
    // seen once is never passed over.
    QByteArray block1 = AllData::BuildFlag(1, -2);
    block1.replace(5, 4, QByteArray::fromHex("35820902"));
    block1.replace(29, 3, QByteArray::fromHex("100109"));
    QTest::newRow("block 1 holding a whole set's start and its own")
        << none << none << none << 1 << none << AllData::BuildFlag(1, -2) << AllData::BuildData(-2, 1, -1) << 3
        << QList<QByteArray>{block1.left(30), block1.mid(30), block1.left(9), block1.mid(9) + block1.left(36),
                             block1.mid(36), none}
        << QList<QByteArray>{none, block1, none, none, none, none};
    // Block 1 answered with its first half only, which holds a whole set's start and
    // its own: the second read ended inside the set's start, the scan stopped there,
    // and two halves that came in one read were taken for one block, the next half
    // that glues them never looked at.
    const QByteArray half = QByteArray::fromHex("100135820902787878787810010a0a0a0a0a0a0a0a0a0025007200ff01d7037005cd"
                                                "099705cd073f0997000000");
    QTest::newRow("block 1 answered half, halves read in pairs")
        << none << none << none << 1 << none << AllData::BuildFlag(1, -2) << AllData::BuildData(-2, 1, -1) << 4
        << QList<QByteArray>{half.left(5), half.mid(5) + half, none, none, none, half + half}
        << QList<QByteArray>{none, none, none, none, none, none};
    // Effect mode 4 sent three times, then mode 0, on a device that answers everything
    // twice: six copies of mode 4's answer against two owed came back to back and
    // confirmed each other as mode 0's reply. The two modes share their pattern, but not
    // their values: mode 4's reply is a copy to pass over.
    const QByteArray effectFlag = AllData::BuildFlag(1, 23, 4, 27);
    const QByteArray mode4 = QByteArray::fromHex("3582041b0102030405060708090a");
    const QByteArray mode0 = QByteArray::fromHex("3582041b0a09080706050403020b");
    QTest::newRow("mode 4's answer repeated, then mode 0")
        << effectFlag << AllData::BuildData(23, 27, 4) << mode4 << 3 << none << effectFlag << AllData::BuildData(23, 27, 0)
        << 1 << QList<QByteArray>{mode4 + mode4 + mode4 + mode4 + mode4 + mode4, mode0}
        << QList<QByteArray>{none, mode0};
    // Effect mode 0 sent three times, mode 4 at once: mode 0's second answer lost its
    // first byte before mode 4 went out, and the third, whole, came after: passed on at
    // the place mode 4 first went out, though nothing had explained the bytes before it.
    QTest::newRow("mode 0's damaged copy before mode 4 went out, its last copy after")
        << effectFlag << AllData::BuildData(23, 27, 0) << mode0 << 3 << (mode0).mid(1) << effectFlag
        << AllData::BuildData(23, 27, 4) << 1 << QList<QByteArray>{mode0, none, mode4}
        << QList<QByteArray>{none, none, mode4};
    // Preset 1 recalled again once its first recall was answered, on a device that
    // answers everything twice, never quiet: a repeat of the first answer was coming in
    // when the recall first went out, and the place that gave was inside it.
    const QByteArray set = AllData::BuildFlag(1, 24, 9, 1) + QByteArray::fromHex("1003") + QByteArray(194, 0x78);
    QTest::newRow("preset recalled again while its answer repeats")
        << AllData::BuildFlag(1, 24, 9, 1) << AllData::BuildData(24, 9, 1, 1.0f) << set << 2 << set + set.left(82)
        << AllData::BuildFlag(1, 24, 9, 1) << AllData::BuildData(24, 9, 1, 1.0f) << 3
        << QList<QByteArray>{set.mid(82) + set + set.left(50), set.mid(50)} << QList<QByteArray>{none, set};
    // Preset 1's set answered 20 bytes short every time, holding preset 4's start 20 bytes
    // in: a window of two answers, and behind it 200 bytes that begin like a set and came
    // before as well, the line repeating answers shorter than a set: no set nobody
    // asked for, and no reply.
    QByteArray shortSet = AllData::BuildFlag(1, 24, 9, 1) + QByteArray(196, 0x78);
    shortSet.replace(20, 4, AllData::BuildFlag(1, 24, 9, 4));
    shortSet.truncate(180);
    QTest::newRow("a set answered short, holding another set's start")
        << none << none << none << 1 << none << AllData::BuildFlag(1, 24, 9, 1) << AllData::BuildData(24, 9, 1, 1.0f)
        << 3 << QList<QByteArray>{shortSet, none, shortSet + shortSet + shortSet.left(40)}
        << QList<QByteArray>{none, none, none};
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
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, passed);
    CommandQueue queue;
    if (!earlierData.isEmpty()) {
        QCOMPARE(sendAndRead(queue, earlierFlag, earlierData, {earlierReply}, earlierSendings),
                 QList<QByteArray>{earlierReply});
    }
    QCOMPARE(sendAndRead(queue, flag, data, reads, sendings, stale), passed);
}

PANEL_TEST_MAIN(tst_FuzzFinds)
#include "tst_fuzzfinds.moc"
