/*
 * Times Chartview painting at the two sizes listed by sizes(). fullRepaint feeds a fixed 7-band
 * data set and repaints it, while dragRepaint presses the handle of band 3 and then times move
 * events with repaints. Both show the widget and wait until it is exposed before timing.
 */
#include "benchmain.h"
#include "chartview.h"

#include <QMouseEvent>
#include <QTest>

#include <cstring>

// Repaint cost of a 7-band chart: a full redraw with every band's fill, and
// the redraw of one drag step, which recomputes only the dragged band.
class bench_Chartview : public QObject
{
    Q_OBJECT

private slots:
    void fullRepaint_data() { sizes(); }
    void fullRepaint();
    void dragRepaint_data() { sizes(); }
    void dragRepaint();

private:
    static void sizes();
};

namespace {

GEQ_Data sevenBands()
{
    GEQ_Data data;
    // Zeroes every field that is not assigned below, so fields beyond the seven bands hold 0.
    std::memset(&data, 0, sizeof data);
    const float freq[7] = {57, 134, 400, 1000, 2500, 6300, 16000};
    const float gain[7] = {6, -4, 3, -8, 5, 2, -3};
    for (int n = 0; n < 7; ++n) {
        data.freq[n] = freq[n];
        data.gain[n] = gain[n];
        // Q rises by 0.5 per band, from 1 for band 0 to 4 for band 6.
        data.q[n] = 1 + n * 0.5f;
    }
    data.lowCutFreq = 80;
    data.highCutFreq = 12000;
    data.lowCutType = 6;
    data.highCutType = 4;
    data.bandCount = 7;
    return data;
}

void moveWith(Chartview &chart, QPoint to)
{
    // The event's own button is NoButton, but LeftButton is in the held buttons, as in a drag.
    QMouseEvent move(QEvent::MouseMove, to, chart.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
}

} // namespace

void bench_Chartview::sizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("670x210") << QSize(670, 210);
    QTest::newRow("1100x400") << QSize(1100, 400);
}

void bench_Chartview::fullRepaint()
{
    QFETCH(QSize, size);
    Chartview chart;
    chart.resize(size);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const GEQ_Data data = sevenBands();
    // setEQData sits inside the loop, so its cost is timed together with each repaint.
    QBENCHMARK {
        chart.setEQData(data);
        chart.repaint();
    }
}

void bench_Chartview::dragRepaint()
{
    QFETCH(QSize, size);
    Chartview chart;
    chart.resize(size);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.setEQData(sevenBands());
    // freq[3] = 1000 and gain[3] = -8, so this point is band 3's handle, which the QCOMPARE below
    // confirms the press selected.
    const QPoint handle(int(chart.freqToX(1000)), int(chart.gainToY(-8)));
    QTest::mousePress(&chart, Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(Chartview::SelectIndex, 3);
    int step = 0;
    // The x offset cycles through -20..19 and the y offset through -15..14, keeping the pointer
    // near the handle across iterations.
    QBENCHMARK {
        moveWith(chart, handle + QPoint(step % 40 - 20, step % 30 - 15));
        chart.repaint();
        ++step;
    }
}

PANEL_BENCH_MAIN(bench_Chartview,
                 "Times a 7-band equaliser chart with both cut filters at 670 x 210 and\n"
                 "1100 x 400: a full repaint, and one drag step of a band with its repaint.")
#include "bench_chartview.moc"
