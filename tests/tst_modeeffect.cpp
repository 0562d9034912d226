/*
 * Tests the two effect panels, mode_effect1 and mode_effect2, through one Panel wrapper. The
 * wrapper holds the widget, its refresh and disable calls, its AllData value array and a
 * CommandLog. A slider move must store the value, set the matching label and send one frame, while
 * refresh must send nothing and change stored values only as the rows show. disable greys out the
 * panels' sliders and labels, and init zeroes both value arrays so each row starts from 0.
 */
#include "alldata.h"
#include "commandlog.h"
#include "mode_effect1.h"
#include "mode_effect2.h"
#include "testmain.h"

#include <QLabel>
#include <QScopedPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

// Both panels behind one face: panel 1 is mode_effect1, panel 2 mode_effect2.
struct Panel
{
    explicit Panel(int number)
    {
        // Any number other than 1 builds mode_effect2.
        if (number == 1) {
            auto *panel = new mode_effect1;
            widget = panel;
            refresh = [panel] { panel->refresh(); };
            disable = [panel] { panel->disable(); };
            // values points into the shared AllData array, so reads and writes through it act on
            // the global.
            values = AllData::Effect1Values;
        } else {
            auto *panel = new mode_effect2;
            widget = panel;
            refresh = [panel] { panel->refresh(); };
            disable = [panel] { panel->disable(); };
            values = AllData::Effect2Values;
        }
        log.reset(new CommandLog(widget));
    }
    ~Panel() { delete widget; }
    // Indices are zero-based while object names count from 1.
    QSlider *slider(int i) const { return widget->findChild<QSlider *>(QStringLiteral("horizontalSlider_%1").arg(i + 1)); }
    QLabel *label(int i) const { return widget->findChild<QLabel *>(QStringLiteral("label_%1").arg(i + 1)); }

    QWidget *widget;
    std::function<void()> refresh;
    std::function<void()> disable;
    int *values;
    QScopedPointer<CommandLog> log;
};

class tst_ModeEffect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void valuesShownAndSent_data();
    void valuesShownAndSent();
    void refreshSendsNothing_data();
    void refreshSendsNothing();
    void delayLookup();
    void disableGreysOut_data();
    void disableGreysOut();
    void scrollBarTakesItsStyleSheet_data();
    void scrollBarTakesItsStyleSheet();
};

void tst_ModeEffect::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
}

void tst_ModeEffect::init()
{
    for (int i = 0; i < 10; ++i)
        AllData::Effect1Values[i] = AllData::Effect2Values[i] = 0;
}

void tst_ModeEffect::valuesShownAndSent_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    // The last payload byte is the sum of the other three: 0x04 + 0x06 + 0x0F = 0x19.
    QTest::newRow("Echo-A Rep 15") << 1 << 0 << 15 << "15" << CommandLog::frame("35820406", "04 06 0F 19");
    // Delay labels come from the same lookup as delayMs: step 15 is 196ms.
    QTest::newRow("Echo-A Dly 15") << 1 << 1 << 15 << "196ms" << CommandLog::frame("35820407", "04 07 0F 1A");
    QTest::newRow("Echo-A Dly 3") << 1 << 1 << 3 << "49ms" << CommandLog::frame("35820407", "04 07 03 0E");
    QTest::newRow("Echo-B L/R 127") << 1 << 5 << 127 << "127" << CommandLog::frame("3582040B", "04 0B 7F 8E");
    QTest::newRow("Echo-B Dly 127") << 1 << 7 << 127 << "381ms" << CommandLog::frame("3582040D", "04 0D 7F 90");
    QTest::newRow("Echo Dly 1") << 2 << 1 << 1 << "24ms" << CommandLog::frame("3582040F", "04 0F 01 14");
    // Reverb times show tenths of a second: 25 is 2.5s and 60 is 6s.
    QTest::newRow("REV 1 Time 2.5s") << 2 << 4 << 25 << "2.5s" << CommandLog::frame("35820412", "04 12 19 2F");
    QTest::newRow("REV 1 Time 0.1s") << 2 << 4 << 1 << "0.1s" << CommandLog::frame("35820412", "04 12 01 17");
    QTest::newRow("REV 3 Time 6s") << 2 << 6 << 60 << "6s" << CommandLog::frame("35820414", "04 14 3C 54");
    QTest::newRow("REV Dly 40") << 2 << 7 << 40 << "40ms" << CommandLog::frame("35820415", "04 15 28 41");
    QTest::newRow("REV H_Cut2 100") << 2 << 9 << 100 << "100" << CommandLog::frame("35820417", "04 17 64 7F");
}

void tst_ModeEffect::valuesShownAndSent()
{
    QFETCH(int, panel);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    Panel p(panel);
    p.slider(index)->setValue(value);
    QCOMPARE(p.log->take(), QStringList{sent});
    QCOMPARE(p.values[index], value);
    QCOMPARE(p.label(index)->text(), shown);
}

void tst_ModeEffect::refreshSendsNothing_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("shown");
    // The label changes only when refresh moves the slider: with slider and stored value both 0,
    // the label keeps the form's text.
    QTest::newRow("delay step 0 keeps the form's 0") << 1 << 1 << 0 << 0 << 0 << "0";
    QTest::newRow("delay step 4") << 1 << 1 << 0 << 4 << 4 << "61ms";
    // Echo Rep stops at 15: moving the slider from 0 clamps it and the clamped 15 is written back,
    // but if the slider already sits at 15 nothing changes and 200 stays stored.
    QTest::newRow("Echo Rep 200 held at 15") << 2 << 0 << 0 << 200 << 15 << "15";
    QTest::newRow("Echo Rep 200, slider already at 15") << 2 << 0 << 15 << 200 << 200 << "15";
    // Reverb time stops at 60, shown as 6s.
    QTest::newRow("REV 2 Time 61 held at 6s") << 2 << 5 << 0 << 61 << 60 << "6s";
}

void tst_ModeEffect::refreshSendsNothing()
{
    QFETCH(int, panel);
    QFETCH(int, index);
    QFETCH(int, slider);
    QFETCH(int, stored);
    QFETCH(int, kept);
    QFETCH(QString, shown);
    Panel p(panel);
    // The slider is set first so refresh starts from the row's slider position; take() then drops
    // the frame that this move sent.
    p.slider(index)->setValue(slider);
    p.log->take();
    p.values[index] = stored;
    p.refresh();
    QVERIFY(p.log->take().isEmpty());
    QCOMPARE(p.values[index], kept);
    QCOMPARE(p.label(index)->text(), shown);
}

void tst_ModeEffect::delayLookup()
{
    // Step 0 is 12ms and step 8 is 110ms; mode_effect2 gives 196ms for step 15, the same text
    // panel 1 shows for that step.
    QCOMPARE(mode_effect1::delayMs(0), 12);
    QCOMPARE(mode_effect1::delayMs(8), 110);
    QCOMPARE(mode_effect2::delayMs(15), 196);
}

void tst_ModeEffect::disableGreysOut_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("count");
    // mode_effect1 has 8 sliders and labels, mode_effect2 has 10.
    QTest::newRow("mode_effect1") << 1 << 8;
    QTest::newRow("mode_effect2") << 2 << 10;
}

void tst_ModeEffect::disableGreysOut()
{
    QFETCH(int, panel);
    QFETCH(int, count);
    Panel p(panel);
    p.disable();
    for (int i = 0; i < count; ++i) {
        QVERIFY(!p.slider(i)->isEnabled());
        QCOMPARE(p.label(i)->styleSheet(), QStringLiteral("color: rgb(255, 140, 0);"));
    }
}

void tst_ModeEffect::scrollBarTakesItsStyleSheet_data()
{
    QTest::addColumn<int>("panel");
    QTest::newRow("mode_effect1") << 1;
    QTest::newRow("mode_effect2") << 2;
}

// Built inside a page that has a style sheet, as the effect tab builds it, a
// panel's scroll bar still has the width the panel's own style sheet gives it.
void tst_ModeEffect::scrollBarTakesItsStyleSheet()
{
    QFETCH(int, panel);
    QWidget page;
    page.setObjectName(QStringLiteral("page"));
    // The selector matches only the page, yet any style sheet on a parent brings its children
    // under style sheet styling.
    page.setStyleSheet(QStringLiteral("QWidget#page{border:1px solid #646464;}"));
    QWidget *built = panel == 1 ? static_cast<QWidget *>(new mode_effect1(&page)) : new mode_effect2(&page);
    (new QVBoxLayout(&page))->addWidget(built);
    page.show();
    // Widths settle only after the page is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(built->findChild<QScrollArea *>()->verticalScrollBar()->width(), 13);
}

PANEL_TEST_MAIN(tst_ModeEffect)
#include "tst_modeeffect.moc"
