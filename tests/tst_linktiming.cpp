// The link in time as real devices keep it: the simulated device answers late (and so
// answers resends too, across later first sendings), pauses inside its replies, or
// sends at the wire's pace while its values hold the next reply's start bytes. Through
// the real transport and the main view, the store must end equal to the device's own
// state. (tst_linkfaults does the same for devices that garble their bytes.)
#include "alldata.h"
#include "communicationthread.h"
#include "messagecatcher.h"
#include "panelonsim.h"
#include "simdevice.h"
#include "simlink.h"
#include "testmain.h"

#include <QTest>

namespace {
const QString Connected = QStringLiteral("连接完成！");

// Puts the next block's start bytes inside a block, as ordinary values do: music band
// 2 at frequency index 0x0110 and band 3 at 0x0240 hold 10 02 at block 1's bytes 27
// and 28; a microphone maximum of 16 and start volume of 6 hold 10 06 in block 5.
void holdNextStart(DeviceModel &device, int block)
{
    if (block == 5) {
        device.setSystemValue(DeviceModel::MicMaxVolume, 0x10);
        device.setSystemValue(DeviceModel::MicStartVolume, 6);
        return;
    }
    QByteArray body = device.body();
    body.replace(24, 4, QByteArray::fromHex("01100240"));
    device.setBody(body);
}

} // namespace

class tst_LinkTiming : public PanelOnSimTest
{
    Q_OBJECT

private slots:
    void storeMatchesDevice_data();
    void storeMatchesDevice();
    void slowDevice_data();
    void slowDevice();
};

void tst_LinkTiming::storeMatchesDevice_data()
{
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<int>("splitPause");
    QTest::addColumn<int>("splitAt");
    QTest::addColumn<int>("late");
    const QByteArray none;
    // A pause longer than a read interval: the pieces come in different reads.
    for (int at : {1, 2, 3, 13, 26, 43, 89, 150})
        QTest::addRow("split after byte %d", at) << none << 100 << at << 0;
    QTest::newRow("split in the middle") << none << 100 << -1 << 0;
    // Bytes that begin no answer before every reply, which is cut after a reply's length
    // and goes on after the line has been quiet.
    const QByteArray stray = QByteArray::fromHex("eeff");
    QTest::newRow("stray bytes before each reply, split after byte 43") << stray << 30 << 43 << 0;
    for (int late : {100, 150, 300})
        QTest::addRow("late %d ms", late) << none << 0 << -1 << late;
    QTest::newRow("late, stray, split") << stray << 30 << -1 << 150;
}

// A session of connect, preset, band and effect modes: the store ends equal to the device.
void tst_LinkTiming::storeMatchesDevice()
{
    QFETCH(QByteArray, stray);
    QFETCH(int, splitPause);
    QFETCH(int, splitAt);
    QFETCH(int, late);
    panel->device().setStrayPrefix(stray);
    panel->device().setSplitReplies(splitPause, splitAt);
    panel->device().setReplyDelay(late);
    panel->playSession();
}

void tst_LinkTiming::slowDevice_data()
{
    QTest::addColumn<int>("block"); // whose values hold the next block's start
    QTest::addColumn<int>("fastest");
    QTest::addColumn<int>("slowest");
    // The second answer to block 1 is a few bytes in as block 2 first goes out.
    QTest::newRow("block 1 holding 10 02, answered 80 ms late") << 1 << 80 << 80;
    QTest::newRow("block 1 holding 10 02, answered 60 to 100 ms late") << 1 << 60 << 100;
    QTest::newRow("block 5 holding 10 06, answered 130 to 300 ms late") << 5 << 130 << 300;
}

// A device slower than the first read tick gets every frame sent twice and answers
// both sendings, the second answer still coming in as the next block is asked for.
// Read out a few times, the store ends equal to the device every time.
void tst_LinkTiming::slowDevice()
{
    QFETCH(int, block);
    QFETCH(int, fastest);
    QFETCH(int, slowest);
    constexpr int ReadOuts = 3;
    holdNextStart(panel->device().model(), block);
    panel->device().setReplyDelay(fastest, slowest);
    panel->device().setWirePace(true);
    MessageCatcher messages;
    const QByteArray start = AllData::SerializeFileData();
    for (int readOut = 1; readOut <= ReadOuts; ++readOut) {
        QCOMPARE(panel->connect(messages), Connected);
        QCOMPARE(AllData::SerializeFileData().toHex(' '), panel->deviceBody(start).toHex(' '));
        QCOMPARE(PanelOnSim::storedSystemValues(), panel->deviceSystemValues());
        SimLink::close();
        QVERIFY(QTest::qWaitFor([&] { return panel->device().allSent(); }, ReplyWaitMs));
        AllData::Init();
        AllData::Busy = false;
    }
}

PANEL_TEST_MAIN(tst_LinkTiming)
#include "tst_linktiming.moc"
