#include "alldata.h"
#include "patternbody.h"
#include "replydecode.h"

#include <QTest>

static QByteArray blockReply(int block, const QByteArray &payload)
{
    return QByteArray(1, 0x10) + char(block) + payload;
}

class tst_ReplyDecode : public QObject
{
    Q_OBJECT

private slots:
    void init() { AllData::Init(); }
    void blockStoresOnlyItsBodyRange_data();
    void blockStoresOnlyItsBodyRange();
    void shortBlockReadsMissingBytesAsZero();
    void blockFourStoresNothing();
    void wholeSetStoresTheBody();
    void systemValues();
    void shortSystemBlock();
    void effectValues_data();
    void effectValues();
    void askedEffectMode_data();
    void askedEffectMode();
};

void tst_ReplyDecode::blockStoresOnlyItsBodyRange_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("block 1") << 1 << 0 << 87;
    QTest::newRow("block 2") << 2 << 88 << 129;
    QTest::newRow("block 3") << 3 << 130 << 170;
    QTest::newRow("block 6") << 6 << 171 << 195;
}

void tst_ReplyDecode::blockStoresOnlyItsBodyRange()
{
    QFETCH(int, block);
    QFETCH(int, first);
    QFETCH(int, last);
    const QByteArray before = patternBody(11);
    const QByteArray device = patternBody(90);
    AllData::ParseFileData(before);

    ReplyDecode::StoreBlock(block, blockReply(block, device.mid(first, last - first + 1)));

    QByteArray expected = before;
    expected.replace(first, last - first + 1, device.mid(first, last - first + 1));
    QCOMPARE(AllData::SerializeFileData().toHex(' '), expected.toHex(' '));
}

void tst_ReplyDecode::shortBlockReadsMissingBytesAsZero()
{
    AllData::ParseFileData(patternBody(11));
    const QByteArray device = patternBody(90);
    // 50 of block 3's 41 body bytes are missing from byte 20 on.
    ReplyDecode::StoreBlock(3, blockReply(3, device.mid(130, 20)));

    QByteArray expected = patternBody(11);
    expected.replace(130, 41, device.mid(130, 20) + QByteArray(21, '\0'));
    QCOMPARE(AllData::SerializeFileData().toHex(' '), expected.toHex(' '));
    QCOMPARE(AllData::EffectMode, 0);
}

void tst_ReplyDecode::blockFourStoresNothing()
{
    const QByteArray before = AllData::SerializeFileData();
    const int volume = AllData::MusicVolume;
    ReplyDecode::StoreBlock(4, blockReply(4, QByteArray(42, char(0x55))));
    QCOMPARE(AllData::SerializeFileData(), before);
    QCOMPARE(AllData::MusicVolume, volume);
}

void tst_ReplyDecode::wholeSetStoresTheBody()
{
    const QByteArray body = patternBody(200);
    ReplyDecode::StoreWholeSet(QByteArray("\x35\x82\x09\x03", 4) + body);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), body.toHex(' '));
}

void tst_ReplyDecode::systemValues()
{
    QByteArray reply = blockReply(5, QByteArray(31, '\0'));
    for (int i = 2; i < 32; ++i)
        reply[i] = char(100 + i);
    reply[32] = 1;
    ReplyDecode::StoreBlock(5, reply);

    const int stored[] = {AllData::MusicVolume, AllData::MusicMaxVolume, AllData::MusicStartVolume,
                          AllData::MicVolume, AllData::MicMaxVolume, AllData::MicStartVolume,
                          AllData::EffectVolume, AllData::EffectMaxVolume,
                          AllData::EffectStartVolume, AllData::ModeNum};
    for (int i = 0; i < 10; ++i)
        QCOMPARE(stored[i], 102 + i);
    QCOMPARE(AllData::Mute, 118);
    QCOMPARE(AllData::MicFeedback, 119);
    QCOMPARE(AllData::MusicInput, 120);
    QCOMPARE(AllData::MusicExciter, 121);
    for (const EQ_Channel &record : AllData::EQ)
        QCOMPARE(record.Parametric, 122);
    QCOMPARE(AllData::MusicTone, 123);
    QCOMPARE(AllData::PanelLock, 124);
    QCOMPARE(AllData::ChannelNum, 1);
}

void tst_ReplyDecode::shortSystemBlock()
{
    AllData::ChannelNum = 1;
    AllData::PanelLock = 255;
    ReplyDecode::StoreBlock(5, QByteArray("\x10\x05\x20", 3));
    QCOMPARE(AllData::MusicVolume, 0x20);
    QCOMPARE(AllData::MusicMaxVolume, 0);
    QCOMPARE(AllData::PanelLock, 0);
    QCOMPARE(AllData::ChannelNum, 0);
}

void tst_ReplyDecode::effectValues_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("sent");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    const QList<int> zeros{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const QList<int> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("mode 0") << 0 << values << values << zeros;
    QTest::newRow("mode 4") << 4 << values << zeros << values;
    QTest::newRow("mode 2 stores nothing") << 2 << values << zeros << zeros;
    QTest::newRow("8 bytes") << 0 << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4, 0, 0, 0, 0, 0, 0} << zeros;
    // Held as each panel's slider shows them; mode 0's last two have no slider.
    const QList<int> high{200, 200, 200, 200, 200, 200, 200, 200, 200, 200};
    QTest::newRow("mode 0, above every slider") << 0 << high << QList<int>{15, 15, 80, 80, 100, 127, 100, 127, 200, 200} << zeros;
    QTest::newRow("mode 4, above every slider") << 4 << high << zeros << QList<int>{15, 15, 80, 80, 60, 60, 60, 40, 100, 100};
}

void tst_ReplyDecode::effectValues()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, sent);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    for (int i = 0; i < 10; ++i)
        AllData::Effect1Values[i] = AllData::Effect2Values[i] = 0;
    QByteArray reply("\x35\x82\x04\x1B", 4);
    for (int value : sent)
        reply.append(char(value));

    ReplyDecode::StoreEffectValues(reply, mode);

    QCOMPARE(QList<int>(AllData::Effect1Values, AllData::Effect1Values + 10), first);
    QCOMPARE(QList<int>(AllData::Effect2Values, AllData::Effect2Values + 10), second);
}

void tst_ReplyDecode::askedEffectMode_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("mode");
    const QByteArray echoReverb = AllData::BuildData(23, 27, 4);
    QTest::newRow("echo + echo") << AllData::BuildData(23, 27, 0) << 0;
    QTest::newRow("echo + reverb") << echoReverb << 4;
    QTest::newRow("mode 2") << AllData::BuildData(23, 27, 2) << 2;
    QTest::newRow("echo low cut") << AllData::BuildData(20, 4, 4, 130) << -1;
    QTest::newRow("a block read") << AllData::BuildData(-2, 3, 0) << -1;
    QTest::newRow("check byte off") << echoReverb.left(10) + char(0x24) << -1;
    QTest::newRow("cut short") << echoReverb.left(10) << -1;
    QTest::newRow("none") << QByteArray() << -1;
}

void tst_ReplyDecode::askedEffectMode()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, mode);
    QCOMPARE(ReplyDecode::AskedEffectMode(frame), mode);
}

QTEST_GUILESS_MAIN(tst_ReplyDecode)
#include "tst_replydecode.moc"
