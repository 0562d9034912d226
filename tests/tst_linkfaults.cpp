// The link as real lines and devices fail it: the simulated device answers with
// stray bytes before its replies or a byte after them, splits them at any byte,
// answers late (and so answers resends too), repeats them, answers short, or sends
// whole sets unasked, also while its values hold a reply's start bytes. Through the
// real transport and the main view, the store must end equal to the device's own
// state, or the panel must say that the device did not answer.
#include "alldata.h"
#include "communicationthread.h"
#include "effect.h"
#include "form1.h"
#include "linkrelay.h"
#include "mainform.h"
#include "mainview.h"
#include "messagecatcher.h"
#include "patternbody.h"
#include "simdevice.h"
#include "simlink.h"
#include "testmain.h"
#include "widgetevents.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Message = QPair<QString, QString>;

namespace {
CommunicationThread *transport() { return CommunicationThread::getInstance(); }

const QString Connected = QStringLiteral("连接完成！");
const QString NoAnswer = QStringLiteral("设备没反应了！");
const QString Recalled = QStringLiteral("調用完成！");
const QString EffectRecalled = QStringLiteral("调用完成！");
// The ten values of effect mode 0, then the ten of mode 4.
constexpr int EffectValuesAt = 142;

// Upper bounds only. A late device gets every command resent, and a read-out that
// fails waits out the transport's give-up (about eight seconds).
constexpr int ReadOutWaitMs = 30000;
constexpr int ReplyWaitMs = 10000;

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

// The block-5 values the store keeps, and the same bytes of the device's block 5.
QList<int> storedSystemValues()
{
    return {AllData::MusicVolume, AllData::MusicMaxVolume, AllData::MusicStartVolume, AllData::MicVolume,
            AllData::MicMaxVolume, AllData::MicStartVolume, AllData::EffectVolume, AllData::EffectMaxVolume,
            AllData::EffectStartVolume, AllData::ModeNum, AllData::Mute, AllData::MicFeedback,
            AllData::MusicInput, AllData::MusicExciter, AllData::MusicTone, AllData::PanelLock,
            AllData::ChannelNum};
}
QList<int> deviceSystemValues(const DeviceModel &device)
{
    QList<int> values;
    for (int at = DeviceModel::MusicVolume; at <= DeviceModel::ModeNum; ++at)
        values << device.systemValue(DeviceModel::SystemByte(at));
    for (DeviceModel::SystemByte at : {DeviceModel::Mute, DeviceModel::MicFeedback, DeviceModel::MusicInput,
                                       DeviceModel::MusicExciter, DeviceModel::MusicTone, DeviceModel::PanelLock,
                                       DeviceModel::ChannelVariant})
        values << device.systemValue(at);
    return values;
}
} // namespace

Q_DECLARE_METATYPE(SimDevice::ReplyKind)

class tst_LinkFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void storeMatchesDevice_data();
    void storeMatchesDevice();
    void readOutDecidedByBytes_data();
    void readOutDecidedByBytes();
    void shortReplyIsNoAnswer_data();
    void shortReplyIsNoAnswer();
    void failedReadOutIsReported();
    void portClosedWhileIdle();

private:
    template <class Widget = QWidget>
    Widget *in(QWidget *parent, const char *name) const
    {
        auto *widget = parent->findChild<Widget *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QWidget *panel() const { return in(view, "widget_MainControl"); }
    // Presses the connect button; returns the title of the first message that follows.
    QString connectPanel(MessageCatcher &messages);
    // The store's body as the pages, refreshed from start, hold the device's.
    QByteArray deviceBody(const QByteArray &start) { return settledBody(view, start, sim->model().body()); }

    QTemporaryDir *work = nullptr;
    SimDevice *sim = nullptr;
    MainView *view = nullptr;
};

void tst_LinkFaults::initTestCase() { AllData::IP = QStringLiteral("127.0.0.1"); }

void tst_LinkFaults::init()
{
    work = new QTemporaryDir;
    QDir::setCurrent(work->path());
    // As at start-up: no operation running, the output variant not yet read.
    AllData::Init();
    AllData::Busy = false;
    AllData::ChannelNum = 0;
    sim = new SimDevice(DeviceModel::Subwoofer);
    QVERIFY(SimLink::openPty(*sim));
    // A device state that differs from the store's in every value read back.
    sim->model().setBody(patternBody(90));
    sim->model().setSystemValue(DeviceModel::MusicVolume, 33);
    sim->model().setSystemValue(DeviceModel::MicMaxVolume, 70);
    sim->model().setSystemValue(DeviceModel::ModeNum, 3);
    sim->model().setSystemValue(DeviceModel::PanelLock, 0);
    MainForm::PageNum = 0;
    view = new MainView;
    view->resize(1080, 660);
    view->show();
}

void tst_LinkFaults::cleanup()
{
    SimLink::close();
    delete view;
    delete sim;
    QDir::setCurrent(QDir::tempPath());
    delete work;
}

void tst_LinkFaults::cleanupTestCase() { transport()->shutdown(); }

QString tst_LinkFaults::connectPanel(MessageCatcher &messages)
{
    const int before = messages.shown().size();
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_conn"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return messages.shown().size() > before; }, ReadOutWaitMs))
        return QString();
    return messages.shown().at(before).first;
}

void tst_LinkFaults::storeMatchesDevice_data()
{
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<int>("splitPause");
    QTest::addColumn<int>("splitAt");
    QTest::addColumn<int>("late");
    QTest::addColumn<int>("duplicate");
    QTest::addColumn<bool>("unasked");
    const QByteArray none;
    QTest::newRow("clean") << none << 0 << -1 << 0 << 0 << false;
    QTest::newRow("stray 10 01 35 82") << QByteArray::fromHex("10013582") << 0 << -1 << 0 << 0 << false;
    QTest::newRow("stray start of block 3") << QByteArray::fromHex("1003") << 0 << -1 << 0 << 0 << false;
    QTest::newRow("stray start of a whole set") << QByteArray::fromHex("358209") << 0 << -1 << 0 << 0 << false;
    // A pause longer than a read interval: the pieces come in different reads.
    for (int at : {1, 2, 3, 13, 26, 43, 89, 150})
        QTest::addRow("split after byte %d", at) << none << 100 << at << 0 << 0 << false;
    QTest::newRow("split in the middle") << none << 100 << -1 << 0 << 0 << false;
    // Block 3 behind its own start, cut where both look whole.
    QTest::newRow("stray start of block 3, split after byte 43")
        << QByteArray::fromHex("1003") << 30 << 43 << 0 << 0 << false;
    for (int late : {100, 150, 300})
        QTest::addRow("late %d ms", late) << none << 0 << -1 << late << 0 << false;
    for (int duplicate : {40, 150})
        QTest::addRow("repeated after %d ms", duplicate) << none << 0 << -1 << 0 << duplicate << false;
    QTest::newRow("unasked sets") << none << 0 << -1 << 0 << 0 << true;
    QTest::newRow("late, stray, split") << QByteArray::fromHex("1003") << 30 << -1 << 150 << 0 << false;
}

// Connect and read out, recall a preset and type a band gain at once, switch the
// effect mode twice: afterwards the store holds what the device holds.
void tst_LinkFaults::storeMatchesDevice()
{
    QFETCH(QByteArray, stray);
    QFETCH(int, splitPause);
    QFETCH(int, splitAt);
    QFETCH(int, late);
    QFETCH(int, duplicate);
    QFETCH(bool, unasked);
    sim->setStrayPrefix(stray);
    sim->setSplitReplies(splitPause, splitAt);
    sim->setReplyDelay(late);
    sim->setDuplicateReplies(duplicate);
    sim->setUnaskedSets(unasked);
    MessageCatcher messages;
    const QByteArray start = AllData::SerializeFileData();

    QCOMPARE(connectPanel(messages), Connected);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), deviceBody(start).toHex(' '));
    QCOMPARE(AllData::MusicVolume, 33);
    QCOMPARE(AllData::MicMaxVolume, 70);
    QCOMPARE(AllData::ModeNum, 3);
    QCOMPARE(AllData::PanelLock, 0);
    QCOMPARE(AllData::ChannelNum, 1);
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("已连接"));

    // Another preset holds another body; a band gain typed as soon as it is shown.
    // Its effect values are the factory ones, which the effect sliders hold as they are.
    QByteArray preset = patternBody(7);
    preset.replace(EffectValuesAt, 20, DeviceModel().body().mid(EffectValuesAt, 20));
    sim->model().setBody(preset);
    const QByteArray beforeRecall = AllData::SerializeFileData();
    QTest::mouseClick(in<QPushButton>(panel(), "mode_5"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return messages.titles().contains(Recalled); }, ReplyWaitMs));
    auto *bands = in<MainForm>(view, "widget_0")->findChild<Form1 *>();
    typeInto(in<QLineEdit>(bands, "lineEdit_Gain_1"), QStringLiteral("-10.9"));

    // Two effect modes one after the other, each answered with its own ten values.
    auto *effect = view->findChild<Effect *>();
    QTest::mouseClick(in<QPushButton>(effect, "pushButton_Echo_Rev"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return messages.titles().contains(EffectRecalled); }, ReplyWaitMs));
    // A repeat the device sends unasked looks like the answer to the next command of
    // the same kind, and no byte tells them apart: the next one goes out after it.
    QVERIFY(QTest::qWaitFor([&] { return sim->allSent(); }, ReplyWaitMs));
    QTest::mouseClick(in<QPushButton>(effect, "pushButton_Echo_Echo"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return messages.titles().count(EffectRecalled) == 2; }, ReplyWaitMs));
    // Everything sent is answered once the disconnect is acknowledged.
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_conn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!transport()->connected, ReplyWaitMs);

    QCOMPARE(messages.titles().count(Connected), 1);
    QCOMPARE(messages.titles().count(Recalled), 1);
    QCOMPARE(messages.titles().count(EffectRecalled), 2);
    QCOMPARE(AllData::EQ[0].Gain[0], -10.9f);
    QCOMPARE(AllData::EffectMode, 0);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), deviceBody(beforeRecall).toHex(' '));
}

void tst_LinkFaults::readOutDecidedByBytes_data()
{
    QTest::addColumn<int>("ownStart"); // the block whose values hold 0x10 and its number (0: none)
    QTest::addColumn<QByteArray>("stray");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<int>("shortBlock"); // the block sent one byte short (0: none)
    QTest::addColumn<int>("failsAt");    // the block the read-out gives up at (0: none)
    const QByteArray none;
    for (int n : {1, 2, 3, 5, 6}) {
        QTest::addRow("block %d holding 10 0%d, ff 00 before each reply", n, n)
            << n << QByteArray::fromHex("ff00") << -1 << 0 << 0;
        QTest::addRow("block %d holding 10 0%d, 10 0%d before each reply", n, n, n)
            << n << QByteArray("\x10", 1) + char(n) << -1 << 0 << 0;
        // Which of the two starts begins the reply, nothing after them tells.
        QTest::addRow("block %d holding 10 0%d, a byte after each reply", n, n) << n << none << 0xFF << 0 << n;
    }
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("block %d one byte short", n) << 0 << none << -1 << n << n;
}

// Connect and read out: the store ends equal to the device, or the panel says that
// the device did not answer and nothing of the block it gave up on is stored.
void tst_LinkFaults::readOutDecidedByBytes()
{
    QFETCH(int, ownStart);
    QFETCH(QByteArray, stray);
    QFETCH(int, trailing);
    QFETCH(int, shortBlock);
    QFETCH(int, failsAt);
    if (ownStart)
        holdOwnStart(sim->model(), ownStart);
    sim->setStrayPrefix(stray);
    sim->setTrailingByte(trailing);
    if (shortBlock)
        sim->setShortReplies(1, SimDevice::ReplyKind(shortBlock));
    MessageCatcher messages;
    const QByteArray start = AllData::SerializeFileData();
    const QList<int> startSystem = storedSystemValues();

    const QString title = connectPanel(messages);
    if (!failsAt) {
        QCOMPARE(title, Connected);
        QCOMPARE(AllData::SerializeFileData().toHex(' '), deviceBody(start).toHex(' '));
        QCOMPARE(storedSystemValues(), deviceSystemValues(sim->model()));
        return;
    }
    QCOMPARE(messages.titles(), QStringList{NoAnswer});
    const int from = bodyFrom(failsAt);
    QCOMPARE(AllData::SerializeFileData().mid(from).toHex(' '), start.mid(from).toHex(' '));
    if (failsAt <= 5)
        QCOMPARE(storedSystemValues(), startSystem);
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
    QCOMPARE(connectPanel(messages), Connected);
    sim->setShortReplies(drop, kind);
    const QByteArray before = AllData::SerializeFileData().mid(from, count);

    QTest::mouseClick(in<QPushButton>(view, qPrintable(button)), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return messages.titles().size() == 2; }, ReadOutWaitMs));
    QCOMPARE(messages.titles().last(), NoAnswer);
    QCOMPARE(AllData::SerializeFileData().mid(from, count).toHex(' '), before.toHex(' '));
}

// A device whose every reply is garbled: no answer is taken, the panel says so and
// shows itself unconnected; once the device answers, a new connect reads it.
void tst_LinkFaults::failedReadOutIsReported()
{
    const QByteArray before = AllData::SerializeFileData();
    sim->setGarbage(true);
    MessageCatcher messages;

    QCOMPARE(connectPanel(messages), NoAnswer);
    QCOMPARE(AllData::SerializeFileData(), before);
    QVERIFY(!transport()->connected);
    QVERIFY(in<QPushButton>(panel(), "pushButton_conn")->styleSheet().contains(QStringLiteral("off.png")));
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("设备未连接"));
    QVERIFY(!AllData::Busy);

    sim->setGarbage(false);
    QCOMPARE(connectPanel(messages), Connected);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), deviceBody(before).toHex(' '));
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("已连接"));
}

// The device goes while nothing is sent: the panel hears of it once, stops reading
// the dead port, and connects again once the device is back.
void tst_LinkFaults::portClosedWhileIdle()
{
    MessageCatcher messages;
    QCOMPARE(connectPanel(messages), Connected);
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);

    sim->vanish();

    QVERIFY(SimLink::waitFor(status, 1, ReplyWaitMs));
    QCOMPARE(status.first().first().toInt(), 404);
    QTRY_COMPARE(messages.shown().last(), Message(NoAnswer, QStringLiteral("USB接口已断开！")));
    QVERIFY(!transport()->connected);
    QCOMPARE(transport()->linkType.load(), 0);
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("设备未连接"));
    // The port is closed: no further errors from it, however long it is left.
    SimLink::settle();
    QCoreApplication::processEvents();
    link.settle();
    QCOMPARE(status.count(), 1);

    QVERIFY(SimLink::openPty(*sim));
    QCOMPARE(connectPanel(messages), Connected);
}

PANEL_TEST_MAIN(tst_LinkFaults)
#include "tst_linkfaults.moc"
