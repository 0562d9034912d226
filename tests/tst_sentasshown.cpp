// Every way a band value reaches the device, through the real main window, the
// real transport and the simulated device on a pseudo-terminal: after each one
// the band editor shows exactly what the device holds, byte for byte, and what
// the operator did not touch goes back as the device gave it. So do the cut
// handles dragged past the chart's edges, wheel events without a turn, and
// numbers typed past an edit's top.
#include "alldata.h"
#include "bandwidgets.h"
#include "chartview.h"
#include "commandlog.h"
#include "communicationthread.h"
#include "devicecommands.h"
#include "dslider.h"
#include "effect.h"
#include "form1.h"
#include "hslider.h"
#include "inputevents.h"
#include "inputunits.h"
#include "maincontrol.h"
#include "mainform.h"
#include "mainwindow.h"
#include "messagecatcher.h"
#include "microphone.h"
#include "mylineedit.h"
#include "paramfile.h"
#include "patternbody.h"
#include "simdevice.h"
#include "subwooferout.h"
#include "systemcontrol.h"
#include "testmain.h"
#include "volumescale.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {
constexpr int LinkTimeoutMs = 10000;
constexpr int MusicPage = 0;
constexpr int MicrophonePage = 1;
constexpr int EffectPage = 2;
constexpr int SubwooferPage = 4;

// Where the body keeps the other values these tests read: bytes, or 16-bit words
// high byte first.
constexpr int SubLowCutAt = 69;
constexpr int SubVolumeAt = 83;
constexpr int SubPhaseAt = 85;
constexpr int MicLowCutAt = 128;
constexpr int ReverbLowCutAt = 166;
constexpr int ReverbHighCutAt = 168;

// Where each page's bands lie in the parameter-file body: gains, then Qs, then
// frequency indexes high byte first.
struct BandRun
{
    int at;
    int bands;
};
const BandRun Runs[6] = {{0, 10}, {88, 10}, {130, 3}, {57, 3}, {71, 3}, {171, 5}};

// The main view's channel tabs by page (widget_5 is its title bar).
const char *const HostNames[6] = {"widget_0", "widget_1", "widget_2", "widget_3", "widget_4", "widget_6"};

int byteAt(const QByteArray &bytes, int at) { return static_cast<unsigned char>(bytes.at(at)); }
int wordAt(const QByteArray &bytes, int at) { return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1); }

// The controls the wheel tests turn; the three edits in the order of the band rows.
enum WheelControl { FreqEdit, QEdit, GainEdit, GainSlider, ChartBand, PageSlider };
// The number edits typed past their tops.
// The controls dragged past an edge: chart handles and sliders.
enum DragControl { DraggedMicLowCut, DraggedSubLowCut, DraggedSubHighCut, DraggedBand, DraggedBandQ, DraggedMicSlider, DraggedGainSlider };
enum TypedControl {
    PanelVolume, SettingsMaximum, MicLowCut, EffectLowCut, SubLowCut, // a range: refused
    SubVolume, EffectHighCut, BandFreq, BandQ, BandGain                 // held at the top
};

struct DeviceBand
{
    int gain;
    int q;
    int index;
};

DeviceBand bandIn(const QByteArray &body, int page, int band)
{
    const BandRun &run = Runs[page];
    const int freqAt = run.at + 2 * run.bands + 2 * band;
    return {byteAt(body, run.at + band), byteAt(body, run.at + run.bands + band),
            byteAt(body, freqAt) << 8 | byteAt(body, freqAt + 1)};
}

void setBand(QByteArray &body, int page, int band, DeviceBand value)
{
    const BandRun &run = Runs[page];
    const int freqAt = run.at + 2 * run.bands + 2 * band;
    body[run.at + band] = static_cast<char>(value.gain);
    body[run.at + run.bands + band] = static_cast<char>(value.q);
    body[freqAt] = static_cast<char>(value.index >> 8);
    body[freqAt + 1] = static_cast<char>(value.index);
}

// The bytes of every band the body carries, in order.
QByteArray bandBytes(const QByteArray &body)
{
    QByteArray bytes;
    for (const BandRun &run : Runs)
        bytes += body.mid(run.at, 4 * run.bands);
    return bytes;
}
} // namespace

class tst_SentAsShown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void typed();
    void steppedWithKeys();
    void steppedWithWheel();
    void slid();
    void chartDrag();
    void chartWheel();
    void chartQDrag();
    void reset();
    void presetRecall();
    void fileLoad();
    void readOutThenSave();
    void cutHandlePastEdge_data();
    void cutHandlePastEdge();
    void wheelWithoutTurn_data();
    void wheelWithoutTurn();
    void typedPastTheTop_data();
    void typedPastTheTop();
    void dragPastAnEdgeSendsEachValueOnce_data();
    void dragPastAnEdgeSendsEachValueOnce();
    void cleanup();

private:
    MainForm *host(int page) const;
    Form1 *editor(int page) const;
    Chartview *chart(int page) const;
    MyLineEdit *edit(int row, int band) const;
    QPoint handle(int band) const;
    // What the editor shows against what the device holds; empty when they agree.
    QString mismatch(int page, int band);
    QString mismatches();
    // Puts body into the device and has the panel read it out.
    bool readOut(const QByteArray &body);
    DeviceBand device(int page, int band) { return bandIn(sim.model().body(), page, band); }
    // The commands the device got from its frame first on, once all that the panel had
    // queued is in; a resend of a frame is not another command.
    std::optional<QList<QByteArray>> framesSince(int first);
    void showTab(int page);
    // The cuts the device holds against the page's edits and sliders and the chart's
    // handles; empty when they agree.
    QString cutMismatch(int page);
    QWidget *wheelTarget(int control);
    int wheelValue(int control);
    SystemControl *settings() const;
    QLineEdit *typedEdit(int control);
    // What the edit shows against what the device holds; empty when they agree.
    QString typedMismatch(int control);
    // The dragged control, the page object that sends its commands, and where the drag starts.
    QWidget *dragTarget(int control, QObject *&sender, QPoint &start);
    // The value the dragged control shows now.
    QString dragShown(int control);

    SimDevice sim;
    // Answers the link and file messages and the file dialogs of every test.
    MessageCatcher answers;
    QTemporaryDir work;
    std::unique_ptr<MainWindow> window;
};

void tst_SentAsShown::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
    QVERIFY(work.isValid());
    QDir::setCurrent(work.path());
    QVERIFY(sim.startPty());
    qputenv(CommunicationThread::PortsVariable, sim.path().toLocal8Bit());
    MainForm::PageNum = 0;
    window.reset(new MainWindow);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void tst_SentAsShown::cleanupTestCase()
{
    window.reset();
    CommunicationThread::getInstance()->shutdown();
}

// The device holds music bands whose gain and Q single precision holds just off
// the tenth (truncated, -0.3 dB and Q 1.9 lost a step), then the panel reads them out.
void tst_SentAsShown::init()
{
    sim.model().reset();
    QByteArray body = sim.model().body();
    // At their factory frequencies, 57, 134 and 400 Hz.
    setBand(body, MusicPage, 0, {117, 19, bandIn(body, MusicPage, 0).index}); // -0.3 dB, Q 1.9
    setBand(body, MusicPage, 1, {121, 19, bandIn(body, MusicPage, 1).index}); // +0.1 dB, an odd slider byte
    setBand(body, MusicPage, 2, {98, 23, bandIn(body, MusicPage, 2).index});  // -2.2 dB, Q 2.3
    QVERIFY(readOut(body));
    window->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(MusicPage);
    // The link messages had the keyboard; the edits need it back.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(mismatches(), QString());
}

// The connect button disconnects a link that is up; pressed again it connects and
// reads the six parameter blocks.
bool tst_SentAsShown::readOut(const QByteArray &body)
{
    auto *button = window->findChild<QPushButton *>(QStringLiteral("pushButton_conn"));
    CommunicationThread *link = CommunicationThread::getInstance();
    if (link->connected) {
        QTest::mouseClick(button, Qt::LeftButton);
        if (!QTest::qWaitFor([link] { return !link->connected && !AllData::Busy; }, LinkTimeoutMs))
            return false;
    }
    sim.model().setBody(body);
    QTest::mouseClick(button, Qt::LeftButton);
    return QTest::qWaitFor([link] { return link->connected && !AllData::Busy; }, LinkTimeoutMs);
}

MainForm *tst_SentAsShown::host(int page) const
{
    return window->findChild<MainForm *>(QLatin1String(HostNames[page]));
}

Form1 *tst_SentAsShown::editor(int page) const { return host(page)->findChild<Form1 *>(); }

Chartview *tst_SentAsShown::chart(int page) const
{
    return host(page)->findChild<Chartview *>(QStringLiteral("widget_chart"));
}

// The handle of a slider, where the style puts it for the slider's own state.
QRect sliderHandle(const QSlider *slider)
{
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.subControls = QStyle::SC_None;
    option.activeSubControls = QStyle::SC_None;
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->orientation() == Qt::Horizontal
                            ? slider->invertedAppearance() != (option.direction == Qt::RightToLeft)
                            : !slider->invertedAppearance();
    option.direction = Qt::LeftToRight;
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// Rows 0 frequency, 1 Q, 2 gain of a music band.
MyLineEdit *tst_SentAsShown::edit(int row, int band) const
{
    Ui_Form1 *ui = editor(MusicPage)->ui;
    const BandWidgets &widgets = AllData::bandWidgets;
    return row == 0 ? widgets.getFreqEdit(band, ui) : row == 1 ? widgets.getQEdit(band, ui) : widgets.getGainEdit(band, ui);
}

QPoint tst_SentAsShown::handle(int band) const
{
    const GEQ_Data data = chart(MusicPage)->getEQData();
    return QPoint(qRound(chart(MusicPage)->freqToX(data.freq[band])), qRound(chart(MusicPage)->gainToY(data.gain[band])));
}

QString tst_SentAsShown::mismatch(int page, int band)
{
    const DeviceBand held = device(page, band);
    Ui_Form1 *ui = editor(page)->ui;
    const BandWidgets &widgets = AllData::bandWidgets;
    QStringList wrong;
    const QString gain = widgets.getGainEdit(band, ui)->text();
    if (gain != BandText::gainText(AllData::ByteToGain(held.gain)))
        wrong << QStringLiteral("gain shows %1, the device holds byte %2").arg(gain).arg(held.gain);
    const QString q = widgets.getQEdit(band, ui)->text();
    bool ok = false;
    const float shownQ = q.toFloat(&ok);
    if (!ok || AllData::QToByte(shownQ) != held.q || AllData::ByteToQ(held.q) != shownQ)
        wrong << QStringLiteral("Q shows %1, the device holds byte %2").arg(q).arg(held.q);
    const QString freq = widgets.getFreqEdit(band, ui)->text();
    if (freq != BandText::freqText(AllData::IndexToFreq(held.index)))
        wrong << QStringLiteral("frequency shows %1, the device holds index %2").arg(freq).arg(held.index);
    const int slider = widgets.getGainSlider(band, ui)->value();
    if (held.gain <= 240 && slider != held.gain / 2)
        wrong << QStringLiteral("slider at %1, the device holds gain byte %2").arg(slider).arg(held.gain);
    return wrong.isEmpty() ? QString() : QStringLiteral("page %1 band %2: ").arg(page).arg(band) + wrong.join("; ");
}

// Every band a page shows and the device keeps.
QString tst_SentAsShown::mismatches()
{
    QStringList wrong;
    for (int page = 0; page < 6; ++page) {
        for (int band = 0; band < qMin(AllData::EQ[page].BandCount, Runs[page].bands); ++band) {
            const QString one = mismatch(page, band);
            if (!one.isEmpty())
                wrong << one;
        }
    }
    return wrong.join('\n');
}

void tst_SentAsShown::typed()
{
    MyLineEdit *gain = edit(2, 2);
    gain->setFocus();
    gain->selectAll();
    QTest::keyClicks(gain, QStringLiteral("-0.3"));
    QTest::keyClick(gain, Qt::Key_Return);
    QTRY_COMPARE(device(MusicPage, 2).gain, 117);
    QCOMPARE(gain->text(), QStringLiteral("-0.3dB"));
    QCOMPARE(mismatches(), QString());
}

void tst_SentAsShown::steppedWithKeys()
{
    MyLineEdit *q = edit(1, 0);
    q->setFocus();
    QTRY_VERIFY(q->hasFocus());
    QTest::keyClick(q, Qt::Key_Up);
    QTRY_COMPARE(device(MusicPage, 0).q, 20);
    QCOMPARE(q->text(), QStringLiteral("2"));
    QCOMPARE(device(MusicPage, 0).gain, 117);
    QCOMPARE(mismatches(), QString());
}

void tst_SentAsShown::steppedWithWheel()
{
    MyLineEdit *gain = edit(2, 0);
    gain->setFocus();
    QTRY_VERIFY(gain->hasFocus());
    sendWheel(gain, QPoint(0, 120));
    QTRY_COMPARE(device(MusicPage, 0).gain, 119);
    QCOMPARE(gain->text(), QStringLiteral("-0.1dB"));
    QCOMPARE(device(MusicPage, 0).q, 19);
    QCOMPARE(mismatches(), QString());
}

// The device's +0.1 dB (byte 121) puts the slider on position 60; one step up is byte 122.
void tst_SentAsShown::slid()
{
    DSlider *slider = AllData::bandWidgets.getGainSlider(1, editor(MusicPage)->ui);
    QCOMPARE(slider->value(), 60);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    QTRY_COMPARE(device(MusicPage, 1).gain, 122);
    QCOMPARE(device(MusicPage, 1).q, 19);
    QCOMPARE(mismatches(), QString());
}

void tst_SentAsShown::chartDrag()
{
    Chartview *view = chart(MusicPage);
    const QPoint from = handle(2);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(Chartview::SelectIndex, 2);
    const QPoint to = from + QPoint(7, -13);
    sendMouse(view, QEvent::MouseMove, to);
    sendMouse(view, QEvent::MouseButtonRelease, to);
    QTRY_VERIFY(device(MusicPage, 2).gain != 98);
    QTRY_COMPARE(mismatch(MusicPage, 2), QString());
    QCOMPARE(device(MusicPage, 2).q, 23);
    QCOMPARE(mismatches(), QString());
}

// The wheel steps the gain only: the device's Q 1.9 goes back as byte 19.
void tst_SentAsShown::chartWheel()
{
    Chartview *view = chart(MusicPage);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, handle(0));
    sendMouse(view, QEvent::MouseButtonRelease, handle(0));
    QCOMPARE(Chartview::SelectIndex, 0);
    sendWheel(view, QPoint(0, 120));
    QTRY_COMPARE(device(MusicPage, 0).gain, 119);
    QCOMPARE(device(MusicPage, 0).q, 19);
    QCOMPARE(device(MusicPage, 0).index, AllData::FreqToIndex(57));
    QCOMPARE(mismatches(), QString());
}

void tst_SentAsShown::chartQDrag()
{
    Chartview *view = chart(MusicPage);
    const QPoint at = handle(2);
    sendMouse(view, QEvent::MouseButtonPress, at, Qt::RightButton);
    QCOMPARE(Chartview::SelectIndex, 2);
    sendMouse(view, QEvent::MouseMove, at + QPoint(5, 0), Qt::RightButton);
    sendMouse(view, QEvent::MouseButtonRelease, at + QPoint(5, 0), Qt::RightButton);
    QTRY_VERIFY(device(MusicPage, 2).q != 23);
    QTRY_COMPARE(mismatch(MusicPage, 2), QString());
    QCOMPARE(device(MusicPage, 2).gain, 98);
    QCOMPARE(mismatches(), QString());
}

// The device resets its own bands; the page shows the defaults it then holds.
void tst_SentAsShown::reset()
{
    QWidget *buttons = host(MusicPage)->findChild<QWidget *>(QStringLiteral("widget_eq"));
    QTest::mouseClick(buttons->findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
    QTRY_COMPARE(device(MusicPage, 0).gain, 120);
    QTRY_COMPARE(mismatches(), QString());
}

void tst_SentAsShown::presetRecall()
{
    sim.model().setBody(patternBody(11));
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("mode_2")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!AllData::Busy, LinkTimeoutMs);
    QCOMPARE(mismatches(), QString());
}

void tst_SentAsShown::fileLoad()
{
    const QString name = work.filePath(QStringLiteral("load.sl"));
    QVERIFY(ParamFile::write(name, ParamFile::compose(AllData::ChannelNum, patternBody(23))));
    answers.fileName = name;
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButton_outDevice")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(sim.model().body(), patternBody(23), LinkTimeoutMs);
    QTRY_COMPARE(mismatches(), QString());
}

// What the device gave and nobody touched is saved byte for byte.
void tst_SentAsShown::readOutThenSave()
{
    const QByteArray read = patternBody(5);
    QVERIFY(readOut(read));
    QCOMPARE(mismatches(), QString());
    const QString name = work.filePath(QStringLiteral("save.sl"));
    answers.fileName = name;
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pushButton_save")), Qt::LeftButton);
    QTRY_VERIFY(QFile::exists(name));
    const QByteArray saved = ParamFile::read(name);
    QCOMPARE(saved.size(), ParamFile::Size);
    QCOMPARE(bandBytes(saved.mid(ParamFile::HeaderSize)).toHex(' '), bandBytes(read).toHex(' '));
}

// The settings dialog is shown by the typing test without exec(), and not modal,
// so the message catcher leaves it open.
void tst_SentAsShown::cleanup()
{
    settings()->hide();
    settings()->setModal(true);
}

// A frame of the test's own, queued behind all the panel had queued, marks the end:
// the subwoofer phase as the device holds it, which changes nothing. Its answer is
// waited for, so that no resend of it can come among the next call's frames.
std::optional<QList<QByteArray>> tst_SentAsShown::framesSince(int first)
{
    const QByteArray markFlag = AllData::BuildFlag(1, 19, 7, 6);
    const QByteArray marker = AllData::BuildData(19, 7, 6, byteAt(sim.model().body(), SubPhaseAt));
    bool answered = false;
    const QMetaObject::Connection replies =
        connect(CommunicationThread::getInstance(), &CommunicationThread::ReadyRead, this,
                [&](const QByteArray &reply) { answered = answered || reply == markFlag; });
    QMetaObject::invokeMethod(CommunicationThread::getInstance(), "Write", Qt::QueuedConnection,
                              Q_ARG(QByteArray, markFlag), Q_ARG(QByteArray, marker));
    const bool ended = QTest::qWaitFor([&] { return answered; }, LinkTimeoutMs);
    disconnect(replies);
    if (!ended)
        return std::nullopt;
    const QList<QByteArray> frames = sim.frames().mid(first);
    return distinctCommands(frames.mid(0, frames.indexOf(marker)));
}

void tst_SentAsShown::showTab(int page)
{
    window->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentWidget(host(page)->parentWidget());
}

QString tst_SentAsShown::cutMismatch(int page)
{
    const QByteArray body = sim.model().body();
    const GEQ_Data handles = chart(page)->getEQData();
    QStringList wrong;
    for (int which = 0; which < (page == SubwooferPage ? 2 : 1); ++which) {
        int index;
        QLineEdit *edit;
        QSlider *slider;
        if (page == SubwooferPage) {
            auto *subwoofer = host(page)->findChild<SubwooferOut *>();
            index = byteAt(body, SubLowCutAt + which);
            edit = subwoofer->getEdit(which);
            slider = subwoofer->getSlider(which);
        } else {
            auto *microphone = host(page)->findChild<Microphone *>();
            index = byteAt(body, MicLowCutAt);
            edit = microphone->getEdit(1);
            slider = microphone->getSlider(1);
        }
        const float handle = which == 0 ? handles.lowCutFreq : handles.highCutFreq;
        if (edit->text() != InputUnits::hzText(index) || slider->value() != index
            || handle != AllData::IndexToFreq(index))
            wrong << QStringLiteral("cut %1: the device holds %2, the edit shows %3, the slider %4, the handle %5 Hz")
                         .arg(which)
                         .arg(InputUnits::hzText(index), edit->text())
                         .arg(slider->value())
                         .arg(handle);
    }
    return wrong.join("; ");
}

// Low cut and high cut where the device holds them, one handle dragged past an edge
// of the chart: it heads for its own drag limit, but the device never gets a low cut
// above the high cut. The microphone has a low cut only (20..200 Hz).
void tst_SentAsShown::cutHandlePastEdge_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("newLow");
    QTest::addColumn<int>("newHigh");
    const int sub = SubwooferPage, low = 100, high = 200;
    QTest::newRow("low past right, held at high") << sub << low << 30 << 100 << true << 100 << 100;
    QTest::newRow("high past left, held at low") << sub << high << 30 << 100 << false << 30 << 30;
    QTest::newRow("low past left, to 20 Hz") << sub << low << 30 << 100 << false << 20 << 100;
    QTest::newRow("high past right, to 400 Hz") << sub << high << 30 << 100 << true << 30 << 400;
    QTest::newRow("low past right, onto high at 400 Hz") << sub << low << 30 << 400 << true << 400 << 400;
    QTest::newRow("high past left, onto low at 20 Hz") << sub << high << 20 << 150 << false << 20 << 20;
    QTest::newRow("met, low past left") << sub << low << 100 << 100 << false << 20 << 100;
    QTest::newRow("met, high past right") << sub << high << 100 << 100 << true << 100 << 400;
    QTest::newRow("met, low past right stays") << sub << low << 100 << 100 << true << 100 << 100;
    QTest::newRow("met, high past left stays") << sub << high << 100 << 100 << false << 100 << 100;
    const int mic = MicrophonePage;
    QTest::newRow("microphone past right, to 200 Hz") << mic << low << 30 << 0 << true << 200 << 0;
    QTest::newRow("microphone past left, to 20 Hz") << mic << low << 100 << 0 << false << 20 << 0;
    QTest::newRow("microphone at 200 Hz past right stays") << mic << low << 200 << 0 << true << 200 << 0;
}

void tst_SentAsShown::cutHandlePastEdge()
{
    QFETCH(int, page);
    QFETCH(int, handle);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(bool, right);
    QFETCH(int, newLow);
    QFETCH(int, newHigh);
    const bool subwoofer = page == SubwooferPage;
    QByteArray body = sim.model().body();
    body[subwoofer ? SubLowCutAt : MicLowCutAt] = static_cast<char>(AllData::FreqToIndex(low));
    if (subwoofer)
        body[SubLowCutAt + 1] = static_cast<char>(AllData::FreqToIndex(high));
    QVERIFY(readOut(body));
    showTab(page);
    Chartview *view = chart(page);
    // The hidden tabs are refreshed once the read-out's message is closed.
    QTRY_VERIFY(view->plotRight() > view->plotLeft());
    QTRY_COMPARE(cutMismatch(page), QString());

    const int first = sim.frames().size();
    const int y = qRound(view->gainToY(0) + 48);
    const QPoint at(qRound(view->freqToX(handle == 100 ? low : high)), y);
    sendMouse(view, QEvent::MouseButtonPress, at);
    // Met handles overlap: the high cut is picked first, the low cut by a second press.
    if (Chartview::SelectIndex != handle) {
        sendMouse(view, QEvent::MouseButtonRelease, at);
        sendMouse(view, QEvent::MouseButtonPress, at);
    }
    QCOMPARE(Chartview::SelectIndex, handle);
    const QPoint past(right ? view->width() - 1 : 0, y);
    sendMouse(view, QEvent::MouseMove, past);
    sendMouse(view, QEvent::MouseButtonRelease, past);

    const std::optional<QList<QByteArray>> frames = framesSince(first);
    QVERIFY(frames);
    const QByteArray held = sim.model().body();
    QCOMPARE(AllData::IndexToFreq(byteAt(held, subwoofer ? SubLowCutAt : MicLowCutAt)), newLow);
    if (subwoofer)
        QCOMPARE(AllData::IndexToFreq(byteAt(held, SubLowCutAt + 1)), newHigh);
    const bool moved = (handle == 100 ? newLow != low : newHigh != high);
    QCOMPARE(frames->size(), moved ? 1 : 0);
    QCOMPARE(cutMismatch(page), QString());
}

QWidget *tst_SentAsShown::wheelTarget(int control)
{
    QWidget *target = nullptr;
    switch (control) {
    case FreqEdit:
    case QEdit:
    case GainEdit:
        target = edit(control, 0);
        break;
    case GainSlider:
        // Turned without the focus.
        return AllData::bandWidgets.getGainSlider(1, editor(MusicPage)->ui);
    case ChartBand: {
        Chartview *view = chart(MusicPage);
        QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, handle(0));
        sendMouse(view, QEvent::MouseButtonRelease, handle(0));
        return Chartview::SelectIndex == 0 ? view : nullptr;
    }
    case PageSlider:
        showTab(SubwooferPage);
        target = host(SubwooferPage)->findChild<SubwooferOut *>()->getSlider(2);
        break;
    }
    target->setFocus();
    return QTest::qWaitFor([target] { return target->hasFocus(); }) ? target : nullptr;
}

int tst_SentAsShown::wheelValue(int control)
{
    switch (control) {
    case FreqEdit: return device(MusicPage, 0).index;
    case QEdit: return device(MusicPage, 0).q;
    case GainEdit:
    case ChartBand: return device(MusicPage, 0).gain;
    case GainSlider: return device(MusicPage, 1).gain;
    default: return byteAt(sim.model().body(), SubVolumeAt);
    }
}

void tst_SentAsShown::wheelWithoutTurn_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("step"); // what one notch adds on the device
    QTest::newRow("band frequency edit") << int(FreqEdit) << 1;
    QTest::newRow("band Q edit") << int(QEdit) << 1;
    QTest::newRow("band gain edit") << int(GainEdit) << 2;
    QTest::newRow("band gain slider") << int(GainSlider) << 1;
    QTest::newRow("chart, band selected") << int(ChartBand) << 2;
    QTest::newRow("subwoofer volume slider") << int(PageSlider) << 1;
}

// A touchpad stroke too short to turn anything: its begin and end carry no delta,
// the move between only pixels, downward, which a handler taking 0 for "down" would
// step. Then one notch away from the operator: the only step, and the only frame.
void tst_SentAsShown::wheelWithoutTurn()
{
    QFETCH(int, control);
    QFETCH(int, step);
    QWidget *target = wheelTarget(control);
    QVERIFY(target);
    const int before = wheelValue(control);
    const int first = sim.frames().size();
    sendWheel(target, QPoint(), QPoint(), Qt::ScrollBegin);
    sendWheel(target, QPoint(), QPoint(0, -6), Qt::ScrollUpdate);
    sendWheel(target, QPoint(), QPoint(), Qt::ScrollEnd);
    sendWheel(target, QPoint(0, 120));
    const std::optional<QList<QByteArray>> frames = framesSince(first);
    QVERIFY(frames);
    QCOMPARE(frames->size(), 1);
    QCOMPARE(wheelValue(control) - before, step);
    QCOMPARE(mismatches(), QString());
    const int volume = byteAt(sim.model().body(), SubVolumeAt);
    QCOMPARE(host(SubwooferPage)->findChild<SubwooferOut *>()->getEdit(2)->text(), volumeText(volume));
}

SystemControl *tst_SentAsShown::settings() const
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<SystemControl *>(widget))
            return dialog;
    }
    return nullptr;
}

QLineEdit *tst_SentAsShown::typedEdit(int control)
{
    switch (control) {
    case PanelVolume: return window->findChild<MainControl *>()->findChild<MyLineEdit *>(QStringLiteral("lineEdit_1"));
    case SettingsMaximum:
        // Shown without exec()'s nested event loop.
        settings()->setModal(false);
        settings()->show();
        QApplication::setActiveWindow(settings());
        return QTest::qWaitForWindowActive(settings()) ? settings()->getEdit(0) : nullptr;
    case MicLowCut:
        showTab(MicrophonePage);
        return host(MicrophonePage)->findChild<Microphone *>()->getEdit(1);
    case EffectLowCut:
    case EffectHighCut:
        showTab(EffectPage);
        return host(EffectPage)->findChild<Effect *>()->edit(control == EffectLowCut ? 0 : 1);
    case SubLowCut:
    case SubVolume:
        showTab(SubwooferPage);
        return host(SubwooferPage)->findChild<SubwooferOut *>()->getEdit(control == SubLowCut ? 0 : 2);
    default: return edit(control - BandFreq, 0);
    }
}

QString tst_SentAsShown::typedMismatch(int control)
{
    const QByteArray body = sim.model().body();
    QString held;
    switch (control) {
    case PanelVolume: held = QString::number(sim.model().systemValue(DeviceModel::MusicVolume)); break;
    case SettingsMaximum: held = QString::number(sim.model().systemValue(DeviceModel::MusicMaxVolume)); break;
    case MicLowCut: return cutMismatch(MicrophonePage);
    case SubLowCut: return cutMismatch(SubwooferPage);
    case EffectLowCut: held = InputUnits::hzText(wordAt(body, ReverbLowCutAt)); break;
    case EffectHighCut: held = InputUnits::highCutText(wordAt(body, ReverbHighCutAt)); break;
    case SubVolume: held = volumeText(byteAt(body, SubVolumeAt)); break;
    default: return mismatch(MusicPage, 0);
    }
    const QString shown = typedEdit(control)->text();
    return shown == held ? QString() : QStringLiteral("shows %1, the device holds %2").arg(shown, held);
}

// Digits typed past an edit's top end as an entry just above the top does: an edit
// with a range shows them while they are typed, then puts its value back and sends
// nothing; the edits that have always held an entry at their top send the top. By
// Return and by leaving the edit.
void tst_SentAsShown::typedPastTheTop_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("justAbove");
    QTest::addColumn<QString>("pastTop");
    QTest::newRow("control panel volume, 0..80") << int(PanelVolume) << "81" << "100";
    QTest::newRow("settings maximum, 0..80") << int(SettingsMaximum) << "81" << "100";
    QTest::newRow("microphone low cut, 20..200 Hz") << int(MicLowCut) << "201" << "2000";
    QTest::newRow("effect low cut, 20..1001 Hz") << int(EffectLowCut) << "1002" << "10000";
    QTest::newRow("subwoofer low cut, 20..400 Hz") << int(SubLowCut) << "401" << "4000";
    QTest::newRow("subwoofer volume, up to +10 dB") << int(SubVolume) << "11" << "100";
    QTest::newRow("effect high cut, 4..18 KHz") << int(EffectHighCut) << "19" << "180";
    QTest::newRow("band frequency, 20..20000 Hz") << int(BandFreq) << "20001" << "200000";
    QTest::newRow("band Q, 0.3..15") << int(BandQ) << "16" << "150";
    QTest::newRow("band gain, -12..12 dB") << int(BandGain) << "13" << "120";
}

void tst_SentAsShown::typedPastTheTop()
{
    QFETCH(int, control);
    QFETCH(QString, justAbove);
    QFETCH(QString, pastTop);
    QLineEdit *target = typedEdit(control);
    QVERIFY(target);
    QTRY_COMPARE(typedMismatch(control), QString());
    const bool refused = control < SubVolume;
    for (const bool byReturn : {true, false}) {
        QList<QByteArray> sent[2];
        QString shown[2];
        for (int i = 0; i < 2; ++i) {
            const QString entry = i == 0 ? justAbove : pastTop;
            const QString before = target->text();
            const int first = sim.frames().size();
            target->setFocus();
            QTRY_VERIFY(target->hasFocus());
            target->selectAll();
            QTest::keyClicks(target, entry);
            QCOMPARE(target->text(), entry);
            if (byReturn) {
                QTest::keyClick(target, Qt::Key_Return);
            } else {
                target->clearFocus();
                QTRY_VERIFY(!target->hasFocus());
            }
            const std::optional<QList<QByteArray>> frames = framesSince(first);
            QVERIFY(frames);
            sent[i] = *frames;
            shown[i] = target->text();
            QCOMPARE(typedMismatch(control), QString());
            if (refused) {
                QCOMPARE(shown[i], before);
                QCOMPARE(sent[i].size(), 0);
            } else {
                QCOMPARE(sent[i].size(), 1);
            }
        }
        QCOMPARE(shown[1], shown[0]);
        QCOMPARE(sent[1], sent[0]);
    }
}

QWidget *tst_SentAsShown::dragTarget(int control, QObject *&sender, QPoint &start)
{
    const int page = control == DraggedMicLowCut || control == DraggedMicSlider ? MicrophonePage
                     : control == DraggedSubLowCut || control == DraggedSubHighCut ? SubwooferPage
                                                                                 : MusicPage;
    showTab(page);
    Chartview *view = chart(page);
    if (!QTest::qWaitFor([view] { return view->plotRight() > view->plotLeft(); }))
        return nullptr;
    const GEQ_Data data = view->getEQData();
    const int cutY = qRound(view->gainToY(0) + 48);
    switch (control) {
    case DraggedMicLowCut:
    case DraggedSubLowCut:
        sender = host(page);
        start = QPoint(qRound(view->freqToX(data.lowCutFreq)), cutY);
        return view;
    case DraggedSubHighCut:
        sender = host(page);
        start = QPoint(qRound(view->freqToX(data.highCutFreq)), cutY);
        return view;
    case DraggedBand:
    case DraggedBandQ:
        sender = host(page);
        start = handle(2);
        return view;
    case DraggedMicSlider: {
        auto *microphone = host(page)->findChild<Microphone *>();
        sender = microphone;
        start = sliderHandle(microphone->getSlider(1)).center();
        return microphone->getSlider(1);
    }
    default: {
        DSlider *slider = AllData::bandWidgets.getGainSlider(1, editor(page)->ui);
        sender = editor(page);
        start = sliderHandle(slider).center();
        return slider;
    }
    }
}

QString tst_SentAsShown::dragShown(int control)
{
    switch (control) {
    case DraggedMicLowCut: return QString::number(chart(MicrophonePage)->getEQData().lowCutFreq);
    case DraggedSubLowCut: return QString::number(chart(SubwooferPage)->getEQData().lowCutFreq);
    case DraggedSubHighCut: return QString::number(chart(SubwooferPage)->getEQData().highCutFreq);
    case DraggedMicSlider: return QString::number(host(MicrophonePage)->findChild<Microphone *>()->getSlider(1)->value());
    case DraggedGainSlider: return QString::number(AllData::bandWidgets.getGainSlider(1, editor(MusicPage)->ui)->value());
    default: return edit(0, 2)->text() + ' ' + edit(1, 2)->text() + ' ' + edit(2, 2)->text();
    }
}

void tst_SentAsShown::dragPastAnEdgeSendsEachValueOnce_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QPoint>("past");   // from the start, where the drag ends up
    QTest::addColumn<int>("button");
    QTest::newRow("microphone low cut past the right edge") << int(DraggedMicLowCut) << QPoint(2000, 0) << int(Qt::LeftButton);
    QTest::newRow("subwoofer low cut past the left edge") << int(DraggedSubLowCut) << QPoint(-2000, 0) << int(Qt::LeftButton);
    QTest::newRow("subwoofer high cut past the right edge") << int(DraggedSubHighCut) << QPoint(2000, 0) << int(Qt::LeftButton);
    QTest::newRow("band past the top left corner") << int(DraggedBand) << QPoint(-2000, -1000) << int(Qt::LeftButton);
    QTest::newRow("band past the bottom right corner") << int(DraggedBand) << QPoint(2000, 1000) << int(Qt::LeftButton);
    QTest::newRow("band Q, moves under two pixels") << int(DraggedBandQ) << QPoint(1, 0) << int(Qt::RightButton);
    QTest::newRow("microphone low-cut slider past its end") << int(DraggedMicSlider) << QPoint(2000, 0) << int(Qt::LeftButton);
    QTest::newRow("band gain slider past its top") << int(DraggedGainSlider) << QPoint(0, -2000) << int(Qt::LeftButton);
}

// The pointer goes past an edge in steps and stays out there a while: every step
// that changes the value shown sends it once, every other step sends nothing, and
// the device ends with what is shown. Commands are counted as the page emits them:
// the transport may carry one twice by design.
void tst_SentAsShown::dragPastAnEdgeSendsEachValueOnce()
{
    QFETCH(int, control);
    QFETCH(QPoint, past);
    QFETCH(int, button);
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    QByteArray body = sim.model().body();
    body[MicLowCutAt] = static_cast<char>(AllData::FreqToIndex(30));
    body[SubLowCutAt] = static_cast<char>(AllData::FreqToIndex(100));
    body[SubLowCutAt + 1] = static_cast<char>(AllData::FreqToIndex(150));
    QVERIFY(readOut(body));
    QObject *sender = nullptr;
    QPoint start;
    QWidget *target = dragTarget(control, sender, start);
    QVERIFY(target);
    const int first = sim.frames().size();
    CommandLog commands(sender);

    sendMouse(target, QEvent::MouseButtonPress, start, mouseButton);
    QVERIFY(commands.take().isEmpty());
    QString shown = dragShown(control);
    int changes = 0;
    QStringList sent;
    // Twenty steps out to the far point, then ten moves about it.
    for (int step = 1; step <= 30; ++step) {
        const QPoint at = start + past * qMin(step, 20) / 20 + QPoint(step > 20 ? step % 3 : 0, 0);
        sendMouse(target, QEvent::MouseMove, at, mouseButton);
        const QStringList now = commands.take();
        const bool changed = dragShown(control) != shown;
        shown = dragShown(control);
        changes += changed;
        QVERIFY2(now.size() == (changed ? 1 : 0),
                 qPrintable(QStringLiteral("step %1: shows %2, sent %3").arg(step).arg(shown).arg(now.join("; "))));
        sent += now;
    }
    sendMouse(target, QEvent::MouseButtonRelease, start + past, mouseButton);
    QVERIFY(commands.take().isEmpty());
    QCOMPARE(sent.size(), changes);
    if (control != DraggedBandQ)
        QVERIFY(changes > 0);

    QVERIFY(framesSince(first));
    QCOMPARE(cutMismatch(MicrophonePage), QString());
    QCOMPARE(cutMismatch(SubwooferPage), QString());
    QCOMPARE(mismatches(), QString());
}

PANEL_TEST_MAIN(tst_SentAsShown)
#include "tst_sentasshown.moc"
