/*
 * Tests the two level meter widgets, the stereo Vumeter and the single OneVumeter, through their
 * shared LevelMeterWidget base, calling slots by name. Rows check that values are clamped to the
 * range, that range changes reorder the bounds and pull values inside, that the bars light the
 * value's share of the range at any widget size, and that a caption change alone schedules no
 * paint. Pixel checks sample a grabbed image in the meter's own 100 x 540 coordinates, scaled to
 * the widget's real size, and compare the result with the unlit segment colour.
 */
#include "onevumeter.h"
#include "testmain.h"
#include "vumeter.h"

#include <QTest>

#include <memory>

namespace {

// One of the two meters behind a common face, so every row runs on both.
struct AnyMeter
{
    explicit AnyMeter(bool stereo)
    {
        if (stereo)
            widget.reset(new Vumeter);
        else
            widget.reset(new OneVumeter);
    }
    void call(const char *slot, double value)
    {
        // Invoking by name lets one data column pick the slot; the check fails unless a slot
        // taking a double is found.
        QVERIFY(QMetaObject::invokeMethod(widget.get(), slot, Q_ARG(double, value)));
    }
    double left() const { return widget->getLeftValue(); }
    double right() const { return widget->getRightValue(); }
    double min() const { return widget->getMinValue(); }
    double max() const { return widget->getMaxValue(); }

    std::unique_ptr<LevelMeterWidget> widget;
};

// The colour the pixel checks expect from a bar segment that is not lit.
const QColor Unlit(50, 50, 50);

// Colour at a point of the 100 x 540 canvas the meter draws on.
QColor canvasPixel(const QImage &image, double x, double y)
{
    // Scales canvas coordinates to the grabbed image: at 200 x 1080, point (32, 495) samples pixel
    // (64, 990).
    return image.pixelColor(int(x * image.width() / 100), int(y * image.height() / 540));
}

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every paint event go on to the meter after it is counted.
        return false;
    }
};

} // namespace

class tst_Vumeter : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreClamped_data();
    void valuesAreClamped();
    void rangeChanges_data();
    void rangeChanges();
    void emptyRangeLightsNothing_data();
    void emptyRangeLightsNothing();
    void barLightsValueFractionAtAnySize_data();
    void barLightsValueFractionAtAnySize();
    void captionWaitsForNextRepaint_data();
    void captionWaitsForNextRepaint();
};

void tst_Vumeter::valuesAreClamped_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stored");

    // The default range is 0 to 100 and both values start at 0, so the channel that is not set is
    // expected to read 0.
    QTest::newRow("single above top") << false << QByteArray("setLeftValue") << 150.0 << 100.0;
    QTest::newRow("single below bottom") << false << QByteArray("setLeftValue") << -5.0 << 0.0;
    QTest::newRow("single inside") << false << QByteArray("setLeftValue") << 42.5 << 42.5;
    // The single meter still stores a right value and clamps it.
    QTest::newRow("single right stored") << false << QByteArray("setRightValue") << 130.0 << 100.0;
    QTest::newRow("stereo left above") << true << QByteArray("setLeftValue") << 100.5 << 100.0;
    QTest::newRow("stereo right below") << true << QByteArray("setRightValue") << -0.1 << 0.0;
    QTest::newRow("stereo right inside") << true << QByteArray("setRightValue") << 70.0 << 70.0;
}

void tst_Vumeter::valuesAreClamped()
{
    QFETCH(bool, stereo);
    QFETCH(QByteArray, slot);
    QFETCH(double, value);
    QFETCH(double, stored);

    AnyMeter meter(stereo);
    meter.call(slot.constData(), value);
    const bool right = slot == "setRightValue";
    QCOMPARE(right ? meter.right() : meter.left(), stored);
    QCOMPARE(right ? meter.left() : meter.right(), 0.0);
}

void tst_Vumeter::rangeChanges_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<double>("bound");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");

    // Values before the change: left 80, right 10 on 0..100.
    QTest::newRow("min above max swaps") << false << QByteArray("setMinValue") << 120.0 << 100.0 << 120.0 << 100.0
                                         << 100.0;
    QTest::newRow("max below min swaps") << true << QByteArray("setMaxValue") << -10.0 << -10.0 << 0.0 << 0.0 << 0.0;
    // Raising min to 30 pulls right 10 up to 30, and lowering max to 50 pulls left 80 down to 50.
    // Values already inside stay as they are.
    QTest::newRow("min raised clamps") << true << QByteArray("setMinValue") << 30.0 << 30.0 << 100.0 << 80.0 << 30.0;
    QTest::newRow("max lowered clamps") << false << QByteArray("setMaxValue") << 50.0 << 0.0 << 50.0 << 50.0 << 10.0;
    QTest::newRow("widened keeps") << true << QByteArray("setMaxValue") << 200.0 << 0.0 << 200.0 << 80.0 << 10.0;
}

void tst_Vumeter::rangeChanges()
{
    QFETCH(bool, stereo);
    QFETCH(QByteArray, slot);
    QFETCH(double, bound);

    AnyMeter meter(stereo);
    meter.call("setLeftValue", 80);
    meter.call("setRightValue", 10);
    meter.call(slot.constData(), bound);

    QTEST(meter.min(), "min");
    QTEST(meter.max(), "max");
    QTEST(meter.left(), "left");
    QTEST(meter.right(), "right");
}

void tst_Vumeter::emptyRangeLightsNothing_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::newRow("single") << false;
    QTest::newRow("stereo") << true;
}

void tst_Vumeter::emptyRangeLightsNothing()
{
    QFETCH(bool, stereo);

    AnyMeter meter(stereo);
    meter.call("setLeftValue", 60);
    // With max at 100, a min of 100 leaves a zero-width range, and left 60 is clamped up to it.
    meter.call("setMinValue", 100);
    QCOMPARE(meter.min(), 100.0);
    QCOMPARE(meter.max(), 100.0);
    QCOMPARE(meter.left(), 100.0);

    meter.widget->resize(100, 540);
    const QImage image = meter.widget->grab().toImage();
    // Neither the bottom nor the top of the left bar lights when the range is empty.
    QCOMPARE(canvasPixel(image, 32, 495), Unlit);
    QCOMPARE(canvasPixel(image, 32, 25), Unlit);
}

void tst_Vumeter::barLightsValueFractionAtAnySize_data()
{
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<QSize>("size");

    QTest::newRow("single natural") << false << QSize(100, 540);
    QTest::newRow("single half") << false << QSize(50, 270);
    QTest::newRow("single wide") << false << QSize(300, 540);
    QTest::newRow("stereo natural") << true << QSize(100, 540);
    QTest::newRow("stereo double") << true << QSize(200, 1080);
}

void tst_Vumeter::barLightsValueFractionAtAnySize()
{
    QFETCH(bool, stereo);
    QFETCH(QSize, size);

    // Range 20..60: the left bar lit to a quarter, the right (stereo) to three quarters.
    AnyMeter meter(stereo);
    meter.call("setMinValue", 20);
    meter.call("setMaxValue", 60);
    meter.call("setLeftValue", 30);
    meter.call("setRightValue", 50);
    meter.widget->resize(size);
    const QImage image = meter.widget->grab().toImage();

    // The left bar is sampled at x 32 on the stereo canvas and at x 50 on the single one; the
    // stereo right bar is sampled at x 67.
    const double leftX = stereo ? 32 : 50;
    QVERIFY(canvasPixel(image, leftX, 495) != Unlit);  // bottom of the bar
    // Sampled between the segment lines, one segment either side of the lit edge.
    QVERIFY(canvasPixel(image, leftX, 390) != Unlit);
    QCOMPARE(canvasPixel(image, leftX, 371), Unlit);
    QCOMPARE(canvasPixel(image, leftX, 25), Unlit);
    if (stereo) {
        // Right value 50 is three quarters of 20..60, so its lit edge falls between y 150 and y
        // 131.
        QVERIFY(canvasPixel(image, 67, 150) != Unlit);
        QCOMPARE(canvasPixel(image, 67, 131), Unlit);
    }
    QCOMPARE(canvasPixel(image, 5, 270), image.pixelColor(0, 0)); // left of the panel
}

void tst_Vumeter::captionWaitsForNextRepaint_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<bool>("repaints");

    // A caption change is expected to wait for a paint caused by something else, unlike the
    // colour, dim and value setters.
    QTest::newRow("caption") << QByteArray("setText") << QVariant(QStringLiteral("Mic")) << false;
    QTest::newRow("panel colour") << QByteArray("setColorBg") << QVariant(QColor(Qt::blue)) << true;
    QTest::newRow("value colour") << QByteArray("setColorValue") << QVariant(QColor(Qt::blue)) << true;
    QTest::newRow("dim") << QByteArray("setValueDim") << QVariant(3) << true;
    QTest::newRow("value") << QByteArray("setLeftValue") << QVariant(12.0) << true;
}

void tst_Vumeter::captionWaitsForNextRepaint()
{
    QFETCH(QByteArray, slot);
    QFETCH(QVariant, argument);

    OneVumeter meter;
    meter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&meter));
    // Events are flushed before the counter is installed, so paints caused by show are not
    // counted.
    QCoreApplication::processEvents();
    PaintCounter counter;
    meter.installEventFilter(&counter);

    // The signature is built from the argument's type name, e.g. setValueDim(int) or
    // setColorBg(QColor), and normalized before the lookup.
    const int index = meter.metaObject()->indexOfMethod(
        QMetaObject::normalizedSignature(slot + "(" + argument.typeName() + ")").constData());
    QVERIFY(index >= 0);
    // QGenericArgument passes the slot a pointer to the value stored in the variant, which lives
    // until the call returns.
    QVERIFY(meter.metaObject()->method(index).invoke(&meter,
                                                     QGenericArgument(argument.typeName(), argument.constData())));
    // Delivers any update the setter posted, so its paint event reaches the counter.
    QCoreApplication::processEvents();
    QTEST(counter.paints > 0, "repaints");
}

PANEL_TEST_MAIN(tst_Vumeter)
#include "tst_vumeter.moc"
