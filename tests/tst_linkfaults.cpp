// The link as real lines and devices garble it: the simulated device answers with
// stray bytes before its replies or a byte after them, repeats them, answers short,
// garbled or not at all, damages one reply once, passes its bytes on in a USB serial
// adapter's packets or in pieces, or sends whole sets unasked, also while its values
// hold a reply's start bytes. Through the real transport and the main view, the store
// must end equal to the device's own state, or the panel must say that the device did
// not answer. (tst_linktiming does the same for devices late or paced.)
#include "alldata.h"
#include "communicationthread.h"
#include "linkrelay.h"
#include "messagecatcher.h"
#include "panelonsim.h"
#include "quickgiveup.h"
#include "simdevice.h"
#include "simlink.h"
#include "testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <optional>

using Message = QPair<QString, QString>;

namespace {
CommunicationThread *transport() { return CommunicationThread::getInstance(); }

const QString Connected = QStringLiteral("连接完成！");
const QString NoAnswer = QStringLiteral("设备没反应了！");
// The ten values of effect mode 0, then the ten of mode 4.
constexpr int EffectValuesAt = 142;

// Where block n's bytes begin in the body; blocks 4 and 5 carry none of it, so
// from there on the body is block 6's.
int bodyFrom(int block)
{
    static const int from[] = {0, 88, 130, 171, 171, 171};
    return from[block - 1];
}

// Puts 0x10 and the block number inside block n, as ordinary values do: two band
// gains of -10.4 dB and -12 + n / 10 dB (blocks 1, 2, 3 and 6), a music start volume
// of 16 and a microphone volume of 5 (block 5).
void holdOwnStart(DeviceModel &device, int block)
{
    if (block == 5) {
        device.setSystemValue(DeviceModel::MusicStartVolume, 0x10);
        device.setSystemValue(DeviceModel::MicVolume, 5);
        return;
    }
    static const int gainsAt[] = {3, 91, 131, 0, 0, 173};
    QByteArray body = device.body();
    body[gainsAt[block - 1]] = 0x10;
    body[gainsAt[block - 1] + 1] = static_cast<char>(block);
    device.setBody(body);
}

} // namespace

Q_DECLARE_METATYPE(SimDevice::ReplyKind)
Q_DECLARE_METATYPE(ReplyFault::Kind)

class tst_LinkFaults : public PanelOnSimTest
{
    Q_OBJECT

private slots:
    void storeMatchesDevice_data();
    void storeMatchesDevice();
    void unfollowedDeviceIsNoAnswer_data();
    void unfollowedDeviceIsNoAnswer();
    void readOutDecidedByBytes_data();
    void readOutDecidedByBytes();
    void shortReplyIsNoAnswer_data();
    void shortReplyIsNoAnswer();
    void failedReadOutIsReported();
    void portClosedWhileIdle();
};

void tst_LinkFaults::storeMatchesDevice_data()
{
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<int>("duplicate");
    QTest::addColumn<int>("packets"); // the adapter's timer, ms (0: none)
    QTest::addColumn<int>("pieces");  // the longest gap between a reply's pieces, ms (0: whole)
    QTest::addColumn<ReplyFault::Kind>("damage");
    QTest::addColumn<SimDevice::ReplyKind>("damaged");
    const QByteArray none;
    const auto clean = ReplyFault::Kind::None;
    const auto any = SimDevice::ReplyKind::Any;
    QTest::newRow("clean") << none << 0 << 0 << 0 << clean << any;
    QTest::newRow("ee ff before each reply") << QByteArray::fromHex("eeff") << 0 << 0 << 0 << clean << any;
    for (int duplicate : {40, 150})
        QTest::addRow("repeated after %d ms", duplicate) << none << duplicate << 0 << 0 << clean << any;
    QTest::newRow("repeated after 40 ms, block 2 garbled once")
        << none << 40 << 0 << 0 << ReplyFault::Kind::GarbleFirst << SimDevice::ReplyKind::Block2;
    // A damaged reply whose bytes the adapter holds back a while: whole only when the
    // line has been quiet long enough, never the bytes before the gap.
    QTest::newRow("in 16 ms packets, block 5 with a byte inserted once")
        << none << 0 << 16 << 0 << ReplyFault::Kind::InsertByte << SimDevice::ReplyKind::Block5;
    QTest::newRow("in pieces 1 to 20 ms apart, block 3 a byte short once")
        << none << 0 << 0 << 20 << ReplyFault::Kind::DropByte << SimDevice::ReplyKind::Block3;
}

// A session of connect, preset, band and effect modes: the store ends equal to the device.
void tst_LinkFaults::storeMatchesDevice()
{
    QFETCH(QByteArray, stray);
    QFETCH(int, duplicate);
    QFETCH(int, packets);
    QFETCH(int, pieces);
    QFETCH(ReplyFault::Kind, damage);
    QFETCH(SimDevice::ReplyKind, damaged);
    panel->device().setStrayPrefix(stray);
    panel->device().setDuplicateReplies(duplicate);
    panel->device().setPacketTimer(packets);
    panel->device().setPieces(pieces);
    panel->device().setDamageOnce(damage, damaged);
    panel->playSession();
}

void tst_LinkFaults::unfollowedDeviceIsNoAnswer_data()
{
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<bool>("unasked");
    const QByteArray none;
    // Bytes that could begin an answer, or end one, around every reply: they may as well
    // be part of it, and the panel never guesses.
    QTest::newRow("10 01 35 82 before each reply") << QByteArray::fromHex("10013582") << -1 << false;
    QTest::newRow("10 03 before each reply") << QByteArray::fromHex("1003") << -1 << false;
    QTest::newRow("a whole set's start before each reply") << QByteArray::fromHex("358209") << -1 << false;
    QTest::newRow("a byte after each reply") << none << 0xFF << false;
    QTest::newRow("a whole set unasked before each reply") << none << -1 << true;
}

// A device that wraps every reply in bytes the link cannot tell from an answer's: the
// panel says the device did not answer, and stores nothing of it.
void tst_LinkFaults::unfollowedDeviceIsNoAnswer()
{
    QFETCH(QByteArray, stray);
    QFETCH(int, trailing);
    QFETCH(bool, unasked);
    panel->device().setStrayPrefix(stray);
    panel->device().setTrailingByte(trailing);
    panel->device().setUnaskedSets(unasked);
    QuickGiveUp quick;
    MessageCatcher messages;
    const QByteArray start = AllData::SerializeFileData();
    const QList<int> startSystem = PanelOnSim::storedSystemValues();
    QCOMPARE(panel->connect(messages), NoAnswer);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), start.toHex(' '));
    QCOMPARE(PanelOnSim::storedSystemValues(), startSystem);
}

void tst_LinkFaults::readOutDecidedByBytes_data()
{
    QTest::addColumn<int>("ownStart"); // the block whose values hold 0x10 and its number (0: none)
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<int>("duplicate");  // every reply again this many ms later (0: never)
    QTest::addColumn<int>("shortBlock"); // the block sent one byte short (0: none)
    QTest::addColumn<ReplyFault::Kind>("damage"); // what happens to one reply of damaged, once
    QTest::addColumn<SimDevice::ReplyKind>("damaged");
    QTest::addColumn<int>("failsAt"); // the block the read-out gives up at (0: none)
    const QByteArray none;
    const auto clean = ReplyFault::Kind::None;
    const auto any = SimDevice::ReplyKind::Any;
    for (int n : {1, 2, 3, 5, 6}) {
        // Bytes that begin no answer before every answer are passed over.
        QTest::addRow("block %d holding 10 0%d, ff 00 before each reply", n, n)
            << n << QByteArray::fromHex("ff00") << 0 << 0 << clean << any << 0;
    }
    for (int ownStart : {0, 1}) {
        const char *holding = ownStart ? ", block 1 holding 10 01" : "";
        QTest::addRow("every reply twice%s", holding) << ownStart << none << 40 << 0 << clean << any << 0;
        // One answer damaged on the line: the resend's answer comes whole.
        QTest::addRow("block 3 a byte short once%s", holding)
            << ownStart << none << 0 << 0 << ReplyFault::Kind::DropByte << SimDevice::ReplyKind::Block3 << 0;
        QTest::addRow("block 3 cut short once%s", holding)
            << ownStart << none << 0 << 0 << ReplyFault::Kind::LoseTail << SimDevice::ReplyKind::Block3 << 0;
        QTest::addRow("block 1 with a byte added once%s", holding)
            << ownStart << none << 0 << 0 << ReplyFault::Kind::InsertByte << SimDevice::ReplyKind::Block1 << 0;
        QTest::addRow("the first reply lost once%s", holding)
            << ownStart << none << 0 << 0 << ReplyFault::Kind::LoseAnswer << any << 0;
    }
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("block %d one byte short", n) << 0 << none << 0 << n << clean << any << n;
}

// Connect and read out: the store ends equal to the device, or the panel says that
// the device did not answer and nothing of the block it gave up on is stored.
void tst_LinkFaults::readOutDecidedByBytes()
{
    QFETCH(int, ownStart);
    QFETCH(QByteArray, stray);
    QFETCH(int, duplicate);
    QFETCH(int, shortBlock);
    QFETCH(ReplyFault::Kind, damage);
    QFETCH(SimDevice::ReplyKind, damaged);
    QFETCH(int, failsAt);
    if (ownStart)
        holdOwnStart(panel->device().model(), ownStart);
    panel->device().setStrayPrefix(stray);
    panel->device().setDuplicateReplies(duplicate);
    panel->device().setDamageOnce(damage, damaged);
    if (shortBlock)
        panel->device().setShortReplies(1, SimDevice::ReplyKind(shortBlock));
    // Rows that end in the give-up wait a second for it: the same give-up, sooner.
    std::optional<QuickGiveUp> quick;
    if (failsAt)
        quick.emplace();
    MessageCatcher messages;
    const QByteArray start = AllData::SerializeFileData();
    const QList<int> startSystem = PanelOnSim::storedSystemValues();

    const QString title = panel->connect(messages);
    if (!failsAt) {
        QCOMPARE(title, Connected);
        QCOMPARE(AllData::SerializeFileData().toHex(' '), panel->deviceBody(start).toHex(' '));
        QCOMPARE(PanelOnSim::storedSystemValues(), panel->deviceSystemValues());
        return;
    }
    QCOMPARE(messages.titles(), QStringList{NoAnswer});
    const int from = bodyFrom(failsAt);
    QCOMPARE(AllData::SerializeFileData().mid(from).toHex(' '), start.mid(from).toHex(' '));
    if (failsAt <= 5)
        QCOMPARE(PanelOnSim::storedSystemValues(), startSystem);
}

void tst_LinkFaults::shortReplyIsNoAnswer_data()
{
    QTest::addColumn<SimDevice::ReplyKind>("kind");
    QTest::addColumn<int>("drop");
    QTest::addColumn<QString>("button");
    // The body bytes the reply would have filled.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::newRow("effect mode, 8 of 14 bytes") << SimDevice::ReplyKind::EffectMode << 6
                                                << QStringLiteral("pushButton_Echo_Rev") << EffectValuesAt << 20;
    QTest::newRow("whole set, 199 of 200 bytes") << SimDevice::ReplyKind::WholeSet << 1 << QStringLiteral("mode_5")
                                                 << 0 << 196;
}

// After a good read-out the device answers a command short, and all its copies too:
// the panel says it did not answer and keeps the values it had.
void tst_LinkFaults::shortReplyIsNoAnswer()
{
    QFETCH(SimDevice::ReplyKind, kind);
    QFETCH(int, drop);
    QFETCH(QString, button);
    QFETCH(int, from);
    QFETCH(int, count);
    MessageCatcher messages;
    QCOMPARE(panel->connect(messages), Connected);
    panel->device().setShortReplies(drop, kind);
    QuickGiveUp quick;
    const QByteArray before = AllData::SerializeFileData().mid(from, count);

    QTest::mouseClick(PanelOnSim::in<QPushButton>(panel->mainView(), qPrintable(button)), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return messages.titles().size() == 2; }, ReadOutWaitMs));
    QCOMPARE(messages.titles().last(), NoAnswer);
    QCOMPARE(AllData::SerializeFileData().mid(from, count).toHex(' '), before.toHex(' '));
}

// A device whose every reply is garbled: no answer is taken, the panel says so and
// shows itself unconnected; once the device answers, a new connect reads it.
void tst_LinkFaults::failedReadOutIsReported()
{
    const QByteArray before = AllData::SerializeFileData();
    panel->device().setGarbage(true);
    std::optional<QuickGiveUp> quick(std::in_place);
    MessageCatcher messages;

    QCOMPARE(panel->connect(messages), NoAnswer);
    QCOMPARE(AllData::SerializeFileData(), before);
    QVERIFY(!transport()->connected);
    QVERIFY(PanelOnSim::in<QPushButton>(panel->controlPanel(), "pushButton_conn")->styleSheet().contains(QStringLiteral("off.png")));
    QCOMPARE(PanelOnSim::in<QLabel>(panel->controlPanel(), "label_conn")->text(), QStringLiteral("设备未连接"));
    QVERIFY(!AllData::Busy);

    panel->device().setGarbage(false);
    quick.reset();
    QCOMPARE(panel->connect(messages), Connected);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), panel->deviceBody(before).toHex(' '));
    QCOMPARE(PanelOnSim::in<QLabel>(panel->controlPanel(), "label_conn")->text(), QStringLiteral("已连接"));
}

// The device goes while nothing is sent: the panel hears of it once, stops reading
// the dead port, and connects again once the device is back.
void tst_LinkFaults::portClosedWhileIdle()
{
    MessageCatcher messages;
    QCOMPARE(panel->connect(messages), Connected);
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);

    panel->device().vanish();

    QVERIFY(SimLink::waitFor(status, 1, ReplyWaitMs));
    QCOMPARE(status.first().first().toInt(), 404);
    QTRY_COMPARE(messages.shown().last(), Message(NoAnswer, QStringLiteral("USB接口已断开！")));
    QVERIFY(!transport()->connected);
    QCOMPARE(transport()->linkType.load(), 0);
    QCOMPARE(PanelOnSim::in<QLabel>(panel->controlPanel(), "label_conn")->text(), QStringLiteral("设备未连接"));
    // The port is closed: no further errors from it, however long it is left.
    SimLink::settle();
    QCoreApplication::processEvents();
    link.settle();
    QCOMPARE(status.count(), 1);

    QVERIFY(SimLink::openPty(panel->device()));
    QCOMPARE(panel->connect(messages), Connected);
}

PANEL_TEST_MAIN(tst_LinkFaults)
#include "tst_linkfaults.moc"
