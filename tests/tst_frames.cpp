/*
 * Checks the byte frames AllData builds against frames written out by hand. It covers BuildData's
 * full frames for each command type, BuildFlag's short headers, and an upload frame that carries
 * AllData::LoadedFile as its body. Each data-driven row builds its frame in a _data function, and
 * the matching slot compares the built frame with the expected one. Types and kinds outside the
 * handled sets are expected to give an empty array.
 */
#include "alldata.h"

#include <QTest>

// Frames written out by hand: head + length + payload (+ check byte).
static QByteArray frame(const QByteArray &afterHead)
{
    // Rows give only the bytes after the six shared head bytes, so frame("0402065058") is eleven
    // bytes in all.
    return QByteArray::fromHex("A56733313130") + afterHead;
}

class tst_Frames : public QObject
{
    Q_OBJECT

private slots:
    void buildData_data();
    void buildData();
    void buildFlag_data();
    void buildFlag();
    void uploadCarriesLoadedBody();
};

void tst_Frames::buildData_data()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    // The length byte counts the bytes after it: 04 covers 02 06 50 58, and 80 appears as 0x50.
    QTest::newRow("music volume 80") << AllData::BuildData(19, 2, 6, 80) << frame(QByteArray::fromHex("0402065058"));
    // fromHex skips the spaces; 79.9 is cut to 79 (0x4F) rather than rounded, and the last byte
    // changes with it.
    QTest::newRow("truncated 79.9") << AllData::BuildData(19, 2, 6, 79.9f) << frame(QByteArray::fromHex("040206 4F 57"));
    // -1 goes out as the single byte 0xFF.
    QTest::newRow("negative value") << AllData::BuildData(19, 8, 1, -1) << frame(QByteArray::fromHex("040801FF08"));
    // 1400 = 0x0578 takes two bytes, high byte first, which raises the length to 05.
    QTest::newRow("16-bit cut") << AllData::BuildData(20, 4, 2, 1400) << frame(QByteArray::fromHex("0504020578 83"));
    // group 2, band 3, Q 1.0 -> 10, gain -0.05 -> 119, 1001 Hz -> index 472 = 0x01D8
    QTest::newRow("band") << AllData::BuildData(3, 2, 3, 1.0f, -0.05f, 1001)
                          << frame(QByteArray::fromHex("08 02 01 03 0A 77 01 D8 60"));
    // 255 with no further value gives 08 FF, the same payload that BuildFlag(1, 21) carries below.
    QTest::newRow("factory reset wraps") << AllData::BuildData(21, 8, 255) << frame(QByteArray::fromHex("0308FF07"));
    QTest::newRow("effect mode") << AllData::BuildData(23, 27, 4) << frame(QByteArray::fromHex("04041B0423"));
    QTest::newRow("mode recall") << AllData::BuildData(24, 9, 3, 1.0f) << frame(QByteArray::fromHex("0509031001 08"));
    // Type -1 frames have no trailing byte: the length 02 covers just 01 and the value.
    QTest::newRow("hello") << AllData::BuildData(-1, 1, 0x7F) << frame(QByteArray::fromHex("02017F"));
    QTest::newRow("disconnect") << AllData::BuildData(-1, 1, 0) << frame(QByteArray::fromHex("020100"));
    QTest::newRow("block 3") << AllData::BuildData(-2, 3, -1) << frame(QByteArray::fromHex("050000100308"));
    // Types below, between or above the handled ones yield an empty frame rather than a partial
    // one.
    QTest::newRow("type 0") << AllData::BuildData(0, 1, 1) << QByteArray();
    QTest::newRow("type 25") << AllData::BuildData(25, 1, 1) << QByteArray();
    QTest::newRow("type -4") << AllData::BuildData(-4, 1, 1) << QByteArray();
}

void tst_Frames::buildData()
{
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    // Comparing space-separated hex rather than the raw arrays makes a failure print readable
    // bytes.
    QCOMPARE(actual.toHex(' '), expected.toHex(' '));
}

void tst_Frames::buildFlag_data()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");
    // Flags begin 35 82 and then carry the two values passed; 20 shows as 0x14 in the next row.
    QTest::newRow("setting") << AllData::BuildFlag(1, 19, 2, 6) << QByteArray::fromHex("35820206");
    QTest::newRow("band") << AllData::BuildFlag(1, 19, 20, 1) << QByteArray::fromHex("35821401");
    QTest::newRow("effect mode") << AllData::BuildFlag(1, 23, 4, 27) << QByteArray::fromHex("3582041B");
    QTest::newRow("mode recall") << AllData::BuildFlag(1, 24, 9, 5) << QByteArray::fromHex("35820905");
    QTest::newRow("factory reset") << AllData::BuildFlag(1, 21) << QByteArray::fromHex("358208FF");
    // The upload flag holds C4 13 in the reverse order of the upload frame's bytes.
    QTest::newRow("upload") << AllData::BuildFlag(0, 16) << QByteArray::fromHex("358213C4");
    QTest::newRow("hello") << AllData::BuildFlag(1, -1, 0x7F) << QByteArray::fromHex("3582017F");
    QTest::newRow("disconnect") << AllData::BuildFlag(1, -1, 0) << QByteArray::fromHex("35820100");
    // These rows expect 255, 254 and 275 to act as -1, -2 and 19, each 256 apart.
    QTest::newRow("kind 255 is -1") << AllData::BuildFlag(1, 255, 0x7F) << QByteArray::fromHex("3582017F");
    QTest::newRow("kind 254 is -2") << AllData::BuildFlag(6, 254) << QByteArray::fromHex("1006") + QByteArray(25, 0x01);
    QTest::newRow("kind 275 is 19") << AllData::BuildFlag(1, 275, 2, 6) << QByteArray::fromHex("35820206");
    // Expected flag sizes in bytes, indexed by block - 1: each flag is 10 0n followed by size - 2
    // bytes of 0x01, so block 1 is 1001 plus 88 bytes.
    const int lengths[] = {90, 44, 43, 44, 33, 27};
    for (int block = 1; block <= 6; ++block) {
        QTest::addRow("block %d", block)
            << AllData::BuildFlag(block, -2)
            << QByteArray::fromHex(QByteArray::number(0x1000 + block, 16).rightJustified(4, '0'))
                   + QByteArray(lengths[block - 1] - 2, 0x01);
    }
    // Past block 6 only the two identifying bytes come back, with no padding.
    QTest::newRow("block 7") << AllData::BuildFlag(7, -2) << QByteArray::fromHex("1007");
    QTest::newRow("kind 0") << AllData::BuildFlag(1, 0) << QByteArray();
    QTest::newRow("kind 20") << AllData::BuildFlag(1, 20) << QByteArray();
    QTest::newRow("kind 25") << AllData::BuildFlag(1, 25) << QByteArray();
}

void tst_Frames::buildFlag()
{
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual.toHex(' '), expected.toHex(' '));
}

void tst_Frames::uploadCarriesLoadedBody()
{
    // LoadedFile is shared static state, so it is cleared first to get the frame with no body.
    AllData::LoadedFile.clear();
    QCOMPARE(AllData::BuildData(16, -1, -1), frame(QByteArray::fromHex("C413")));
    AllData::LoadedFile = QByteArray(196, 0x22);
    const QByteArray upload = AllData::BuildData(16, -1, -1);
    // 6 head bytes + C4 13 + 196 body bytes = 204.
    QCOMPARE(upload.size(), 204);
    QCOMPARE(upload.mid(6, 2), QByteArray::fromHex("C413"));
    QCOMPARE(upload.mid(8), AllData::LoadedFile);
}

QTEST_GUILESS_MAIN(tst_Frames)
#include "tst_frames.moc"
