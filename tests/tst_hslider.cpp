/*
 * Tests HSlider, a horizontal slider, against wheel turns, keys and focus changes. The wheel and
 * focus cases use focusedSlider to place two sliders on a ScrollPage and give the focus to one of
 * them; the test only then sets the value and step. With the focus, a wheel turn moves the value
 * by exactly one. The move goes along whichever axis the stroke mostly took, and it stops at the
 * ends. The page never scrolls. Without the focus, the wheel changes nothing. Up and Down only
 * emit keyPressLeft and keyPressRight, while Right and Home move the value. Gaining and losing the
 * focus emit InSelected and OutSelected once each.
 */
#include "hslider.h"
#include "testmain.h"
#include "widgetevents.h"

#include <QSignalSpy>
#include <QTest>

class tst_HSlider : public QObject
{
    Q_OBJECT

private slots:
    void wheelWithFocus_data();
    void wheelWithFocus();
    void wheelWithoutFocus();
    void keys_data();
    void keys();
    void focusSignals();

private:
    // A horizontal 0..80 slider on a scrolling page, with the focus on it or on a neighbour.
    HSlider *focusedSlider(ScrollPage &page, bool focused);
};

HSlider *tst_HSlider::focusedSlider(ScrollPage &page, bool focused)
{
    auto *slider = page.add<HSlider>();
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 80);
    // The second slider gives the focus somewhere else to go when focused is false. It is moved so
    // the two sliders do not overlap.
    auto *other = page.add<HSlider>();
    other->move(10, 60);
    // Callers QVERIFY the result, so a page that fails to activate ends the test instead of
    // sending events to a hidden widget.
    if (!page.activate())
        return nullptr;
    (focused ? slider : other)->setFocus();
    return slider;
}

void tst_HSlider::wheelWithFocus_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("singleStep");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("up one") << 40 << 1 << QPoint(0, 120) << 41;
    QTest::newRow("down one") << 40 << 1 << QPoint(0, -120) << 39;
    // A double notch still gives one step, since the move never scales with the size of the turn.
    QTest::newRow("big turn still one") << 40 << 1 << QPoint(0, 240) << 41;
    // A single step of 10 is ignored: the wheel still moves by 1.
    QTest::newRow("single step ignored") << 40 << 10 << QPoint(0, 120) << 41;
    // A diagonal stroke steps along the axis it mostly went: across, here.
    QTest::newRow("diagonal, mostly away") << 40 << 1 << QPoint(120, -8) << 41;
    // Here x dominates the stroke, so -120 across gives -1 even though y is positive.
    QTest::newRow("diagonal, mostly toward") << 40 << 1 << QPoint(-120, 8) << 39;
    QTest::newRow("no turn") << 40 << 1 << QPoint(0, 0) << 40;
    QTest::newRow("no turn at maximum") << 80 << 1 << QPoint(0, 0) << 80;
    // At 80 the value is held at the maximum, so no valueChanged is expected.
    QTest::newRow("at maximum") << 80 << 1 << QPoint(0, 120) << 80;
    QTest::newRow("at minimum") << 0 << 1 << QPoint(0, -120) << 0;
}

void tst_HSlider::wheelWithFocus()
{
    QFETCH(int, value);
    QFETCH(int, singleStep);
    QFETCH(QPoint, delta);
    QFETCH(int, expected);
    ScrollPage page;
    HSlider *slider = focusedSlider(page, true);
    QVERIFY(slider);
    // The focus reaches the widget through the event loop after activation, so the check polls
    // until it arrives.
    QTRY_VERIFY(slider->hasFocus());
    slider->setValue(value);
    slider->setSingleStep(singleStep);
    QSignalSpy changed(slider, SIGNAL(valueChanged(int)));

    sendWheel(slider, delta);

    QCOMPARE(slider->value(), expected);
    // The signal must fire once when the value moved and not at all when it stayed, so a clamped
    // or zero turn emits nothing.
    QCOMPARE(changed.count(), expected == value ? 0 : 1);
    // The wheel event is used by the slider and never passed on to scroll the page.
    QCOMPARE(page.scrolled(), 0);
}

void tst_HSlider::wheelWithoutFocus()
{
    ScrollPage page;
    HSlider *slider = focusedSlider(page, false);
    QVERIFY(slider);
    // The check waits until another widget really holds the focus, so the wheel reaches an
    // unfocused slider in a focused window.
    QTRY_VERIFY(!slider->hasFocus() && QApplication::focusWidget());
    slider->setValue(40);

    sendWheel(slider, -120);

    // An unfocused slider neither takes the wheel nor lets it scroll the page.
    QCOMPARE(slider->value(), 40);
    QCOMPARE(page.scrolled(), 0);
}

void tst_HSlider::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("value");
    // Up is taken over as a navigation key: it emits keyPressLeft once and leaves the value at 40.
    QTest::newRow("Up") << int(Qt::Key_Up) << 1 << 0 << 40;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 1 << 40;
    // Right and Home keep their usual slider meaning: one step up, or the minimum of 0.
    QTest::newRow("Right moves") << int(Qt::Key_Right) << 0 << 0 << 41;
    QTest::newRow("Home moves") << int(Qt::Key_Home) << 0 << 0 << 0;
}

void tst_HSlider::keys()
{
    QFETCH(int, key);
    HSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 80);
    slider.setValue(40);
    QSignalSpy left(&slider, SIGNAL(keyPressLeft()));
    QSignalSpy right(&slider, SIGNAL(keyPressRight()));

    QTest::keyClick(&slider, Qt::Key(key));

    // QTEST compares against this row's column of the same name.
    QTEST(left.count(), "left");
    QTEST(right.count(), "right");
    QTEST(slider.value(), "value");
}

void tst_HSlider::focusSignals()
{
    ScrollPage page;
    HSlider *slider = focusedSlider(page, false);
    QVERIFY(slider);
    QSignalSpy in(slider, SIGNAL(InSelected()));
    QSignalSpy out(slider, SIGNAL(OutSelected()));

    slider->setFocus();
    QTRY_COMPARE(in.count(), 1);
    slider->clearFocus();
    QTRY_COMPARE(out.count(), 1);
    // Losing the focus must not emit InSelected a second time.
    QCOMPARE(in.count(), 1);
}

PANEL_TEST_MAIN(tst_HSlider)
#include "tst_hslider.moc"
