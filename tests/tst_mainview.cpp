/*
 * Runs MainView against a simulated device on a pseudo-terminal, or over TCP in one test, through
 * the CommunicationThread singleton. It checks read-outs, preset recalls, factory resets,
 * link-status codes, ignored replies and the tab layout. init gives each test a fresh working
 * directory, reset AllData, a new simulator that the link's port variable points at, and a new
 * shown view. cleanup closes the link first, then deletes the view and the simulator. Tests either
 * drive the link with queued calls and wait with QTRY, or feed replies and status codes straight
 * into the view's CommunicationData and CommunicationCheckout. Dialogs are captured as title and
 * text pairs.
 */
#include "alldata.h"
#include "patternbody.h"
#include "communicationthread.h"
#include "devicecommands.h"
#include "language.h"
#include "linkdisplay.h"
#include "form1.h"
#include "mainform.h"
#include "mainview.h"
#include "messagecatcher.h"
#include "mode_effect2.h"
#include "probe.h"
#include "promptdialog.h"
#include "simdevice.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

using Message = QPair<QString, QString>;

namespace {
// The first command of a connection, as readOut's expected list shows.
QByteArray probe() { return QByteArray(1, Probe::Request); }
// The read request for one settings block; a full read-out asks for blocks 1 to 6 in order.
QByteArray blockRequest(int block) { return AllData::BuildData(-2, block, 0); }
QByteArray hello() { return AllData::BuildData(-1, 1, 0x7F); }
// The preset-recall command for a mode. It is also the command that follows a factory reset.
QByteArray recall(int mode) { return AllData::BuildData(24, 9, mode, 1.0f); }

// An 800 ms coarse timer may fire up to 5 % early.
constexpr qint64 EarliestTimeout = 760;

CommunicationThread *link() { return CommunicationThread::getInstance(); }

// Queued, so Write runs later from the event loop of the link object's thread, not inside the
// test's call.
void send(const QByteArray &flag, const QByteArray &data)
{
    QMetaObject::invokeMethod(link(), "Write", Qt::QueuedConnection, Q_ARG(QByteArray, flag),
                              Q_ARG(QByteArray, data));
}
} // namespace

class tst_MainView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void readOut_data();
    void readOut();
    void readOutOverNetworkKeepsLinkDisplay();
    void readOutShowsTheShownTabBeforeTheMessage();
    void presetRecall_data();
    void presetRecall();
    void factoryReset();
    void restoreMessageOpensOverTheSettings();
    void connectEndsPendingFactoryReset();
    void portLost();
    void portLossEndsFactoryReset();
    void disconnectAcknowledgement();
    void noPortAnswers();
    void effectModeReply();
    void saveDone();
    void linkStatus_data();
    void linkStatus();
    void ignoredReplies_data();
    void ignoredReplies();
    void secondResetAcknowledgementRestartsTimer();
    void channelHostsInTheirTabs_data();
    void channelHostsInTheirTabs();
    void fourthTab_data();
    void fourthTab();
    void shownOutputTabGivesWayToTheEffectTab_data();
    void shownOutputTabGivesWayToTheEffectTab();
    void retranslate_data();
    void retranslate();
    void centredSquare_data();
    void centredSquare();

private:
    void connectLink();
    void useTranslation(int language);
    // The tabs are looked up each time, since the view is rebuilt for every test.
    QTabWidget *tabs() const { return view->findChild<QTabWidget *>(QStringLiteral("tabWidget")); }
    // The commands the device received from its frame `first` on.
    QList<QByteArray> commandsFrom(int first) const { return distinctCommands(sim->frames().mid(first)); }

    // Made the current directory in init, so whatever the view writes relative to it lands in a
    // per-test folder that cleanup deletes.
    QTemporaryDir *work = nullptr;
    SimDevice *sim = nullptr;
    MainView *view = nullptr;
    QByteArray startBody; // the body the view was built on
    QPushButton *conn = nullptr;
    QLabel *status = nullptr;
    QTranslator *translator = nullptr;
};

// Set once, since AllData::Init in init does not need it changed per test.
void tst_MainView::initTestCase() { AllData::IP = QStringLiteral("127.0.0.1"); }

void tst_MainView::init()
{
    work = new QTemporaryDir;
    QDir::setCurrent(work->path());
    AllData::Init();
    AllData::Busy = false;
    AllData::FactoryReset = false;
    AllData::Language = 0;
    // ChannelNum 0 is the variant that puts the rear page in the fourth tab, which fourthTab
    // expects at the start.
    AllData::ChannelNum = 0;
    AllData::ModeNum = 1;

    sim = new SimDevice(DeviceModel::Subwoofer);
    QVERIFY(sim->startPty());
    // Points the link's port search at the simulator's pseudo-terminal, so init(1) connects to it.
    qputenv(CommunicationThread::PortsVariable, sim->path().toLocal8Bit());

    // Reset so the view's six hosts take page types 0 to 5 again.
    MainForm::PageNum = 0;
    // Taken before the view exists, because building the view may already change the store.
    startBody = AllData::SerializeFileData();
    view = new MainView;
    view->resize(1080, 660);
    view->show();
    // The control panel's link display; stand-ins while the panel is not in the view.
    auto *panel = view->findChild<QWidget *>(QStringLiteral("widget_MainControl"));
    conn = panel->findChild<QPushButton *>(QStringLiteral("pushButton_conn"));
    if (!conn) {
        conn = new QPushButton(panel);
        conn->setObjectName(QStringLiteral("pushButton_conn"));
    }
    status = panel->findChild<QLabel *>(QStringLiteral("label_conn"));
    if (!status) {
        status = new QLabel(panel);
        status->setObjectName(QStringLiteral("label_conn"));
    }
    // Cleared, so a status code that leaves the label alone shows an empty text in linkStatus.
    status->clear();
}

void tst_MainView::cleanup()
{
    // Blocks until Close has run in the link's thread, so the port is shut before the simulator
    // behind it is deleted.
    QMetaObject::invokeMethod(link(), "Close", Qt::BlockingQueuedConnection);
    delete view;
    delete sim;
    // A translator installed by useTranslation is removed before it is deleted, so no later test
    // translates through a destroyed object.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    QDir::setCurrent(QDir::tempPath());
    delete work;
}

void tst_MainView::useTranslation(int language)
{
    // AllData::Language is set alongside the translator, so code that picks texts by that number
    // agrees with the installed translation.
    AllData::Language = language;
    translator = new QTranslator;
    QVERIFY(LoadLanguage(translator, language));
    QCoreApplication::installTranslator(translator);
}

// Connects as the control panel's button does and waits for the completion message.
void tst_MainView::connectLink()
{
    MessageCatcher messages;
    // Set before connecting; a completed read-out clears it, as readOut checks.
    AllData::Busy = true;
    QMetaObject::invokeMethod(link(), "init", Qt::QueuedConnection, Q_ARG(int, 1));
    // Waits up to 10 s for the first message, which ends the connection.
    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 10000);
    QCOMPARE(messages.shown().first().first, QStringLiteral("连接完成！"));
}

void tst_MainView::readOut_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("linked");
    const Message chinese{"连接完成！", "     设备连接完成！"};
    const Message english{"Connection Complete!", "     Device connection complete!"};
    // Variant 1 puts the subwoofer page in the fourth tab and variant 0 puts the rear page there.
    // Language 0 is Chinese and 1 is English.
    QTest::newRow("subwoofer model") << 1 << 0 << "tab_4" << "超低音输出" << chinese << "已连接";
    QTest::newRow("rear model") << 0 << 0 << "tab_5" << "后置输出" << chinese << "已连接";
    QTest::newRow("subwoofer model, English") << 1 << 1 << "tab_4" << "SUB" << english << "Connected";
    QTest::newRow("rear model, English") << 0 << 1 << "tab_5" << "SUR" << english << "Connected";
}

void tst_MainView::readOut()
{
    QFETCH(int, variant);
    QFETCH(int, language);
    QFETCH(QString, tab);
    QFETCH(QString, title);
    QFETCH(Message, message);
    QFETCH(QString, linked);
    useTranslation(language);
    // The device's variant, body and system values are set before connecting, so everything the
    // view ends with must have come from the read-out.
    sim->model().setVariant(DeviceModel::Variant(variant));
    sim->model().setBody(patternBody(90));
    sim->model().setSystemValue(DeviceModel::MusicVolume, 33);
    sim->model().setSystemValue(DeviceModel::MicMaxVolume, 70);
    sim->model().setSystemValue(DeviceModel::ModeNum, 3);
    sim->model().setSystemValue(DeviceModel::Parametric, 0);
    sim->model().setSystemValue(DeviceModel::PanelLock, 0);
    MessageCatcher messages;
    AllData::Busy = true;

    QMetaObject::invokeMethod(link(), "init", Qt::QueuedConnection, Q_ARG(int, 1));

    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 10000);
    QCOMPARE(messages.shown().first(), message);
    const QList<QByteArray> expected{probe(),         hello(),         blockRequest(1), blockRequest(2),
                                     blockRequest(3), blockRequest(4), blockRequest(5), blockRequest(6)};
    // The device must have received exactly these commands since frame 0, in this order and
    // nothing else.
    QCOMPARE(commandsFrom(0), expected);
    const QByteArray readOut = AllData::SerializeFileData();
    // The store is compared with what settledBody derives from the starting body and the device's
    // body, not with the device's raw body.
    QCOMPARE(readOut.toHex(' '), settledBody(view, startBody, patternBody(90)).toHex(' '));
    QCOMPARE(AllData::MusicVolume, 33);
    QCOMPARE(AllData::MicMaxVolume, 70);
    QCOMPARE(AllData::ModeNum, 3);
    QCOMPARE(AllData::PanelLock, 0);
    QCOMPARE(AllData::EQ[5].Parametric, 0);
    QCOMPARE(AllData::ChannelNum, variant);
    QCOMPARE(AllData::Busy, false);
    QCOMPARE(tabs()->count(), 4);
    QCOMPARE(tabs()->widget(3)->objectName(), tab);
    QCOMPARE(tabs()->tabText(3), title);
    QVERIFY(conn->styleSheet().contains(QStringLiteral(":/Image/img/on.png")));
    QCOMPARE(status->text(), linked);
    QCOMPARE(status->styleSheet(), QStringLiteral("color:#00EE00;"));
    // The connect button must be square after the read-out; centredSquare covers the helper that
    // shapes squares.
    QCOMPARE(conn->width(), conn->height());
}

void tst_MainView::readOutOverNetworkKeepsLinkDisplay()
{
    SimDevice device(DeviceModel::Subwoofer);
    QVERIFY(device.startTcp());
    // Saved so it can be put back once the message arrives, before any check that could end the
    // test early.
    const QString port = AllData::Port;
    AllData::Port = QString::number(device.tcpPort());
    // Set beforehand, so the check at the end proves a network read-out leaves the label's text,
    // like the button image, untouched.
    status->setText(QStringLiteral("设备未连接"));
    const QString image = conn->styleSheet();
    MessageCatcher messages;
    AllData::Busy = true;

    QMetaObject::invokeMethod(link(), "init", Qt::QueuedConnection, Q_ARG(int, 2));

    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 10000);
    AllData::Port = port;
    // linkType keeps the transport that init was called with, here 2.
    QCOMPARE(link()->linkType.load(), 2);
    QCOMPARE(messages.shown().first(), Message("连接完成！", "     设备连接完成！"));
    QCOMPARE(tabs()->widget(3)->objectName(), QStringLiteral("tab_4"));
    QCOMPARE(AllData::Busy, false);
    QCOMPARE(conn->styleSheet(), image);
    QCOMPARE(status->text(), QStringLiteral("设备未连接"));
}

// The message opens once the tab on screen and the control panel show what was
// read; the tabs out of sight show it by the time the message is closed.
void tst_MainView::readOutShowsTheShownTabBeforeTheMessage()
{
    sim->model().setVariant(DeviceModel::Rear);
    sim->model().setBody(patternBody(90));
    sim->model().setSystemValue(DeviceModel::MusicVolume, 33);
    // Shows the microphone tab, so the music tab's gain is out of sight during the read-out.
    tabs()->setCurrentIndex(1);
    const auto firstGain = [this](const char *page) {
        return view->findChild<MainForm *>(QLatin1String(page))
            ->findChild<QLineEdit *>(QStringLiteral("lineEdit_Gain_1"))
            ->text();
    };
    auto *musicVolume = view->findChild<QWidget *>(QStringLiteral("widget_MainControl"))
                            ->findChild<QLineEdit *>(QStringLiteral("lineEdit_1"));
    QString shownGain;
    QString panelVolume;
    // Polls every 5 ms for the modal message. When it opens, the timer takes the shown tab's first
    // gain and the panel's music volume, then stops and closes the dialog.
    QTimer answer;
    answer.setInterval(5);
    connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownGain = firstGain("widget_1");
        panelVolume = musicVolume->text();
        answer.stop();
        dialog->done(1);
    });
    answer.start();
    AllData::Busy = true;

    QMetaObject::invokeMethod(link(), "init", Qt::QueuedConnection, Q_ARG(int, 1));

    // The timer stops only after it has seen and closed the message.
    QTRY_VERIFY_WITH_TIMEOUT(!answer.isActive(), 10000);
    QTRY_VERIFY(!AllData::Busy);
    // Both gains must be nonzero, so matching texts prove the read values arrived rather than the
    // defaults.
    QVERIFY(AllData::EQ[0].Gain[0] != 0.0f && AllData::EQ[1].Gain[0] != 0.0f);
    QCOMPARE(shownGain, BandText::gainText(AllData::EQ[1].Gain[0]));
    QCOMPARE(panelVolume, QStringLiteral("33"));
    // The hidden music tab must show its value once the message has closed.
    QCOMPARE(firstGain("widget_0"), BandText::gainText(AllData::EQ[0].Gain[0]));
    QCOMPARE(tabs()->currentIndex(), 1);
}

void tst_MainView::presetRecall_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<Message>("message");
    QTest::newRow("Chinese") << 0 << Message{"調用完成！", "調用模式完成！"};
    QTest::newRow("English") << 1 << Message{"Load！", "Load User Mode complete!"};
}

void tst_MainView::presetRecall()
{
    QFETCH(int, language);
    QFETCH(Message, message);
    connectLink();
    // Set after connecting, so only the recall's message follows the chosen language.
    AllData::Language = language;
    // The device's body is changed before the recall, so the recalled store must come from the
    // device, not from the earlier read.
    sim->model().setBody(patternBody(7));
    MessageCatcher messages;
    AllData::Busy = true;
    const QByteArray beforeRecall = AllData::SerializeFileData();

    send(AllData::BuildFlag(1, 24, 9, 4), recall(4));

    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 5000);
    QCOMPARE(messages.shown().first(), message);
    const QByteArray recalled = AllData::SerializeFileData();
    QCOMPARE(recalled.toHex(' '), settledBody(view, beforeRecall, patternBody(7)).toHex(' '));
    QCOMPARE(AllData::Busy, false);
}

void tst_MainView::factoryReset()
{
    connectLink();
    // The device's body is saved before setBody, and the store read back after the reset must
    // equal it.
    const QByteArray factory = sim->model().body();
    sim->model().setBody(patternBody(5));
    // Only frames after this point count, so the connection's own commands are left out.
    const int first = sim->frames().size();
    QElapsedTimer clock;
    qint64 resetArrival = -1;
    qint64 recallArrival = -1;
    // Records when the reset and the recall first reach the device, measured from the send below.
    connect(sim, &SimDevice::frameReceived, this, [&](const QByteArray &frame) {
        if (frame == AllData::BuildData(21, 8, 255) && resetArrival < 0)
            resetArrival = clock.elapsed();
        if (frame == recall(AllData::ModeNum) && recallArrival < 0)
            recallArrival = clock.elapsed();
    });
    MessageCatcher messages;

    clock.start();
    send(AllData::BuildFlag(1, 21), AllData::BuildData(21, 8, 255));

    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 5000);
    QCOMPARE(messages.shown().first(), Message("恢复成功！", "成功恢复出厂设置！"));
    // After the acknowledged reset the view must recall the current mode, then read blocks 5 and
    // 6, and nothing more.
    const QList<QByteArray> expected{AllData::BuildData(21, 8, 255), recall(AllData::ModeNum),
                                     blockRequest(5), blockRequest(6)};
    QCOMPARE(commandsFrom(first), expected);
    // The recall waits 800 ms after the acknowledgement of the reset.
    QVERIFY(recallArrival - resetArrival >= EarliestTimeout);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), factory.toHex(' '));
    QCOMPARE(AllData::FactoryReset, false);
    QCOMPARE(AllData::Busy, false);
}

// The operator resets the device from the system settings: the view's restore
// message must come up over the settings dialog, not under it behind the main window.
void tst_MainView::restoreMessageOpensOverTheSettings()
{
    connectLink();
    QPointer<QDialog> settings;
    QPointer<PromptDialog> restore;
    QWindow *restoreTransientParent = nullptr;
    QRect restoreFrame;
    bool okReachable = false;
    bool onlyOk = false;
    QTimer operatorHand;
    // Acts as the operator every 10 ms. It dismisses any other prompt, clicks reset in the
    // settings dialog, and records the restore message's placement before closing it. Once that is
    // done, it closes the settings dialog.
    connect(&operatorHand, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *prompt = qobject_cast<PromptDialog *>(modal)) {
            auto *ok = prompt->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            if (prompt->findChild<QLabel *>(QStringLiteral("label"))->text() != QStringLiteral("成功恢复出厂设置！")) {
                // The click is posted to run after this handler returns, since it may open a modal
                // loop of its own.
                QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
                return;
            }
            restore = prompt;
            restoreTransientParent = prompt->windowHandle()->transientParent();
            restoreFrame = prompt->frameGeometry();
            okReachable = ok->isVisible() && ok->isEnabled()
                          && prompt->screen()->availableGeometry().contains(ok->mapToGlobal(ok->rect().center()));
            // The restore message must offer OK alone, with its Cancel button hidden.
            onlyOk = !prompt->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->isVisible();
            prompt->done(1);
        } else if (!settings) {
            settings = qobject_cast<QDialog *>(modal);
            auto *reset = settings->findChild<QPushButton *>(QStringLiteral("pushButton_reset"));
            QTimer::singleShot(0, reset, [reset] { QTest::mouseClick(reset, Qt::LeftButton); });
        } else if (restore) {
            settings->done(0);
        }
    });
    operatorHand.start(10);

    // This click returns only once the settings dialog has closed, which the checks right after it
    // depend on.
    QTest::mouseClick(view->findChild<QPushButton *>(QStringLiteral("pushButton_systemSet")), Qt::LeftButton);

    QVERIFY(settings);
    QVERIFY(restore);
    // The message's window must be transient for the settings window and centred over it, so it
    // opens above the settings.
    QCOMPARE(restoreTransientParent, settings->windowHandle());
    QVERIFY(settings->frameGeometry().contains(restoreFrame.center()));
    QVERIFY(okReachable);
    QVERIFY(onlyOk);
    // Between messages the dialog belongs to the view again.
    QCOMPARE(restore->parentWidget(), view);
}

void tst_MainView::connectEndsPendingFactoryReset()
{
    // A reset acknowledged just before the link went: the new connection must end
    // with its own message, and no preset recall may follow. The connection's status
    // comes at once, before the re-read's timer could fire on any machine.
    connectLink();
    MessageCatcher messages;
    AllData::Busy = true;
    // A reset acknowledgement fed straight in; it sets FactoryReset, as checked next.
    view->CommunicationData(QByteArray("\x35\x82\x08\xFF", 4));
    QCOMPARE(AllData::FactoryReset, true);
    // Status 1 is one of the link-up codes in linkStatus_data, here arriving while the reset is
    // pending.
    view->CommunicationCheckout(1);
    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 10000);
    QCOMPARE(messages.shown().first().first, QStringLiteral("连接完成！"));
    // 900 ms is past the recall's 800 ms wait, so any pending recall would have been sent by now.
    QTest::qWait(900);

    QCOMPARE(AllData::FactoryReset, false);
    QVERIFY(!sim->frames().contains(recall(AllData::ModeNum)));
}

void tst_MainView::portLost()
{
    connectLink();
    MessageCatcher messages;
    AllData::Busy = true;

    // The simulator drops its port while the view still thinks it is connected.
    sim->vanish();
    // The transport notices the lost port at its next write.
    send(AllData::BuildFlag(1, 19, 2, 6), AllData::BuildData(19, 2, 6, 40));

    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 5000);
    QCOMPARE(messages.shown().first(), Message("设备没反应了！", "USB接口已断开！"));
    QCOMPARE(AllData::Busy, false);
    QVERIFY(conn->styleSheet().contains(QStringLiteral(":/Image/img/off.png")));
    QCOMPARE(status->text(), QStringLiteral("设备未连接"));
    // The lost port shows the off image and the disconnected text in orange.
    QCOMPARE(status->styleSheet(), QStringLiteral("color: rgb(255,140,0);"));
}

void tst_MainView::portLossEndsFactoryReset()
{
    // A pending reset, with no connection made first.
    view->CommunicationData(QByteArray("\x35\x82\x08\xFF", 4));
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    MessageCatcher messages;

    view->CommunicationCheckout(404);

    QCOMPARE(AllData::FactoryReset, false);
    // No write within 900 ms, so status 404 also stops the recall that the reset would have sent.
    QVERIFY(!writes.wait(900));
}

void tst_MainView::disconnectAcknowledgement()
{
    connectLink();
    QSignalSpy closes(view, SIGNAL(CommunicationClose()));
    MessageCatcher messages;
    AllData::Busy = true;

    // The hello frame with 0 in place of 0x7F is the disconnect command. Its acknowledgement must
    // close the link.
    send(AllData::BuildFlag(1, -1, 0), AllData::BuildData(-1, 1, 0));

    QTRY_COMPARE_WITH_TIMEOUT(closes.count(), 1, 5000);
    QTRY_COMPARE(bool(link()->connected), false);
    QCOMPARE(AllData::Busy, false);
    QVERIFY(conn->styleSheet().contains(QStringLiteral(":/Image/img/off.png")));
    QCOMPARE(status->text(), QStringLiteral("设备已断开"));
    QCOMPARE(status->styleSheet(), QStringLiteral("color: rgb(255,140,0);"));
    // Gives a late message time to appear; a disconnect must show none.
    QTest::qWait(100);
    QCOMPARE(messages.shown().size(), 0);
}

void tst_MainView::noPortAnswers()
{
    // The simulator stays silent, so the connection attempt fails.
    sim->setSilent(true);
    MessageCatcher messages;
    AllData::Busy = true;
    // Set so the check below shows that a failed connection also ends a pending reset.
    AllData::FactoryReset = true;

    QMetaObject::invokeMethod(link(), "init", Qt::QueuedConnection, Q_ARG(int, 1));

    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 10000);
    QCOMPARE(messages.shown().first(),
             Message("连接设备失败！", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！"));
    QCOMPARE(AllData::Busy, false);
    QCOMPARE(AllData::FactoryReset, false);
    QCOMPARE(status->text(), QStringLiteral("设备未连接"));
}

void tst_MainView::effectModeReply()
{
    connectLink();
    // The current effect mode is set to 4, the same mode the reply below asks for.
    AllData::EffectMode = 4;
    for (int &value : AllData::Effect2Values)
        value = 0;
    // Values the effect tab does not show yet, each within its slider's range.
    const int values[10] = {3, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    QByteArray body = sim->model().body();
    // Bytes 152 to 161 of the device's body hold the ten effect values, as this test writes them.
    for (int i = 0; i < 10; ++i)
        body[152 + i] = char(values[i]);
    sim->model().setBody(body);
    MessageCatcher messages;
    AllData::Busy = true;

    send(AllData::BuildFlag(1, 23, 4, 27), AllData::BuildData(23, 27, 4));

    QTRY_COMPARE_WITH_TIMEOUT(messages.shown().size(), 1, 5000);
    QCOMPARE(messages.shown().first(), Message("调用完成！", "效果模式调用完成！"));
    const auto *panel = view->findChild<mode_effect2 *>();
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(AllData::Effect2Values[i], values[i]);
        QCOMPARE(panel->findChild<QSlider *>(QStringLiteral("horizontalSlider_%1").arg(i + 1))->value(), values[i]);
    }
    // Unlike a read-out, this reply leaves Busy set after its message.
    QCOMPARE(AllData::Busy, true);
}

void tst_MainView::saveDone()
{
    MessageCatcher messages;
    AllData::Busy = true;
    // Fed straight into the view, so the message is shown before the call returns, with no
    // waiting.
    view->CommunicationData(QByteArray("\x35\x82\x12\x01", 4));
    QCOMPARE(messages.shown(), QList<Message>{Message("保存完成！", " 保存完成！")});
    QCOMPARE(AllData::Busy, true);
}

void tst_MainView::linkStatus_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<Message>>("messages");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("hello");
    const Message noAnswer{"设备没反应了！", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！"};
    // The code table: 2 and 1 bring the link up and send a hello. Negative codes and 404 show
    // their message and the disconnected text. The network failure code leaves the label empty.
    // Codes 0 and 3 change nothing.
    QTest::newRow("serial up") << 2 << QList<Message>() << "" << true << true;
    QTest::newRow("network up") << 1 << QList<Message>() << "" << true << true;
    QTest::newRow("no answer, serial") << -1 << QList<Message>{noAnswer} << "设备未连接" << true << false;
    QTest::newRow("serial connect failed")
        << -2
        << QList<Message>{{"连接设备失败！", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！"}}
        << "设备未连接" << true << false;
    QTest::newRow("network connect failed")
        << -3
        << QList<Message>{{"连接设备失败！", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！"}}
        << "" << true << false;
    QTest::newRow("no answer, network")
        << -11 << QList<Message>{{"设备没反应了！", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！"}}
        << "设备未连接" << true << false;
    QTest::newRow("port lost") << 404 << QList<Message>{{"设备没反应了！", "USB接口已断开！"}} << "设备未连接"
                               << true << false;
    QTest::newRow("0") << 0 << QList<Message>() << "" << false << false;
    QTest::newRow("3") << 3 << QList<Message>() << "" << false << false;
}

void tst_MainView::linkStatus()
{
    QFETCH(int, code);
    QFETCH(QList<Message>, messages);
    QFETCH(QString, display);
    QFETCH(bool, cleared);
    QFETCH(bool, hello);
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    MessageCatcher catcher;
    AllData::Busy = true;
    AllData::FactoryReset = true;

    view->CommunicationCheckout(code);

    QCOMPARE(catcher.shown(), messages);
    QCOMPARE(AllData::FactoryReset, !cleared);
    // Busy stays set only for the codes that show no message.
    QCOMPARE(AllData::Busy, messages.isEmpty());
    QCOMPARE(status->text(), display);
    QCOMPARE(writes.count(), hello ? 1 : 0);
    if (hello) {
        // The hello after a link-up goes out with flag 35 82 01 7F.
        QCOMPARE(writes.first().at(0).toByteArray(), QByteArray("\x35\x82\x01\x7F", 4));
        QCOMPARE(writes.first().at(1).toByteArray(), ::hello());
    }
}

void tst_MainView::ignoredReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    // Each reply differs from a handled one in a single respect: a header byte, a block number
    // outside 1 to 6, or a subcode the view does not act on. Empty input and a single byte must
    // also be dropped.
    QTest::newRow("0x35 0x83") << QByteArray("\x35\x83\x09\x01", 4) + patternBody(3);
    QTest::newRow("0x36 0x82") << QByteArray("\x36\x82\x09\x01", 4) + patternBody(3);
    QTest::newRow("block 7") << QByteArray("\x10\x07", 2) + patternBody(3);
    QTest::newRow("block 0") << QByteArray("\x10\x00", 2) + patternBody(3);
    QTest::newRow("link, other") << QByteArray("\x35\x82\x01\x05", 4);
    QTest::newRow("effect setting") << QByteArray("\x35\x82\x04\x02", 4) + patternBody(3);
    QTest::newRow("subwoofer") << QByteArray("\x35\x82\x07\x02", 4);
    QTest::newRow("system setting") << QByteArray("\x35\x82\x08\x01", 4);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("\x35", 1);
}

void tst_MainView::ignoredReplies()
{
    QFETCH(QByteArray, reply);
    const QByteArray before = AllData::SerializeFileData();
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    MessageCatcher messages;
    AllData::Busy = true;

    view->CommunicationData(reply);

    // Nothing may change: the store, writes, messages, Busy and FactoryReset all stay as they
    // were.
    QCOMPARE(AllData::SerializeFileData(), before);
    QCOMPARE(writes.count(), 0);
    QCOMPARE(messages.shown().size(), 0);
    QCOMPARE(AllData::Busy, true);
    QCOMPARE(AllData::FactoryReset, false);
}

void tst_MainView::secondResetAcknowledgementRestartsTimer()
{
    QSignalSpy writes(view, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QElapsedTimer clock;
    const QByteArray ack("\x35\x82\x08\xFF", 4);
    // The first acknowledgement starts the recall wait.
    view->CommunicationData(ack);
    // The first wait cannot end while the event loop stands still, however busy the
    // machine, so the second acknowledgement surely comes during it.
    QThread::msleep(500);
    clock.start();
    view->CommunicationData(ack);

    QTRY_VERIFY_WITH_TIMEOUT(!writes.isEmpty(), 10000);
    // The recall must come at least the early margin after the second acknowledgement. A wait that
    // was not restarted would have ended about 300 ms sooner.
    QVERIFY(clock.elapsed() >= EarliestTimeout);
    QCOMPARE(writes.first().at(1).toByteArray(), recall(AllData::ModeNum));
    // There must be no second recall: the restarted wait replaces the first one.
    QVERIFY(!writes.wait(900));
    QCOMPARE(writes.count(), 1);
}

void tst_MainView::channelHostsInTheirTabs_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("page");
    QTest::newRow("music") << "tab_0" << "widget_0" << "Music";
    QTest::newRow("microphone") << "tab_1" << "widget_1" << "Microphone";
    QTest::newRow("effect") << "tab_2" << "widget_2" << "Effect";
    QTest::newRow("centre") << "tab_3" << "widget_3" << "CentreOut";
    QTest::newRow("subwoofer") << "tab_4" << "widget_4" << "SubwooferOut";
    // The rear host is named widget_6, not widget_5.
    QTest::newRow("rear") << "tab_5" << "widget_6" << "RearOutForm";
}

// Each tab holds its channel host in its layout, and the host its channel's page.
void tst_MainView::channelHostsInTheirTabs()
{
    QFETCH(QString, tab);
    QFETCH(QString, host);
    QFETCH(QString, page);
    auto *tabPage = view->findChild<QWidget *>(tab);
    QVERIFY(tabPage);
    auto *channel = tabPage->findChild<MainForm *>(host, Qt::FindDirectChildrenOnly);
    QVERIFY(channel);
    // The host must sit in the tab's layout, not merely be its child.
    QVERIFY(tabPage->layout()->indexOf(channel) >= 0);
    const QList<QWidget *> pages = channel->findChildren<QWidget *>();
    // The channel's page is matched by its class name among all of the host's descendant widgets.
    QVERIFY(std::any_of(pages.begin(), pages.end(),
                        [&](QWidget *w) { return QLatin1String(w->metaObject()->className()) == page; }));
}

void tst_MainView::fourthTab_data()
{
    QTest::addColumn<QList<int>>("variants");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("page");
    // Variants are applied in list order. Variants 7 and 2 keep whichever page the variant before
    // them left in the fourth tab.
    QTest::newRow("subwoofer") << QList<int>{1} << "tab_4" << 4;
    QTest::newRow("rear") << QList<int>{0} << "tab_5" << 5;
    QTest::newRow("other variant keeps the rear page") << QList<int>{7} << "tab_5" << 5;
    QTest::newRow("other variant keeps the subwoofer page") << QList<int>{1, 2} << "tab_4" << 4;
    QTest::newRow("subwoofer, then rear") << QList<int>{1, 0} << "tab_5" << 5;
}

void tst_MainView::fourthTab()
{
    QFETCH(QList<int>, variants);
    QFETCH(QString, tab);
    QFETCH(int, page);
    // With init's variant 0, the fourth tab starts on the rear page, and the current page is 5.
    QCOMPARE(AllData::CurrentPage, 5);
    for (int variant : variants) {
        AllData::ChannelNum = variant;
        view->ChannelTitles();
    }
    QCOMPARE(tabs()->count(), 4);
    QCOMPARE(tabs()->widget(3)->objectName(), tab);

    tabs()->setCurrentIndex(1);
    QCOMPARE(AllData::CurrentPage, 1);
    // Index 3 maps to page 4 or 5, depending on which page fills the fourth tab.
    tabs()->setCurrentIndex(3);
    QCOMPARE(AllData::CurrentPage, page);
}

// Taking the shown output tab out and putting a page back in its place has
// always left the effect tab shown; a page already in place does the same.
void tst_MainView::shownOutputTabGivesWayToTheEffectTab_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("shown");
    // Variants 0 and 1 put a page in the fourth tab. If that tab was shown, the effect tab, index
    // 2, becomes shown. Variant 7 leaves the tabs as they were.
    QTest::newRow("rear page in place, shown") << 0 << 3 << 2;
    QTest::newRow("rear page in place, music shown") << 0 << 0 << 0;
    QTest::newRow("subwoofer page put in, shown") << 1 << 3 << 2;
    QTest::newRow("subwoofer page put in, microphone shown") << 1 << 1 << 1;
    QTest::newRow("other variant, shown") << 7 << 3 << 3;
}

void tst_MainView::shownOutputTabGivesWayToTheEffectTab()
{
    QFETCH(int, variant);
    QFETCH(int, current);
    QFETCH(int, shown);
    tabs()->setCurrentIndex(current);
    AllData::ChannelNum = variant;
    view->ChannelTitles();
    QCOMPARE(tabs()->currentIndex(), shown);
    // Tab index 3 maps to page 5, since variant 7 keeps the rear page from init.
    QCOMPARE(AllData::CurrentPage, shown == 3 ? 5 : shown);
}

void tst_MainView::retranslate_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Chinese") << 0 << QStringList{"音乐", "麦克风", "效果", "后置输出"};
    QTest::newRow("English") << 1 << QStringList{"Music", "MIC", "EFF", "SUR"};
}

void tst_MainView::retranslate()
{
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    QStringList before;
    for (int i = 0; i < tabs()->count(); ++i)
        before << tabs()->tabText(i);
    // The initial title of the fourth tab carries extra spaces. Both languages replace it with
    // their own text.
    QCOMPARE(before, (QStringList{"音乐", "麦克风", "效果", " 后置 输出"}));

    useTranslation(language);
    view->retranslate();

    QStringList after;
    for (int i = 0; i < tabs()->count(); ++i)
        after << tabs()->tabText(i);
    QCOMPARE(after, texts);
}

void tst_MainView::centredSquare_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("square");
    // The largest square is centred on the longer side with integer halving. For the wide row, (81
    // - 50) / 2 = 15, so x = 10 + 15 = 25.
    QTest::newRow("tall") << QRect(10, 10, 50, 70) << QRect(10, 20, 50, 50);
    QTest::newRow("wide") << QRect(10, 10, 81, 50) << QRect(25, 10, 50, 50);
    QTest::newRow("square") << QRect(3, 4, 50, 50) << QRect(3, 4, 50, 50);
}

void tst_MainView::centredSquare()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, square);
    QCOMPARE(CentredSquare(rect), square);
}

PANEL_TEST_MAIN(tst_MainView)
#include "tst_mainview.moc"
