/*
 * Checks the AllData store's conversions and file helpers: the index-to-frequency grid, the gain
 * and Q byte encodings, the start records of the six EQ pages, what ResetEQ restores, ini reading
 * and writing, and how OpenFile opens files for saving and loading. init calls AllData::Init
 * before each test, so values one test writes into the shared records do not carry into the next.
 */
#include "alldata.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

class tst_AllData : public QObject
{
    Q_OBJECT

private slots:
    void init() { AllData::Init(); }

    void indexToFreq_data();
    void indexToFreq();
    void freqToIndex_data();
    void freqToIndex();
    void freqRoundTrip_data();
    void freqRoundTrip();
    void gainBytes_data();
    void gainBytes();
    void everyGainAndQByteRoundTrips();
    void everyTypedTenthGivesItsByte();
    void initialRecords();
    void resetKeepsRearUpperBands();
    void resetTenBandRecord();
    void resetMinusOneUsesCurrentPage();
    void iniReadWrite();
    void iniRefusesEmptyNames();
    void saveKeepsOldFileUntilCommit();
    void loadOpensReadOnly();
};

void tst_AllData::indexToFreq_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("hz");
    // The grid steps 1 Hz up to 150 Hz, then 2 up to 500, 3 up to 1400, 4 up to 4000 and 10 above.
    // For example, 305 gives 500 and 306 gives 503. Index 3000 lies past 20000 Hz and still
    // converts.
    const int table[][2] = {{0, 20},      {130, 150},   {131, 152},   {305, 500},   {306, 503},
                            {605, 1400},  {606, 1404},  {1255, 4000}, {1256, 4010}, {2855, 20000},
                            {3000, 21450}};
    for (const auto &row : table)
        QTest::addRow("%d", row[0]) << row[0] << row[1];
}

void tst_AllData::indexToFreq()
{
    QFETCH(int, index);
    QFETCH(int, hz);
    QCOMPARE(AllData::IndexToFreq(index), hz);
}

void tst_AllData::freqToIndex_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("index");
    // Frequencies between grid points round down: 151 Hz gives 130 (150 Hz), and 1000 Hz, between
    // 998 and 1001, gives 471. Below 20 Hz the 1 Hz steps continue, so 10 Hz gives -10.
    const int table[][2] = {{20, 0},      {150, 130},   {151, 130},  {501, 305},  {1000, 471},
                            {1001, 472},  {4009, 1255}, {20000, 2855}, {10, -10}};
    for (const auto &row : table)
        QTest::addRow("%d Hz", row[0]) << row[0] << row[1];
}

void tst_AllData::freqToIndex()
{
    QFETCH(int, hz);
    QFETCH(int, index);
    QCOMPARE(AllData::FreqToIndex(hz), index);
}

void tst_AllData::freqRoundTrip_data()
{
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("back");
    QTest::newRow("57") << 57 << 57;
    QTest::newRow("134") << 134 << 134;
    // A frequency off the grid comes back as the grid point below it: 1000 as 998 and 4009 as
    // 4000.
    QTest::newRow("1000") << 1000 << 998;
    QTest::newRow("1001") << 1001 << 1001;
    QTest::newRow("4009") << 4009 << 4000;
}

void tst_AllData::freqRoundTrip()
{
    QFETCH(int, hz);
    QFETCH(int, back);
    QCOMPARE(AllData::IndexToFreq(AllData::FreqToIndex(hz)), back);
}

void tst_AllData::gainBytes_data()
{
    QTest::addColumn<float>("dB");
    QTest::addColumn<int>("byte");
    // A byte counts tenths of a dB from -12 dB, so byte = (dB + 12) × 10; 0 dB gives 120.
    QTest::newRow("-12") << -12.0f << 0;
    QTest::newRow("0") << 0.0f << 120;
    QTest::newRow("+12") << 12.0f << 240;
    // To the nearest tenth: the single-precision -0.3 lies just below -0.3.
    QTest::newRow("-0.3 typed") << -0.3f << 117;
    QTest::newRow("-0.04") << -0.04f << 120;
    QTest::newRow("-0.05 lies below the half") << -0.05f << 119;
    // (13.5 + 12) × 10 = 255, the top of the byte.
    QTest::newRow("+13.5") << 13.5f << 255;
}

void tst_AllData::gainBytes()
{
    QFETCH(float, dB);
    QFETCH(int, byte);
    QCOMPARE(AllData::GainToByte(dB), byte);
}

void tst_AllData::everyGainAndQByteRoundTrips()
{
    for (int byte = 0; byte < 256; ++byte) {
        // Every byte 0..255 must survive byte→value→byte for gain and Q, and each gain stays
        // within 1e-5 of byte/10 − 12.
        QCOMPARE(AllData::GainToByte(AllData::ByteToGain(byte)), byte);
        QCOMPARE(AllData::QToByte(AllData::ByteToQ(byte)), byte);
        QVERIFY(qAbs(AllData::ByteToGain(byte) - (byte / 10.0 - 12.0)) < 1e-5);
    }
    QCOMPARE(AllData::ByteToGain(255), 13.5f);
}

// The operator types one decimal; single precision must not cost a step.
void tst_AllData::everyTypedTenthGivesItsByte()
{
    for (int tenths = -120; tenths <= 120; ++tenths) {
        // The text an operator would type, with one decimal, parsed as float the way an edit's
        // text reaches the store.
        const QString typed = QString::number(tenths / 10.0, 'f', 1);
        const float dB = typed.toFloat();
        QCOMPARE(AllData::GainToByte(dB), tenths + 120);
        // LinkGain must return a value that prints back as the typed text.
        QCOMPARE(QString::number(AllData::LinkGain(dB), 'f', 1), typed);
    }
    // -0.04 snaps to 0 dB, and that zero must be positive so it prints 0.0, not -0.0.
    QVERIFY(!std::signbit(AllData::LinkGain(-0.04f)));
    // Q typed in tenths from 0.0 to 15.0 maps to bytes 0..150, one byte per tenth.
    for (int tenths = 0; tenths <= 150; ++tenths) {
        const float q = QString::number(tenths / 10.0, 'f', 1).toFloat();
        QCOMPARE(AllData::QToByte(q), tenths);
        QCOMPARE(AllData::LinkQ(q), AllData::ByteToQ(tenths));
    }
}

void tst_AllData::initialRecords()
{
    // Band counts by page, where the index equals Type; every page starts with the same cuts and
    // the same frequencies at bands 7 and 30.
    const int counts[6] = {7, 7, 3, 3, 3, 5};
    for (int page = 0; page < 6; ++page) {
        const EQ_Channel &r = AllData::EQ[page];
        QCOMPARE(r.BandCount, counts[page]);
        QCOMPARE(r.Type, page);
        QCOMPARE(r.Parametric, 127);
        QCOMPARE(r.LowCut, 50.0f);
        QCOMPARE(r.HighCut, 20000.0f);
        QCOMPARE(r.Freq[7], 6300.0f);
        QCOMPARE(r.Freq[30], 20000.0f);
        QCOMPARE(r.Q[12], 1.0f);
    }
    // Page-specific start frequencies below band 7.
    QCOMPARE(AllData::EQ[2].Freq[4], 629.0f);
    QCOMPARE(AllData::EQ[5].Freq[3], 500.0f);
}

void tst_AllData::resetKeepsRearUpperBands()
{
    // The rear page has 5 bands, so ResetEQ(5) restores frequency, gain and Q of bands 0..4 only;
    // band 5 keeps its edits.
    EQ_Channel &rear = AllData::EQ[5];
    rear.Freq[5] = 777;
    rear.Gain[5] = 3;
    rear.Gain[2] = 5;
    rear.Q[4] = 4;
    AllData::ResetEQ(5);
    QCOMPARE(rear.Freq[2], 320.0f);
    QCOMPARE(rear.Freq[4], 2300.0f);
    QCOMPARE(rear.Gain[2], 0.0f);
    QCOMPARE(rear.Q[4], 1.0f);
    QCOMPARE(rear.Freq[5], 777.0f);
    QCOMPARE(rear.Gain[5], 3.0f);
}

void tst_AllData::resetTenBandRecord()
{
    EQ_Channel &music = AllData::EQ[0];
    // With BandCount raised to 10, the reset reaches bands 8 and 9 too.
    music.BandCount = 10;
    music.Freq[8] = 123;
    music.Gain[9] = 6;
    AllData::ResetEQ(0);
    QCOMPARE(music.Freq[8], 10000.0f);
    QCOMPARE(music.Gain[9], 0.0f);
}

void tst_AllData::resetMinusOneUsesCurrentPage()
{
    AllData::CurrentPage = 2;
    AllData::EQ[2].Freq[4] = 2000;
    AllData::EQ[2].Bypass = 255;
    // -1 picks AllData::CurrentPage; Bypass is not a band setting and keeps 255.
    AllData::ResetEQ(-1);
    // 630 Hz lies between grid points; the device keeps 629 Hz.
    QCOMPARE(AllData::EQ[2].Freq[4], 629.0f);
    QCOMPARE(AllData::EQ[2].Freq[5], 998.0f);
    QCOMPARE(AllData::EQ[2].Bypass, 255);
    // Puts the page back so later tests see page 0.
    AllData::CurrentPage = 0;
}

void tst_AllData::iniReadWrite()
{
    QTemporaryDir dir;
    // The translations subdirectory does not exist yet.
    const QString file = dir.filePath("translations/user.ini");
    QString value = "stale";
    // Reading a missing file succeeds and clears the value.
    QVERIFY(AllData::ReadIni(file, "language", value));
    QCOMPARE(value, QString());
    // Writing creates the directory and the file, and stores the key under a [config] section.
    QVERIFY(AllData::WriteIni(file, "language", "1"));
    QVERIFY(AllData::ReadIni(file, "language", value));
    QCOMPARE(value, QString("1"));
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().contains("[config]"));
}

void tst_AllData::iniRefusesEmptyNames()
{
    QString value = "stale";
    // An empty key or file name fails, and the read still clears the output value.
    QVERIFY(!AllData::ReadIni("x.ini", "", value));
    QCOMPARE(value, QString());
    QVERIFY(!AllData::WriteIni("", "language", "1"));
}

void tst_AllData::saveKeepsOldFileUntilCommit()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("set.sl");
    QFile old(name);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();

    // Saving goes through a QSaveFile: written bytes stay out of the real file until commit, so
    // the old contents survive an unfinished save.
    std::unique_ptr<QFileDevice> file(AllData::OpenFile(name, true));
    QVERIFY(file->isOpen());
    file->write("new");
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old contents"));
    old.close();

    auto *save = qobject_cast<QSaveFile *>(file.get());
    QVERIFY(save && save->commit());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("new"));
}

void tst_AllData::loadOpensReadOnly()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("set.sl");
    // Loading a missing file gives a device that is not open and creates no file.
    std::unique_ptr<QFileDevice> missing(AllData::OpenFile(name, false));
    QVERIFY(!missing->isOpen());
    QVERIFY(!QFile::exists(name));

    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    // With owner read permission only, loading still opens the file, in read-only mode.
    file.setPermissions(QFile::ReadOwner);
    std::unique_ptr<QFileDevice> readOnly(AllData::OpenFile(name, false));
    QVERIFY(readOnly->isOpen());
    QCOMPARE(readOnly->openMode(), QIODevice::ReadOnly);
    QCOMPARE(readOnly->readAll(), QByteArray("abc"));
}

QTEST_GUILESS_MAIN(tst_AllData)
#include "tst_alldata.moc"
