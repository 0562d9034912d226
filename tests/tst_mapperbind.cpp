/*
 * Checks how MapperBind::bind ties a widget to a QSignalMapper under an int id, through the shared
 * AllData::mapperBind or a local MapperBind. Each test spies on the mapper's mapped(int) signal
 * and fires the widget's default signal, or the signal named by bind's optional fourth argument.
 * It then reads the ids back in emission order. Binding one widget twice keeps both connections,
 * while the mapper holds only the latest id.
 */
#include "alldata.h"
#include "dslider.h"
#include "hslider.h"
#include "mapperbind.h"
#include "mylineedit.h"
#include "testmain.h"

#include <QPushButton>
#include <QSignalMapper>
#include <QSignalSpy>
#include <QTest>

class tst_MapperBind : public QObject
{
    Q_OBJECT

private slots:
    void slidersReachOneSlotById();
    void editMapsOncePerEditingFinished();
    void editOtherSignal();
    void buttonClicked();
    void dSliderSignals();
    void bindingTwiceMapsTwice();
};

// The page's family slot learns which of its sliders moved.
void tst_MapperBind::slidersReachOneSlotById()
{
    QWidget page;
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    auto *first = new HSlider(&page);
    auto *second = new HSlider(&page);
    auto *plain = new QSlider(&page);
    // The first slider is never moved, so id 0 must not show up in the spy.
    AllData::mapperBind.bind(first, &mapper, 0);
    AllData::mapperBind.bind(second, &mapper, 1);
    AllData::mapperBind.bind(plain, &mapper, 2);

    second->setValue(30);
    // A plain QSlider maps too, so bind covers the base slider class and not only HSlider.
    plain->setValue(10);

    QCOMPARE(mapped.count(), 2);
    QCOMPARE(mapped.at(0).at(0).toInt(), 1);
    QCOMPARE(mapped.at(1).at(0).toInt(), 2);
}

void tst_MapperBind::editMapsOncePerEditingFinished()
{
    QWidget page;
    auto *edit = new MyLineEdit(&page);
    auto *other = new MyLineEdit(&page);
    other->move(0, 40);
    page.show();
    // Focus-out only ends editing in an active window, so the page is shown and activated before
    // focus moves.
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    AllData::mapperBind.bind(edit, &mapper, 7);

    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(mapped.count(), 1);
    QCOMPARE(mapped.at(0).at(0).toInt(), 7);

    // A new key makes the text changed again, so moving focus away ends editing a second time;
    // QTRY_COMPARE waits for the focus change to arrive.
    QTest::keyClick(edit, Qt::Key_3);
    other->setFocus();
    QTRY_COMPARE(mapped.count(), 2);
}

void tst_MapperBind::editOtherSignal()
{
    MyLineEdit edit;
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    MapperBind binder;
    binder.bind(&edit, &mapper, 4, SIGNAL(keyPressPgUp()));

    QTest::keyClick(&edit, Qt::Key_PageUp);
    // Return maps nothing here: the named signal takes the place of the default one.
    QTest::keyClick(&edit, Qt::Key_Return);

    QCOMPARE(mapped.count(), 1);
    QCOMPARE(mapped.at(0).at(0).toInt(), 4);
}

void tst_MapperBind::buttonClicked()
{
    QPushButton first, second;
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    AllData::mapperBind.bind(&first, &mapper, 0);
    AllData::mapperBind.bind(&second, &mapper, 1);

    QTest::mouseClick(&second, Qt::LeftButton);

    QCOMPARE(mapped.count(), 1);
    QCOMPARE(mapped.at(0).at(0).toInt(), 1);
}

// The band editor puts each slider on two mappers: value changes and key presses.
void tst_MapperBind::dSliderSignals()
{
    DSlider slider;
    slider.setMaxValue(120);
    QSignalMapper values, keys;
    QSignalSpy valueMapped(&values, SIGNAL(mapped(int)));
    QSignalSpy keyMapped(&keys, SIGNAL(mapped(int)));
    MapperBind binder;
    binder.bind(&slider, &values, 12);
    binder.bind(&slider, &keys, 12, SIGNAL(keyPressRight()));

    slider.setValue(61);
    QTest::keyClick(&slider, Qt::Key_Right);

    // The value spy still holds one emission after the Right key, so the key press reached only
    // the keys mapper.
    QCOMPARE(valueMapped.count(), 1);
    QCOMPARE(valueMapped.at(0).at(0).toInt(), 12);
    QCOMPARE(keyMapped.count(), 1);
    QCOMPARE(keyMapped.at(0).at(0).toInt(), 12);
}

// The second id replaces the first, but both connections stay.
void tst_MapperBind::bindingTwiceMapsTwice()
{
    HSlider slider;
    QSignalMapper mapper;
    QSignalSpy mapped(&mapper, SIGNAL(mapped(int)));
    AllData::mapperBind.bind(&slider, &mapper, 3);
    // QSignalMapper keeps one id per sender, so 5 replaces 3, while the second connection makes
    // one value change emit twice.
    AllData::mapperBind.bind(&slider, &mapper, 5);

    slider.setValue(1);

    QCOMPARE(mapped.count(), 2);
    QCOMPARE(mapped.at(0).at(0).toInt(), 5);
    QCOMPARE(mapped.at(1).at(0).toInt(), 5);
}

PANEL_TEST_MAIN(tst_MapperBind)
#include "tst_mapperbind.moc"
