/*
 * Qt Test cases that drive a DSlider through the wheel, keys, mouse presses on its groove and
 * handle, its maxValue property and a rendered grab, then check its value, signals, timer and
 * pixels. GainSlider builds a vertical 0..120 slider standing at 60. It turns a value into the
 * pixel point of the handle's centre by asking the style, which ProbedSlider makes possible by
 * exposing initStyleOption. The groove tests reach the slider's repeat timer as its QTimer child.
 * Each _data function feeds its test the rows that QFETCH and QTEST read.
 */
#include "dslider.h"
#include "testmain.h"
#include "widgetevents.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

// Lets the test ask the style where the handle is, as the slider itself does.
class ProbedSlider : public DSlider
{
public:
    using QSlider::initStyleOption;
};

// The band editor's gain slider: vertical, 0..120, page step 1, ticks on both sides.
struct GainSlider
{
    GainSlider()
    {
        slider.setOrientation(Qt::Vertical);
        slider.setMinimum(0);
        // setMaxValue moves the maximum as well (see maxValueProperty), so the limit and the
        // maximum are both 120 here.
        slider.setMaxValue(120);
        slider.setSingleStep(1);
        slider.setPageStep(1);
        slider.setValue(60);
        slider.setTickPosition(QSlider::TicksBothSides);
        // ticksOnBothSidesOnly works out its probe rows from this 620 height, so a new size moves
        // those probes.
        slider.resize(40, 620);  // five pixels a step, so a few steps clear the handle
    }

    QRect handleRect()
    {
        QStyleOptionSlider option;
        // The option is filled the way the slider fills it for painting, so the rect returned
        // matches where the handle is drawn.
        slider.initStyleOption(&option);
        return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    }

    // Where the handle's centre stands when the slider shows the value
    // (moves the slider there and back, so take it before watching signals).
    QPoint pointOf(int value)
    {
        const int kept = slider.sliderPosition();
        slider.setSliderPosition(value);
        const QPoint centre = handleRect().center();
        slider.setSliderPosition(kept);
        return centre;
    }

    // The first QTimer child; the groove tests treat it as the climb timer and read its interval
    // and whether it is active.
    QTimer *timer() { return slider.findChild<QTimer *>(); }

    ProbedSlider slider;
};

class tst_DSlider : public QObject
{
    Q_OBJECT

private slots:
    void wheel_data();
    void wheel();
    void setStepRefusesNonPositive_data();
    void setStepRefusesNonPositive();
    void keys_data();
    void keys();
    void maxValueProperty();
    void groovePressClimbsToTarget();
    void groovePressCappedAtLimit();
    void groovePressBelowHandleIsPageStep();
    void handleDrag_data();
    void handleDrag();
    void ticksOnBothSidesOnly();
};

void tst_DSlider::wheel_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("step");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expected");
    // One notch of 120 moves one step: 60 + 5 = 65.
    QTest::newRow("up by step") << 120 << 120 << 60 << 5 << QPoint(0, 120) << 65;
    QTest::newRow("down by step") << 120 << 120 << 60 << 5 << QPoint(0, -120) << 55;
    QTest::newRow("up stops at limit") << 120 << 120 << 119 << 5 << QPoint(0, 120) << 120;
    // 2 - 5 = -3, which is held at the minimum of 0.
    QTest::newRow("down stops at minimum") << 120 << 120 << 2 << 5 << QPoint(0, -120) << 0;
    // The limit, not the maximum, caps a wheel step: 98 + 5 = 103 is held at 100.
    QTest::newRow("limit below maximum") << 120 << 100 << 98 << 5 << QPoint(0, 120) << 100;
    // A diagonal stroke steps along the axis it mostly went: across, here.
    QTest::newRow("diagonal, mostly away") << 120 << 120 << 60 << 5 << QPoint(120, -8) << 65;
    QTest::newRow("diagonal, mostly toward") << 120 << 120 << 60 << 5 << QPoint(-120, 8) << 55;
    // Four notches at once still move a single step: 60 + 1 = 61.
    QTest::newRow("big turn one step") << 120 << 120 << 60 << 1 << QPoint(0, 480) << 61;
    QTest::newRow("no turn") << 120 << 120 << 60 << 5 << QPoint(0, 0) << 60;
}

// No focus needed, and the page behind never scrolls.
void tst_DSlider::wheel()
{
    QFETCH(int, maximum);
    QFETCH(int, limit);
    QFETCH(int, value);
    QFETCH(int, step);
    QFETCH(QPoint, delta);
    ScrollPage page;
    auto *slider = page.add<DSlider>();
    slider->setMaxValue(limit);
    // This comes after setMaxValue, which would otherwise pull the maximum down to the limit; here
    // the maximum is left above the limit.
    slider->QAbstractSlider::setMaximum(maximum);
    slider->setValue(value);
    slider->setStep(step);
    QVERIFY(page.activate());

    sendWheel(slider, delta);

    QTEST(slider->value(), "expected");
    // The slider takes the wheel event, and it never reaches the page behind.
    QCOMPARE(page.scrolled(), 0);
}

void tst_DSlider::setStepRefusesNonPositive_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
}

void tst_DSlider::setStepRefusesNonPositive()
{
    QFETCH(int, step);
    GainSlider gain;
    gain.slider.setStep(4);
    // The refused step leaves the earlier 4 in place, so one notch gives 60 + 4 = 64.
    gain.slider.setStep(step);
    sendWheel(&gain.slider, 120);
    QCOMPARE(gain.slider.value(), 64);
}

void tst_DSlider::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("value");
    // Left and Right only emit their signals and leave the value at 60; Up and Down move by the
    // single step of 1.
    QTest::newRow("Left") << int(Qt::Key_Left) << 1 << 0 << 60;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 1 << 60;
    QTest::newRow("Up moves") << int(Qt::Key_Up) << 0 << 0 << 61;
    QTest::newRow("Down moves") << int(Qt::Key_Down) << 0 << 0 << 59;
}

void tst_DSlider::keys()
{
    QFETCH(int, key);
    GainSlider gain;
    QSignalSpy left(&gain.slider, SIGNAL(keyPressLeft()));
    QSignalSpy right(&gain.slider, SIGNAL(keyPressRight()));

    QTest::keyClick(&gain.slider, Qt::Key(key));

    QTEST(left.count(), "left");
    QTEST(right.count(), "right");
    QTEST(gain.slider.value(), "value");
}

// A form sets the limit through the property, and the maximum moves with it.
void tst_DSlider::maxValueProperty()
{
    DSlider slider;
    // QObject::setProperty returns true only for a declared property, so this also checks that
    // maxValue is one.
    QVERIFY(slider.setProperty("maxValue", 90));
    QCOMPARE(slider.maximum(), 90);
    QCOMPARE(slider.property("maxValue").toInt(), 90);
    // The limit follows the maximum that setRange sets.
    slider.setRange(10, 70);
    QCOMPARE(slider.minimum(), 10);
    QCOMPARE(slider.property("maxValue").toInt(), 70);
}

// One page step at once, then one every 100 ms up to the target; the timer runs
// on until the release, and the release stops the climb where it is.
void tst_DSlider::groovePressClimbsToTarget()
{
    GainSlider gain;
    gain.slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gain.slider));
    // These points are taken before the spy exists, since pointOf moves the slider.
    const QPoint at63 = gain.pointOf(63);
    const QPoint at80 = gain.pointOf(80);
    QSignalSpy changed(&gain.slider, SIGNAL(valueChanged(int)));

    QTest::mousePress(&gain.slider, Qt::LeftButton, Qt::NoModifier, at63);

    // A press above the handle moves one page step at once, from 60 to 61.
    QCOMPARE(gain.slider.value(), 61);
    QVERIFY(gain.timer()->isActive());
    QCOMPARE(gain.timer()->interval(), 100);
    // The 100 ms timer then steps to 62 and 63, and QTRY_COMPARE waits for that.
    QTRY_COMPARE(gain.slider.value(), 63);
    QTest::qWait(250);
    // At the target the value stays put, while the timer keeps running until the release.
    QCOMPARE(gain.slider.value(), 63);
    QVERIFY(gain.timer()->isActive());
    QTest::mouseRelease(&gain.slider, Qt::LeftButton, Qt::NoModifier, at63);
    QVERIFY(!gain.timer()->isActive());
    // Three changes in all: 61, 62 and 63.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.at(0).at(0).toInt(), 61);
    QCOMPARE(changed.at(1).at(0).toInt(), 62);

    // A second press toward 80, released on the way.
    QTest::mousePress(&gain.slider, Qt::LeftButton, Qt::NoModifier, at80);
    // From 63 the press gives 64 at once, then the timer climbs toward 80; the release comes at 65
    // or soon after.
    QTRY_COMPARE(gain.slider.value(), 65);
    QTest::mouseRelease(&gain.slider, Qt::LeftButton, Qt::NoModifier, at80);
    const int released = gain.slider.value();
    QTest::qWait(250);
    // After the release the value no longer moves.
    QCOMPARE(gain.slider.value(), released);
}

void tst_DSlider::groovePressCappedAtLimit()
{
    GainSlider gain;
    gain.slider.setMaxValue(62);
    // The maximum stands above the limit of 62, so a climb toward 100 meets the limit first.
    gain.slider.QAbstractSlider::setMaximum(120);
    gain.slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gain.slider));

    QTest::mousePress(&gain.slider, Qt::LeftButton, Qt::NoModifier, gain.pointOf(100));
    // The timer's slot is called directly instead of waiting: the press gives 61, each tick adds
    // one, and the value is held at 62.
    for (int tick = 0; tick < 5; ++tick)
        QMetaObject::invokeMethod(&gain.slider, "timerRead");

    QCOMPARE(gain.slider.value(), 62);
    QTest::mouseRelease(&gain.slider, Qt::LeftButton, Qt::NoModifier, gain.pointOf(100));
}

void tst_DSlider::groovePressBelowHandleIsPageStep()
{
    GainSlider gain;
    gain.slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gain.slider));

    QTest::mousePress(&gain.slider, Qt::LeftButton, Qt::NoModifier, gain.pointOf(40));

    // Below the handle, a press makes one page step down, from 60 to 59, and starts no timer.
    QCOMPARE(gain.slider.value(), 59);
    QVERIFY(!gain.timer()->isActive());
    QTest::mouseRelease(&gain.slider, Qt::LeftButton, Qt::NoModifier, gain.pointOf(40));
}

void tst_DSlider::handleDrag_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("dragTo");
    QTest::addColumn<int>("expected");
    QTest::newRow("follows the pointer up") << 120 << 90 << 90;
    QTest::newRow("follows the pointer down") << 120 << 20 << 20;
    QTest::newRow("held at the limit") << 100 << 115 << 100;
    QTest::newRow("far above the groove") << 100 << -1 << 100;
}

void tst_DSlider::handleDrag()
{
    QFETCH(int, limit);
    QFETCH(int, dragTo);
    GainSlider gain;
    gain.slider.setMaxValue(limit);
    gain.slider.QAbstractSlider::setMaximum(120);
    gain.slider.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gain.slider));
    // Grab the handle off its centre: the drag must keep that offset.
    const QPoint grab = gain.handleRect().center() + QPoint(0, 3);
    // A negative dragTo means a point 200 px above the slider. Otherwise the target is the handle
    // centre at dragTo plus the same 3 px offset, so the handle centre lands on dragTo.
    const QPoint to = dragTo < 0 ? QPoint(grab.x(), -200) : gain.pointOf(dragTo) + QPoint(0, 3);

    QTest::mousePress(&gain.slider, Qt::LeftButton, Qt::NoModifier, grab);
    // Pressing on the handle itself leaves the value at 60.
    QCOMPARE(gain.slider.value(), 60);
    QVERIFY(sendMouseMove(&gain.slider, to));
    QTEST(gain.slider.value(), "expected");
    QTest::mouseRelease(&gain.slider, Qt::LeftButton, Qt::NoModifier, to);
    // The release keeps the value the drag reached.
    QTEST(gain.slider.value(), "expected");
}

// Grey lines stand out on both sides of the groove only when ticks are on both sides.
void tst_DSlider::ticksOnBothSidesOnly()
{
    GainSlider gain;
    // grab renders the widget into a pixmap, although the slider is never shown in this test.
    const QImage both = gain.slider.grab().toImage();
    gain.slider.setTickPosition(QSlider::TicksLeft);
    const QImage left = gain.slider.grab().toImage();

    // Integer division: 5 + 610 / 8 = 5 + 76 = 81, the row on which the darker lines are probed.
    const int oddLine = 5 + (620 - 10) / 8;
    QCOMPARE(both.pixelColor(8, 5), QColor(150, 150, 150));
    QCOMPARE(both.pixelColor(30, 5), QColor(150, 150, 150));
    QCOMPARE(both.pixelColor(6, oddLine), QColor(100, 100, 100));
    QCOMPARE(both.pixelColor(33, oddLine), QColor(100, 100, 100));
    // With ticks only on the left, the pixel at (8, 5) is no longer the 150 grey.
    QVERIFY(left.pixelColor(8, 5) != QColor(150, 150, 150));
}

PANEL_TEST_MAIN(tst_DSlider)
#include "tst_dslider.moc"
