/*
 * Checks the 196-byte settings body that AllData writes with SerializeFileData and reads with
 * ParseFileData: where each field and each band record sits, how out-of-range bytes are settled,
 * and how short or signed input is read. Every test works on AllData's static fields, and init
 * resets them before each test so one test's writes never reach the next. The settling tests give
 * the same body to SettledBody, which returns the settled bytes and lists what it held as
 * HeldValues, and to ParseFileData. They then require both paths to agree byte for byte.
 */
#include "alldata.h"
#include "heldvalues.h"
#include "patternbody.h"

#include <QRandomGenerator>
#include <QTest>

// Lets QTest data columns carry int pointers, so fieldOffsets can write through a pointer to
// whichever AllData field its row names.
Q_DECLARE_METATYPE(int *)

// What a row names for a held field that no page shows, and so has no line.
static const char NoPage[] = "no page";

// Each slot is one QTest test function; a slot ending in _data fills the rows its namesake runs
// once per row.
class tst_FileBody : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls init before every test function; AllData::Init restores the defaults that
    // startStoreAtItsOffsets and every comparison against a fresh SerializeFileData rely on.
    void init() { AllData::Init(); }
    void startStoreAtItsOffsets();
    void fieldOffsets_data();
    void fieldOffsets();
    void bandOffsets_data();
    void bandOffsets();
    void parseOfSerializeKeepsEveryByte();
    void fieldsAreHeldAsThePagesShowThem_data();
    void fieldsAreHeldAsThePagesShowThem();
    void settledBodiesLoadUnchanged();
    void frequencyGrid();
    void rearBytesReadSigned();
    void shortBodyIsIgnored();
};

void tst_FileBody::startStoreAtItsOffsets()
{
    // Right after Init, byte 120 is a 0 dB gain (gain byte = tenths of a dB + 120) and byte 10 a Q
    // of 1.0 (Q byte = Q × 10).
    const QByteArray body = AllData::SerializeFileData();
    QCOMPARE(body.size(), 196);
    auto at = [&](int offset) { return static_cast<unsigned char>(body.at(offset)); };
    // The first gain byte of each band record: music 0, centre 57, subwoofer 71, microphone 88,
    // effect 130, rear 171; 9 and 175 are the last music and rear gains.
    for (int offset : {0, 9, 57, 71, 88, 130, 171, 175})
        QCOMPARE(at(offset), 120);
    // Each record's Q bytes follow its gains: music 10 (19 is its tenth band), centre 60,
    // subwoofer 74, microphone 98, effect 133, rear 176.
    for (int offset : {10, 19, 60, 74, 98, 133, 176})
        QCOMPARE(at(offset), 10);
    const int indexes[10] = {37, 114, 255, 471, 880, 1485, 2455, 1485, 1855, 2455};
    // Indexes are two bytes, high byte first, from offset 20, so band 1 is bytes 22 and 23 and
    // band 9 is bytes 38 and 39.
    for (int band = 0; band < 10; ++band)
        QCOMPARE(at(20 + 2 * band) << 8 | at(21 + 2 * band), indexes[band]);
    QCOMPARE(at(69), 0x0A);
    QCOMPARE(at(70), 0xFF);
    // Bytes 41 to 53 are reserved and serialize as zero.
    QCOMPARE(body.mid(41, 13), QByteArray(13, '\0'));
}

void tst_FileBody::fieldOffsets_data()
{
    QTest::addColumn<int *>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::newRow("MusicLimit") << &AllData::MusicLimit << 40 << 1;
    QTest::newRow("CentreMusicVolume") << &AllData::CentreMusicVolume << 54 << 1;
    QTest::newRow("CentreMicVolume") << &AllData::CentreMicVolume << 55 << 1;
    QTest::newRow("CentreEffectSwitch") << &AllData::CentreEffectSwitch << 56 << 1;
    QTest::newRow("SubLowCut") << &AllData::SubLowCut << 69 << 1;
    QTest::newRow("SubHighCut") << &AllData::SubHighCut << 70 << 1;
    QTest::newRow("SubVolume") << &AllData::SubVolume << 83 << 1;
    QTest::newRow("MicSubVolume") << &AllData::MicSubVolume << 84 << 1;
    QTest::newRow("SubPhase") << &AllData::SubPhase << 85 << 1;
    QTest::newRow("MicLowCut") << &AllData::MicLowCut << 128 << 1;
    QTest::newRow("MicHCurve") << &AllData::MicHCurve << 129 << 1;
    QTest::newRow("Effect1Values[0]") << &AllData::Effect1Values[0] << 142 << 1;
    QTest::newRow("Effect1Values[9]") << &AllData::Effect1Values[9] << 151 << 1;
    QTest::newRow("Effect2Values[0]") << &AllData::Effect2Values[0] << 152 << 1;
    QTest::newRow("Effect2Values[9]") << &AllData::Effect2Values[9] << 161 << 1;
    QTest::newRow("EchoLowCut") << &AllData::EchoLowCut << 162 << 2;
    QTest::newRow("EchoHighCut") << &AllData::EchoHighCut << 164 << 2;
    QTest::newRow("ReverbLowCut") << &AllData::ReverbLowCut << 166 << 2;
    QTest::newRow("ReverbHighCut") << &AllData::ReverbHighCut << 168 << 2;
    QTest::newRow("EffectMode") << &AllData::EffectMode << 170 << 1;
    QTest::newRow("RearValue1") << &AllData::RearValue1 << 191 << 1;
    QTest::newRow("RearValue2") << &AllData::RearValue2 << 192 << 1;
    QTest::newRow("RearValue3") << &AllData::RearValue3 << 193 << 1;
    QTest::newRow("RearVolume") << &AllData::RearVolume << 194 << 1;
    QTest::newRow("RearPhase") << &AllData::RearPhase << 195 << 1;
}

// Each field lands at its own offset, moves nothing else, and is read back from there.
// The values lie within every field's range.
void tst_FileBody::fieldOffsets()
{
    QFETCH(int *, field);
    QFETCH(int, offset);
    QFETCH(int, width);
    const QByteArray start = AllData::SerializeFileData();
    // A two-byte field gets 0x0103, so a byte-order mix-up would show as 03 01 instead of the
    // expected 01 03.
    const int value = width == 2 ? 0x0103 : 0x03;
    *field = value;

    const QByteArray body = AllData::SerializeFileData();

    QByteArray expected = start;
    // Only the field's own bytes may change; comparing hex strings prints the whole body when they
    // differ.
    expected.replace(offset, width, width == 2 ? QByteArray("\x01\x03", 2) : QByteArray(1, 0x03));
    QCOMPARE(body.toHex(' '), expected.toHex(' '));
    *field = 0;
    AllData::ParseFileData(body);
    QCOMPARE(*field, value);
}

void tst_FileBody::bandOffsets_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("bands");
    QTest::addColumn<int>("gainAt");
    // Page numbers differ from body order: page 0 music at 0, 1 microphone at 88, 2 effect at 130,
    // 3 centre at 57, 4 subwoofer at 71, 5 rear at 171.
    QTest::newRow("music") << 0 << 10 << 0;
    QTest::newRow("centre") << 3 << 3 << 57;
    QTest::newRow("subwoofer") << 4 << 3 << 71;
    QTest::newRow("microphone") << 1 << 10 << 88;
    QTest::newRow("effect") << 2 << 3 << 130;
    QTest::newRow("rear") << 5 << 5 << 171;
}

// A record's last carried band: gains, then Q values, then frequency indexes.
void tst_FileBody::bandOffsets()
{
    QFETCH(int, page);
    QFETCH(int, bands);
    QFETCH(int, gainAt);
    const QByteArray start = AllData::SerializeFileData();
    // Example, centre: gains 57..59, Q values 60..62, indexes 63..68, so its last band's gain is
    // byte 59, its Q byte 62 and its index bytes 67 and 68. 5.0 dB is 50 tenths + 120 = 170.
    const int last = bands - 1;
    EQ_Channel &r = AllData::EQ[page];
    r.Gain[last] = 5.0f;     // byte 170
    r.Q[last] = 2.5f;        // byte 25
    r.Freq[last] = 2000.0f;  // index 755 = 0x02F3

    const QByteArray body = AllData::SerializeFileData();

    QByteArray expected = start;
    expected[gainAt + last] = char(170);
    expected[gainAt + bands + last] = char(25);
    expected.replace(gainAt + 2 * bands + 2 * last, 2, QByteArray("\x02\xF3", 2));
    QCOMPARE(body.toHex(' '), expected.toHex(' '));
}

void tst_FileBody::parseOfSerializeKeepsEveryByte()
{
    // ParseFileData settles out-of-range fields, so this round trip is byte-exact only when every
    // field of the pattern body lies in range.
    const QByteArray body = patternBody(11);
    AllData::ParseFileData(body);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), body.toHex(' '));
}

void tst_FileBody::fieldsAreHeldAsThePagesShowThem_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QString>("named");
    // A row gives the bytes written at offset, the bytes expected to be held there, and the line
    // naming the change: empty when nothing changes, NoPage when the field shows on no page.
    auto row = [](const char *name, int offset, const char *bytes, const char *held, const char *named) {
        QTest::newRow(name) << offset << QByteArray::fromHex(bytes) << QByteArray::fromHex(held)
                            << QString::fromUtf8(named);
    };
    // Gain byte 0xF1 is 241 − 120 = 121 tenths, 12.1 dB, held at 240 for 12.0 dB.
    row("music gain +12.1 dB", 0, "F1", "F0", "音乐 第1段增益：12.1dB → 12.0dB");
    row("music gain +13.5 dB", 9, "FF", "F0", "音乐 第10段增益：13.5dB → 12.0dB");
    row("music Q 0.2", 10, "02", "03", "音乐 第1段Q值：0.2 → 0.3");
    row("music Q 0", 19, "00", "03", "音乐 第10段Q值：0 → 0.3");
    row("music Q 15.1", 12, "97", "96", "音乐 第3段Q值：15.1 → 15");
    row("music Q 15", 12, "96", "96", "");
    // Index 0x0B28 is 2856, one past the top index 2855 (20000 Hz), so it is held at 0x0B27.
    row("music index 2856 (20010 Hz)", 20, "0B28", "0B27", "音乐 第1段频率：20010Hz → 20000Hz");
    row("music index 65535", 38, "FFFF", "0B27", "音乐 第10段频率：646800Hz → 20000Hz");
    row("output limit 7", 40, "07", "06", "音乐 Music Out Limit：>2V → 2V");
    // Reserved bytes are held at zero whatever they carried.
    row("reserved byte", 41, "01", "00", NoPage);
    row("centre music volume 81", 54, "51", "50", "中置输出 C Music Vol：81 → 80");
    row("centre effect switch 71", 56, "47", "47", "");
    row("centre gain -12 dB", 57, "00", "00", "");
    row("subwoofer high cut 400 Hz", 70, "FF", "FF", "");
    row("subwoofer Q 25.5", 74, "FF", "96", "超低音输出 第1段Q值：25.5 → 15");
    row("subwoofer volume 255", 83, "FF", "50", "超低音输出 超低音量：185dB → 10dB");
    row("microphone subwoofer volume 80", 84, "50", "50", "");
    row("subwoofer phase 255", 85, "FF", "FF", "");
    row("last reserved byte", 87, "FF", "00", NoPage);
    row("microphone index 2856", 108, "0B28", "0B27", "麦克风 第1段频率：20010Hz → 20000Hz");
    row("microphone low cut 202 Hz", 128, "9C", "9B", "麦克风 话筒低切：202Hz → 200Hz");
    row("microphone H-curve 4, a hidden row", 129, "04", "03", NoPage);
    row("effect gain +12.2 dB", 130, "F2", "F0", "效果 第1段增益：12.2dB → 12.0dB");
    row("echo delay step 16", 143, "10", "0F", "效果 Echo-A Dly：>196ms → 196ms");
    row("echo value 101", 146, "65", "64", "效果 Echo-B H_Cut：101 → 100");
    row("echo value 128", 147, "80", "7F", "效果 Echo-B L/R：128 → 127");
    row("echo + echo value without a row", 150, "FF", "FF", "");
    row("reverb value 61", 156, "3D", "3C", "效果 REV 1 Time：6.1s → 6s");
    row("reverb value 41", 159, "29", "28", "效果 REV Dly：41ms → 40ms");
    row("reverb value 101", 161, "65", "64", "效果 REV H_Cut2：101 → 100");
    row("echo low cut 1004 Hz", 162, "01D9", "01D8", "效果 回声低切：1004Hz → 1001Hz");
    row("echo high cut step 1401", 164, "0579", "0578", "效果 回声高切：18.01KHz → 18KHz");
    row("reverb low cut 65535", 166, "FFFF", "01D8", "效果 混响低切：646800Hz → 1001Hz");
    row("reverb high cut step 65535", 168, "FFFF", "0578", "效果 混响高切：659.35KHz → 18KHz");
    row("effect mode 255", 170, "FF", "FF", "");
    row("rear Q 0.1", 176, "01", "03", "后置输出 第1段Q值：0.1 → 0.3");
    row("rear index 2856", 189, "0B28", "0B27", "后置输出 第5段频率：20010Hz → 20000Hz");
    row("rear value 255", 191, "FF", "FF", "");
    row("rear volume 81", 194, "51", "50", "后置输出 后置音量：11dB → 10dB");
    // Rear volume is read as a signed byte, so 0xFF is −1 and 0x80 is −128; both are held at 0.
    row("rear volume 255 (-1)", 194, "FF", "00", "后置输出 后置音量：-102dB → -∞dB");
    row("rear volume 128 (-128)", 194, "80", "00", "后置输出 后置音量：-356dB → -∞dB");
    row("rear phase 255", 195, "FF", "FF", "");
}

// A field outside what its page can show is stored, and so saved, as the page
// holds it; the fields around it stay as they were. The settling names what it
// held as the page names it, or as shown on no page, and nothing else.
void tst_FileBody::fieldsAreHeldAsThePagesShowThem()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, held);
    QFETCH(QString, named);
    // Both bodies start from the same pattern, so the one replaced field is the only place they
    // can differ.
    QByteArray body = patternBody(5);
    body.replace(offset, bytes.size(), bytes);
    QByteArray expected = patternBody(5);
    expected.replace(offset, held.size(), held);

    QVector<HeldValue> changes;
    QCOMPARE(AllData::SettledBody(body, &changes).toHex(' '), expected.toHex(' '));
    // A row with a named line expects exactly one change, at that row's offset; a row without one
    // expects the body back unchanged.
    QCOMPARE(changes.size(), named.isEmpty() ? 0 : 1);
    if (!changes.isEmpty()) {
        QCOMPARE(changes.first().offset, offset);
        QCOMPARE(changes.first().field.page < 0 ? QString::fromUtf8(NoPage) : HeldValues::line(changes.first()), named);
    }
    // Loading the raw body must store the same settled values that SettledBody produced.
    AllData::ParseFileData(body);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), expected.toHex(' '));
}

// Whatever bytes come in, what is stored is saved as exactly its settled body.
void tst_FileBody::settledBodiesLoadUnchanged()
{
    // The fixed seed makes the 500 bodies the same on every run, so a failure can be repeated.
    QRandomGenerator random(24);
    for (int round = 0; round < 500; ++round) {
        QByteArray body(AllData::BodySize, '\0');
        for (char &byte : body)
            byte = static_cast<char>(random.bounded(256));
        QVector<HeldValue> held;
        const QByteArray settled = AllData::SettledBody(body, &held);
        // Changes are listed exactly when the settled body differs from the input.
        QCOMPARE(held.isEmpty(), settled == body);
        QVector<HeldValue> again;
        // Settling is idempotent: a settled body comes back as it is and lists nothing.
        QCOMPARE(AllData::SettledBody(settled, &again), settled);
        QVERIFY(again.isEmpty());
        AllData::ParseFileData(body);
        QCOMPARE(AllData::SerializeFileData().toHex(' '), settled.toHex(' '));
    }
}

void tst_FileBody::frequencyGrid()
{
    // 1000 Hz lies between grid points and comes back as 998 Hz; 1001 Hz is a grid point and
    // survives.
    AllData::EQ[0].Freq[0] = 1000;
    AllData::EQ[0].Freq[1] = 1001;
    // The round trip stores each frequency as an index and reads back the grid frequency of that
    // index.
    AllData::ParseFileData(AllData::SerializeFileData());
    QCOMPARE(AllData::EQ[0].Freq[0], 998.0f);
    QCOMPARE(AllData::EQ[0].Freq[1], 1001.0f);
}

void tst_FileBody::rearBytesReadSigned()
{
    // Both phases get 255, but only the rear phase byte is read back as signed.
    AllData::RearPhase = 255;
    AllData::SubPhase = 255;
    const QByteArray body = AllData::SerializeFileData();
    QCOMPARE(static_cast<unsigned char>(body.at(195)), 0xFF);
    AllData::ParseFileData(body);
    QCOMPARE(AllData::RearPhase, -1);
    QCOMPARE(AllData::SubPhase, 255);
    // −1 is written back as 0xFF, so the body survives a second round trip.
    QCOMPARE(AllData::SerializeFileData(), body);
}

void tst_FileBody::shortBodyIsIgnored()
{
    AllData::MusicLimit = 3;
    // 195 bytes, one short of the 196-byte body, must leave every field as it was.
    AllData::ParseFileData(QByteArray(195, 0x7F));
    QCOMPARE(AllData::MusicLimit, 3);
}

QTEST_GUILESS_MAIN(tst_FileBody)
#include "tst_filebody.moc"
