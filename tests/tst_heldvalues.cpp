// The notice of values a loaded file held: how many, the first few the model's
// tabs show, in tab order and in the pages' names and units, the rest counted, in
// the interface's language.
#include "alldata.h"
#include "heldvalues.h"

#include <QPair>
#include <QTest>
#include <QTranslator>

#include <initializer_list>

// Lets BodyField::Unit serve as a test-data column type so that QFETCH can read it.
Q_DECLARE_METATYPE(BodyField::Unit)

namespace {
// A body the pages show as it is, then changed at each offset.
QByteArray bodyWith(std::initializer_list<QPair<int, QByteArray>> changes)
{
    // A zeroed body of BodySize bytes, passed through SettledBody, is the baseline that the rows
    // change.
    QByteArray body = AllData::SettledBody(QByteArray(AllData::BodySize, '\0'));
    for (const auto &change : changes)
        body.replace(change.first, change.second.size(), change.second);
    return body;
}

QVector<HeldValue> heldIn(const QByteArray &body)
{
    QVector<HeldValue> held;
    // SettledBody fills held through the pointer; the body it returns is discarded here.
    AllData::SettledBody(body, &held);
    return held;
}

// Each pair is an offset into the body and the bytes written there; the notices below show, for
// example, subwoofer volume 0xFF read as 185dB and imported as 10dB.
const QPair<int, QByteArray> ReservedByte{41, "\x01"};
const QPair<int, QByteArray> MusicLimit7{40, "\x07"};
const QPair<int, QByteArray> MusicBand8Gain{7, "\xFA"};
const QPair<int, QByteArray> CentreVolume81{54, "\x51"};
const QPair<int, QByteArray> SubwooferVolume255{83, "\xFF"};
const QPair<int, QByteArray> MicrophoneLowCut202{128, "\x9C"};
const QPair<int, QByteArray> MicrophoneHCurve4{129, "\x04"};
const QPair<int, QByteArray> EchoDelay16{143, "\x10"};
// The bytes 0x06 then 0x00 make 1536; the size is given explicitly because the string holds a NUL.
const QPair<int, QByteArray> EchoHighCut1536{164, QByteArray("\x06\x00", 2)};
const QPair<int, QByteArray> RearVolume81{194, "\x51"};
} // namespace

class tst_HeldValues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void valueText_data();
    void valueText();
    void notice_data();
    void notice();
    void english();
};

void tst_HeldValues::init()
{
    // Init resets shared AllData state before each test; ChannelNum 1 is the model with the
    // subwoofer page, and notice rows override it.
    AllData::Init();
    AllData::ChannelNum = 1;
}

void tst_HeldValues::valueText_data()
{
    QTest::addColumn<BodyField::Unit>("unit");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Gain byte 250 reads 13.0dB; output volume 80 reads 10dB, and 81, one step on, reads 11dB.
    QTest::newRow("gain byte 250") << BodyField::Gain << 250 << "13.0dB";
    QTest::newRow("Q byte 0") << BodyField::Q << 0 << "0";
    QTest::newRow("frequency index 2856") << BodyField::Freq << 2856 << "20010Hz";
    QTest::newRow("high cut step 1600") << BodyField::HighCutStep << 1600 << "20KHz";
    QTest::newRow("music limit 6") << BodyField::MusicLimit << 6 << "2V";
    // A limit of 7 lies past the table, so it gets no text, as does echo delay 16 below.
    QTest::newRow("music limit 7, no text") << BodyField::MusicLimit << 7 << "";
    QTest::newRow("output volume 80") << BodyField::OutputVolume << 80 << "10dB";
    QTest::newRow("output volume 81, a step on") << BodyField::OutputVolume << 81 << "11dB";
    QTest::newRow("output volume -1, a step below -98dB") << BodyField::OutputVolume << -1 << "-102dB";
    QTest::newRow("echo delay 15") << BodyField::EchoDelay << 15 << "196ms";
    QTest::newRow("echo delay 16, no text") << BodyField::EchoDelay << 16 << "";
    QTest::newRow("reverb time 61") << BodyField::TenthSeconds << 61 << "6.1s";
}

// Past the page's range a value keeps its unit where the unit goes on, and has no
// text where the page writes it from a table.
void tst_HeldValues::valueText()
{
    QFETCH(BodyField::Unit, unit);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(HeldValues::valueText(unit, value), text);
}

void tst_HeldValues::notice_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("lines");
    // The heading counts every held value. Page-shown values follow in tab order, three at most,
    // then any beyond three are counted, and values no page shows come last.
    const QString heading = QStringLiteral("文件中有 %1 个值超出页面的显示范围，已按页面显示的值导入：");
    const QString musicLimit = QStringLiteral("音乐 Music Out Limit：>2V → 2V");
    const QString lowCut = QStringLiteral("麦克风 话筒低切：202Hz → 200Hz");
    const QString echoDelay = QStringLiteral("效果 Echo-A Dly：>196ms → 196ms");
    const QString subwooferVolume = QStringLiteral("超低音输出 超低音量：185dB → 10dB");
    auto unshown = [](int count) { return QStringLiteral("……以及 %1 个没有页面显示的值").arg(count); };
    QTest::newRow("none held") << 1 << bodyWith({}) << QStringList();
    // Given out of order, the three come back in tab order: music, effect, subwoofer.
    QTest::newRow("three, in tab order") << 1 << bodyWith({SubwooferVolume255, EchoDelay16, MusicLimit7})
                                         << QStringList{heading.arg(3), musicLimit, echoDelay, subwooferVolume};
    QTest::newRow("four, one counted")
        << 1 << bodyWith({SubwooferVolume255, EchoDelay16, MicrophoneLowCut202, MusicLimit7})
        << QStringList{heading.arg(4), musicLimit, lowCut, echoDelay, QStringLiteral("……另有 1 个")};
    // A reserved byte, a band beyond the editor's, a hidden row and a page the model lacks each
    // count only as unshown.
    QTest::newRow("a reserved byte") << 1 << bodyWith({ReservedByte}) << QStringList{heading.arg(1), unshown(1)};
    QTest::newRow("a band past the editor's") << 1 << bodyWith({MusicBand8Gain}) << QStringList{heading.arg(1), unshown(1)};
    QTest::newRow("a hidden row") << 1 << bodyWith({MicrophoneHCurve4}) << QStringList{heading.arg(1), unshown(1)};
    QTest::newRow("the centre page") << 1 << bodyWith({CentreVolume81}) << QStringList{heading.arg(1), unshown(1)};
    QTest::newRow("the rear page, subwoofer model") << 1 << bodyWith({RearVolume81}) << QStringList{heading.arg(1), unshown(1)};
    // ChannelNum 0 shows the rear page instead, so the same rear value gets named while the
    // subwoofer value becomes unshown.
    QTest::newRow("the rear page, rear model") << 0 << bodyWith({RearVolume81})
                                               << QStringList{heading.arg(1), QStringLiteral("后置输出 后置音量：11dB → 10dB")};
    QTest::newRow("the subwoofer page, rear model") << 0 << bodyWith({SubwooferVolume255})
                                                    << QStringList{heading.arg(1), unshown(1)};
    // Six values are held: the four page values give three named plus one counted, and the
    // reserved byte and band 8 give two unshown.
    QTest::newRow("named first, then counted")
        << 1 << bodyWith({ReservedByte, MusicBand8Gain, SubwooferVolume255, EchoDelay16, MicrophoneLowCut202, MusicLimit7})
        << QStringList{heading.arg(6), musicLimit, lowCut, echoDelay, QStringLiteral("……另有 1 个"), unshown(2)};
}

void tst_HeldValues::notice()
{
    QFETCH(int, model);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);
    AllData::ChannelNum = model;
    const QString notice = HeldValues::notice(heldIn(body));
    // An empty notice means nothing was held; splitting it would give one empty line, so it maps
    // to an empty list.
    QCOMPARE(notice.isEmpty() ? QStringList() : notice.split('\n'), lines);
}

// The pages' English captions, without their colons, and the page's title only
// where the caption does not name the page already.
void tst_HeldValues::english()
{
    QTranslator translator;
    // Loads the English translation from the application's resources; without it the Chinese
    // source texts would appear.
    QVERIFY(translator.load(QStringLiteral(":/language/en.qm")));
    QCoreApplication::installTranslator(&translator);
    const QByteArray body = bodyWith({ReservedByte, MusicBand8Gain, SubwooferVolume255, EchoHighCut1536, MusicLimit7});
    const QStringList lines = HeldValues::notice(heldIn(body)).split('\n');
    // The translator is removed before comparing, because a failing QCOMPARE returns at once and
    // would otherwise leave it installed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(lines, (QStringList{"5 values in the file lay outside what the pages show and were imported as they show them:",
                                 "Music Out Limit: >2V → 2V",
                                 "EFF Echo-LP: 19.36KHz → 18KHz",
                                 "SUB VOL: 185dB → 10dB",
                                 "… and 2 values no page shows"}));
}

QTEST_GUILESS_MAIN(tst_HeldValues)
#include "tst_heldvalues.moc"
