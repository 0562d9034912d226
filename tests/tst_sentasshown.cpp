// Every way a band value reaches the device, through the real main window, the
// real transport and the simulated device on a pseudo-terminal: after each one
// the band editor shows exactly what the device holds, byte for byte, and what
// the operator did not touch goes back as the device gave it.
#include "alldata.h"
#include "bandwidgets.h"
#include "chartview.h"
#include "communicationthread.h"
#include "dslider.h"
#include "form1.h"
#include "inputevents.h"
#include "mainform.h"
#include "mainwindow.h"
#include "messagecatcher.h"
#include "mylineedit.h"
#include "paramfile.h"
#include "patternbody.h"
#include "simdevice.h"
#include "testmain.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr int LinkTimeoutMs = 10000;
constexpr int MusicPage = 0;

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
    QCOMPARE(q->text(), QStringLiteral("2.0"));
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

PANEL_TEST_MAIN(tst_SentAsShown)
#include "tst_sentasshown.moc"
