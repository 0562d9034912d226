// The whole program as the operator uses it: the real main window (offscreen),
// the real transport, and the simulated device on a pseudo-terminal found through
// PANEL_SERIAL_PORTS. Every step acts on widgets by their object names and then
// looks at what the simulated device holds.
#include "alldata.h"
#include "communicationthread.h"
#include "effect.h"
#include "form1.h"
#include "language.h"
#include "maincontrol.h"
#include "messagecatcher.h"
#include "mainform.h"
#include "mainwindow.h"
#include "microphone.h"
#include "music.h"
#include "rearoutform.h"
#include "simdevice.h"
#include "simlink.h"
#include "subwooferout.h"
#include "systemcontrol.h"
#include "testmain.h"
#include "widgetevents.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// The transport gives up after 100 read ticks of 80 ms.
constexpr int GiveUpTimeoutMs = 15000;

int bodyByte(SimDevice &sim, int at) { return static_cast<unsigned char>(sim.model().body().at(at)); }
int bodyWord(SimDevice &sim, int at) { return bodyByte(sim, at) << 8 | bodyByte(sim, at + 1); }

} // namespace

class tst_EndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void connectReadsTheDevice_data();
    void connectReadsTheDevice();
    void changesOnEveryPageReachTheDevice();
    void rearOutputReachesTheDevice();
    void presetRecallAndEffectMode();
    void saveToFileAndLoadBack();
    void factoryResetRereads();
    void disconnectAndPortLost();
    void noAnswerGivesUp();
    void presetGivenUpKeepsTheConfirmedOne_data();
    void presetGivenUpKeepsTheConfirmedOne();
    void presetAnsweredOutlivesALostPort();
    void networkPeerHangsUp();
    void languageSwitchSurvivesRestart();
    void closeAsksFirst();

private:
    void startWindow();
    void stopWindow();
    bool connectPanel();
    void forgetStore();
    void reopenPty();

    template <class Page>
    Page *page() const { return window->findChild<Page *>(); }
    // A widget by object name; a missing one ends the run with its name.
    template <class Widget = QWidget>
    Widget *in(QWidget *parent, const char *name) const
    {
        auto *widget = parent ? parent->findChild<Widget *>(QLatin1String(name)) : nullptr;
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QWidget *panel() const { return page<MainControl>(); }
    QTabWidget *tabs() const { return window->findChild<QTabWidget *>(QStringLiteral("tabWidget")); }
    SystemControl *systemSettings() const;
    // The band editor of the music tab.
    Form1 *musicBands() const { return in<MainForm>(window.get(), "widget_0")->findChild<Form1 *>(); }

    SimDevice sim;
    QTemporaryDir work;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QTranslator> translator;
};

void tst_EndToEnd::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
    QVERIFY(work.isValid());
    QDir::setCurrent(work.path());
    QVERIFY(sim.startPty());
    qputenv(CommunicationThread::PortsVariable, sim.path().toLocal8Bit());
}

void tst_EndToEnd::cleanupTestCase() { CommunicationThread::getInstance()->shutdown(); }

void tst_EndToEnd::init()
{
    sim.model().reset();
    sim.model().setVariant(DeviceModel::Subwoofer);
    sim.setSilent(false);
    QFile::remove(QString::fromLatin1(LanguageIni));
    forgetStore();
    startWindow();
}

void tst_EndToEnd::cleanup()
{
    stopWindow();
    SimLink::close();
    reopenPty();
}

void tst_EndToEnd::reopenPty()
{
    // Not by the path: once the pty is gone, another process may be given
    // the same /dev/pts number, and the panel would reach its device.
    if (!sim.ptyOpen())
        QVERIFY(sim.startPty());
    qputenv(CommunicationThread::PortsVariable, sim.path().toLocal8Bit());
}

// Builds and shows the main window as the program's start does: the language
// from the ini file, its translator installed after the window exists.
void tst_EndToEnd::startWindow()
{
    MainForm::PageNum = 0;
    AllData::Busy = false;
    AllData::FactoryReset = false;
    window.reset(new MainWindow);
    AllData::Language = IniLanguage();
    translator.reset(new QTranslator);
    LoadLanguage(translator.get(), AllData::Language);
    QCoreApplication::installTranslator(translator.get());
    window->setTranslator(translator.get());
    window->show();
    QCoreApplication::processEvents();
}

void tst_EndToEnd::stopWindow()
{
    window.reset();
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

// What the panel knows of the device before a read-out: nothing the device holds.
void tst_EndToEnd::forgetStore()
{
    AllData::ParseFileData(QByteArray(AllData::BodySize, '\0'));
    AllData::MusicVolume = AllData::MicVolume = AllData::EffectVolume = 0;
    AllData::MusicInput = 1;
    AllData::ChannelNum = 0;
    AllData::ModeNum = 1;
}

bool tst_EndToEnd::connectPanel()
{
    MessageCatcher answers;
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_conn"), Qt::LeftButton);
    return answers.waitFor(QStringLiteral("设备连接完成"));
}

SystemControl *tst_EndToEnd::systemSettings() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *settings = qobject_cast<SystemControl *>(widget))
            return settings;
    }
    return nullptr;
}

void tst_EndToEnd::connectReadsTheDevice_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("outputTab");
    QTest::addRow("subwoofer model") << int(DeviceModel::Subwoofer) << QStringLiteral("超低音输出");
    QTest::addRow("rear model") << int(DeviceModel::Rear) << QStringLiteral("后置输出");
}

void tst_EndToEnd::connectReadsTheDevice()
{
    QFETCH(int, variant);
    QFETCH(QString, outputTab);
    sim.model().setVariant(DeviceModel::Variant(variant));
    sim.model().setSystemValue(DeviceModel::MusicVolume, 33);

    QVERIFY(connectPanel());

    QVERIFY(CommunicationThread::getInstance()->connected);
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("已连接"));
    QCOMPARE(in<QLineEdit>(panel(), "lineEdit_1")->text(), QStringLiteral("33"));
    QCOMPARE(tabs()->count(), 4);
    QCOMPARE(tabs()->tabText(3), outputTab);
    QWidget *output = tabs()->widget(3);
    QCOMPARE(output->findChild<SubwooferOut *>() != nullptr, variant == DeviceModel::Subwoofer);
    QCOMPARE(output->findChild<RearOutForm *>() != nullptr, variant == DeviceModel::Rear);
    QVERIFY(!AllData::Busy);
}

// One change on every page, each checked on the device; then a fresh start and
// read-out shows them all again.
void tst_EndToEnd::changesOnEveryPageReachTheDevice()
{
    QVERIFY(connectPanel());

    typeInto(in<QLineEdit>(panel(), "lineEdit_1"), QStringLiteral("55"));
    QTRY_COMPARE(sim.model().systemValue(DeviceModel::MusicVolume), 55);

    typeInto(in<QLineEdit>(systemSettings(), "lineEdit_2"), QStringLiteral("70"));
    QTRY_COMPARE(sim.model().systemValue(DeviceModel::MicMaxVolume), 70);

    QTest::mouseClick(in<QPushButton>(page<Music>(), "pushButton_input_4"), Qt::LeftButton);
    QTRY_COMPARE(sim.model().systemValue(DeviceModel::MusicInput), 4);

    typeInto(in<QLineEdit>(page<Microphone>(), "lineEdit_2"), QStringLiteral("100"));
    QTRY_COMPARE(bodyByte(sim, 128), AllData::FreqToIndex(100));

    typeInto(in<QLineEdit>(page<Effect>(), "lineEdit_3"), QStringLiteral("200"));
    QTRY_COMPARE(bodyWord(sim, 162), AllData::FreqToIndex(200));

    typeInto(in<QLineEdit>(musicBands(), "lineEdit_Freq_1"), QStringLiteral("100"));
    QTRY_COMPARE(bodyWord(sim, 20), AllData::FreqToIndex(100));

    typeInto(in<QLineEdit>(page<SubwooferOut>(), "lineEdit_3"), QStringLiteral("-30"));
    QTRY_COMPARE(bodyByte(sim, 83), 40);

    // Start again with an empty store: the read-out brings every change back.
    stopWindow();
    SimLink::close();
    forgetStore();
    startWindow();
    QVERIFY(connectPanel());
    QCOMPARE(in<QLineEdit>(panel(), "lineEdit_1")->text(), QStringLiteral("55"));
    QCOMPARE(in<QLineEdit>(systemSettings(), "lineEdit_2")->text(), QStringLiteral("70"));
    QCOMPARE(AllData::MusicInput, 4);
    QCOMPARE(in<QLineEdit>(page<Microphone>(), "lineEdit_2")->text(), QStringLiteral("100Hz"));
    QCOMPARE(in<QLineEdit>(page<Effect>(), "lineEdit_3")->text(), QStringLiteral("200Hz"));
    QCOMPARE(in<QLineEdit>(musicBands(), "lineEdit_Freq_1")->text(), QStringLiteral("100Hz"));
    QCOMPARE(in<QLineEdit>(page<SubwooferOut>(), "lineEdit_3")->text(), QStringLiteral("-30dB"));
}

void tst_EndToEnd::rearOutputReachesTheDevice()
{
    sim.model().setVariant(DeviceModel::Rear);
    QVERIFY(connectPanel());
    typeInto(in<QLineEdit>(page<RearOutForm>(), "lineEdit_1"), QStringLiteral("-20"));
    QTRY_COMPARE(bodyByte(sim, 194), 50);
    QCOMPARE(in<QLineEdit>(page<RearOutForm>(), "lineEdit_1")->text(), QStringLiteral("-20dB"));
}

void tst_EndToEnd::presetRecallAndEffectMode()
{
    QVERIFY(connectPanel());
    // The device's mode 3 carries an output limit the panel has not seen yet.
    QByteArray body = sim.model().body();
    body[40] = 4;
    sim.model().setBody(body);

    {
        MessageCatcher answers;
        QTest::mouseClick(in<QPushButton>(panel(), "mode_3"), Qt::LeftButton);
        QVERIFY(answers.waitFor(QStringLiteral("調用模式完成！")));
    }
    QCOMPARE(sim.model().systemValue(DeviceModel::ModeNum), 3);
    QCOMPARE(in<QPushButton>(panel(), "mode_3")->styleSheet(), AllData::SelectStyle);
    QCOMPARE(AllData::MusicLimit, 4);
    QCOMPARE(in<QLineEdit>(page<Music>(), "lineEdit")->text(), QStringLiteral("1.5V"));
    QVERIFY(!AllData::Busy);

    {
        MessageCatcher answers;
        QTest::mouseClick(in<QPushButton>(page<Effect>(), "pushButton_Echo_Rev"), Qt::LeftButton);
        QVERIFY(answers.waitFor(QStringLiteral("效果模式调用完成！")));
    }
    QCOMPARE(bodyByte(sim, 170), 4);
    QCOMPARE(AllData::EffectMode, 4);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(AllData::Effect2Values[i], bodyByte(sim, 152 + i));
}

void tst_EndToEnd::saveToFileAndLoadBack()
{
    QVERIFY(connectPanel());
    const QByteArray saved = sim.model().body();
    const QString name = QDir(work.path()).filePath(QStringLiteral("set.sl"));
    {
        MessageCatcher answers;
        answers.fileName = name;
        QTest::mouseClick(in<QPushButton>(panel(), "pushButton_save"), Qt::LeftButton);
        QVERIFY(answers.waitFor(QStringLiteral("数据保存完成")));
    }
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 199);
    QCOMPARE(bytes.left(3), QByteArray::fromHex("FAFEF3"));
    QCOMPARE(bytes.mid(3), saved);

    // A change after the save, then the file goes back to the device.
    typeInto(in<QLineEdit>(page<Microphone>(), "lineEdit_2"), QStringLiteral("150"));
    QTRY_COMPARE(bodyByte(sim, 128), AllData::FreqToIndex(150));
    {
        MessageCatcher answers;
        answers.fileName = name;
        QTest::mouseClick(in<QPushButton>(panel(), "pushButton_outDevice"), Qt::LeftButton);
        QVERIFY(answers.waitFor(QStringLiteral("参数导入完成！")));
    }
    QTRY_COMPARE(sim.model().body(), saved);
    QCOMPARE(in<QLineEdit>(page<Microphone>(), "lineEdit_2")->text(),
             QStringLiteral("%1Hz").arg(AllData::IndexToFreq(static_cast<unsigned char>(saved.at(128)))));
}

void tst_EndToEnd::factoryResetRereads()
{
    QVERIFY(connectPanel());
    typeInto(in<QLineEdit>(panel(), "lineEdit_1"), QStringLiteral("55"));
    QTRY_COMPARE(sim.model().systemValue(DeviceModel::MusicVolume), 55);

    MessageCatcher answers;
    QTest::mouseClick(in<QPushButton>(systemSettings(), "pushButton_reset"), Qt::LeftButton);
    QVERIFY(answers.waitFor(QStringLiteral("成功恢复出厂设置！")));
    QCOMPARE(sim.model().systemValue(DeviceModel::MusicVolume), 40);
    QCOMPARE(in<QLineEdit>(panel(), "lineEdit_1")->text(), QStringLiteral("40"));
    QVERIFY(!AllData::FactoryReset);
    QVERIFY(!AllData::Busy);
}

void tst_EndToEnd::disconnectAndPortLost()
{
    QVERIFY(connectPanel());
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_conn"), Qt::LeftButton);
    QTRY_VERIFY(!CommunicationThread::getInstance()->connected);
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("设备已断开"));
    QVERIFY(!AllData::Busy);

    QVERIFY(connectPanel());
    MessageCatcher answers;
    sim.vanish();
    // The transport notices the lost port at its next write.
    typeInto(in<QLineEdit>(panel(), "lineEdit_1"), QStringLiteral("20"));
    QVERIFY(answers.waitFor(QStringLiteral("USB接口已断开！")));
    QVERIFY(answers.saw(QStringLiteral("设备没反应了！")));
    QTRY_VERIFY(!CommunicationThread::getInstance()->connected);
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("设备未连接"));
}

void tst_EndToEnd::noAnswerGivesUp()
{
    QVERIFY(connectPanel());
    sim.setSilent(true);
    {
        MessageCatcher answers;
        typeInto(in<QLineEdit>(panel(), "lineEdit_1"), QStringLiteral("20"));
        QVERIFY(answers.waitFor(QStringLiteral("请检查设备状态以及USB接口是否松动"), GiveUpTimeoutMs));
        QVERIFY(answers.saw(QStringLiteral("设备没反应了！")));
    }
    QVERIFY(!AllData::Busy);
    // Given up, the link is closed and shown so; the button connects afresh.
    QVERIFY(!CommunicationThread::getInstance()->connected);
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("设备未连接"));
    sim.setSilent(false);
    QVERIFY(connectPanel());
}

void tst_EndToEnd::presetGivenUpKeepsTheConfirmedOne_data()
{
    QTest::addColumn<bool>("portLost");
    QTest::addColumn<QString>("message");
    QTest::newRow("no answer") << false << QStringLiteral("请检查设备状态以及USB接口是否松动");
    QTest::newRow("port lost") << true << QStringLiteral("USB接口已断开！");
}

// A recall the device never answers: the panel goes on showing the preset the
// device confirmed last.
void tst_EndToEnd::presetGivenUpKeepsTheConfirmedOne()
{
    QFETCH(bool, portLost);
    QFETCH(QString, message);
    sim.model().setSystemValue(DeviceModel::ModeNum, 2);
    QVERIFY(connectPanel());
    QCOMPARE(in<QPushButton>(panel(), "mode_2")->styleSheet(), AllData::SelectStyle);

    const QByteArray recall = AllData::BuildData(24, 9, 5, 1.0f);
    sim.setSilent(true);
    sim.clearLog();
    {
        MessageCatcher answers;
        QTest::mouseClick(in<QPushButton>(panel(), "mode_5"), Qt::LeftButton);
        QCOMPARE(in<QPushButton>(panel(), "mode_5")->styleSheet(), AllData::SelectStyle);
        QTRY_VERIFY(sim.frames().contains(recall));
        if (portLost)
            sim.vanish();
        QVERIFY(answers.waitFor(message, GiveUpTimeoutMs));
    }
    QCOMPARE(AllData::ModeNum, 2);
    QCOMPARE(in<QPushButton>(panel(), "mode_2")->styleSheet(), AllData::SelectStyle);
    QCOMPARE(in<QPushButton>(panel(), "mode_5")->styleSheet(), AllData::NormalStyle);
    QVERIFY(!AllData::Busy);

    // The device took the recall without a word; a new read-out shows it.
    reopenPty();
    sim.setSilent(false);
    QVERIFY(connectPanel());
    QCOMPARE(AllData::ModeNum, 5);
    QCOMPARE(in<QPushButton>(panel(), "mode_5")->styleSheet(), AllData::SelectStyle);
}

// A recall the device answered stays the current preset when the link fails later.
void tst_EndToEnd::presetAnsweredOutlivesALostPort()
{
    QVERIFY(connectPanel());
    {
        MessageCatcher answers;
        QTest::mouseClick(in<QPushButton>(panel(), "mode_5"), Qt::LeftButton);
        QVERIFY(answers.waitFor(QStringLiteral("調用模式完成！")));
    }
    {
        MessageCatcher answers;
        sim.vanish();
        QVERIFY(answers.waitFor(QStringLiteral("USB接口已断开！")));
    }
    QCOMPARE(AllData::ModeNum, 5);
    QCOMPARE(in<QPushButton>(panel(), "mode_5")->styleSheet(), AllData::SelectStyle);
}

// The device at the other end of a network link drops it: the operator is told at
// once, sees the panel unconnected, and the connect button works again.
void tst_EndToEnd::networkPeerHangsUp()
{
    SimDevice network;
    QVERIFY(network.startTcp());
    {
        MessageCatcher answers;
        QCOMPARE(SimLink::connectNetwork(network), 1);
        QVERIFY(answers.waitFor(QStringLiteral("设备连接完成")));
    }
    {
        MessageCatcher answers;
        network.hangUp();
        QVERIFY(answers.waitFor(QStringLiteral("请检查网络状态以及设备状态")));
        QVERIFY(answers.saw(QStringLiteral("设备没反应了！")));
    }
    QVERIFY(!CommunicationThread::getInstance()->connected);
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("设备未连接"));
    QVERIFY(in<QPushButton>(panel(), "pushButton_conn")->styleSheet().contains(QStringLiteral("off.png")));
    QVERIFY(!AllData::Busy);

    QVERIFY(connectPanel());
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("已连接"));
}

void tst_EndToEnd::languageSwitchSurvivesRestart()
{
    QCOMPARE(tabs()->tabText(0), QStringLiteral("音乐"));
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_ChEn"), Qt::LeftButton);
    QTRY_COMPARE(tabs()->tabText(0), QStringLiteral("Music"));

    stopWindow();
    startWindow();
    QCOMPARE(AllData::Language, 1);
    QStringList texts;
    for (int i = 0; i < tabs()->count(); ++i)
        texts << tabs()->tabText(i);
    QCOMPARE(texts, (QStringList{"Music", "MIC", "EFF", "SUR"}));
    QCOMPARE(in<QPushButton>(panel(), "pushButton_ChEn")->text(), QStringLiteral("Chinese"));
    QCOMPARE(in<QLabel>(panel(), "label_conn")->text(), QStringLiteral("Not Connected"));
}

void tst_EndToEnd::closeAsksFirst()
{
    QVERIFY(connectPanel());
    const QByteArray disconnect = AllData::BuildData(-1, 1, 0);
    sim.clearLog();
    {
        MessageCatcher answers(QStringLiteral("取消"));
        QVERIFY(!window->close());
        QVERIFY(answers.saw(QStringLiteral("你确定要退出系统？")));
    }
    QVERIFY(window->isVisible());
    QVERIFY(!sim.frames().contains(disconnect));
    {
        MessageCatcher answers(QStringLiteral("确定"));
        QVERIFY(window->close());
    }
    QVERIFY(!window->isVisible());
    QTRY_VERIFY(sim.frames().contains(disconnect));
}

PANEL_TEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
