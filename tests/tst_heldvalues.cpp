// The notice of values a loaded file held: how many, the first few in the pages'
// names and units, in the interface's language.
#include "alldata.h"
#include "heldvalues.h"

#include <QTest>
#include <QTranslator>

Q_DECLARE_METATYPE(BodyField::Unit)

namespace {
constexpr int MicrophoneGainAt = 88;
constexpr int ReservedAt = 41;

// A body the pages show as it is, then changed at offset.
QByteArray bodyWith(int offset, const QByteArray &bytes)
{
    QByteArray body = AllData::SettledBody(QByteArray(AllData::BodySize, '\0'));
    body.replace(offset, bytes.size(), bytes);
    return body;
}

QVector<HeldValue> heldIn(const QByteArray &body)
{
    QVector<HeldValue> held;
    AllData::SettledBody(body, &held);
    return held;
}
} // namespace

class tst_HeldValues : public QObject
{
    Q_OBJECT

private slots:
    void valueText_data();
    void valueText();
    void notice_data();
    void notice();
    void english();
};

void tst_HeldValues::valueText_data()
{
    QTest::addColumn<BodyField::Unit>("unit");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("gain byte 250") << BodyField::Gain << 250 << "13.0dB";
    QTest::newRow("Q byte 0") << BodyField::Q << 0 << "0";
    QTest::newRow("frequency index 2856") << BodyField::Freq << 2856 << "20010Hz";
    QTest::newRow("high cut step 1600") << BodyField::HighCutStep << 1600 << "20KHz";
    QTest::newRow("music limit 6") << BodyField::MusicLimit << 6 << "2V";
    QTest::newRow("music limit 7, no text") << BodyField::MusicLimit << 7 << "7";
    QTest::newRow("output volume 80") << BodyField::OutputVolume << 80 << "10dB";
    QTest::newRow("output volume 81, no text") << BodyField::OutputVolume << 81 << "81";
    QTest::newRow("output volume -1, no text") << BodyField::OutputVolume << -1 << "-1";
    QTest::newRow("echo delay 15") << BodyField::EchoDelay << 15 << "196ms";
    QTest::newRow("echo delay 16, no text") << BodyField::EchoDelay << 16 << "16";
    QTest::newRow("reverb time 61") << BodyField::TenthSeconds << 61 << "6.1s";
}

// Past the page's range a value keeps its unit where the unit goes on, and is a
// plain number where the page has no text for it.
void tst_HeldValues::valueText()
{
    QFETCH(BodyField::Unit, unit);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(HeldValues::valueText(unit, value), text);
}

void tst_HeldValues::notice_data()
{
    QTest::addColumn<int>("reservedBytes");
    QTest::addColumn<QStringList>("lines");
    const QString heading = QStringLiteral("文件中有 %1 个值超出页面的显示范围，已按页面显示的值导入：");
    auto reserved = [](int offset) { return QStringLiteral("文件 保留字节 %1：1 → 0").arg(offset + 3); };
    QTest::newRow("none held") << 0 << QStringList();
    QTest::newRow("one") << 1 << QStringList{heading.arg(1), reserved(41)};
    QTest::newRow("three, all named") << 3 << QStringList{heading.arg(3), reserved(41), reserved(42), reserved(43)};
    QTest::newRow("five, two counted")
        << 5 << QStringList{heading.arg(5), reserved(41), reserved(42), reserved(43), QStringLiteral("……另有 2 个")};
}

void tst_HeldValues::notice()
{
    QFETCH(int, reservedBytes);
    QFETCH(QStringList, lines);
    const QString notice = HeldValues::notice(heldIn(bodyWith(ReservedAt, QByteArray(reservedBytes, '\1'))));
    QCOMPARE(notice.isEmpty() ? QStringList() : notice.split('\n'), lines);
}

// The pages' English captions, without their colons.
void tst_HeldValues::english()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/en.qm")));
    QCoreApplication::installTranslator(&translator);
    QByteArray body = bodyWith(MicrophoneGainAt + 7, QByteArray(1, '\xFA'));
    body[83] = '\xFF';
    body[ReservedAt] = 1;
    body[164] = 0x06; // echo high cut step 1536
    const QStringList lines = HeldValues::notice(heldIn(body)).split('\n');
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(lines, (QStringList{"4 values in the file lay outside what the pages show and were imported as they show them:",
                                 "File Reserved byte 44: 1 → 0",
                                 "SUB SUB VOL: 255 → 10dB",
                                 "MIC Band 8 Gain: 13.0dB → 12.0dB",
                                 "… and 1 more"}));
}

QTEST_GUILESS_MAIN(tst_HeldValues)
#include "tst_heldvalues.moc"
