#include "switchbutton.h"
#include "testmain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

static const QColor TrackOff(200, 200, 200);
static const QColor TrackOn(0, 255, 0);
static const QColor Knob(255, 0, 0);

// A shown switch with plain colours, so the knob can be found in a grab.
// The movement timer is driven by hand: nothing here spins the event loop
// between a press and the ticks, so the real 5 ms timer never fires.
struct Switch
{
    Switch(int w, int h, SwitchButton::ButtonStyle style = SwitchButton::ButtonStyle_Rect)
    {
        button.setButtonStyle(style);
        button.setBgColor(TrackOff, TrackOn);
        button.setSliderColor(Knob, Knob);
        button.resize(w, h);
    }

    // Shown, so the first resize has placed the knob before a test acts.
    bool show()
    {
        button.show();
        return QTest::qWaitForWindowExposed(&button);
    }

    void press()
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }

    void tick() { QMetaObject::invokeMethod(&button, "updateValue"); }

    // Ticks until the timer stops; a knob that never arrives gives up at 1000.
    int ticksUntilStop()
    {
        int ticks = 0;
        while (timer()->isActive() && ticks < 1000) {
            tick();
            ++ticks;
        }
        return ticks;
    }

    // Knob offset: first knob pixel on the middle row, less the inset of 2.
    int knobOffset()
    {
        const QImage image = button.grab().toImage();
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, image.height() / 2) == Knob)
                return x - 2;
        return -1;
    }

    // The knob never covers the last column.
    QColor trackColour() { return button.grab().toImage().pixelColor(button.width() - 1, button.height() / 2); }

    QTimer *timer() { return button.findChild<QTimer *>(); }

    SwitchButton button;
};

class tst_SwitchButton : public QObject
{
    Q_OBJECT

private slots:
    void clickSlidesToEnd_data();
    void clickSlidesToEnd();
    void rectKnobPath();
    void clickDuringMovementReverses();
    void setCheckedBeforeChangeBug();
    void setCheckedAfterChangeBug();
    void setCheckedSameValueDoesNothing();
    void resizeWhileOnPlacesKnob();
    void textOppositeKnob_data();
    void textOppositeKnob();
};

void tst_SwitchButton::clickSlidesToEnd_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("ticks");  // the last one lands on the end and stops
    QTest::newRow("rect 100x30") << 0 << 100 << 30 << 26;
    QTest::newRow("circle in 100x30") << 1 << 100 << 30 << 36;
    QTest::newRow("circle out 100x30") << 2 << 100 << 30 << 37;
    QTest::newRow("rect 175x30, overshoot") << 0 << 175 << 30 << 31;
    QTest::newRow("rect 40x20, under 50 wide") << 0 << 40 << 20 << 21;
    QTest::newRow("circle in 30x20, under 50 wide") << 1 << 30 << 20 << 11;
}

// The press reports at once; the knob then slides in steps of width / 50
// (at least one pixel) and the timer stops once it rests at the end.
void tst_SwitchButton::clickSlidesToEnd()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(int, height);
    Switch sw(width, height, SwitchButton::ButtonStyle(style));
    QVERIFY(sw.show());
    QSignalSpy changed(&sw.button, SIGNAL(checkedChanged(bool)));

    sw.press();

    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(sw.timer()->isActive());
    QCOMPARE(sw.timer()->interval(), 5);
    QTEST(sw.ticksUntilStop(), "ticks");

    // Back off: every style returns to offset 0 in as many ticks less the overshoot.
    sw.press();
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QVERIFY(sw.ticksUntilStop() < 1000);
}

void tst_SwitchButton::rectKnobPath()
{
    Switch sw(100, 30);
    QVERIFY(sw.show());
    QCOMPARE(sw.knobOffset(), 0);
    sw.press();
    for (int tick = 0; tick < 10; ++tick)
        sw.tick();
    QCOMPARE(sw.knobOffset(), 20);
    for (int tick = 0; tick < 15; ++tick)
        sw.tick();
    QCOMPARE(sw.knobOffset(), 50);
    QVERIFY(sw.timer()->isActive());
    sw.tick();
    QVERIFY(!sw.timer()->isActive());
    QCOMPARE(sw.knobOffset(), 50);
    QCOMPARE(sw.trackColour(), TrackOn);
}

void tst_SwitchButton::clickDuringMovementReverses()
{
    Switch sw(100, 30);
    QVERIFY(sw.show());
    QSignalSpy changed(&sw.button, SIGNAL(checkedChanged(bool)));
    sw.press();
    for (int tick = 0; tick < 10; ++tick)
        sw.tick();

    sw.press();

    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), false);
    QCOMPARE(sw.ticksUntilStop(), 11);
    QCOMPARE(sw.knobOffset(), 0);
    QCOMPARE(sw.trackColour(), TrackOff);
}

// Before the first showing only the colours follow; the next resize places the knob.
void tst_SwitchButton::setCheckedBeforeChangeBug()
{
    Switch sw(100, 30);
    QVERIFY(sw.show());
    QSignalSpy changed(&sw.button, SIGNAL(checkedChanged(bool)));

    sw.button.setChecked(true);

    QVERIFY(!sw.timer()->isActive());
    QCOMPARE(sw.trackColour(), TrackOn);
    QCOMPARE(sw.knobOffset(), 0);
    sw.button.resize(120, 30);
    QCOMPARE(sw.knobOffset(), 60);
    QCOMPARE(changed.count(), 0);
}

void tst_SwitchButton::setCheckedAfterChangeBug()
{
    Switch sw(100, 30);
    QVERIFY(sw.show());
    QSignalSpy changed(&sw.button, SIGNAL(checkedChanged(bool)));
    sw.button.ChangeBug();

    sw.button.setChecked(true);

    QVERIFY(sw.timer()->isActive());
    QCOMPARE(sw.ticksUntilStop(), 26);
    QCOMPARE(sw.knobOffset(), 50);
    sw.button.setChecked(false);
    QCOMPARE(sw.ticksUntilStop(), 26);
    QCOMPARE(sw.knobOffset(), 0);
    QCOMPARE(changed.count(), 0);
}

void tst_SwitchButton::setCheckedSameValueDoesNothing()
{
    Switch sw(100, 30);
    QVERIFY(sw.show());
    sw.button.ChangeBug();
    sw.press();
    sw.ticksUntilStop();
    QSignalSpy changed(&sw.button, SIGNAL(checkedChanged(bool)));

    sw.button.setChecked(true);

    QVERIFY(!sw.timer()->isActive());
    QCOMPARE(sw.knobOffset(), 50);
    QCOMPARE(changed.count(), 0);
}

void tst_SwitchButton::resizeWhileOnPlacesKnob()
{
    Switch sw(100, 30);
    QVERIFY(sw.show());
    sw.press();
    sw.ticksUntilStop();

    sw.button.resize(200, 30);

    QVERIFY(!sw.timer()->isActive());
    QCOMPARE(sw.knobOffset(), 100);
    // The step follows the new width: 4 pixels, so 100 back to 0 takes 25 ticks and a stop.
    sw.press();
    QCOMPARE(sw.ticksUntilStop(), 26);
}

void tst_SwitchButton::textOppositeKnob_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("off: text right") << false;
    QTest::newRow("on: text left") << true;
}

void tst_SwitchButton::textOppositeKnob()
{
    QFETCH(bool, on);
    Switch sw(120, 30);
    QVERIFY(sw.show());
    const QColor ink(0, 0, 255);
    sw.button.setTextColor(ink, ink);
    sw.button.setText(QStringLiteral("OFF"), QStringLiteral("ON"));
    sw.button.ChangeBug();
    sw.button.setChecked(on);
    sw.ticksUntilStop();

    const QImage image = sw.button.grab().toImage();
    int inkLeft = 0, inkRight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == ink)
                ++(x < 60 ? inkLeft : inkRight);
    QVERIFY(on ? inkLeft > 0 : inkRight > 0);
    QCOMPARE(on ? inkRight : inkLeft, 0);
}

PANEL_TEST_MAIN(tst_SwitchButton)
#include "tst_switchbutton.moc"
