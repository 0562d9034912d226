// The whole program as the operator uses it: the real main window (offscreen),
// the real transport, and the simulated device on a pseudo-terminal found through
// PANEL_SERIAL_PORTS. Every step acts on widgets by their object names and then
// looks at what the simulated device holds.
#include "alldata.h"
#include "chartview.h"
#include "communicationthread.h"
#include "effect.h"
#include "form1.h"
#include "inputunits.h"
#include "language.h"
#include "maincontrol.h"
#include "messagecatcher.h"
#include "mainform.h"
#include "mainwindow.h"
#include "microphone.h"
#include "mode_effect1.h"
#include "mode_effect2.h"
#include "music.h"
#include "panelonsim.h"
#include "patternbody.h"
#include "quickgiveup.h"
#include "rearoutform.h"
#include "simdevice.h"
#include "simlink.h"
#include "subwooferout.h"
#include "systemcontrol.h"
#include "testmain.h"
#include "textcontrast.h"
#include "volumescale.h"
#include "widgetevents.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {
int bodyByte(SimDevice &sim, int at) { return static_cast<unsigned char>(sim.model().body().at(at)); }
int bodyWord(SimDevice &sim, int at) { return bodyByte(sim, at) << 8 | bodyByte(sim, at + 1); }
int byteOf(const QByteArray &body, int at) { return static_cast<unsigned char>(body.at(at)); }
int wordOf(const QByteArray &body, int at) { return byteOf(body, at) << 8 | byteOf(body, at + 1); }

const QByteArray SubwooferHeader = QByteArray::fromHex("FAFEF3");
const QString DataError = QStringLiteral("数据错误，请核对数据!");
const QString Imported = QStringLiteral("参数导入完成！");
const QString NoAnswer = QStringLiteral("请检查设备状态以及USB接口是否松动");

// The store as the program starts: AllData::Init's equaliser records and the
// statics' first values.
QByteArray startValues()
{
    AllData::ParseFileData(QByteArray(AllData::BodySize, '\0'));
    AllData::Init();
    AllData::MicLowCut = AllData::SubLowCut = 10;
    AllData::SubHighCut = 255;
    return AllData::SerializeFileData();
}

bool hasChinese(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

// Runs check the moment a dialog showing text opens.
class OnDialogShown : public QObject
{
public:
    OnDialogShown(const QString &text, std::function<void()> check) : text(text), check(std::move(check))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && event->type() == QEvent::Show) {
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                if (label->text() == text)
                    check();
            }
        }
        return false;
    }

private:
    QString text;
    std::function<void()> check;
};

// The texts Qt itself puts into a dialog: a file dialog's labels and buttons,
// a message box's standard buttons.
QStringList qtTextsOf(QWidget *dialog)
{
    QStringList texts;
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        for (QAbstractButton *button : box->buttons()) {
            if (box->standardButton(button) != QMessageBox::NoButton)
                texts << button->text();
        }
    } else if (qobject_cast<QFileDialog *>(dialog)) {
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->isVisible() && !label->text().isEmpty())
                texts << label->text();
        }
        for (QAbstractButton *button : dialog->findChild<QDialogButtonBox *>()->buttons())
            texts << button->text();
    }
    return texts;
}

// The ten effect values held at offset of a body, and those of a store array.
QList<int> effectValuesAt(const QByteArray &body, int offset)
{
    QList<int> values;
    for (int i = 0; i < 10; ++i)
        values << byteOf(body, offset + i);
    return values;
}
QList<int> effectValuesOf(const int *stored) { return QList<int>(stored, stored + 10); }

// The value labels of mode's panel showing values, each in its row's unit.
QStringList effectTexts(int mode, const QList<int> &values)
{
    using Unit = InputUnits::EffectUnit;
    const QList<Unit> units = mode == 0
        ? QList<Unit>{Unit::Plain, Unit::DelayTable, Unit::Plain, Unit::Plain, Unit::Plain, Unit::Plain, Unit::Plain,
                      Unit::TripleMs}
        : QList<Unit>{Unit::Plain, Unit::DelayTable, Unit::Plain, Unit::Plain, Unit::TenthSeconds,
                      Unit::TenthSeconds, Unit::TenthSeconds, Unit::Ms, Unit::Plain, Unit::Plain};
    QStringList texts;
    for (int i = 0; i < units.size(); ++i)
        texts << InputUnits::effectValueText(units.at(i), values.at(i));
    return texts;
}

// The centre of band's handle as the chart draws it.
QPointF handleAt(const Chartview *chart, int band)
{
    const GEQ_Data data = chart->getEQData();
    return {chart->freqToX(int(data.freq[band])), chart->gainToY(data.gain[band])};
}

// The band whose handle the chart draws inside the green selection ring, -1 none:
// the pixels right, left, above and below the handle, ten and a half pixels out,
// are all the ring's green.
int ringedBand(Chartview *chart)
{
    const QImage picture = chart->grab().toImage();
    auto green = [&](QPointF at) {
        const QRgb pixel = picture.pixel(int(std::floor(at.x())), int(std::floor(at.y())));
        return qGreen(pixel) >= 128 && qRed(pixel) < 64 && qBlue(pixel) < 64;
    };
    for (int band = 0; band < chart->getEQData().bandCount; ++band) {
        const QPointF at = handleAt(chart, band);
        if (green(at + QPointF(10.5, 0)) && green(at - QPointF(10.5, 0)) && green(at + QPointF(0, 10.5))
            && green(at - QPointF(0, 10.5)))
            return band;
    }
    return -1;
}

// The band whose column a band editor marks as selected, -1 none.
int markedBand(const Form1 *editor)
{
    for (int band = 0; band < 31; ++band) {
        const auto *label = editor->findChild<QLabel *>(QStringLiteral("label%1").arg(band + 1));
        if (label->styleSheet() == QLatin1String("color: rgb(236,36,36);"))
            return band;
    }
    return -1;
}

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
    void chartShowsTheSelectionItsWheelActsOn();
    void effectModeAnswerLandsUnderItsMode_data();
    void effectModeAnswerLandsUnderItsMode();
    void earlierFileLoadsAsThePagesShowIt_data();
    void earlierFileLoadsAsThePagesShowIt();
    void refusedFileSendsNothing_data();
    void refusedFileSendsNothing();
    void fileSavedAfterReadOutLoadsUnchanged();
    void importMessageWaitsForTheDevice_data();
    void importMessageWaitsForTheDevice();
    void loweredMaximumHoldsTheVolumes_data();
    void loweredMaximumHoldsTheVolumes();
    void dialogsAreReadableInBothLanguages_data();
    void dialogsAreReadableInBothLanguages();
    void lateRecallAndATypedGain_data();
    void lateRecallAndATypedGain();
    void lateEffectModeKeepsTheSliderMovedSince();
    void lateReadOutKeepsTheSliderMovedSince();
    void maximumLoweredWhileBlockFiveIsLate_data();
    void maximumLoweredWhileBlockFiveIsLate();
    void shownTabMarksTheBandItsChartRings_data();
    void shownTabMarksTheBandItsChartRings();

private:
    void startWindow();
    void stopWindow();
    bool connectPanel();
    void forgetStore();
    void reopenPty();
    QString writeFile(const QString &fileName, const QByteArray &bytes);
    // Saves the parameter set to a file; the body the file holds.
    QByteArray savedBody();
    // Runs a file action, typing name into its file dialog, until a dialog shows text.
    bool fileAction(const char *button, const QString &name, const QString &text);
    // Loads the file name; the lines of the import message, empty when none showed.
    QStringList importMessage(const QString &name);
    // A field of each kind as the pages show it, and as they show the body.
    QStringList shownTexts() const;
    static QStringList textsOf(const QByteArray &body);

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
    Chartview *chart(const char *host) const { return in<Chartview>(in<MainForm>(window.get(), host), "widget_chart"); }
    void showTab(int index) const;
    void clickEffectMode(int mode) const;
    // The value labels of the effect panel on show.
    QStringList shownEffectValues() const;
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
    sim.setReplyDelay(0);
    QFile::remove(QString::fromLatin1(LanguageIni));
    forgetStore();
    startWindow();
}

void tst_EndToEnd::cleanup()
{
    stopWindow();
    SimLink::close();
    // A frame resent just before the link closed would otherwise change the next
    // test's fresh device.
    sim.takeInWaiting();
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
    AllData::MusicMaxVolume = AllData::MicMaxVolume = AllData::EffectMaxVolume = 80;
    AllData::MusicStartVolume = AllData::MicStartVolume = AllData::EffectStartVolume = 0;
    AllData::MusicInput = 1;
    AllData::ChannelNum = 0;
    AllData::ModeNum = 1;
}

bool tst_EndToEnd::connectPanel()
{
    MessageCatcher answers;
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_conn"), Qt::LeftButton);
    return answers.waitFor(AllData::Language == 1 ? QStringLiteral("Device connection complete")
                                                  : QStringLiteral("设备连接完成"));
}

void tst_EndToEnd::showTab(int index) const
{
    QTabBar *bar = tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QCOMPARE(tabs()->currentIndex(), index);
}

void tst_EndToEnd::clickEffectMode(int mode) const
{
    QTest::mouseClick(in<QPushButton>(page<Effect>(), mode == 0 ? "pushButton_Echo_Echo" : "pushButton_Echo_Rev"),
                      Qt::LeftButton);
}

QStringList tst_EndToEnd::shownEffectValues() const
{
    QWidget *panel = page<mode_effect1>();
    if (!panel->isVisibleTo(page<Effect>()))
        panel = page<mode_effect2>();
    QStringList texts;
    for (int row = 1;; ++row) {
        auto *label = panel->findChild<QLabel *>(QStringLiteral("label_%1").arg(row));
        if (!label)
            return texts;
        texts << label->text();
    }
}

QString tst_EndToEnd::writeFile(const QString &fileName, const QByteArray &bytes)
{
    const QString name = QDir(work.path()).filePath(fileName);
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return name;
}

QByteArray tst_EndToEnd::savedBody()
{
    const QString name = QDir(work.path()).filePath(QStringLiteral("saved.sl"));
    // The file dialog would ask first whether to replace it.
    QFile::remove(name);
    if (!fileAction("pushButton_save", name, QStringLiteral("数据保存完成")))
        return QByteArray();
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll().mid(SubwooferHeader.size()) : QByteArray();
}

bool tst_EndToEnd::fileAction(const char *button, const QString &name, const QString &text)
{
    MessageCatcher answers;
    answers.fileName = name;
    QTest::mouseClick(in<QPushButton>(panel(), button), Qt::LeftButton);
    return answers.waitFor(text);
}

QStringList tst_EndToEnd::importMessage(const QString &name)
{
    MessageCatcher answers;
    answers.fileName = name;
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_outDevice"), Qt::LeftButton);
    if (!answers.waitFor(Imported))
        return {};
    const QPair<QString, QString> message = answers.shown().constLast();
    return message.first == QStringLiteral("从电脑调用") ? message.second.split('\n') : QStringList();
}

QStringList tst_EndToEnd::shownTexts() const
{
    Form1 *bands = musicBands();
    return {in<QLineEdit>(bands, "lineEdit_Gain_1")->text(),
            in<QLineEdit>(bands, "lineEdit_QValue_1")->text(),
            in<QLineEdit>(bands, "lineEdit_Freq_1")->text(),
            in<QLineEdit>(page<Music>(), "lineEdit")->text(),
            in<QLineEdit>(page<SubwooferOut>(), "lineEdit_3")->text(),
            in<QLineEdit>(page<Microphone>(), "lineEdit_2")->text(),
            in<QLineEdit>(page<Effect>(), "lineEdit_3")->text(),
            in<QLineEdit>(page<Effect>(), "lineEdit_4")->text(),
            in<QLabel>(page<mode_effect1>(), "label_1")->text()};
}

// The device's bytes through the pages' own texts; the echo + echo panel shows
// its values in effect mode 0.
QStringList tst_EndToEnd::textsOf(const QByteArray &body)
{
    return {BandText::gainText(AllData::ByteToGain(byteOf(body, 0))),
            BandText::qText(AllData::ByteToQ(byteOf(body, 10))),
            BandText::freqText(AllData::IndexToFreq(wordOf(body, 20))),
            InputUnits::musicLimitText(byteOf(body, 40)),
            volumeText(byteOf(body, 83)),
            InputUnits::hzText(byteOf(body, 128)),
            InputUnits::hzText(wordOf(body, 162)),
            InputUnits::highCutText(wordOf(body, 164)),
            QString::number(byteOf(body, 142))};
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
        QuickGiveUp quick;
        MessageCatcher answers;
        typeInto(in<QLineEdit>(panel(), "lineEdit_1"), QStringLiteral("20"));
        QVERIFY(answers.waitFor(QStringLiteral("请检查设备状态以及USB接口是否松动")));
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
        std::optional<QuickGiveUp> quick;
        if (!portLost)
            quick.emplace();
        MessageCatcher answers;
        QTest::mouseClick(in<QPushButton>(panel(), "mode_5"), Qt::LeftButton);
        QCOMPARE(in<QPushButton>(panel(), "mode_5")->styleSheet(), AllData::SelectStyle);
        QTRY_VERIFY(sim.frames().contains(recall));
        if (portLost)
            sim.vanish();
        QVERIFY(answers.waitFor(message));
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

// The six charts share one selection. A chart shown again after another chart
// changed it rings the band its wheel steps, and the device gets that band.
void tst_EndToEnd::chartShowsTheSelectionItsWheelActsOn()
{
    QVERIFY(connectPanel());
    constexpr int SubwooferTab = 3, MicrophoneTab = 1, SubwooferGainsAt = 71;
    Chartview *subwoofer = chart("widget_4");
    Chartview *microphone = chart("widget_1");

    showTab(SubwooferTab);
    QTest::mouseClick(subwoofer, Qt::LeftButton, Qt::NoModifier, handleAt(subwoofer, 0).toPoint());
    QCOMPARE(ringedBand(subwoofer), 0);
    showTab(MicrophoneTab);
    QTest::mouseClick(microphone, Qt::LeftButton, Qt::NoModifier, handleAt(microphone, 2).toPoint());
    QCOMPARE(ringedBand(microphone), 2);
    showTab(SubwooferTab);
    const int ringed = ringedBand(subwoofer);

    const QByteArray before = sim.model().body().mid(SubwooferGainsAt, 3);
    sendWheel(subwoofer, 120);
    QTRY_VERIFY(sim.model().body().mid(SubwooferGainsAt, 3) != before);
    QList<int> changed;
    for (int band = 0; band < 3; ++band) {
        if (bodyByte(sim, SubwooferGainsAt + band) != byteOf(before, band))
            changed << band;
    }
    QCOMPARE(changed, QList<int>{ringed});
    QCOMPARE(ringedBand(subwoofer), ringed);
}

void tst_EndToEnd::effectModeAnswerLandsUnderItsMode_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<int>("unanswered");
    QTest::newRow("echo + rev answered 300 ms late, echo + echo never") << QList<int>{4, 0} << 300 << 0;
    QTest::newRow("echo + rev answered at once, echo + echo never") << QList<int>{4, 0} << 0 << 0;
    QTest::newRow("echo + rev never answered") << QList<int>{4} << 0 << 4;
}

// The effect-mode answer does not say which mode it holds: it holds the mode its
// command asked for, whatever the operator clicked since. Each panel, whenever it
// is shown, shows what the store holds for its mode, which is what the device holds.
void tst_EndToEnd::effectModeAnswerLandsUnderItsMode()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, lateMs);
    QFETCH(int, unanswered);
    constexpr int Effect1At = 142, Effect2At = 152;
    // The device's echo + reverb values differ from its echo + echo ones.
    QByteArray body = sim.model().body();
    for (int i = 0; i < 10; ++i)
        body[Effect2At + i] = char(i + 1);
    sim.model().setBody(body);
    QVERIFY(connectPanel());

    sim.setReplyDelay(lateMs);
    QObject silencer;
    connect(&sim, &SimDevice::frameReceived, &silencer, [this, unanswered](const QByteArray &frame) {
        if (frame == AllData::BuildData(23, 27, unanswered))
            sim.setSilent(true);
    });
    {
        QuickGiveUp quick;
        MessageCatcher answers;
        for (int mode : clicks)
            clickEffectMode(mode);
        QVERIFY(answers.waitFor(NoAnswer));
    }

    const QByteArray held = sim.model().body();
    const QList<int> device[] = {effectValuesAt(held, Effect1At), effectValuesAt(held, Effect2At)};
    QCOMPARE(effectValuesOf(AllData::Effect1Values), device[0]);
    QCOMPARE(effectValuesOf(AllData::Effect2Values), device[1]);
    // The panel of the mode clicked last, then the other; the link is closed, so
    // showing it asks the device nothing.
    for (int mode : {clicks.last(), 4 - clicks.last()}) {
        clickEffectMode(mode);
        QCOMPARE(shownEffectValues(), effectTexts(mode, device[mode / 4]));
    }
}

// Files that earlier software saved, each the start values with a few fields
// changed, or whole: the body the device must get (each value held where its page
// shows it, the reserved bytes 0), how many values the import message counts, and
// its lines after that: the values the subwoofer model's tabs show, in tab order
// and in the pages' units, then how many more, then how many no page shows.
void tst_EndToEnd::earlierFileLoadsAsThePagesShowIt_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("heldCount");
    QTest::addColumn<QStringList>("named");
    const QByteArray start = startValues();
    struct Change
    {
        int offset;
        const char *bytes;
        const char *sent;
    };
    auto row = [&](const char *name, std::initializer_list<Change> changes, std::initializer_list<const char *> named) {
        QByteArray body = start;
        QByteArray held = start;
        for (const Change &change : changes) {
            body.replace(change.offset, QByteArray::fromHex(change.bytes).size(), QByteArray::fromHex(change.bytes));
            held.replace(change.offset, QByteArray::fromHex(change.sent).size(), QByteArray::fromHex(change.sent));
        }
        QStringList lines;
        for (const char *line : named)
            lines << QString::fromUtf8(line);
        QTest::newRow(name) << body << held << int(changes.size()) << lines;
    };
    const char *const oneUnshown = "……以及 1 个没有页面显示的值";
    row("echo high cut typed as 20 kHz", {{164, "0640", "0578"}}, {"效果 回声高切：20KHz → 18KHz"});
    row("band gain byte 250", {{0, "FA", "F0"}}, {"音乐 第1段增益：13.0dB → 12.0dB"});
    row("Echo-A Rep 200", {{142, "C8", "0F"}}, {"效果 Echo-A Rep：200 → 15"});
    row("microphone band 8 gain byte 250", {{95, "FA", "F0"}}, {oneUnshown});
    row("microphone band 8 Q byte 0", {{105, "00", "03"}}, {oneUnshown});
    row("microphone H-curve 4, a hidden row", {{129, "04", "03"}}, {oneUnshown});
    row("non-zero byte in a zero run", {{41, "01", "00"}}, {oneUnshown});
    row("rear volume 255 (-1), the rear model's", {{194, "FF", "00"}}, {oneUnshown});
    row("centre volume 81, no tab", {{54, "51", "50"}}, {oneUnshown});
    // In body order the reserved byte comes first and the subwoofer volume before the
    // echo delay; the subwoofer tab comes after the effect tab.
    row("reserved byte, subwoofer volume 81, echo delay step 16",
        {{41, "01", "00"}, {83, "51", "50"}, {143, "10", "0F"}},
        {"效果 Echo-A Dly：>196ms → 196ms", "超低音输出 超低音量：11dB → 10dB", oneUnshown});
    QTest::newRow("start values") << start << start << 0 << QStringList();
    QByteArray saved = patternBody(7);
    saved[170] = 0; // effect mode 0 shows the echo + echo panel
    QTest::newRow("a body the panel saves") << saved << saved << 0 << QStringList();
    // Effect mode 255 marks no mode. Held: 102 band values, the 15 reserved bytes
    // and the 30 other fields with a range; 61 of them on no tab of this model (the
    // bands past the editors', the reserved bytes, the centre and rear pages, the
    // microphone's hidden row).
    const QByteArray ones(AllData::BodySize, '\xFF');
    QTest::newRow("all bytes 0xFF") << ones << AllData::SettledBody(ones) << 147
                                    << QStringList{"音乐 第1段增益：13.5dB → 12.0dB", "音乐 第2段增益：13.5dB → 12.0dB",
                                                   "音乐 第3段增益：13.5dB → 12.0dB", "……另有 83 个",
                                                   "……以及 61 个没有页面显示的值"};
}

// Every file of the right size and without the other model's header is taken: the
// device gets the body the pages show, byte for byte, a save right after writes it,
// and the import message says which values were held, or nothing more.
void tst_EndToEnd::earlierFileLoadsAsThePagesShowIt()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, sent);
    QFETCH(int, heldCount);
    QFETCH(QStringList, named);
    QVERIFY(connectPanel());
    const QString name = writeFile(QStringLiteral("earlier.sl"), SubwooferHeader + body);
    sim.clearLog();

    const QStringList lines = importMessage(name);
    if (heldCount == 0) {
        QCOMPARE(lines, QStringList{Imported});
    } else {
        QCOMPARE(lines.value(0), Imported);
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("文件中有 %1 个值").arg(heldCount)), qPrintable(lines.value(1)));
        QCOMPARE(lines.mid(2), named);
    }

    QCOMPARE(sim.model().body().toHex(' '), sent.toHex(' '));
    // A slow answer may bring the upload twice; what counts is which body it carries.
    const QByteArray uploadStart = AllData::BuildData(16, -1, -1).left(8);
    int uploads = 0;
    for (const QByteArray &frame : sim.frames()) {
        if (frame.startsWith(uploadStart)) {
            ++uploads;
            QCOMPARE(frame.mid(uploadStart.size()).toHex(' '), sent.toHex(' '));
        }
    }
    QVERIFY(uploads > 0);
    QCOMPARE(shownTexts(), textsOf(sent));

    const QString again = QDir(work.path()).filePath(QStringLiteral("again.sl"));
    QFile::remove(again);
    QVERIFY(fileAction("pushButton_save", again, QStringLiteral("数据保存完成")));
    QFile saved(again);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().toHex(' '), (SubwooferHeader + sent).toHex(' '));
    QVERIFY(!AllData::Busy);
}

void tst_EndToEnd::refusedFileSendsNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray body = startValues();
    QTest::newRow("198 bytes") << SubwooferHeader + body.left(195) << DataError;
    QTest::newRow("200 bytes") << SubwooferHeader + body + '\0' << DataError;
    QTest::newRow("the rear model's file") << QByteArray::fromHex("FDFCF4") + body
                                           << QStringLiteral("调用的数据文件，与当前的通道不符！");
}

// A file of the wrong size or of the other model is refused: nothing is sent or
// stored, and the pages go on showing what the device holds.
void tst_EndToEnd::refusedFileSendsNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QVERIFY(connectPanel());
    const QByteArray before = AllData::SerializeFileData();
    const QByteArray held = sim.model().body();
    const QString name = writeFile(QStringLiteral("refused.sl"), file);
    sim.clearLog();

    QVERIFY(fileAction("pushButton_outDevice", name, message));
    QVERIFY(!AllData::Busy);
    // The disconnect command is queued behind anything the load would have sent.
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_conn"), Qt::LeftButton);
    QTRY_VERIFY(!CommunicationThread::getInstance()->connected);
    const QByteArray uploadStart = AllData::BuildData(16, -1, -1).left(8);
    for (const QByteArray &frame : sim.frames())
        QVERIFY(!frame.startsWith(uploadStart));
    QCOMPARE(sim.model().body(), held);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), before.toHex(' '));
    QCOMPARE(shownTexts(), textsOf(held));
}

// A device holding values no page can show: the read-out shows them within the
// pages' ranges, a save writes what is shown, and that file goes back unchanged.
void tst_EndToEnd::fileSavedAfterReadOutLoadsUnchanged()
{
    QByteArray unshowable(AllData::BodySize, '\xFF');
    unshowable[170] = 0;
    sim.model().setBody(unshowable);
    QVERIFY(connectPanel());
    const QString name = QDir(work.path()).filePath(QStringLiteral("readout.sl"));
    QFile::remove(name);
    QVERIFY(fileAction("pushButton_save", name, QStringLiteral("数据保存完成")));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QCOMPARE(saved.size(), 199);
    QCOMPARE(shownTexts(), textsOf(saved.mid(3)));

    typeInto(in<QLineEdit>(page<SubwooferOut>(), "lineEdit_3"), QStringLiteral("-30"));
    QTRY_COMPARE(bodyByte(sim, 83), 40);
    QCOMPARE(importMessage(name), QStringList{Imported});
    QCOMPARE(sim.model().body().toHex(' '), saved.mid(3).toHex(' '));
    QCOMPARE(shownTexts(), textsOf(saved.mid(3)));

    const QString again = QDir(work.path()).filePath(QStringLiteral("again.sl"));
    QFile::remove(again);
    QVERIFY(fileAction("pushButton_save", again, QStringLiteral("数据保存完成")));
    QFile second(again);
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll().toHex(' '), saved.toHex(' '));
}

void tst_EndToEnd::importMessageWaitsForTheDevice_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("device answers") << false;
    QTest::newRow("device silent") << true;
}

// The import message tells the device took the file: it shows once the device
// holds the body, and never for a device that does not answer.
void tst_EndToEnd::importMessageWaitsForTheDevice()
{
    QFETCH(bool, silent);
    QVERIFY(connectPanel());
    QByteArray body = sim.model().body();
    body[83] = 20;
    const QString name = writeFile(QStringLiteral("import.sl"), SubwooferHeader + body);
    sim.setSilent(silent);
    bool deviceHadIt = false;
    OnDialogShown importShown(Imported, [&] { deviceHadIt = sim.model().body() == body; });
    std::optional<QuickGiveUp> quick;
    if (silent)
        quick.emplace();
    MessageCatcher answers;
    answers.fileName = name;
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_outDevice"), Qt::LeftButton);
    QVERIFY(!AllData::Busy);
    if (silent) {
        QVERIFY(answers.waitFor(NoAnswer));
        QVERIFY(!answers.saw(Imported));
        QCOMPARE(bodyByte(sim, 83), 20);
    } else {
        QVERIFY(answers.waitFor(Imported));
        QVERIFY(deviceHadIt);
        QVERIFY(!answers.saw(QStringLiteral("设备没反应了！")));
    }
}

void tst_EndToEnd::loweredMaximumHoldsTheVolumes_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("slider");
    QTest::addColumn<int>("maximum");
    const char *names[] = {"music", "microphone", "effect"};
    for (int channel = 0; channel < 3; ++channel) {
        // The device starts at volume 40 and power-on volume 30.
        QTest::addRow("%s, slider below both", names[channel]) << channel << true << 10;
        QTest::addRow("%s, edit between them", names[channel]) << channel << false << 35;
    }
}

// The panel pulls the live and power-on volumes down with a lowered maximum and
// sends only the maximum; the device pulls them down itself, so both agree.
void tst_EndToEnd::loweredMaximumHoldsTheVolumes()
{
    QFETCH(int, channel);
    QFETCH(bool, slider);
    QFETCH(int, maximum);
    QVERIFY(connectPanel());
    SystemControl *settings = systemSettings();
    const QByteArray edit = "lineEdit_" + QByteArray::number(channel + 1);
    const QByteArray powerOnEdit = "lineEdit_" + QByteArray::number(channel + 4);
    const QByteArray maximumSlider = "horizontalSlider_" + QByteArray::number(channel + 1);
    if (slider)
        in<QSlider>(settings, maximumSlider.constData())->setValue(maximum);
    else
        typeInto(in<QLineEdit>(settings, edit.constData()), QString::number(maximum));
    const auto at = [channel](DeviceModel::SystemByte musicByte) { return DeviceModel::SystemByte(musicByte + 3 * channel); };
    QTRY_COMPARE(sim.model().systemValue(at(DeviceModel::MusicMaxVolume)), maximum);

    const int live = sim.model().systemValue(at(DeviceModel::MusicVolume));
    const int powerOn = sim.model().systemValue(at(DeviceModel::MusicStartVolume));
    QCOMPARE(live, maximum);
    QCOMPARE(powerOn, std::min(30, maximum));
    QCOMPARE(in<QLineEdit>(panel(), edit.constData())->text(), QString::number(live));
    QCOMPARE(in<QLineEdit>(settings, edit.constData())->text(), QString::number(maximum));
    QCOMPARE(in<QLineEdit>(settings, powerOnEdit.constData())->text(), QString::number(powerOn));
}

void tst_EndToEnd::dialogsAreReadableInBothLanguages_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("shows");
    const QByteArray rearFile = QByteArray::fromHex("FDFCF4") + DeviceModel().body();
    const QByteArray badFile = SubwooferHeader + QByteArray(AllData::BodySize - 1, '\0');
    const QByteArray heldFile = SubwooferHeader + QByteArray(AllData::BodySize, '\xFF');
    const QByteArray none;
    for (int language : {0, 1}) {
        const bool zh = language == 0;
        const char *tag = zh ? "Chinese" : "English";
        QTest::addRow("%s: open dialog", tag) << language << QByteArray("pushButton_outDevice") << QString() << none
                                              << (zh ? "打开数据" : "Open Data");
        QTest::addRow("%s: save dialog", tag) << language << QByteArray("pushButton_save") << QString() << none
                                              << (zh ? "保存数据" : "Save Data");
        QTest::addRow("%s: replace question", tag) << language << QByteArray("pushButton_save") << "old.sl"
                                                   << QByteArray("old") << "old.sl";
        QTest::addRow("%s: data error", tag) << language << QByteArray("pushButton_outDevice") << "bad.sl" << badFile
                                             << (zh ? "数据错误" : "Data Error");
        QTest::addRow("%s: values held", tag) << language << QByteArray("pushButton_outDevice") << "held.sl"
                                              << heldFile << (zh ? "文件中有" : "values in the file");
        QTest::addRow("%s: other model", tag) << language << QByteArray("pushButton_outDevice") << "rear.sl" << rearFile
                                              << (zh ? "调用的数据文件" : "The data file called");
        QTest::addRow("%s: panel message", tag) << language << QByteArray("pushButton_save") << "new.sl" << none
                                                << (zh ? "数据保存完成" : "Data saving completed");
        QTest::addRow("%s: close question", tag) << language << QByteArray() << QString() << none
                                                 << (zh ? "你确定要退出系统" : "Whether to exit");
    }
}

// Each dialog the operator meets, rendered: every text stands out from its
// background at 4.5:1 or more, and Qt's own texts speak the chosen language.
void tst_EndToEnd::dialogsAreReadableInBothLanguages()
{
    QFETCH(int, language);
    QFETCH(QByteArray, button);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, shows);
    // English through the language button, Chinese after going there and back.
    QTest::mouseClick(in<QPushButton>(panel(), "pushButton_ChEn"), Qt::LeftButton);
    if (language == 0)
        QTest::mouseClick(in<QPushButton>(panel(), "pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(AllData::Language, language);
    QVERIFY(connectPanel());
    const QString name = file.isEmpty() ? QString() : QDir(work.path()).filePath(file);
    if (!content.isEmpty())
        writeFile(file, content);
    else if (!name.isEmpty())
        QFile::remove(name);

    QList<QPair<QString, double>> contrasts;
    QStringList qtTexts;
    bool measured = false;
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        QStringList texts{dialog->windowTitle()};
        for (QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        if (!measured && texts.join('\n').contains(shows)) {
            measured = true;
            contrasts = renderedTextContrasts(dialog);
            qtTexts = qtTextsOf(dialog);
        }
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (files && !measured) {
            auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (edit->text() == name)
                return; // typed already, what it opens is coming
            edit->setText(name);
            // What the name opens runs inside this key press; let this timer run meanwhile.
            QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
        } else if (qobject_cast<QFileDialog *>(dialog) || qobject_cast<QMessageBox *>(dialog)) {
            dialog->reject();
        } else {
            dialog->done(1);
        }
    });
    hand.start(10);
    if (button.isEmpty())
        QVERIFY(!window->close());
    else
        QTest::mouseClick(in<QPushButton>(panel(), button.constData()), Qt::LeftButton);
    QTRY_VERIFY(measured);
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QVERIFY(!contrasts.isEmpty());
    for (const auto &text : contrasts)
        QVERIFY2(text.second >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(text.first).arg(text.second)));
    for (const QString &text : qtTexts)
        QVERIFY2(hasChinese(text) == (language == 0), qPrintable(text));
}

void tst_EndToEnd::lateRecallAndATypedGain_data()
{
    QTest::addColumn<bool>("typedFirst");
    QTest::addColumn<float>("held");
    QTest::newRow("recall, then a typed gain") << false << 5.5f;
    QTest::newRow("a typed gain, then recall") << true << 2.8f;
}

// A device that answers late holds what went out last; the page, the store and a
// saved file show the same.
void tst_EndToEnd::lateRecallAndATypedGain()
{
    QFETCH(bool, typedFirst);
    QFETCH(float, held);
    constexpr int Band3GainAt = 2;
    QVERIFY(connectPanel());
    // Recalled, the device takes preset 5's set, which holds 2.8 dB on music band 3.
    QByteArray preset = sim.model().body();
    preset[Band3GainAt] = char(AllData::GainToByte(2.8f));
    QObject presets;
    connect(&sim, &SimDevice::frameReceived, &presets, [&](const QByteArray &frame) {
        if (frame == AllData::BuildData(24, 9, 5, 1))
            sim.model().setBody(preset);
    });
    sim.setReplyDelay(300);
    auto *gain = in<QLineEdit>(musicBands(), "lineEdit_Gain_3");

    {
        MessageCatcher answers;
        if (typedFirst) {
            typeInto(gain, QStringLiteral("5.5"));
            // Leaving an edit finishes it again; the click on the preset must not.
            gain->clearFocus();
        }
        QTest::mouseClick(in<QPushButton>(panel(), "mode_5"), Qt::LeftButton);
        if (!typedFirst)
            typeInto(gain, QStringLiteral("5.5"));
        QVERIFY(answers.waitFor(QStringLiteral("調用模式完成！")));
    }

    QTRY_COMPARE(bodyByte(sim, Band3GainAt), AllData::GainToByte(held));
    QCOMPARE(gain->text(), BandText::gainText(held));
    QCOMPARE(AllData::EQ[0].Gain[2], held);
    QCOMPARE(savedBody().toHex(' '), sim.model().body().toHex(' '));
}

void tst_EndToEnd::lateEffectModeKeepsTheSliderMovedSince()
{
    constexpr int EchoReverbAt = 152;
    QVERIFY(connectPanel());
    QByteArray body = sim.model().body();
    body[EchoReverbAt] = 14;
    sim.model().setBody(body);
    sim.setReplyDelay(300);
    auto *repeats = in<QSlider>(page<mode_effect2>(), "horizontalSlider_1");

    {
        MessageCatcher answers;
        clickEffectMode(4);
        repeats->setValue(11);
        QVERIFY(answers.waitFor(QStringLiteral("效果模式调用完成！")));
    }

    QTRY_COMPARE(bodyByte(sim, EchoReverbAt), 11);
    QCOMPARE(repeats->value(), 11);
    QCOMPARE(shownEffectValues(), effectTexts(4, effectValuesAt(sim.model().body(), EchoReverbAt)));
    QCOMPARE(AllData::Effect2Values[0], 11);
    QCOMPARE(savedBody().toHex(' '), sim.model().body().toHex(' '));
}

// A band's slider moved once the device has the read of block 1, which it answers
// late with the gain from before.
void tst_EndToEnd::lateReadOutKeepsTheSliderMovedSince()
{
    constexpr int Band1GainAt = 0, Moved = 85;
    auto *slider = in<QSlider>(musicBands(), "Slider__Gain_1");
    QObject hand;
    connect(&sim, &SimDevice::frameReceived, &hand, [&](const QByteArray &frame) {
        if (frame == AllData::BuildData(-1, 1, 0x7F))
            sim.setReplyDelay(300);
        if (frame == AllData::ReadBlockFrame(1) && slider->value() != Moved)
            slider->setValue(Moved);
    });

    QVERIFY(connectPanel());

    QTRY_COMPARE(bodyByte(sim, Band1GainAt), 2 * Moved);
    QCOMPARE(slider->value(), Moved);
    QCOMPARE(in<QLineEdit>(musicBands(), "lineEdit_Gain_1")->text(), BandText::gainText(BandText::sliderGain(Moved)));
    QCOMPARE(AllData::EQ[0].Gain[0], BandText::sliderGain(Moved));
    QCOMPARE(savedBody().toHex(' '), sim.model().body().toHex(' '));
}

void tst_EndToEnd::maximumLoweredWhileBlockFiveIsLate_data()
{
    QTest::addColumn<bool>("factoryReset");
    QTest::addColumn<int>("powerOn");
    QTest::newRow("connect read-out") << false << -1;
    QTest::newRow("factory-reset re-read") << true << -1;
    QTest::newRow("connect read-out, the power-on value set alongside") << false << 10;
}

// The music maximum dragged to 15 once the device has the read of block 5, which it
// answers late with the volumes from before; the device then pulls its live and
// power-on volumes down to 15, and the pages and the store must show what it holds.
void tst_EndToEnd::maximumLoweredWhileBlockFiveIsLate()
{
    QFETCH(bool, factoryReset);
    QFETCH(int, powerOn);
    constexpr int Maximum = 15;
    sim.model().setSystemValue(DeviceModel::MusicVolume, 35);
    sim.model().setSystemValue(DeviceModel::MusicMaxVolume, 60);
    sim.model().setSystemValue(DeviceModel::MusicStartVolume, 20);
    SystemControl *settings = systemSettings();
    bool armed = !factoryReset;
    bool lowered = false;
    QObject hand;
    connect(&sim, &SimDevice::frameReceived, &hand, [&](const QByteArray &frame) {
        if (frame == AllData::BuildData(-1, 1, 0x7F) || frame == AllData::BuildData(21, 8, 255))
            sim.setReplyDelay(300);
        if (armed && !lowered && frame == AllData::ReadBlockFrame(5)) {
            lowered = true;
            in<QSlider>(settings, "horizontalSlider_1")->setValue(Maximum);
            if (powerOn >= 0)
                in<QSlider>(settings, "horizontalSlider_4")->setValue(powerOn);
        }
    });

    QVERIFY(connectPanel());
    if (factoryReset) {
        armed = true;
        MessageCatcher answers;
        QTest::mouseClick(in<QPushButton>(settings, "pushButton_reset"), Qt::LeftButton);
        QVERIFY(answers.waitFor(QStringLiteral("成功恢复出厂设置！")));
    }

    QVERIFY(lowered);
    QTRY_COMPARE(sim.model().systemValue(DeviceModel::MusicMaxVolume), Maximum);
    const int shownPowerOn = powerOn >= 0 ? powerOn : Maximum;
    QCOMPARE(sim.model().systemValue(DeviceModel::MusicVolume), Maximum);
    QCOMPARE(sim.model().systemValue(DeviceModel::MusicStartVolume), shownPowerOn);
    QCOMPARE(PanelOnSim::storedSystemValues(), PanelOnSim::systemValuesOf(sim.model()));
    QCOMPARE(in<QSlider>(panel(), "verticalSlider_1")->value(), Maximum);
    QCOMPARE(in<QLineEdit>(panel(), "lineEdit_1")->text(), QString::number(Maximum));
    QCOMPARE(in<QPushButton>(panel(), "pushButton_4")->text(), QString(QChar(0xE60E)));
    QCOMPARE(in<QSlider>(settings, "horizontalSlider_1")->value(), Maximum);
    QCOMPARE(in<QLineEdit>(settings, "lineEdit_1")->text(), QString::number(Maximum));
    QCOMPARE(in<QSlider>(settings, "horizontalSlider_4")->value(), shownPowerOn);
    QCOMPARE(in<QLineEdit>(settings, "lineEdit_4")->text(), QString::number(shownPowerOn));
}

void tst_EndToEnd::shownTabMarksTheBandItsChartRings_data()
{
    QTest::addColumn<int>("picked");
    QTest::newRow("music band 3, which every channel has") << 2;
    QTest::newRow("music band 6, which the effect channel lacks") << 5;
}

// The six charts share one selection: a tab shown after a band was picked on
// another tab's chart marks in its editor the band its chart rings.
void tst_EndToEnd::shownTabMarksTheBandItsChartRings()
{
    QFETCH(int, picked);
    showTab(0);
    QTest::mouseClick(chart("widget_0"), Qt::LeftButton, Qt::NoModifier, handleAt(chart("widget_0"), picked).toPoint());
    QCOMPARE(markedBand(musicBands()), picked);
    for (int tab = 1; tab < tabs()->count(); ++tab) {
        showTab(tab);
        auto *host = tabs()->currentWidget()->findChild<MainForm *>();
        const int ringed = ringedBand(in<Chartview>(host, "widget_chart"));
        QCOMPARE(ringed, picked < AllData::EQ[AllData::CurrentPage].BandCount ? picked : -1);
        QCOMPARE(markedBand(host->findChild<Form1 *>()), ringed);
    }
}

PANEL_TEST_MAIN(tst_EndToEnd)
#include "tst_endtoend.moc"
