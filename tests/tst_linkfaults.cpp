// The link as real lines and devices fail it: the simulated device answers with
// stray bytes before its replies, splits them at any byte, answers late (and so
// answers resends too), repeats them, or sends whole sets unasked. Through the real
// transport and the main view, the store must end equal to the device's own state,
// or the panel must say that the read-out failed.
#include "alldata.h"
#include "communicationthread.h"
#include "effect.h"
#include "form1.h"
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
} // namespace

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
    QSignalSpy status(transport(), &CommunicationThread::CommunicationCheckout);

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
    SimLink::settle();
    QCOMPARE(status.count(), 1);

    QVERIFY(SimLink::openPty(*sim));
    QCOMPARE(connectPanel(messages), Connected);
}

PANEL_TEST_MAIN(tst_LinkFaults)
#include "tst_linkfaults.moc"
