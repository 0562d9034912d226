/*
 * Exercises the Chartview equalizer chart through Qt Test: each test builds a shown chart at a
 * fixed size from GEQ_Data made by the helpers below, then drives it with synthesized mouse
 * presses, moves and wheel turns. It checks the signals emitted, the data read back through
 * getEQData and pixels of grabbed images. Handle positions come from the chart's own freqToX and
 * gainToY, so the tests follow its axis mapping rather than fixed pixels. Chartview::SelectIndex
 * is static and shared by every chart, so init clears it before each test and some tests select on
 * one chart and check another.
 */
#include "chartview.h"
#include "testmain.h"

#include <QMetaMethod>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

// Charts of the two sizes the tests run at: the reference 670 x 210 and a
// large one. Handles are found through the chart's own axis mapping.
class tst_Chartview : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, and before each data row of a data-driven
    // one.
    void init();
    void interfaceByName();
    // Each name_data slot fills a table that Qt Test feeds to the slot of the same name without
    // the suffix, running it once per row and reading columns with QFETCH.
    void axisLayout_data();
    void axisLayout();
    void pickingStepsThroughOverlaps_data();
    void pickingStepsThroughOverlaps();
    void pressOnEmptyPlot();
    void bandDrag_data();
    void bandDrag();
    void qDrag_data();
    void qDrag();
    void wheel_data();
    void wheel();
    void cutDrag_data();
    void cutDrag();
    void cutDragPastBothEdges();
    void gridAloneBeforeData();
    void totalCurveFollowsBands();
    void totalCurveClipsAtBottom();
    void shelfOnlyOnBandsZeroAndThree();
    void bypassCaption();
    void selectionSettersNeedABand_data();
    void selectionSettersNeedABand();
    void bandFreqWritesOnlyBandsInUse_data();
    void bandFreqWritesOnlyBandsInUse();
    void feedInputMadeSafe();
    void sharedSelectionNeverStale_data();
    void sharedSelectionNeverStale();
    void paintEnableClearsSelection();
    void cutReadoutOnlyWithItsHandle_data();
    void cutReadoutOnlyWithItsHandle();

private:
    // Returns null when the window never gets exposed, so every caller checks the result before
    // use.
    std::unique_ptr<Chartview> makeChart(QSize size, const GEQ_Data &data);
};

namespace {

// Builds data with the listed bands in order, as frequency, gain and Q triples; bandCount becomes
// the list length and the cuts span the full 20..20000 Hz axis.
GEQ_Data bands(std::initializer_list<std::array<float, 3>> list, int lowType = 0, int highType = 0)
{
    GEQ_Data data;
    // Zeroing the whole struct first makes unused band slots and padding bytes zero, which
    // sameData's byte compare and the tests' checks of untouched slots rely on.
    std::memset(&data, 0, sizeof data);
    int n = 0;
    for (const auto &b : list) {
        data.freq[n] = b[0];
        data.gain[n] = b[1];
        data.q[n] = b[2];
        ++n;
    }
    data.bandCount = n;
    data.lowCutFreq = 20;
    data.highCutFreq = 20000;
    data.lowCutType = lowType;
    data.highCutType = highType;
    return data;
}

// A typical seven-band set spread across the axis with distinct Q values and non-zero cut types,
// used wherever the exact bands do not matter.
GEQ_Data sevenBands()
{
    return bands({{57, 6, 1},
                  {134, -4, 1.5f},
                  {400, 3, 2},
                  {1000, -8, 2.5f},
                  {2500, 5, 3},
                  {6300, 2, 3.5f},
                  {16000, -3, 4}},
                 6, 4);
}

// Band handle position: the frequency is truncated to whole Hz before mapping and both pixel
// coordinates are truncated, not rounded.
QPoint handleOf(const Chartview &chart, float freq, float gain)
{
    return QPoint(int(chart.freqToX(int(freq))), int(chart.gainToY(gain)));
}

// Cut handle position, rounded, taken to sit 48 pixels below the 0 dB line; at 670 x 210 that is
// 73.33 + 48 = 121.33, so row 121.
QPoint cutHandleOf(const Chartview &chart, float freq)
{
    return QPoint(qRound(chart.freqToX(freq)), qRound(chart.gainToY(0) + 48));
}

// The held button goes in the buttons state while the event's own button is NoButton, as for a
// move during a real drag.
void moveWith(Chartview &chart, QPoint to, Qt::MouseButton button)
{
    QMouseEvent move(QEvent::MouseMove, to, chart.mapToGlobal(to), Qt::NoButton, button,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
}

// Sends a wheel event at a fixed point with only an angle delta: no pixel delta, no scroll phase
// and not inverted.
void wheelBy(Chartview &chart, QPoint angle)
{
    const QPointF at(100, 100);
    QWheelEvent wheel(at, chart.mapToGlobal(at.toPoint()), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&chart, &wheel);
}

// The total response curve is drawn in a strong green; these limits separate it from the grid,
// handles and text.
bool isCurveGreen(QRgb p)
{
    return qGreen(p) > 180 && qRed(p) < 90 && qBlue(p) < 90;
}

// Counts curve pixels in column x from fromY to toY, both rows included.
int greenInColumn(const QImage &image, int x, int fromY, int toY)
{
    int count = 0;
    for (int y = fromY; y <= toY; ++y)
        count += isCurveGreen(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Counts pure white pixels only; QRect's right and bottom are the last covered column and row, so
// the loops cover the rect exactly.
int whiteInRect(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
    return count;
}

// Byte-for-byte compare, so it needs both structs built from zeroed memory; NaN fields count as
// equal here when their bytes match.
bool sameData(const GEQ_Data &a, const GEQ_Data &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

std::unique_ptr<Chartview> tst_Chartview::makeChart(QSize size, const GEQ_Data &data)
{
    // The chart is shown and exposed before setEQData, so data arrives at a widget that already
    // has its final size.
    auto chart = std::make_unique<Chartview>();
    chart->resize(size);
    chart->show();
    if (!QTest::qWaitForWindowExposed(chart.get()))
        return nullptr;
    chart->setEQData(data);
    return chart;
}

void tst_Chartview::init()
{
    // The selection is static and shared by all charts; a value left by an earlier test would
    // change which handle a press picks.
    Chartview::SelectIndex = -1;
}

// Pages connect to the chart by signal and slot names.
void tst_Chartview::interfaceByName()
{
    // methodOffset skips the methods inherited from QWidget, so the list holds only Chartview's
    // own signals and slots, in declaration order; their exact spelling must stay.
    const QMetaObject &meta = Chartview::staticMetaObject;
    QCOMPARE(meta.className(), "Chartview");
    QStringList methods;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        methods << QString::fromLatin1(meta.method(i).methodSignature());
    QCOMPARE(methods, QStringList({"valueChange(GEQ_Param)", "RangeChange()", "selectChang(int)",
                                   "sizeChange()", "timerPaintIcon()"}));
    // timerPaintIcon must stay a private slot.
    QCOMPARE(meta.method(meta.indexOfSlot("timerPaintIcon()")).access(), QMetaMethod::Private);
}

// Rows give a plot of width - 40 by height - 35 pixels with a log frequency axis: 25 + 630 *
// ln(50) / ln(1000) = 381.78 at 670 wide and 25 + 1060 * 0.56633 = 625.30 at 1100 wide.
void tst_Chartview::axisLayout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<float>("plotWidth");
    QTest::addColumn<float>("plotHeight");
    QTest::addColumn<float>("x1000");
    QTest::newRow("670x210") << QSize(670, 210) << 630.0f << 175.0f << 381.78372f;
    QTest::newRow("1100x400") << QSize(1100, 400) << 1060.0f << 365.0f << 625.30273f;
}

void tst_Chartview::axisLayout()
{
    QFETCH(QSize, size);
    QFETCH(float, plotWidth);
    QFETCH(float, plotHeight);
    QFETCH(float, x1000);
    auto chart = makeChart(size, sevenBands());
    QVERIFY(chart);
    QSignalSpy sized(chart.get(), &Chartview::sizeChange);
    QSignalSpy ranged(chart.get(), &Chartview::RangeChange);
    // Growing by one pixel and shrinking back makes two real size changes, and each must emit
    // sizeChange and RangeChange once.
    chart->resize(size + QSize(1, 1));
    chart->resize(size);
    QCOMPARE(sized.count(), 2);
    QCOMPARE(ranged.count(), 2);

    QCOMPARE(chart->plotLeft(), 25);
    QCOMPARE(chart->plotRight(), int(25 + plotWidth));
    QCOMPARE(chart->freqToX(20), 25.0f);
    QCOMPARE(chart->freqToX(20000), 25 + plotWidth);
    QCOMPARE(chart->freqToX(1000), x1000);
    // The gain axis runs from +12 dB at y = 15 down to -24 dB at the plot bottom, so 0 dB lies a
    // third of the way down: 15 + 175 / 3 = 73.33.
    QCOMPARE(chart->gainToY(12), 15.0f);
    QCOMPARE(chart->gainToY(0), 15 + plotHeight / 3);
    QCOMPARE(chart->gainToY(-24), 15 + plotHeight);
    // The drag inverse lands just below the frequency the axis places.
    const float back = chart->xToFreq(qRound(x1000));
    // 381.78 rounds to 382, and mapping that pixel back must give a frequency within 12 Hz of
    // 1000.
    QVERIFY(std::abs(back - 1000) < 12);
    // The left edge maps back just under 20 Hz, not exactly 20.
    QVERIFY(chart->xToFreq(25) < 20.0f && chart->xToFreq(25) > 19.999f);
}

void tst_Chartview::pickingStepsThroughOverlaps_data()
{
    QTest::addColumn<bool>("cuts");
    QTest::addColumn<bool>("lowPickable");
    // Each entry is the selection expected after one more press at the same point: 200 and 100 are
    // the high and low cut handles, smaller numbers are band indexes.
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("two bands") << false << true << QList<int>{1, 0, 1};
    QTest::newRow("cuts over bands") << true << true << QList<int>{200, 100, 1, 0, 200};
    QTest::newRow("low cut not pickable") << true << false << QList<int>{200, 1, 0, 200};
}

void tst_Chartview::pickingStepsThroughOverlaps()
{
    QFETCH(bool, cuts);
    QFETCH(bool, lowPickable);
    QFETCH(QList<int>, order);
    // Two bands 3 pixels apart, sitting where the cut handles are drawn.
    GEQ_Data data = bands({{1000, -10, 1}, {1030, -10, 1}});
    if (cuts) {
        // Both cuts at 1010 Hz put their handles between the two bands, so all four handles
        // overlap at the press point.
        data.lowCutFreq = 1010;
        data.highCutFreq = 1010;
    }
    auto chart = makeChart(QSize(670, 210), data);
    QVERIFY(chart);
    // The first argument makes the low cut pickable; the last row shows that with it false the low
    // cut drops out of the cycle.
    chart->setCutEnable(lowPickable, true);
    QSignalSpy picked(chart.get(), &Chartview::selectChang);
    const QPoint at = handleOf(*chart, 1010, -10);
    // Repeated press and release at one point steps through every overlapping handle: high cut,
    // low cut, then bands from the highest index down, then wraps around.
    for (int expected : order) {
        QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(chart.get(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(Chartview::SelectIndex, expected);
        // Each press emits one selectChang carrying the new selection; takeFirst consumes them in
        // order.
        QCOMPARE(picked.takeFirst().at(0).toInt(), expected);
    }
}

void tst_Chartview::pressOnEmptyPlot()
{
    auto chart = makeChart(QSize(670, 210), sevenBands());
    QVERIFY(chart);
    // The window must be active for the click to give the chart keyboard focus, which is checked
    // below.
    chart->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(chart.get()));
    // Band 3 sits at 1000 Hz and -8 dB in sevenBands.
    QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, handleOf(*chart, 1000, -8));
    QCOMPARE(Chartview::SelectIndex, 3);
    const QImage selected = chart->grab().toImage();

    QSignalSpy picked(chart.get(), &Chartview::selectChang);
    // A click on empty plot area clears the selection and reports -1 once.
    QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 30));
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.at(0).at(0).toInt(), -1);
    QVERIFY(chart->hasFocus());
    // Back to the picture without a ring or readout, and a drag does nothing.
    QVERIFY(chart->grab().toImage() != selected);
    QSignalSpy changed(chart.get(), &Chartview::valueChange);
    // With nothing selected, a drag changes no value.
    moveWith(*chart, QPoint(350, 50), Qt::LeftButton);
    QCOMPARE(changed.count(), 0);

    auto fresh = makeChart(QSize(670, 210), sevenBands());
    // After deselection the picture matches a chart that never had a selection.
    QCOMPARE(chart->grab().toImage(), fresh->grab().toImage());
}

void tst_Chartview::bandDrag_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("freq");
    // Gain follows y linearly over the axis, but a drag holds it to -12..12: at 670 x 210 y = 44
    // gives 12 - 29 * 36 / 175 = 6.0343, and y = 300 gives -12, not -24.
    QTest::addColumn<float>("gain");
    // Frequencies from the drag inverse in single precision with base 2.71828:
    // 2135, 1605 and 6692 differ from what e or double precision would give.
    QTest::newRow("670 inside") << QSize(670, 210) << false << 451 << 44 << 2135 << 6.034286f;
    QTest::newRow("670 low") << QSize(670, 210) << false << 100 << 73 << 45 << 0.068571f;
    // A point above and left of the plot holds the band at 20 Hz and +12 dB.
    QTest::newRow("670 above and left") << QSize(670, 210) << false << 3 << 2 << 20 << 12.0f;
    QTest::newRow("670 below and right") << QSize(670, 210) << false << 700 << 300 << 20000 << -12.0f;
    // With the frequency locked the band keeps 1000 Hz while its gain still follows the drag.
    QTest::newRow("670 locked") << QSize(670, 210) << true << 451 << 44 << 1000 << 6.034286f;
    QTest::newRow("1100 inside") << QSize(1100, 400) << false << 698 << 136 << 1605 << 0.065753f;
    QTest::newRow("1100 single precision") << QSize(1100, 400) << false << 917 << 20 << 6692 << 11.506849f;
    // At 1100 x 400, y = 136 gives 12 - 121 * 36 / 365 = 0.0658 dB.
    QTest::newRow("1100 left edge") << QSize(1100, 400) << false << 25 << 136 << 20 << 0.065753f;
    QTest::newRow("1100 right edge") << QSize(1100, 400) << false << 1085 << 136 << 20000 << 0.065753f;
}

void tst_Chartview::bandDrag()
{
    QFETCH(QSize, size);
    QFETCH(bool, locked);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, freq);
    QFETCH(float, gain);
    // Band 1 is dragged; band 0 is there to show that other bands are left alone.
    auto chart = makeChart(size, bands({{200, 0, 2}, {1000, 0, 1}}));
    QVERIFY(chart);
    chart->freqLock = locked;
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, handleOf(*chart, 1000, 0));
    QCOMPARE(Chartview::SelectIndex, 1);
    QSignalSpy changed(chart.get(), &Chartview::valueChange);
    moveWith(*chart, QPoint(x, y), Qt::LeftButton);
    // One move emits one valueChange carrying the band's index, frequency, gain and Q.
    QCOMPARE(changed.count(), 1);
    const auto param = changed.at(0).at(0).value<GEQ_Param>();
    QCOMPARE(int(param.freq), freq);
    QVERIFY2(std::abs(param.gain - gain) < 1e-4f, qPrintable(QString::number(param.gain)));
    QCOMPARE(param.q, 1.0f);
    QCOMPARE(int(param.index), 1);
    // The stored frequency equals the reported whole-Hz value, and the stored gain equals the
    // reported gain exactly.
    QCOMPARE(chart->getEQData().freq[1], float(freq));
    QCOMPARE(chart->getEQData().gain[1], param.gain);
    QCOMPARE(chart->getEQData().freq[0], 200.0f);
}

void tst_Chartview::qDrag_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<float>("q");
    QTest::addColumn<int>("reports");
    // A right-button drag sets Q from the horizontal distance to the press: 5 and 25 pixels add
    // 0.1 per pixel, 3 pixels add only 0.2, 1 pixel adds nothing, and Q is held to 0.3..15.
    QTest::newRow("+25") << 25 << false << 3.5f << 1;
    QTest::newRow("+5") << 5 << false << 1.5f << 1;
    QTest::newRow("-5") << -5 << false << 0.5f << 1;
    QTest::newRow("+3") << 3 << false << 1.2f << 1;
    QTest::newRow("+1 keeps") << 1 << false << 1.0f << 1;
    QTest::newRow("-1 keeps") << -1 << false << 1.0f << 1;
    QTest::newRow("far left") << -200 << false << 0.3f << 1;
    QTest::newRow("far right") << 250 << false << 15.0f << 1;
    // With the frequency locked a Q drag changes nothing and reports nothing.
    QTest::newRow("locked") << 25 << true << 1.0f << 0;
}

void tst_Chartview::qDrag()
{
    QFETCH(int, dx);
    QFETCH(bool, locked);
    QFETCH(float, q);
    QFETCH(int, reports);
    auto chart = makeChart(QSize(670, 210), bands({{1000, 3, 1}}));
    QVERIFY(chart);
    chart->freqLock = locked;
    const QPoint at = handleOf(*chart, 1000, 3);
    QTest::mousePress(chart.get(), Qt::RightButton, Qt::NoModifier, at);
    QSignalSpy changed(chart.get(), &Chartview::valueChange);
    // Only the distance from the press counts, not the path.
    moveWith(*chart, at + QPoint(dx / 2, 7), Qt::RightButton);
    moveWith(*chart, at + QPoint(dx, 30), Qt::RightButton);
    // Each of the two moves reports once unless the frequency is locked.
    QCOMPARE(changed.count(), 2 * reports);
    QCOMPARE(chart->getEQData().q[0], q);
    QCOMPARE(chart->getEQData().gain[0], 3.0f);
    QCOMPARE(chart->getEQData().freq[0], 1000.0f);
    if (reports)
        QCOMPARE(changed.last().at(0).value<GEQ_Param>().q, q);
}

void tst_Chartview::wheel_data()
{
    QTest::addColumn<int>("select");
    QTest::addColumn<float>("start");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<float>("gain");  // band 1's gain after the step
    QTest::addColumn<float>("reported");
    QTest::addColumn<int>("freq");
    // One notch of 120 steps the selected band's gain by 0.2 dB.
    QTest::newRow("up") << 1 << 0.0f << QPoint(0, 120) << 0.2f << 0.2f << 1000;
    QTest::newRow("down") << 1 << 0.0f << QPoint(0, -120) << -0.2f << -0.2f << 1000;
    // The axis with the larger turn decides the direction, so -120 horizontal wins over +30
    // vertical.
    QTest::newRow("horizontal dominates") << 1 << 0.0f << QPoint(-120, 30) << -0.2f << -0.2f << 1000;
    // The step is held at +12 and -12 dB.
    QTest::newRow("11.9 to top") << 1 << 11.9f << QPoint(0, 120) << 12.0f << 12.0f << 1000;
    QTest::newRow("at top stays") << 1 << 12.0f << QPoint(0, 120) << 12.0f << 12.0f << 1000;
    QTest::newRow("at bottom stays") << 1 << -12.0f << QPoint(0, -120) << -12.0f << -12.0f << 1000;
    // Nothing selected, a cut handle, or a band this chart does not have:
    // both signals still go out, reading nothing outside the band arrays.
    QTest::newRow("none") << -1 << 5.0f << QPoint(0, 120) << 5.0f << 0.0f << 0;
    // For a cut handle the report carries the cut's frequency and a gain of 0.
    QTest::newRow("low cut") << 100 << 5.0f << QPoint(0, 120) << 5.0f << 0.0f << 80;
    QTest::newRow("high cut") << 200 << 5.0f << QPoint(0, 120) << 5.0f << 0.0f << 12000;
    QTest::newRow("band beyond count") << 2 << 5.0f << QPoint(0, 120) << 5.0f << 0.0f << 0;
    QTest::newRow("index 99") << 99 << 5.0f << QPoint(0, 120) << 5.0f << 0.0f << 0;
    // A touchpad gesture begins and ends without a turn: no step, and no report
    // that the host would send on.
    QTest::newRow("no turn, band") << 1 << 3.0f << QPoint(0, 0) << 3.0f << 0.0f << 0;
    QTest::newRow("no turn, low cut") << 100 << 3.0f << QPoint(0, 0) << 3.0f << 0.0f << 0;
}

void tst_Chartview::wheel()
{
    QFETCH(int, select);
    QFETCH(float, start);
    QFETCH(QPoint, angle);
    QFETCH(float, gain);
    QFETCH(float, reported);
    QFETCH(int, freq);
    // Only two bands exist, so slot 2 stays zeroed from bands and must still be zero after the
    // wheel turn.
    GEQ_Data data = bands({{100, 0, 1}, {1000, start, 2}});
    data.lowCutFreq = 80;
    data.highCutFreq = 12000;
    auto chart = makeChart(QSize(1100, 400), data);
    QVERIFY(chart);
    // Sets the shared selection directly, including values that name no band.
    chart->setSelectIndex(select);
    QSignalSpy picked(chart.get(), &Chartview::selectChang);
    QSignalSpy changed(chart.get(), &Chartview::valueChange);
    wheelBy(*chart, angle);
    QVERIFY(std::abs(chart->getEQData().gain[1] - gain) < 1e-5f);
    QCOMPARE(chart->getEQData().gain[0], 0.0f);
    QCOMPARE(chart->getEQData().gain[2], 0.0f);
    // A turn of zero, as at the start or end of a touchpad gesture, emits neither signal.
    const int reports = angle.isNull() ? 0 : 1;
    QCOMPARE(picked.count(), reports);
    QCOMPARE(changed.count(), reports);
    if (!reports)
        return;
    // The reported selection and index are the selection as set, even for -1 and 99.
    QCOMPARE(picked.at(0).at(0).toInt(), select);
    const auto param = changed.at(0).at(0).value<GEQ_Param>();
    QCOMPARE(int(param.index), select);
    QCOMPARE(int(param.freq), freq);
    QVERIFY(std::abs(param.gain - reported) < 1e-5f);
}

void tst_Chartview::cutDrag_data()
{
    QTest::addColumn<int>("select");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("dragMin");
    QTest::addColumn<int>("dragMax");
    // Both sentinels stand for pixels beyond the plot and are mapped in cutDrag to x = 10 and x =
    // 665.
    QTest::addColumn<int>("toHz");  // 0: past the left edge, 99999: past the right edge
    QTest::addColumn<int>("newLow");
    QTest::addColumn<int>("newHigh");
    QTest::addColumn<bool>("reported");
    const int left = 0, right = 99999;
    QTest::newRow("mic low cut past right") << 100 << 30 << 20000 << 20 << 200 << right << 200 << 20000 << true;
    // A cut already at its limit does not move and, with no change, emits no valueChange.
    QTest::newRow("low cut at its max") << 100 << 200 << 20000 << 20 << 200 << right << 200 << 20000 << false;
    QTest::newRow("low cut past left") << 100 << 100 << 20000 << 30 << 200 << left << 30 << 20000 << true;
    QTest::newRow("low cut at 20 Hz") << 100 << 20 << 20000 << 30 << 200 << left << 20 << 20000 << false;
    QTest::newRow("inside held to max") << 100 << 30 << 20000 << 20 << 200 << 1000 << 200 << 20000 << true;
    // The low cut dragged toward 5000 Hz stops at the high cut's 1000 Hz.
    QTest::newRow("low stops at high") << 100 << 100 << 1000 << 20 << 20000 << 5000 << 1000 << 1000 << true;
    QTest::newRow("high stops at low") << 200 << 1000 << 5000 << 20 << 20000 << 100 << 1000 << 1000 << true;
    // Past an edge a handle heads for its own drag limit but stops at the other cut.
    QTest::newRow("high past left stops at low") << 200 << 500 << 5000 << 20 << 20000 << left << 500 << 500 << true;
    QTest::newRow("low past right stops at high") << 100 << 30 << 100 << 20 << 400 << right << 100 << 100 << true;
    QTest::newRow("low past right to its limit") << 100 << 50 << 2000 << 20 << 400 << right << 400 << 2000 << true;
    QTest::newRow("high past right to its limit") << 200 << 50 << 100 << 20 << 400 << right << 50 << 400 << true;
    QTest::newRow("high past left to its limit") << 200 << 5000 << 10000 << 6000 << 20000 << left << 5000 << 6000 << true;
    // Met cuts part again at the edges they face, and stay put at the others.
    QTest::newRow("met, low past left") << 100 << 700 << 700 << 20 << 20000 << left << 20 << 700 << true;
    QTest::newRow("met, high past right") << 200 << 700 << 700 << 20 << 20000 << right << 700 << 20000 << true;
    QTest::newRow("met, low past right") << 100 << 700 << 700 << 20 << 20000 << right << 700 << 700 << false;
    QTest::newRow("met, high past left") << 200 << 700 << 700 << 20 << 20000 << left << 700 << 700 << false;
}

void tst_Chartview::cutDrag()
{
    QFETCH(int, select);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, dragMin);
    QFETCH(int, dragMax);
    QFETCH(int, toHz);
    QFETCH(int, newLow);
    QFETCH(int, newHigh);
    QFETCH(bool, reported);
    // All bands sit at +12 dB, at the top of the plot, far from the cut handle row, so presses
    // there hit only cut handles.
    GEQ_Data data = bands({{57, 12, 1}, {400, 12, 1}, {6300, 12, 1}}, 1, 1);
    data.lowCutFreq = low;
    data.highCutFreq = high;
    auto chart = makeChart(QSize(670, 210), data);
    QVERIFY(chart);
    (select == 100 ? chart->lowCutDragMin : chart->highCutDragMin) = dragMin;
    (select == 100 ? chart->lowCutDragMax : chart->highCutDragMax) = dragMax;
    // The handle of the cut being dragged, at its starting frequency.
    const QPoint handle = cutHandleOf(*chart, select == 100 ? low : high);
    // Met handles overlap: the high cut is picked first, the low cut by a second press.
    if (low == high && select == 100)
        QTest::mouseClick(chart.get(), Qt::LeftButton, Qt::NoModifier, handle);
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(Chartview::SelectIndex, select);
    QSignalSpy changed(chart.get(), &Chartview::valueChange);
    // At 670 wide the plot spans x = 25..655, so 10 and 665 lie beyond its left and right ends.
    const int x = toHz == 0 ? 10 : toHz == 99999 ? 665 : qRound(chart->freqToX(toHz));
    moveWith(*chart, QPoint(x, 100), Qt::LeftButton);
    QCOMPARE(chart->getEQData().lowCutFreq, float(newLow));
    QCOMPARE(chart->getEQData().highCutFreq, float(newHigh));
    // A drag that leaves both cuts unchanged must not report.
    QCOMPARE(changed.count(), reported ? 1 : 0);
    if (reported) {
        const auto param = changed.at(0).at(0).value<GEQ_Param>();
        QCOMPARE(int(param.index), select);
        QCOMPARE(int(param.freq), select == 100 ? newLow : newHigh);
    }
}

// The subwoofer's cuts, both 20..400 Hz: the low cut dragged onto the high cut's
// place at the right edge still follows a drag past the left edge.
void tst_Chartview::cutDragPastBothEdges()
{
    GEQ_Data data = bands({{57, 12, 1}, {400, 12, 1}, {6300, 12, 1}}, 1, 1);
    data.lowCutFreq = 30;
    data.highCutFreq = 400;
    auto chart = makeChart(QSize(670, 210), data);
    QVERIFY(chart);
    chart->lowCutDragMin = chart->highCutDragMin = 20;
    // Both cuts share the same 20..400 Hz limits in this setup.
    chart->lowCutDragMax = chart->highCutDragMax = 400;
    QTest::mousePress(chart.get(), Qt::LeftButton, Qt::NoModifier, cutHandleOf(*chart, 30));
    QCOMPARE(Chartview::SelectIndex, 100);
    QSignalSpy changed(chart.get(), &Chartview::valueChange);
    // Dragged right, the low cut reaches 400, its limit and the high cut's place.
    moveWith(*chart, QPoint(665, 100), Qt::LeftButton);
    QCOMPARE(chart->getEQData().lowCutFreq, 400.0f);
    // Dragged left, the same handle stays grabbed and moves down to 20, leaving the high cut at
    // 400; each move reports once.
    moveWith(*chart, QPoint(10, 100), Qt::LeftButton);
    QCOMPARE(chart->getEQData().lowCutFreq, 20.0f);
    QCOMPARE(chart->getEQData().highCutFreq, 400.0f);
    QCOMPARE(changed.count(), 2);
}

void tst_Chartview::gridAloneBeforeData()
{
    // No setEQData call: the chart is drawn before it has any data.
    Chartview chart;
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QImage image = chart.grab().toImage();
    // The background is dark grey, and the plot's left border at x = 25 is reddish.
    QCOMPARE(image.pixel(5, 5), qRgb(45, 45, 45));
    QVERIFY(qRed(image.pixel(25, 100)) > 150);  // left edge of the plot
    int green = 0;
    for (int x = 0; x < image.width(); ++x)
        green += greenInColumn(image, x, 0, image.height() - 1);
    // With no data, no curve pixel appears anywhere.
    QCOMPARE(green, 0);
}

void tst_Chartview::totalCurveFollowsBands()
{
    auto chart = makeChart(QSize(670, 210), bands({{1000, 6, 1}, {5000, -5, 2}}));
    QVERIFY(chart);
    const QImage image = chart->grab().toImage();
    // Peaking amplitudes as 10 to the power gain / 40, the same form bandAmplitude gives in later
    // tests.
    const double a[2] = {std::pow(10.0, 6 / 40.0), std::pow(10.0, -5 / 40.0)};
    for (double f : {100.0, 300.0, 2000.0, 3000.0, 10000.0}) {
        const double db = EqResponse::bandResponse(f, 1000, a[0], 1, EqResponse::BandShape::Peaking)
            + EqResponse::bandResponse(f, 5000, a[1], 2, EqResponse::BandShape::Peaking);
        const int x = qRound(chart->freqToX(f));
        const int y = qRound(chart->gainToY(float(db)));
        // The curve must pass within 2 rows of the summed response of both bands at each
        // frequency.
        QVERIFY2(greenInColumn(image, x, y - 2, y + 2) > 0, qPrintable(QString::number(f)));
        // Nothing green in the plot column outside 3 rows of the expected point, from the top at
        // 15 to the bottom at 190.
        QCOMPARE(greenInColumn(image, x, 15, y - 4) + greenInColumn(image, x, y + 4, 190), 0);
    }
}

void tst_Chartview::totalCurveClipsAtBottom()
{
    // A deep notch leaves the plot at the bottom and comes back.
    auto chart = makeChart(QSize(670, 210), bands({{1000, -40, 3}}));
    QVERIFY(chart);
    const QImage image = chart->grab().toImage();
    // The -24 dB line is the plot bottom, y = 190 at this size.
    const int bottom = qRound(chart->gainToY(-24));
    // At the notch centre the curve runs along the bottom line only, neither above it nor drawn
    // below the plot.
    QCOMPARE(greenInColumn(image, qRound(chart->freqToX(1000)), 15, bottom - 3), 0);
    QCOMPARE(greenInColumn(image, qRound(chart->freqToX(1000)), bottom + 2, 209), 0);
    // Away from the notch the curve is back inside the plot.
    QVERIFY(greenInColumn(image, qRound(chart->freqToX(300)), 15, bottom) > 0);
    QVERIFY(greenInColumn(image, qRound(chart->freqToX(3000)), 15, bottom) > 0);
}

void tst_Chartview::shelfOnlyOnBandsZeroAndThree()
{
    const GEQ_Data data = bands({{100, 9, 1}, {400, 4, 1}, {1000, -4, 1}, {5000, 6, 1}});
    auto plain = makeChart(QSize(670, 210), data);
    QVERIFY(plain);
    const QImage reference = plain->grab().toImage();
    for (int band = 0; band < 4; ++band) {
        auto chart = makeChart(QSize(670, 210), data);
        // Shape 127 is stored for every band, but only bands 0 and 3 change the picture.
        chart->setShape(band, 127);
        QCOMPARE(chart->getShape(band), 127);
        const bool shelf = band == 0 || band == 3;
        QCOMPARE(chart->grab().toImage() != reference, shelf);
    }
    // A low shelf lifts the lowest frequencies by its full gain.
    auto chart = makeChart(QSize(670, 210), bands({{100, 9, 1}}));
    chart->setShape(0, 127);
    const QImage image = chart->grab().toImage();
    // A 9 dB low shelf at 100 Hz gives more than 8 dB at 25 Hz, and the curve must pass there.
    const double db = EqResponse::bandResponse(25, 100, EqResponse::bandAmplitude(9), 1,
                                               EqResponse::BandShape::LowShelf);
    QVERIFY(db > 8);
    const int x = qRound(chart->freqToX(25));
    const int y = qRound(chart->gainToY(float(db)));
    QVERIFY(greenInColumn(image, x, y - 3, y + 3) > 0);
}

void tst_Chartview::bypassCaption()
{
    auto chart = makeChart(QSize(670, 210), sevenBands());
    QVERIFY(chart);
    // A middle area of the plot, where the bypass caption is drawn in white.
    const QRect middle(200, 60, 270, 60);
    const int without = whiteInRect(chart->grab().toImage(), middle);
    chart->setBypass(true);
    // Bypass adds more than 500 white pixels, and a selection does not hide them.
    QVERIFY(whiteInRect(chart->grab().toImage(), middle) > without + 500);
    chart->setSelectIndex(2);
    QVERIFY(whiteInRect(chart->grab().toImage(), middle) > without + 500);
    chart->setBypass(false);
    // Turning bypass off takes the caption away again, within 100 pixels of the start.
    QVERIFY(whiteInRect(chart->grab().toImage(), middle) < without + 100);
}

void tst_Chartview::selectionSettersNeedABand_data()
{
    QTest::addColumn<int>("select");
    QTest::addColumn<bool>("applies");
    QTest::newRow("band 1") << 1 << true;
    QTest::newRow("none") << -1 << false;
    // Three bands exist, so 3 is the first index beyond the count.
    QTest::newRow("beyond count") << 3 << false;
    QTest::newRow("31") << 31 << false;
    QTest::newRow("99") << 99 << false;
    QTest::newRow("low cut") << 100 << false;
}

void tst_Chartview::selectionSettersNeedABand()
{
    QFETCH(int, select);
    QFETCH(bool, applies);
    auto chart = makeChart(QSize(670, 210), bands({{100, 1, 1}, {1000, 2, 1}, {5000, 3, 1}}));
    QVERIFY(chart);
    chart->setSelectIndex(select);
    const GEQ_Data before = chart->getEQData();
    const QImage picture = chart->grab().toImage();
    // All three setters act on the shared selection; for a selection that names no band they
    // change neither data nor picture.
    chart->setSelectGain(20);
    chart->setSelectQ(0.25f);
    chart->setSelectFreq(2001.7f);
    const GEQ_Data after = chart->getEQData();
    if (!applies) {
        QVERIFY(sameData(before, after));
        QCOMPARE(chart->grab().toImage(), picture);
        return;
    }
    // A gain of 20 is stored as given, beyond the drag's ±12 limit.
    QCOMPARE(after.gain[1], 20.0f);  // stored without a limit
    QCOMPARE(after.q[1], 0.25f);
    // 2001.7 is stored truncated to whole Hz.
    QCOMPARE(after.freq[1], 2001.0f);
    chart->freqLock = true;
    chart->setSelectFreq(3000);
    // With the frequency locked, setSelectFreq leaves the frequency alone.
    QCOMPARE(chart->getEQData().freq[1], 2001.0f);
}

void tst_Chartview::bandFreqWritesOnlyBandsInUse_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("hz");
    QTest::addColumn<float>("stored");
    // setBandFreq holds the frequency to 20..20000 Hz and writes only bands below bandCount.
    QTest::newRow("band 2") << 2 << 3000 << 3000.0f;
    QTest::newRow("held below") << 2 << 5 << 20.0f;
    QTest::newRow("held above") << 2 << 30000 << 20000.0f;
    QTest::newRow("band count") << 3 << 3000 << 0.0f;
    QTest::newRow("31") << 31 << 3000 << 0.0f;
    QTest::newRow("-1") << -1 << 3000 << 0.0f;
}

void tst_Chartview::bandFreqWritesOnlyBandsInUse()
{
    QFETCH(int, band);
    QFETCH(int, hz);
    QFETCH(float, stored);
    auto chart = makeChart(QSize(670, 210), bands({{100, 1, 1}, {1000, 2, 1}, {5000, 3, 1}}));
    QVERIFY(chart);
    GEQ_Data expected = chart->getEQData();
    // Only a band in use is expected to change; every other index must leave the data
    // byte-identical.
    if (band >= 0 && band < 3)
        expected.freq[band] = stored;
    chart->setBandFreq(band, hz);
    QVERIFY(sameData(chart->getEQData(), expected));
}

void tst_Chartview::feedInputMadeSafe()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Frequencies 0 and NaN, a Q of 0 and cuts far outside the axis exercise the input limits.
    GEQ_Data data = bands({{0, 6, 0}, {nan, 3, 1}, {1000, -6, 1}}, 1, 1);
    data.lowCutFreq = 0;
    data.highCutFreq = 1e9f;
    auto chart = makeChart(QSize(670, 210), data);
    QVERIFY(chart);
    GEQ_Data got = chart->getEQData();
    // Each frequency out of range or NaN comes back held to the 20..20000 Hz axis.
    QCOMPARE(got.freq[0], 20.0f);
    QCOMPARE(got.freq[1], 20.0f);
    QCOMPARE(got.lowCutFreq, 20.0f);
    QCOMPARE(got.highCutFreq, 20000.0f);
    // The band with Q 0 is flat; the others still draw a finite curve.
    const QImage image = chart->grab().toImage();
    const double db = EqResponse::bandResponse(4000, 1000, EqResponse::bandAmplitude(-6), 1,
                                               EqResponse::BandShape::Peaking);
    const int y = qRound(chart->gainToY(float(db)));
    // Despite the Q of 0 and the NaN band, the curve near 4000 Hz follows the -6 dB band alone.
    QVERIFY(greenInColumn(image, qRound(chart->freqToX(4000)), y - 3, y + 3) > 0);

    data.bandCount = 99;
    chart->setEQData(data);
    // A band count of 99 is held to 31.
    QCOMPARE(chart->getEQData().bandCount, 31);
    // Grabbing forces a paint with the held count before the next change.
    chart->grab();
    data.bandCount = -7;
    data.lowCutFreq = nan;
    chart->setEQData(data);
    // A negative count becomes -1, and a NaN low cut becomes 20 Hz.
    QCOMPARE(chart->getEQData().bandCount, -1);
    QCOMPARE(chart->getEQData().lowCutFreq, 20.0f);
}

void tst_Chartview::sharedSelectionNeverStale_data()
{
    QTest::addColumn<QString>("history");
    QTest::newRow("never selected here") << "none";
    QTest::newRow("layer for another band") << "other";
    QTest::newRow("bands changed since") << "data";
    QTest::newRow("resized since") << "size";
}

// Whatever this chart did before, after the selection moves to band 4 on another chart, a gain
// change here must paint exactly like a chart given the final data and selection directly.
void tst_Chartview::sharedSelectionNeverStale()
{
    QFETCH(QString, history);
    GEQ_Data changed = sevenBands();
    changed.gain[2] = -9;
    changed.freq[5] = 5000;
    // Only the data row changes the bands: gain of band 2 and frequency of band 5.
    const GEQ_Data finalData = history == "data" ? changed : sevenBands();

    auto chart = makeChart(QSize(670, 210), sevenBands());
    auto other = makeChart(QSize(670, 210), sevenBands());
    QVERIFY(chart && other);
    if (history == "other")
        chart->setSelectIndex(2);
    if (history == "data" || history == "size")
        chart->setSelectIndex(4);
    // The selection moves to band 4 on another chart.
    QTest::mouseClick(other.get(), Qt::LeftButton, Qt::NoModifier, handleOf(*other, 2500, 5));
    QCOMPARE(Chartview::SelectIndex, 4);
    if (history == "data")
        chart->setEQData(changed);
    // The chart is resized while nothing is selected and back to its size, then band 4 is selected
    // again without a click on this chart.
    if (history == "size") {
        chart->resize(700, 250);
        Chartview::SelectIndex = -1;
        chart->resize(670, 210);
        Chartview::SelectIndex = 4;
    }
    // Sets band 4's gain through the shared selection.
    chart->setSelectGain(-2);

    auto reference = makeChart(QSize(670, 210), finalData);
    reference->setSelectIndex(4);
    reference->setSelectGain(-2);
    QCOMPARE(chart->grab().toImage(), reference->grab().toImage());
}

void tst_Chartview::paintEnableClearsSelection()
{
    auto chart = makeChart(QSize(670, 210), sevenBands());
    QVERIFY(chart);
    chart->setSelectIndex(3);
    const QImage selected = chart->grab().toImage();
    // With painting off, neither a new selection nor a gain change is drawn.
    chart->setPaintEnable(false);
    chart->setSelectIndex(5);
    chart->setSelectGain(9);
    QCOMPARE(chart->grab().toImage(), selected);  // nothing redrawn while off
    // Turning painting on clears the shared selection and redraws.
    chart->setPaintEnable(true);
    QCOMPARE(Chartview::SelectIndex, -1);
    QVERIFY(chart->grab().toImage() != selected);
}

void tst_Chartview::cutReadoutOnlyWithItsHandle_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("shown");
    QTest::newRow("low cut shown") << 100 << true;
    QTest::newRow("low cut hidden") << 100 << false;
    QTest::newRow("high cut shown") << 200 << true;
    QTest::newRow("high cut hidden") << 200 << false;
}

// The cut selected on another chart has a readout here only where this chart
// shows that cut's handle.
void tst_Chartview::cutReadoutOnlyWithItsHandle()
{
    QFETCH(int, selection);
    QFETCH(bool, shown);
    auto chart = makeChart(QSize(670, 210), sevenBands());
    QVERIFY(chart);
    if (selection == 100)
        chart->setLowCutVisible(shown);
    else
        chart->setHighCutVisible(shown);
    // "F:" and the frequency, left in the plot's bottom line.
    const QRect readout(int(chart->freqToX(25)), int(chart->gainToY(-21)) - 14, 70, 18);
    chart->setSelectIndex(selection);
    // Some white readout text appears only when the selected cut's handle is shown on this chart.
    QCOMPARE(whiteInRect(chart->grab().toImage(), readout) > 0, shown);
}

// The test class is declared in this source with Q_OBJECT, so the moc output for this file is
// included right after.
PANEL_TEST_MAIN(tst_Chartview)
#include "tst_chartview.moc"
