/*
 * Drives the six channel hosts of one shared window through chart signals, button clicks and
 * refreshes, then checks the shared AllData store, the editor cells, the pages' cut controls and
 * the frames each host emits. initTestCase builds the hosts once, so their page types run from 0
 * to 5 in the order they are built. Before each test, init resets AllData and refreshes every
 * host, so each test starts from the defaults with cut indices 10, 10 and 255. Sent watches three
 * emitters of one host at once, so a test can require exactly one frame from the host and none
 * from its editor or page. Each chart-driven test emits selectChang before valueChange.
 */
#include "alldata.h"
#include "chartview.h"
#include "dslider.h"
#include "form1.h"
#include "hslider.h"
#include "mainform.h"
#include "microphone.h"
#include "mylineedit.h"
#include "plainbutton.h"
#include "subwooferout.h"
#include "testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>

#include <cmath>
#include <cstring>

namespace {
// Builds an expected frame from a fixed six-byte head and the given bytes. fromHex skips the
// spaces, so the rows can space their bytes for reading.
QByteArray frame(const char *afterHead) { return QByteArray::fromHex("A56733313130") + QByteArray::fromHex(afterHead); }

// The frames every part of one channel tab emitted: host, editor and page.
struct Sent {
    // pageSpy watches the first direct child widget of widget_change, which these tests take as
    // the channel's page. A spy only records emissions made after it is built, so each Sent is
    // created right before the step under test.
    explicit Sent(MainForm *host)
        : hostSpy(host, SIGNAL(CommunicationWrite(QByteArray,QByteArray))),
          editorSpy(host->findChild<Form1 *>(), SIGNAL(CommunicationWrite(QByteArray,QByteArray))),
          pageSpy(host->findChild<QWidget *>("widget_change")
                      ->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)
                      .value(0),
                  SIGNAL(CommunicationWrite(QByteArray,QByteArray)))
    {
    }
    // Counts only the frames from the editor and the page, so a test can require that every frame
    // left through the host.
    int others() const { return editorSpy.count() + pageSpy.count(); }
    QSignalSpy hostSpy;
    QSignalSpy editorSpy;
    QSignalSpy pageSpy;
};
} // namespace

class tst_MainForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void chartDragToBand_data();
    void chartDragToBand();
    void selectionFromAnotherChartSendsNothing();
    void wheelWithNothingSelectedSendsNothing();
    void reportChangingNothingSendsNothing_data();
    void reportChangingNothingSendsNothing();
    void cutHandles_data();
    void cutHandles();
    void cutDragShowsTheFrequencySent_data();
    void cutDragShowsTheFrequencySent();
    void resetActsOnItsOwnChannel_data();
    void resetActsOnItsOwnChannel();
    void bypassToggles_data();
    void bypassToggles();
    void graphicEqualiserLock();
    void refreshIsSilentAndIdempotent();
    void retranslateFollowsTheLanguage();
    void buttonsLeaveTheirTextRoom();
    void seventhHostHasNoChannel();

private:
    // hosts is indexed by page type, and initTestCase fills it in that order.
    MainForm *host(int type) const { return hosts[type]; }
    Form1 *editor(int type) const { return hosts[type]->findChild<Form1 *>(); }
    Chartview *chart(int type) const { return hosts[type]->findChild<Chartview *>("widget_chart"); }
    // Cells are named "row_N" with N one above the band, so band 0 is found as, for example,
    // lineEdit_Freq_1.
    QWidget *cell(int type, const char *row, int band) const
    {
        return editor(type)->findChild<QWidget *>(QString("%1_%2").arg(row).arg(band + 1));
    }
    // Reads the equaliser-kind label on host 0 only; graphicEqualiserLock and
    // retranslateFollowsTheLanguage both check it there.
    QString eqKind() const { return hosts[0]->findChild<QWidget *>("widget_eq")->findChild<QLabel *>("label")->text(); }
    // The cast holds only for rows whose cells are line edits. The slider row is read through a
    // DSlider cast instead.
    QString text(int type, const char *row, int band) const
    {
        return static_cast<QLineEdit *>(cell(type, row, band))->text();
    }

    // Parent of all six hosts, so showing it shows them. The hosts are stacked in it, not laid
    // out.
    QWidget window;
    // Null until initTestCase fills it; the window owns the hosts and deletes them.
    MainForm *hosts[6] = {};
};

// IP is set before Init, so Init runs with it already in place.
void tst_MainForm::initTestCase()
{
    AllData::IP = "127.0.0.1";
    AllData::Init();
    // Built in the view's order, so their page types run 0..5.
    MainForm::PageNum = 0;
    for (MainForm *&h : hosts)
        h = new MainForm(&window);
    // Checks that each constructor advanced the counter by exactly one, which makes the six page
    // types 0 to 5.
    QCOMPARE(MainForm::PageNum, 6);
}

void tst_MainForm::init()
{
    AllData::Init();
    // The cut indices are set explicitly after Init. The cut tests rely on index 10 reading as 30
    // Hz and index 255 as the top of the subwoofer's range.
    AllData::MicLowCut = 10;
    AllData::SubLowCut = 10;
    AllData::SubHighCut = 255;
    // Refreshing brings every editor, slider and chart back in line with the reset store, so no
    // test sees what the previous one left on screen.
    for (MainForm *h : hosts)
        h->refresh();
}

// Each row pairs what the chart reports (gain, q, hz) with what must be stored, shown in the
// editor, set on the gain slider and sent. The slider column pairs 0 dB with 60, 1 dB with 65 and
// 3.5 dB with 77.
void tst_MainForm::chartDragToBand_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("band");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("storedHz");
    QTest::addColumn<float>("storedGain");
    QTest::addColumn<float>("storedQ");
    QTest::addColumn<QString>("gainText");
    QTest::addColumn<QString>("qText");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QByteArray>("data");
    // The expected flag is 35 82 followed by frame bytes 7 and 8. For "music band 1" those bytes
    // are 02 01.
    QTest::addColumn<QByteArray>("flag");
    // group, 01, band, Q x 10, (gain + 12) x 10, frequency index (2 bytes), sum
    QTest::newRow("music band 1") << 0 << 1 << 3.47f << 1.0f << 1001 << 1001 << 3.5f << 1.0f << "3.5dB" << "1" << 77
                                  << frame("08 02 01 01 0A 9B 01 D8 82") << QByteArray::fromHex("35820201");
    // In the first row, 3.47 dB is kept as 3.5 and its gain byte is (3.5 + 12) x 10 = 155 = 0x9B.
    // Here -0.04 dB rounds to 0.0, so the gain byte is 12 x 10 = 120 = 0x78.
    QTest::newRow("rear: small cut is plain zero") << 5 << 4 << -0.04f << 1.0f << 2000 << 2000 << 0.0f << 1.0f << "0.0dB" << "1" << 60
                                                   << frame("08 14 01 04 0A 78 02 F3 90") << QByteArray::fromHex("35821401");
    // Between grid points the device keeps the one below, and the page shows that one.
    QTest::newRow("off the grid") << 0 << 3 << 1.0f << 1.0f << 1000 << 998 << 1.0f << 1.0f << "1.0dB" << "1" << 65
                                  << frame("08 02 01 03 0A 82 01 D7 6A") << QByteArray::fromHex("35820201");
    // The reported Q of 2.46 is kept as 2.5, so the Q byte is 25 = 0x19 and the editor shows
    // "2.5".
    QTest::newRow("microphone Q drag") << 1 << 0 << 0.0f << 2.46f << 57 << 57 << 0.0f << 2.5f << "0.0dB" << "2.5" << 60
                                       << frame("08 03 01 00 19 78 00 25 BA") << QByteArray::fromHex("35820301");
}

void tst_MainForm::chartDragToBand()
{
    QFETCH(int, type);
    QFETCH(int, band);
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(int, hz);
    QFETCH(int, storedHz);
    QFETCH(float, storedGain);
    QFETCH(float, storedQ);
    QFETCH(QString, gainText);
    QFETCH(QString, qText);
    QFETCH(int, slider);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, flag);
    Sent sent(host(type));
    emit chart(type)->selectChang(band);
    // GEQ_Param carries gain, Q, frequency and band, in that order. The frequency and band are
    // narrowed to int16_t.
    emit chart(type)->valueChange(GEQ_Param{gain, q, static_cast<int16_t>(hz), static_cast<int16_t>(band)});

    const EQ_Channel &r = AllData::EQ[type];
    QCOMPARE(r.Freq[band], float(storedHz));
    // The chart's own value is checked only when the host moved the frequency to a grid point. In
    // that case the chart must be corrected to the stored value, not left where the drag put it.
    if (storedHz != hz)
        QCOMPARE(chart(type)->getEQData().freq[band], float(storedHz));
    QCOMPARE(r.Gain[band], storedGain);
    // QCOMPARE treats -0.0 and 0.0 as equal, so this separate check is what proves a small
    // negative gain is stored as plain zero.
    QVERIFY(!std::signbit(r.Gain[band]));
    QCOMPARE(r.Q[band], storedQ);
    QCOMPARE(text(type, "lineEdit_Freq", band), QString::number(storedHz) + "Hz");
    QCOMPARE(text(type, "lineEdit_QValue", band), qText);
    QCOMPARE(text(type, "lineEdit_Gain", band), gainText);
    QCOMPARE(static_cast<DSlider *>(cell(type, "Slider__Gain", band))->value(), slider);
    QCOMPARE(sent.hostSpy.count(), 1);
    // When the host writes into the editor cells and the slider, they must not send frames of
    // their own.
    QCOMPARE(sent.others(), 0);
    // Arguments 0 and 1 of CommunicationWrite are the flag and the frame. Comparing them as spaced
    // hex makes a failure show which byte differs.
    QCOMPARE(sent.hostSpy.at(0).at(0).toByteArray().toHex(' '), flag.toHex(' '));
    QCOMPARE(sent.hostSpy.at(0).at(1).toByteArray().toHex(' '), data.toHex(' '));
}

void tst_MainForm::selectionFromAnotherChartSendsNothing()
{
    // Band 5 picked on the music chart; the effect chart (3 bands) then reports under that selection.
    emit chart(0)->selectChang(5);
    // Copied before the spy and the emits, so the memcmp below compares the whole channel, byte
    // for byte, with its state before the report.
    const EQ_Channel before = AllData::EQ[2];
    Sent sent(host(2));
    emit chart(2)->selectChang(5);
    emit chart(2)->valueChange(GEQ_Param{6.0f, 2.0f, 500, 5});
    // The effect chart has no band 5, so the report must be dropped without a frame and without
    // touching EQ[2].
    QCOMPARE(sent.hostSpy.count() + sent.others(), 0);
    QVERIFY(std::memcmp(&before, &AllData::EQ[2], sizeof before) == 0);
}

void tst_MainForm::wheelWithNothingSelectedSendsNothing()
{
    // The chart must be on screen and sized before a wheel event at its centre means anything.
    window.show();
    const EQ_Channel before = AllData::EQ[0];
    Sent sent(host(0));
    QSignalSpy reports(chart(0), SIGNAL(valueChange(GEQ_Param)));
    Chartview *view = chart(0);
    // An angle delta of 120 is one standard wheel notch, sent over the middle of the plot.
    QWheelEvent wheel(QPointF(view->width() / 2, view->height() / 2), view->mapToGlobal(view->rect().center()),
                      QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    // The chart still reports the turn once, so the silence checked next comes from the host, not
    // from the chart.
    QCOMPARE(reports.count(), 1);
    QCOMPARE(sent.hostSpy.count() + sent.others(), 0);
    // With no band selected, the store must be left exactly as it was.
    QVERIFY(std::memcmp(&before, &AllData::EQ[0], sizeof before) == 0);
    window.hide();
}

void tst_MainForm::reportChangingNothingSendsNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("selected");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("hz");
    // These rows report values the store already holds. Band rows repeat a band's values, or a
    // gain that rounds onto them. Selections 100 and 200 are the low-cut and high-cut handles,
    // reporting the frequencies that init's indices already give.
    QTest::newRow("band, a gain that rounds to its own") << 5 << 4 << -0.04f << 1.0f << 2500;
    QTest::newRow("band, its own values") << 0 << 1 << 0.0f << 1.0f << 134;
    QTest::newRow("microphone low cut at its own index") << 1 << 100 << 0.0f << 0.0f << 30;
    QTest::newRow("subwoofer high cut on its own index") << 4 << 200 << 0.0f << 0.0f << 401;
}

// The chart also reports a move or turn that leaves every value where it was: the
// device already holds what it would get, so nothing is sent.
void tst_MainForm::reportChangingNothingSendsNothing()
{
    QFETCH(int, type);
    QFETCH(int, selected);
    QFETCH(float, gain);
    QFETCH(float, q);
    QFETCH(int, hz);
    // The whole serialized store is compared, so the check covers the cut indices, which live
    // outside the EQ array, as well as the bands.
    const QByteArray before = AllData::SerializeFileData();
    Sent sent(host(type));
    emit chart(type)->selectChang(selected);
    emit chart(type)->valueChange(GEQ_Param{gain, q, static_cast<int16_t>(hz), static_cast<int16_t>(selected)});
    QCOMPARE(sent.hostSpy.count() + sent.others(), 0);
    QCOMPARE(AllData::SerializeFileData().toHex(' '), before.toHex(' '));
}

void tst_MainForm::cutHandles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("hz");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("data");
    // Handle 100 is a low cut and handle 200 is a high cut. Frame byte 9 carries the index, for
    // example 0x50 for index 80. Above 150 Hz, 301 Hz lands on index 205 and is shown as 300 Hz.
    QTest::newRow("microphone low cut") << 1 << 100 << 100 << 80 << "100Hz" << frame("04 03 02 50 55");
    QTest::newRow("subwoofer low cut") << 4 << 100 << 50 << 30 << "50Hz" << frame("04 07 02 1E 27");
    QTest::newRow("subwoofer high cut") << 4 << 200 << 301 << 205 << "300Hz" << frame("04 07 03 CD D7");
}

void tst_MainForm::cutHandles()
{
    QFETCH(int, type);
    QFETCH(int, handle);
    QFETCH(int, hz);
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(QByteArray, data);
    Sent sent(host(type));
    emit chart(type)->selectChang(handle);
    emit chart(type)->valueChange(GEQ_Param{0.0f, 0.0f, static_cast<int16_t>(hz), static_cast<int16_t>(handle)});

    QSlider *slider = nullptr;
    QLineEdit *edit = nullptr;
    int stored = 0;
    // The microphone page has only a low cut, kept in its slot 1. The subwoofer page keeps its low
    // cut in slot 0 and its high cut in slot 1.
    if (type == 1) {
        auto *page = host(type)->findChild<Microphone *>();
        slider = page->getSlider(1);
        edit = page->getEdit(1);
        stored = AllData::MicLowCut;
    } else {
        auto *page = host(type)->findChild<SubwooferOut *>();
        const int which = handle == 100 ? 0 : 1;
        slider = page->getSlider(which);
        edit = page->getEdit(which);
        stored = which == 0 ? AllData::SubLowCut : AllData::SubHighCut;
    }
    // The same index must reach the store, the page's slider and the page's edit text, so all
    // three agree.
    QCOMPARE(stored, index);
    QCOMPARE(slider->value(), index);
    QCOMPARE(edit->text(), shown);
    // One frame, from the host: the page's slider handler stayed quiet.
    QCOMPARE(sent.others(), 0);
    QCOMPARE(sent.hostSpy.count(), 1);
    QCOMPARE(sent.hostSpy.at(0).at(1).toByteArray().toHex(' '), data.toHex(' '));
    // The flag is 35 82 followed by frame bytes 7 and 8. For the microphone row those bytes are 03
    // 02.
    QCOMPARE(sent.hostSpy.at(0).at(0).toByteArray(), data.mid(7, 2).prepend("\x35\x82"));

    // The same handle on a page without that cut does nothing.
    Sent music(host(0));
    emit chart(0)->selectChang(handle);
    emit chart(0)->valueChange(GEQ_Param{0.0f, 0.0f, static_cast<int16_t>(hz), static_cast<int16_t>(handle)});
    QCOMPARE(music.hostSpy.count() + music.others(), 0);
}

// Above 150 Hz the link carries every second Hz: wherever a real drag lets go of a
// cut handle, the chart, the edit and the frame all name the same frequency.
void tst_MainForm::cutDragShowsTheFrequencySent_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("fromHz");
    QTest::addColumn<int>("toHz");
    // The starting frequencies come from init's indices. The targets cross 150 Hz upward for the
    // low cuts and downward for the high cut.
    QTest::newRow("microphone low cut") << 1 << 100 << 30 << 200;
    QTest::newRow("subwoofer low cut") << 4 << 100 << 30 << 398;
    QTest::newRow("subwoofer high cut") << 4 << 200 << 400 << 152;
}

void tst_MainForm::cutDragShowsTheFrequencySent()
{
    QFETCH(int, type);
    QFETCH(int, handle);
    QFETCH(int, fromHz);
    QFETCH(int, toHz);
    // All hosts share the window, so this one is raised and stretched over it. Only then can a
    // real mouse press reach its chart.
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    host(type)->raise();
    host(type)->resize(window.size());
    Chartview *view = chart(type);
    // Waits until the chart has laid out its plot area, so freqToX and gainToY return real pixel
    // positions.
    QTRY_VERIFY(view->plotRight() > view->plotLeft());
    Sent sent(host(type));
    const int which = handle == 100 ? 0 : 1;
    const auto cutOf = [view, which] {
        const GEQ_Data data = view->getEQData();
        return int(which == 0 ? data.lowCutFreq : data.highCutFreq);
    };
    QCOMPARE(cutOf(), fromHz);
    // The press lands at the cut's current frequency, 48 px below the 0 dB line. The SelectIndex
    // check right after confirms that it picked the handle.
    const int y = qRound(view->gainToY(0) + 48);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(qRound(view->freqToX(fromHz)), y));
    QCOMPARE(Chartview::SelectIndex, handle);
    QLineEdit *edit = type == 1 ? static_cast<QLineEdit *>(host(type)->findChild<Microphone *>()->getEdit(1))
                                : host(type)->findChild<SubwooferOut *>()->getEdit(which);
    // The sweep starts at 150 Hz rather than at fromHz and visits every pixel up to the target.
    // Every pixel above 150 Hz, odd and even alike, is therefore checked against the frame it
    // produced.
    const int fromX = qRound(view->freqToX(150));
    const int toX = qRound(view->freqToX(toHz));
    for (int x = qMin(fromX, toX); x <= qMax(fromX, toX); ++x) {
        // Each move carries the left button as held, so the chart treats it as a drag, not a
        // hover.
        QMouseEvent move(QEvent::MouseMove, QPoint(x, y), view->mapToGlobal(QPoint(x, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        const QByteArray data = sent.hostSpy.last().at(1).toByteArray();
        // Byte 9 of the last host frame is the cut index sent for this move.
        const int index = static_cast<unsigned char>(data.at(9));
        // The edit and the chart must both name the frequency of the index actually sent, not the
        // frequency under the cursor.
        QCOMPARE(edit->text(), QStringLiteral("%1Hz").arg(AllData::IndexToFreq(index)));
        QCOMPARE(cutOf(), AllData::IndexToFreq(index));
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(toX, y));
    window.hide();
}

void tst_MainForm::resetActsOnItsOwnChannel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<float>("firstFreq");
    // The expected first frequency after a reset differs by channel: 57 Hz for music and
    // microphone, 100 Hz for effect and centre, and 63 Hz for subwoofer and rear.
    QTest::newRow("music") << 0 << frame("04 02 04 00 06") << 57.0f;
    QTest::newRow("microphone") << 1 << frame("04 03 05 00 08") << 57.0f;
    QTest::newRow("effect") << 2 << frame("04 04 18 00 1C") << 100.0f;
    QTest::newRow("centre") << 3 << frame("04 06 05 00 0B") << 100.0f;
    QTest::newRow("subwoofer") << 4 << frame("04 07 07 00 0E") << 63.0f;
    QTest::newRow("rear") << 5 << frame("04 14 07 00 1B") << 63.0f;
}

void tst_MainForm::resetActsOnItsOwnChannel()
{
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    QFETCH(float, firstFreq);
    const int other = (type + 1) % 6;
    // The current page is set to the next channel, so a reset that acted on the current page
    // instead of its own host's channel would fail here.
    AllData::CurrentPage = other;
    AllData::EQ[type].Freq[0] = 999;
    AllData::EQ[type].Gain[1] = 5;
    AllData::EQ[type].Q[2] = 4;
    // The other channel is also changed, and it must keep 7 through the reset.
    AllData::EQ[other].Gain[0] = 7;
    // Refreshing first puts the changed values on screen, so the checks below prove the reset
    // rewrote the display too.
    host(type)->refresh();
    Sent sent(host(type));
    // pushButton is the host's reset button; its English text is checked in
    // tst_MainForm::retranslateFollowsTheLanguage.
    host(type)->findChild<QPushButton *>("pushButton")->click();

    QCOMPARE(sent.hostSpy.count(), 1);
    QCOMPARE(sent.others(), 0);
    QCOMPARE(sent.hostSpy.at(0).at(1).toByteArray().toHex(' '), data.toHex(' '));
    QCOMPARE(AllData::EQ[type].Freq[0], firstFreq);
    QCOMPARE(AllData::EQ[type].Gain[1], 0.0f);
    QCOMPARE(AllData::EQ[type].Q[2], 1.0f);
    QCOMPARE(AllData::EQ[other].Gain[0], 7.0f);
    QCOMPARE(text(type, "lineEdit_Freq", 0), QString::number(firstFreq) + "Hz");
    QCOMPARE(text(type, "lineEdit_Gain", 1), QString("0.0dB"));
    // The chart must also return to the reset frequency, not just the store and the editor.
    QCOMPARE(chart(type)->getEQData().freq[0], firstFreq);
}

void tst_MainForm::bypassToggles_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("on");
    QTest::addColumn<QByteArray>("off");
    QTest::newRow("music") << 0 << frame("04 02 05 FF 06") << frame("04 02 05 00 07");
    QTest::newRow("effect") << 2 << frame("04 04 19 FF 1C") << frame("04 04 19 00 1D");
    QTest::newRow("subwoofer") << 4 << frame("04 07 08 FF 0E") << frame("04 07 08 00 0F");
    QTest::newRow("rear") << 5 << frame("04 14 08 FF 1B") << frame("04 14 08 00 1C");
}

void tst_MainForm::bypassToggles()
{
    QFETCH(int, type);
    QFETCH(QByteArray, on);
    QFETCH(QByteArray, off);
    // The current page is three channels away, so the toggle must follow the host's own type.
    AllData::CurrentPage = (type + 3) % 6;
    // Bypass starts at 3, neither 0 nor 255. The first click must still give 255 and the second 0,
    // with one frame each.
    AllData::EQ[type].Bypass = 3;
    Sent sent(host(type));
    auto *button = host(type)->findChild<QPushButton *>("pushButton_2");
    button->click();
    QCOMPARE(AllData::EQ[type].Bypass, 255);
    button->click();
    QCOMPARE(AllData::EQ[type].Bypass, 0);
    QCOMPARE(sent.hostSpy.count(), 2);
    QCOMPARE(sent.hostSpy.at(0).at(1).toByteArray().toHex(' '), on.toHex(' '));
    QCOMPARE(sent.hostSpy.at(1).at(1).toByteArray().toHex(' '), off.toHex(' '));
    // The current page's channel is left at its Init value, 0.
    QCOMPARE(AllData::EQ[AllData::CurrentPage].Bypass, 0);
}

void tst_MainForm::graphicEqualiserLock()
{
    // Parametric 0 selects the graphic layout. In it, frequency and Q cells are disabled and the
    // chart locks its frequencies, while gains stay editable.
    AllData::EQ[0].Parametric = 0;
    host(0)->refresh();
    QCOMPARE(eqKind(), QString("图示"));
    QVERIFY(chart(0)->freqLock);
    QVERIFY(!cell(0, "lineEdit_Freq", 0)->isEnabled());
    QVERIFY(!cell(0, "lineEdit_QValue", 6)->isEnabled());
    QVERIFY(cell(0, "lineEdit_Gain", 0)->isEnabled());

    // Any value other than 0 tested here, such as 127, gives the parametric layout back, with
    // frequencies editable and the chart unlocked.
    AllData::EQ[0].Parametric = 127;
    host(0)->refresh();
    QCOMPARE(eqKind(), QString("参量"));
    QVERIFY(!chart(0)->freqLock);
    QVERIFY(cell(0, "lineEdit_Freq", 0)->isEnabled());
}

void tst_MainForm::refreshIsSilentAndIdempotent()
{
    // Values set straight in the store, bypassing the editors, so refresh must bring them on
    // screen without sending them back.
    AllData::EQ[1].Gain[2] = 3.5f;
    AllData::EQ[4].Q[0] = 0.3f;
    AllData::MicLowCut = 80;
    AllData::SubLowCut = 30;
    AllData::SubHighCut = 205;
    std::vector<std::unique_ptr<Sent>> sent;
    for (MainForm *h : hosts)
        sent.emplace_back(new Sent(h));
    EQ_Channel before[6];
    std::memcpy(before, AllData::EQ, sizeof before);
    // Three rounds, so a refresh that shifted a value, for example by rounding it again, would
    // show up in the store or the texts.
    for (int round = 0; round < 3; ++round) {
        for (MainForm *h : hosts)
            h->refresh();
    }
    for (const auto &s : sent)
        QCOMPARE(s->hostSpy.count() + s->others(), 0);
    QVERIFY(std::memcmp(before, AllData::EQ, sizeof before) == 0);
    QCOMPARE(AllData::MicLowCut, 80);
    QCOMPARE(AllData::SubLowCut, 30);
    QCOMPARE(AllData::SubHighCut, 205);
    QCOMPARE(text(1, "lineEdit_Gain", 2), QString("3.5dB"));
    // 3.5 dB gives slider value 77, as in chartDragToBand's first row.
    QCOMPARE(static_cast<DSlider *>(cell(1, "Slider__Gain", 2))->value(), 77);
    QCOMPARE(text(4, "lineEdit_QValue", 0), QString("0.3"));
    // Refresh leaves no chart selection, so a later wheel or report has nothing selected.
    QCOMPARE(Chartview::SelectIndex, -1);
}

void tst_MainForm::retranslateFollowsTheLanguage()
{
    QTranslator english;
    QVERIFY(english.load(":/language/en.qm"));
    QCoreApplication::installTranslator(&english);
    AllData::EQ[0].Parametric = 0;
    // The translator is removed straight after retranslate, so the checks show that the texts were
    // set by that call and stay.
    host(0)->retranslate();
    QCoreApplication::removeTranslator(&english);

    QCOMPARE(host(0)->findChild<QPushButton *>("pushButton")->text(), QString("EQ-Reset"));
    QCOMPARE(host(0)->findChild<QPushButton *>("pushButton_2")->text(), QString("EQ-BYPASS"));
    // With Parametric 0, the kind label takes its graphic-equaliser text, here in English.
    QCOMPARE(eqKind(), QString("GEQ"));
    QCOMPARE(editor(0)->findChild<QLabel *>("label")->text(), QString("Num"));
    QCOMPARE(editor(0)->findChild<QLabel *>("label_4")->text(), QString("Gain:"));
    // Band-number labels are not translated and keep their digits.
    QCOMPARE(editor(0)->findChild<QLabel *>("label5")->text(), QString("5"));
}

void tst_MainForm::buttonsLeaveTheirTextRoom()
{
    for (const char *name : {"pushButton", "pushButton_2"}) {
        const auto *button = host(0)->findChild<QPushButton *>(name);
        // The button's size hint must be at least as tall as plainButtonSize for it, so its text
        // is not clipped.
        QVERIFY2(button->sizeHint().height() >= plainButtonSize(button).height(), name);
    }
}

void tst_MainForm::seventhHostHasNoChannel()
{
    // Six hosts already exist, so the one built here is a seventh.
    QCOMPARE(MainForm::PageNum, 6);
    MainForm extra;
    QSignalSpy sent(&extra, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    extra.refresh();
    extra.retranslate();
    extra.findChild<QPushButton *>("pushButton")->click();
    extra.findChild<QPushButton *>("pushButton_2")->click();
    emit extra.findChild<Chartview *>()->selectChang(0);
    // Every action that sends on a real host is tried here: refresh, retranslate, both buttons and
    // a chart report. None of them may emit anything.
    emit extra.findChild<Chartview *>()->valueChange(GEQ_Param{1.0f, 1.0f, 100, 0});
    QCOMPARE(sent.count(), 0);
    QVERIFY(!extra.findChild<Form1 *>());
    QCOMPARE(MainForm::PageNum, 6);
    // The seventh host must not take over the chart slot of page 0.
    QCOMPARE(AllData::Charts[0], chart(0));
}

PANEL_TEST_MAIN(tst_MainForm)
#include "tst_mainform.moc"
