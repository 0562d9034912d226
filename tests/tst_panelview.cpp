/*
 * Runs the main view end to end against a simulated device on a pseudo-terminal. The environment
 * variable points CommunicationThread at that port, and the test clicks the view's buttons. It
 * covers connecting and reading the device values, recalling a mode preset, then disconnecting.
 * Along the way it checks AllData::Busy, the message titles MessageCatcher collects, and the
 * widgets showing the device values.
 */
#include "alldata.h"
#include "communicationthread.h"
#include "mainview.h"
#include "messagecatcher.h"
#include "mylineedit.h"
#include "simdevice.h"
#include "simlink.h"
#include "systemcontrol.h"
#include "testmain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>

// The control panel inside the main view, driven by its buttons against the
// simulated device: connect and read-out, preset recall, disconnect.
class tst_PanelView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The communication singleton outlives each view, so it is shut down once after all tests.
    void cleanupTestCase() { CommunicationThread::getInstance()->shutdown(); }
    void init();
    void cleanup();
    void connectRecallAndDisconnect();

private:
    // Looks a child up by object name anywhere under the view; gives null if there is none.
    template<typename T>
    T *child(const char *name) const
    {
        return view->findChild<T *>(QString::fromLatin1(name));
    }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }

    SimDevice sim;
    std::unique_ptr<MainView> view;
};

void tst_PanelView::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
    QVERIFY(sim.startPty());
    // Set before any MainView exists, since init builds each view after this runs.
    qputenv(CommunicationThread::PortsVariable, sim.path().toLocal8Bit());
}

void tst_PanelView::init()
{
    AllData::Init();
    // Busy, channel, mode and language start from fixed values so each view starts the same way.
    AllData::Busy = false;
    AllData::ChannelNum = 0;
    AllData::ModeNum = 1;
    AllData::Language = 0;
    SimLink::close();
    view.reset(new MainView);
    view->show();
}

void tst_PanelView::cleanup() { view.reset(); }

void tst_PanelView::connectRecallAndDisconnect()
{
    DeviceModel &device = sim.model();
    // Seeded values to trace through the read-out: 33 on the mic slider and edit, 70 and 20 in
    // settings edits 1 and 4, mode 3 highlighted.
    device.setSystemValue(DeviceModel::MicVolume, 33);
    device.setSystemValue(DeviceModel::MicMaxVolume, 70);
    device.setSystemValue(DeviceModel::MicStartVolume, 20);
    device.setSystemValue(DeviceModel::ModeNum, 3);
    MessageCatcher catcher;

    click("pushButton_conn");
    // The click sets Busy before returning; it is cleared only when the read-out finishes.
    QVERIFY(AllData::Busy);
    // Connecting may take a while, so the test waits up to 10 s for exactly one message.
    QTRY_COMPARE_WITH_TIMEOUT(catcher.titles(), QStringList{QStringLiteral("连接完成！")}, 10000);
    QVERIFY(!AllData::Busy);
    QCOMPARE(child<QLabel>("label_conn")->text(), QStringLiteral("已连接"));
    QCOMPARE(child<QSlider>("verticalSlider_2")->value(), 33);
    QCOMPARE(child<MyLineEdit>("lineEdit_2")->text(), QStringLiteral("33"));
    QCOMPARE(child<QPushButton>("mode_3")->styleSheet(), AllData::SelectStyle);
    SystemControl *settings = nullptr;
    // The settings window is a separate top-level widget; the first SystemControl found is kept.
    for (QWidget *widget : QApplication::topLevelWidgets())
        settings = settings ? settings : qobject_cast<SystemControl *>(widget);
    QVERIFY(settings);
    QCOMPARE(settings->getEdit(1)->text(), QStringLiteral("70"));
    QCOMPARE(settings->getEdit(4)->text(), QStringLiteral("20"));

    click("mode_2");
    QVERIFY(AllData::Busy);
    // Recalling mode 2 adds a second message, and the recall must set ModeNum.
    QTRY_COMPARE_WITH_TIMEOUT(catcher.titles().size(), 2, 5000);
    QCOMPARE(catcher.titles().last(), QStringLiteral("調用完成！"));
    QVERIFY(!AllData::Busy);
    QCOMPARE(AllData::ModeNum, 2);

    click("pushButton_conn");
    // Disconnecting waits on the thread's connected flag, then on the label.
    QTRY_VERIFY_WITH_TIMEOUT(!CommunicationThread::getInstance()->connected, 5000);
    QTRY_COMPARE(child<QLabel>("label_conn")->text(), QStringLiteral("设备已断开"));
    QVERIFY(!AllData::Busy);
    // No new message is expected for a disconnect.
    QCOMPARE(catcher.titles().size(), 2);
}

PANEL_TEST_MAIN(tst_PanelView)
#include "tst_panelview.moc"
