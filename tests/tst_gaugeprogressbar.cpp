/*
 * Exercises GaugeProgressBar, a round gauge widget. The tests cover how setValue and the range
 * setters store, clamp or refuse values and when valueChanged fires, and how a wheel turn steps
 * the value. They also check how gaugeValueAt maps a point to a value for given start and end
 * angles, and how press, drag and release drive the value. Finally they check where the ring and
 * pointer land in the grabbed image. Every test builds its own gauge, so no state carries between
 * slots, and QSignalSpy's first recorded argument is compared with the int the row expects.
 */
#include "gaugeprogressbar.h"
#include "inputevents.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Renders the widget offscreen with grab and reads one pixel, so painting can be checked without
// showing a window.
QColor pixelAt(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

} // namespace

class tst_GaugeProgressBar : public QObject
{
    Q_OBJECT

private slots:
    void setValue_data();
    void setValue();
    void precisionAboveThreeIsIgnored();
    void rangeSetters_data();
    void rangeSetters();
    void wheel_data();
    void wheel();
    void valueAt_data();
    void valueAt();
    void pressAndDrag();
    void drawsInCentredSquare();
    void hoverWidensRing();
};

void tst_GaugeProgressBar::setValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QVariantList>("emitted");

    // The stored value keeps its fraction, while the signal carries it cut to an int: 42.9 stores
    // 42.9 and emits 42.
    QTest::newRow("fraction truncated") << 42.9 << 42.9 << QVariantList({42});
    QTest::newRow("top") << 100.0 << 100.0 << QVariantList({100});
    // Values outside 0..100, and NaN, are refused rather than clamped: the value stays at the 10
    // set before the spy, and nothing is emitted.
    QTest::newRow("above the range") << 150.0 << 10.0 << QVariantList();
    QTest::newRow("below the range") << -0.5 << 10.0 << QVariantList();
    // Setting the value the gauge already has emits nothing.
    QTest::newRow("unchanged") << 10.0 << 10.0 << QVariantList();
    QTest::newRow("not a number") << std::nan("") << 10.0 << QVariantList();
}

void tst_GaugeProgressBar::setValue()
{
    QFETCH(double, value);
    QFETCH(QVariantList, emitted);

    GaugeProgressBar gauge;
    // Set before the spy is made, so this change is not counted.
    gauge.setValue(10);
    QSignalSpy spy(&gauge, &GaugeProgressBar::valueChanged);
    gauge.setValue(value);
    QTEST(gauge.getValue(), "stored");
    QCOMPARE(spy.count(), emitted.size());
    if (!emitted.isEmpty())
        QCOMPARE(spy.at(0).at(0), emitted.at(0));
}

void tst_GaugeProgressBar::precisionAboveThreeIsIgnored()
{
    GaugeProgressBar gauge;
    // 2 is accepted; 4 is refused and leaves the earlier 2.
    gauge.setPrecision(2);
    QCOMPARE(gauge.getPrecision(), 2);
    gauge.setPrecision(4);
    QCOMPARE(gauge.getPrecision(), 2);
}

void tst_GaugeProgressBar::rangeSetters_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<QVariantList>("emitted");

    // Before each row: range 0..100, value 60.
    QTest::newRow("inverted") << "range" << 50.0 << 10.0 << 0.0 << 100.0 << 60.0 << QVariantList();
    // Like the inverted row, a range with min equal to max is refused and changes nothing.
    QTest::newRow("empty") << "range" << 10.0 << 10.0 << 0.0 << 100.0 << 60.0 << QVariantList();
    QTest::newRow("wider keeps the value") << "range" << -50.0 << 200.0 << -50.0 << 200.0 << 60.0 << QVariantList();
    // Narrowing the range clamps the value into it and emits once: 60 against a top of 50.5
    // becomes 50.5 and is emitted as 50.
    QTest::newRow("below the value") << "range" << 0.0 << 50.5 << 0.0 << 50.5 << 50.5 << QVariantList({50});
    QTest::newRow("above the value") << "range" << 70.0 << 90.0 << 70.0 << 90.0 << 70.0 << QVariantList({70});
    // The int overload of setRange clamps and emits the same way the double one does.
    QTest::newRow("integer range") << "intRange" << 0.0 << 40.0 << 0.0 << 40.0 << 40.0 << QVariantList({40});
    QTest::newRow("min raised past the value") << "min" << 80.0 << 0.0 << 80.0 << 100.0 << 80.0
                                               << QVariantList({80});
    // Raising the minimum to the maximum is refused, as is lowering the maximum below the minimum
    // in the last row.
    QTest::newRow("min at max") << "min" << 100.0 << 0.0 << 0.0 << 100.0 << 60.0 << QVariantList();
    QTest::newRow("max lowered past the value") << "max" << 0.0 << 30.0 << 0.0 << 30.0 << 30.0 << QVariantList({30});
    QTest::newRow("max below min") << "max" << 0.0 << -1.0 << 0.0 << 100.0 << 60.0 << QVariantList();
}

void tst_GaugeProgressBar::rangeSetters()
{
    QFETCH(QString, setter);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QVariantList, emitted);

    GaugeProgressBar gauge;
    gauge.setValue(60);
    QSignalSpy spy(&gauge, &GaugeProgressBar::valueChanged);
    // Only one of low and high is read per setter: setMinValue takes low, setMaxValue takes high.
    if (setter == "range")
        gauge.setRange(low, high);
    else if (setter == "intRange")
        gauge.setRange(int(low), int(high));
    else if (setter == "min")
        gauge.setMinValue(low);
    else
        gauge.setMaxValue(high);

    QTEST(gauge.getMinValue(), "min");
    QTEST(gauge.getMaxValue(), "max");
    QTEST(gauge.getValue(), "value");
    QCOMPARE(spy.count(), emitted.size());
    if (!emitted.isEmpty())
        QCOMPARE(spy.at(0).at(0), emitted.at(0));
}

void tst_GaugeProgressBar::wheel_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<double>("value");

    const QPoint up(0, 120), down(0, -120);
    // On 20..20000 Hz a step is one frequency index.
    QTest::newRow("100 Hz up") << 20.0 << 20000.0 << 100.0 << up << 101.0;
    QTest::newRow("100 Hz down") << 20.0 << 20000.0 << 100.0 << down << 99.0;
    QTest::newRow("1000 Hz up") << 20.0 << 20000.0 << 1000.0 << up << 1001.0;
    // Index steps are uneven in hertz: 1000 goes up to 1001 but down to 995, and the top, 20000,
    // goes down to 19990.
    QTest::newRow("1000 Hz down") << 20.0 << 20000.0 << 1000.0 << down << 995.0;
    // A value between indices moves to the next one up, so 100.7 becomes 101, not 101.7.
    QTest::newRow("fraction of a hertz up") << 20.0 << 20000.0 << 100.7 << up << 101.0;
    // At either end the step is clamped; with the value unchanged, no signal is expected.
    QTest::newRow("top up") << 20.0 << 20000.0 << 20000.0 << up << 20000.0;
    QTest::newRow("top down") << 20.0 << 20000.0 << 20000.0 << down << 19990.0;
    QTest::newRow("bottom down") << 20.0 << 20000.0 << 20.0 << down << 20.0;
    QTest::newRow("bottom up") << 20.0 << 20000.0 << 20.0 << up << 21.0;
    // A horizontal-only delta still turns the value, just as an upward one does.
    QTest::newRow("sideways counts") << 20.0 << 20000.0 << 100.0 << QPoint(120, 0) << 101.0;
    QTest::newRow("no turn, hertz") << 20.0 << 20000.0 << 100.0 << QPoint(0, 0) << 100.0;
    // Any other range steps by one.
    QTest::newRow("plain up") << 0.0 << 100.0 << 50.0 << up << 51.0;
    QTest::newRow("plain down") << 0.0 << 100.0 << 50.0 << down << 49.0;
    QTest::newRow("plain top up") << 0.0 << 100.0 << 100.0 << up << 100.0;
    // Near an end the step stops at the limit: 99.5 up gives 100, and 0.5 down gives 0.
    QTest::newRow("plain near top up") << 0.0 << 100.0 << 99.5 << up << 100.0;
    QTest::newRow("plain near bottom down") << 0.0 << 100.0 << 0.5 << down << 0.0;
    QTest::newRow("no turn, plain") << 0.0 << 100.0 << 50.0 << QPoint(0, 0) << 50.0;
    // A top of 19999 instead of 20000 already drops the hertz stepping, so 19998.5 steps by one
    // and clamps at 19999.
    QTest::newRow("almost hertz") << 20.0 << 19999.0 << 100.0 << up << 101.0;
    QTest::newRow("almost hertz at the top") << 20.0 << 19999.0 << 19998.5 << up << 19999.0;
}

void tst_GaugeProgressBar::wheel()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, start);
    QFETCH(QPoint, delta);
    QFETCH(double, value);

    GaugeProgressBar gauge;
    gauge.setRange(min, max);
    gauge.setValue(start);
    QCOMPARE(gauge.getValue(), start);
    QSignalSpy spy(&gauge, &GaugeProgressBar::valueChanged);
    sendWheel(&gauge, delta);
    QCOMPARE(gauge.getValue(), value);
    // Each turn that changes the value emits exactly once; an unchanged value emits nothing.
    QCOMPARE(spy.count(), value == start ? 0 : 1);
}

void tst_GaugeProgressBar::valueAt_data()
{
    QTest::addColumn<int>("startAngle");
    QTest::addColumn<int>("endAngle");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<double>("value");

    // 200 x 200 widget, range 0..100, centre (99, 99).
    QTest::newRow("above") << 0 << 0 << QPoint(99, 10) << 50.0;
    QTest::newRow("left") << 0 << 0 << QPoint(10, 99) << 25.0;
    QTest::newRow("right") << 0 << 0 << QPoint(190, 99) << 75.0;
    QTest::newRow("below, just left") << 0 << 0 << QPoint(98, 190) << 0.2;
    QTest::newRow("below, just right") << 0 << 0 << QPoint(100, 190) << 99.8;
    // Leaving 45 degrees free either side of the bottom gives a 270-degree scale; the left point
    // lies 45 degrees in, so it reads 45/270 of 100 = 100/6.
    QTest::newRow("symmetric above") << 45 << 45 << QPoint(99, 10) << 50.0;
    QTest::newRow("symmetric left") << 45 << 45 << QPoint(10, 99) << 100.0 / 6;
    // A point in the free sector still yields a value, one outside 0..100, here -100/6.
    QTest::newRow("symmetric free sector") << 45 << 45 << QPoint(99, 190) << -100.0 / 6;
    // The scale starts at nine o'clock: a press lands where the pointer would show it.
    QTest::newRow("lopsided above") << 90 << 0 << QPoint(99, 10) << 100.0 / 3;
    QTest::newRow("lopsided right") << 90 << 0 << QPoint(190, 99) << 200.0 / 3;
    QTest::newRow("lopsided left") << 90 << 0 << QPoint(10, 99) << 0.0;
    // Relative to the centre (99, 99), the point (39, 159) lies 45 degrees below the start, giving
    // -45/270 of 100.
    QTest::newRow("lopsided free sector") << 90 << 0 << QPoint(39, 159) << -100.0 / 6;
}

void tst_GaugeProgressBar::valueAt()
{
    QFETCH(int, startAngle);
    QFETCH(int, endAngle);
    QFETCH(QPoint, pos);
    QFETCH(double, value);

    // gaugeValueAt returns an optional, so each row first checks that a value came back, then
    // allows 0.1 of error.
    const auto at = gaugeValueAt(pos, QSize(200, 200), 0, 100, startAngle, endAngle);
    QVERIFY(at);
    QVERIFY2(qAbs(*at - value) < 0.1, qPrintable(QString::number(*at)));
}

void tst_GaugeProgressBar::pressAndDrag()
{
    GaugeProgressBar gauge;
    gauge.resize(200, 200);
    QSignalSpy spy(&gauge, &GaugeProgressBar::valueChanged);

    // A press sets the value at once and a move while pressed follows it; moves after release
    // change nothing, so two signals fire in all.
    sendMouse(&gauge, QEvent::MouseButtonPress, QPoint(99, 10));
    QCOMPARE(gauge.getValue(), 50.0);
    sendMouse(&gauge, QEvent::MouseMove, QPoint(10, 99));
    QCOMPARE(gauge.getValue(), 25.0);
    sendMouse(&gauge, QEvent::MouseButtonRelease, QPoint(10, 99));
    sendMouse(&gauge, QEvent::MouseMove, QPoint(190, 99));
    QCOMPARE(gauge.getValue(), 25.0);
    QCOMPARE(spy.count(), 2);

    // A press in the free sector leaves the value; a scale of no extent takes no press.
    gauge.setStartAngle(45);
    gauge.setEndAngle(45);
    sendMouse(&gauge, QEvent::MouseButtonPress, QPoint(99, 190));
    QCOMPARE(gauge.getValue(), 25.0);
    sendMouse(&gauge, QEvent::MouseButtonRelease, QPoint(99, 190));
    // Angles totalling 380 degrees leave no scale, so the press is ignored, and painting such a
    // gauge must still give an image.
    gauge.setStartAngle(180);
    gauge.setEndAngle(200);
    sendMouse(&gauge, QEvent::MouseButtonPress, QPoint(99, 10));
    QCOMPARE(gauge.getValue(), 25.0);
    QVERIFY(!gauge.grab().isNull());
    QCOMPARE(spy.count(), 2);
}

void tst_GaugeProgressBar::drawsInCentredSquare()
{
    // 300 x 150: the gauge fills the 150 x 150 square from x 75, at scale 0.75.
    GaugeProgressBar gauge;
    gauge.resize(300, 150);
    gauge.setValue(50.0);
    const QImage image = gauge.grab().toImage();

    const QColor outside = image.pixelColor(0, 0);
    // The corner lies outside the centred square, so its colour differs from the gauge background
    // and serves as the outside colour.
    QVERIFY(outside != gauge.getBgColor());
    // x 20 and x 280 fall left and right of the square, so both show the outside colour.
    QCOMPARE(image.pixelColor(20, 75), outside);
    QCOMPARE(image.pixelColor(280, 75), outside);
    QCOMPARE(image.pixelColor(77, 75), gauge.getBgColor());          // rim, canvas radius about 97
    QCOMPARE(image.pixelColor(80, 75), gauge.getProgressColor());    // ring on the left: lit to the top
    QCOMPARE(image.pixelColor(219, 75), gauge.getProgressBgColor()); // ring on the right: unlit
    QCOMPARE(image.pixelColor(150, 38), gauge.getProgressColor());   // circle pointer straight up
}

void tst_GaugeProgressBar::hoverWidensRing()
{
    GaugeProgressBar gauge;
    gauge.resize(200, 200);
    gauge.setValue(50.0);
    // Canvas radius 82, on the lit left side: cover disc at rest, ring while hovered.
    QCOMPARE(pixelAt(&gauge, 18, 100), gauge.getBgColor());

    QEvent enter(QEvent::Enter);
    // Sending the enter event straight to the widget stands in for a real pointer crossing it.
    QCoreApplication::sendEvent(&gauge, &enter);
    // QTRY_COMPARE retries until the colour matches or a timeout passes, so the ring need not
    // widen at once.
    QTRY_COMPARE(pixelAt(&gauge, 18, 100), gauge.getProgressColor());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&gauge, &leave);
    // Leaving brings back the cover disc over the same pixel.
    QTRY_COMPARE(pixelAt(&gauge, 18, 100), gauge.getBgColor());
}

PANEL_TEST_MAIN(tst_GaugeProgressBar)
#include "tst_gaugeprogressbar.moc"
