#include "panelonsim.h"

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
#include "widgetevents.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Connected = QStringLiteral("连接完成！");
const QString Recalled = QStringLiteral("調用完成！");
const QString EffectRecalled = QStringLiteral("调用完成！");
// The ten values of effect mode 0, then the ten of mode 4.
constexpr int EffectValuesAt = 142;
} // namespace

PanelOnSim::PanelOnSim() : work(new QTemporaryDir)
{
    QDir::setCurrent(work->path());
    // As at start-up: no operation running, the output variant not yet read.
    AllData::Init();
    AllData::Busy = false;
    AllData::ChannelNum = 0;
    sim = new SimDevice(DeviceModel::Subwoofer);
    if (!SimLink::openPty(*sim))
        qFatal("no pseudo-terminal for the simulated device");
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

PanelOnSim::~PanelOnSim()
{
    SimLink::close();
    delete view;
    delete sim;
    QDir::setCurrent(QDir::tempPath());
    delete work;
}

QWidget *PanelOnSim::controlPanel() const { return in(view, "widget_MainControl"); }

QString PanelOnSim::connect(MessageCatcher &messages)
{
    const int before = messages.shown().size();
    QTest::mouseClick(in<QPushButton>(controlPanel(), "pushButton_conn"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return messages.shown().size() > before; }, ReadOutWaitMs))
        return QString();
    return messages.shown().at(before).first;
}

QByteArray PanelOnSim::deviceBody(const QByteArray &start) const
{
    return settledBody(view, start, sim->model().body());
}

QList<int> PanelOnSim::storedSystemValues()
{
    return {AllData::MusicVolume, AllData::MusicMaxVolume, AllData::MusicStartVolume, AllData::MicVolume,
            AllData::MicMaxVolume, AllData::MicStartVolume, AllData::EffectVolume, AllData::EffectMaxVolume,
            AllData::EffectStartVolume, AllData::ModeNum, AllData::Mute, AllData::MicFeedback,
            AllData::MusicInput, AllData::MusicExciter, AllData::MusicTone, AllData::PanelLock,
            AllData::ChannelNum};
}

QList<int> PanelOnSim::deviceSystemValues() const { return systemValuesOf(sim->model()); }

QList<int> PanelOnSim::systemValuesOf(const DeviceModel &device)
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

void PanelOnSim::playSession()
{
    MessageCatcher messages;
    const QByteArray start = AllData::SerializeFileData();

    QCOMPARE(connect(messages), Connected);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), deviceBody(start).toHex(' '));
    QCOMPARE(storedSystemValues(), deviceSystemValues());
    QCOMPARE(in<QLabel>(controlPanel(), "label_conn")->text(), QStringLiteral("已连接"));

    // Another preset holds another body; a band gain typed as soon as it is shown.
    // Its effect values are the factory ones, which the effect sliders hold as they are.
    QByteArray preset = patternBody(7);
    preset.replace(EffectValuesAt, 20, DeviceModel().body().mid(EffectValuesAt, 20));
    sim->model().setBody(preset);
    const QByteArray beforeRecall = AllData::SerializeFileData();
    QTest::mouseClick(in<QPushButton>(controlPanel(), "mode_5"), Qt::LeftButton);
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
    QTest::mouseClick(in<QPushButton>(controlPanel(), "pushButton_conn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!CommunicationThread::getInstance()->connected, ReplyWaitMs);

    QCOMPARE(messages.titles().count(Connected), 1);
    QCOMPARE(messages.titles().count(Recalled), 1);
    QCOMPARE(messages.titles().count(EffectRecalled), 2);
    QCOMPARE(AllData::EQ[0].Gain[0], -10.9f);
    QCOMPARE(AllData::EffectMode, 0);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), deviceBody(beforeRecall).toHex(' '));
}

void PanelOnSimTest::initTestCase() { AllData::IP = QStringLiteral("127.0.0.1"); }

void PanelOnSimTest::init() { panel = new PanelOnSim; }

void PanelOnSimTest::cleanup()
{
    delete panel;
    panel = nullptr;
}

void PanelOnSimTest::cleanupTestCase() { CommunicationThread::getInstance()->shutdown(); }
