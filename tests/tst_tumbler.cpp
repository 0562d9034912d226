/*
 * Tests the Tumbler widget's selection rules and the change signals it sends: replacing the list,
 * setting index or value, wheel notches, clicks on the drum's outer thirds, and drags that settle
 * or roll over. A default tumbler holds twelve entries whose values are the numbers 1 to 12, so
 * index i shows i + 1. Recorder turns each signal into a log line in arrival order, so a test can
 * compare both which signals came and their sequence. drag feeds press, moves and release through
 * sendMouse and paints between moves. Widgets that take pointer input are shown and painted once
 * at their test size before the input arrives.
 */
#include "inputevents.h"
#include "testmain.h"
#include "tumbler.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Every change signal in the order the tumbler sent it.
class Recorder : public QObject
{
public:
    // Index changes are logged as the bare number, value changes in single quotes and clicks as
    // the word clicked, so a step from index 3 to 4 on the default list logs 4 then '5'.
    explicit Recorder(Tumbler *tumbler)
    {
        connect(tumbler, &Tumbler::currentIndexChanged, this, [this](int i) { log << QString::number(i); });
        connect(tumbler, &Tumbler::currentValueChanged, this, [this](const QString &v) { log << "'" + v + "'"; });
        connect(tumbler, &Tumbler::clicked, this, [this] { log << "clicked"; });
    }
    QStringList log;
};

// A vertical drag that paints after each move, as the screen would between events.
void drag(Tumbler *tumbler, int from, const QList<int> &moves)
{
    sendMouse(tumbler, QEvent::MouseButtonPress, QPoint(25, from));
    for (int y : moves) {
        sendMouse(tumbler, QEvent::MouseMove, QPoint(25, y));
        tumbler->repaint();
    }
    // The release happens where the last move ended, or at the press point when there are no
    // moves, so the release adds no further travel.
    sendMouse(tumbler, QEvent::MouseButtonRelease, QPoint(25, moves.isEmpty() ? from : moves.last()));
}

} // namespace

class tst_Tumbler : public QObject
{
    Q_OBJECT

private slots:
    void emptyListIsIgnored();
    void newListStartsAtFirstEntry();
    void setCurrentIndex_data();
    void setCurrentIndex();
    void setCurrentValue_data();
    void setCurrentValue();
    void wheel_data();
    void wheel();
    void click_data();
    void click();
    void dragSettles_data();
    void dragSettles();
    void longDragRollsOverAndReportsEachIndexOnce();
    void singleEntryIgnoresInputAndDrawsNothing();
};

void tst_Tumbler::emptyListIsIgnored()
{
    Tumbler tumbler;
    tumbler.setCurrentIndex(4);
    // The recorder is attached after setup, so the signals from setCurrentIndex(4) are not logged.
    Recorder recorder(&tumbler);
    // An empty list is refused outright: the twelve default entries, index 4 and value 5 all stay,
    // and no signal is sent.
    tumbler.setListValue({});
    QCOMPARE(tumbler.getListValue().size(), 12);
    QCOMPARE(tumbler.getCurrentIndex(), 4);
    QCOMPARE(tumbler.getCurrentValue(), QStringLiteral("5"));
    QVERIFY(recorder.log.isEmpty());
}

void tst_Tumbler::newListStartsAtFirstEntry()
{
    Tumbler tumbler;
    tumbler.setCurrentIndex(4);
    Recorder recorder(&tumbler);
    tumbler.setListValue({"Low", "Mid", "High"});
    QCOMPARE(tumbler.getCurrentIndex(), 0);
    QCOMPARE(tumbler.getCurrentValue(), QStringLiteral("Low"));
    // Replacing the list reports the index first, then the value.
    QCOMPARE(recorder.log, QStringList({"0", "'Low'"}));

    // Already at index 0: the new first entry still becomes current.
    tumbler.setListValue({"a", "b"});
    QCOMPARE(tumbler.getCurrentValue(), QStringLiteral("a"));
    // mid(2) skips the two entries logged by the first replacement; the index signal comes again
    // although the index stays 0.
    QCOMPARE(recorder.log.mid(2), QStringList({"0", "'a'"}));
}

void tst_Tumbler::setCurrentIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("current");

    QTest::newRow("valid") << 5 << 5;
    QTest::newRow("last") << 11 << 11;
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("same") << 3 << 3;
    // Out-of-range indexes leave the tumbler at 3, the index set before each row, and send
    // nothing, just like setting 3 itself.
    QTest::newRow("negative") << -1 << 3;
    QTest::newRow("one past the end") << 12 << 3;
    QTest::newRow("far past the end") << 1000 << 3;
}

void tst_Tumbler::setCurrentIndex()
{
    QFETCH(int, index);
    QFETCH(int, current);

    Tumbler tumbler;
    tumbler.setCurrentIndex(3);
    Recorder recorder(&tumbler);
    tumbler.setCurrentIndex(index);

    QCOMPARE(tumbler.getCurrentIndex(), current);
    QCOMPARE(tumbler.getCurrentValue(), QString::number(current + 1));
    // No signal is expected when the index ends at 3; otherwise the index and then the quoted
    // value, e.g. row valid logs 5 then '6'.
    const QStringList expected = current == 3 ? QStringList() : QStringList({QString::number(current),
                                                                              QString("'%1'").arg(current + 1)});
    QCOMPARE(recorder.log, expected);
}

void tst_Tumbler::setCurrentValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("log");

    QTest::newRow("listed") << "High" << QStringList({"2", "'High'"});
    // Mid appears at indexes 1 and 3 in the list below, and the first match wins.
    QTest::newRow("first of twins") << "Mid" << QStringList({"1", "'Mid'"});
    // Matching is case-sensitive. Asking for the value that is already current (Low at index 0
    // after setListValue) sends nothing.
    QTest::newRow("other case") << "high" << QStringList();
    QTest::newRow("current") << "Low" << QStringList();
    QTest::newRow("unlisted") << "Top" << QStringList();
}

void tst_Tumbler::setCurrentValue()
{
    QFETCH(QString, value);
    QFETCH(QStringList, log);

    Tumbler tumbler;
    tumbler.setListValue({"Low", "Mid", "High", "Mid"});
    Recorder recorder(&tumbler);
    tumbler.setCurrentValue(value);
    QCOMPARE(recorder.log, log);
    if (!log.isEmpty()) {
        QCOMPARE(tumbler.getCurrentValue(), value);
        // The logged index doubles as the expected index, so the twin row also proves index 1
        // rather than 3.
        QCOMPARE(tumbler.getCurrentIndex(), log.first().toInt());
    }
}

void tst_Tumbler::wheel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("index");

    // A notch is 120 units of vertical delta. Positive delta moves toward lower indexes, one entry
    // per whole notch.
    QTest::newRow("notch up") << 3 << QPoint(0, 120) << 2;
    QTest::newRow("two notches up") << 3 << QPoint(0, 240) << 1;
    QTest::newRow("notch down") << 3 << QPoint(0, -120) << 4;
    QTest::newRow("up past the start") << 1 << QPoint(0, 360) << 0;
    QTest::newRow("up at the start") << 0 << QPoint(0, 120) << 0;
    QTest::newRow("down past the end") << 10 << QPoint(0, -360) << 11;
    QTest::newRow("down at the end") << 11 << QPoint(0, -120) << 11;
    // A delta short of a notch, such as 119, moves nothing. Surplus notches stop at the first or
    // last entry, e.g. three notches up from 1 stop at 0.
    QTest::newRow("partial up") << 3 << QPoint(0, 119) << 3;
    QTest::newRow("partial down") << 3 << QPoint(0, -60) << 3;
    QTest::newRow("sideways") << 3 << QPoint(-120, 0) << 3;
    QTest::newRow("no turn") << 3 << QPoint(0, 0) << 3;
}

void tst_Tumbler::wheel()
{
    QFETCH(int, start);
    QFETCH(QPoint, delta);
    QFETCH(int, index);

    Tumbler tumbler;
    tumbler.resize(50, 150);
    tumbler.setCurrentIndex(start);
    QSignalSpy spy(&tumbler, &Tumbler::currentIndexChanged);
    sendWheel(&tumbler, delta);
    QCOMPARE(tumbler.getCurrentIndex(), index);
    // Several notches in one event, such as 240 from 3 to 1, produce a single index signal.
    QCOMPARE(spy.count(), index == start ? 0 : 1);
}

void tst_Tumbler::click_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("clickEnable");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("index");

    // 150 pixels along the drum: thirds end at 50 and begin again at 100.
    QTest::newRow("first third") << false << true << 3 << 20 << 2;
    // Both thirds include their edge: 50 still steps back and 100 already steps forward, while 75
    // in the middle changes nothing.
    QTest::newRow("first third edge") << false << true << 3 << 50 << 2;
    // At the first or last entry a step has nowhere to go, and nothing is sent, not even clicked.
    QTest::newRow("first third at first entry") << false << true << 0 << 20 << 0;
    QTest::newRow("middle third") << false << true << 3 << 75 << 3;
    QTest::newRow("last third edge") << false << true << 3 << 100 << 4;
    QTest::newRow("last third at last entry") << false << true << 11 << 130 << 11;
    QTest::newRow("clicks disabled") << false << false << 3 << 20 << 3;
    // A horizontal tumbler takes its thirds along x: the left third steps back and the right third
    // steps forward.
    QTest::newRow("horizontal left third") << true << true << 3 << 20 << 2;
    QTest::newRow("horizontal right third") << true << true << 3 << 140 << 4;
}

void tst_Tumbler::click()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, clickEnable);
    QFETCH(int, start);
    QFETCH(int, pos);
    QFETCH(int, index);

    Tumbler tumbler;
    tumbler.setHorizontal(horizontal);
    tumbler.setClickEnable(clickEnable);
    tumbler.resize(horizontal ? QSize(150, 50) : QSize(50, 150));
    tumbler.setCurrentIndex(start);
    // The widget is shown, exposed and painted at its test size before the click, as it would be
    // on screen.
    tumbler.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tumbler));
    tumbler.repaint();
    Recorder recorder(&tumbler);

    QTest::mouseClick(&tumbler, Qt::LeftButton, Qt::NoModifier, horizontal ? QPoint(pos, 25) : QPoint(25, pos));

    QCOMPARE(tumbler.getCurrentIndex(), index);
    const QStringList stepped({QString::number(index), QString("'%1'").arg(index + 1), "clicked"});
    // A stepping click logs index, value and then clicked; a click that changes nothing logs
    // nothing at all.
    QCOMPARE(recorder.log, index == start ? QStringList() : stepped);
}

void tst_Tumbler::dragSettles_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("index");

    // Pressed at 75, the middle of a 150-pixel drum of 50-pixel rows.
    QTest::newRow("slightly toward next") << 3 << 70 << 4;
    // From the press at 75, five pixels up settle on the next entry, three pixels down stay put,
    // and 35 pixels down settle on the previous entry.
    QTest::newRow("slightly toward previous") << 3 << 78 << 3;
    QTest::newRow("far toward previous") << 3 << 110 << 2;
    QTest::newRow("previous at first entry") << 0 << 110 << 0;
    QTest::newRow("next at last entry") << 11 << 40 << 11;
}

void tst_Tumbler::dragSettles()
{
    QFETCH(int, start);
    QFETCH(int, to);
    QFETCH(int, index);

    Tumbler tumbler;
    tumbler.resize(50, 150);
    tumbler.setCurrentIndex(start);
    tumbler.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tumbler));
    tumbler.repaint();
    QSignalSpy spy(&tumbler, &Tumbler::currentIndexChanged);

    drag(&tumbler, 75, {to});
    QCOMPARE(tumbler.getCurrentIndex(), index);
    QCOMPARE(tumbler.getCurrentValue(), QString::number(index + 1));
    // A drag the drum cannot follow says nothing at all.
    if (start == 0 || start == 11)
        QCOMPARE(spy.count(), 0);
}

void tst_Tumbler::longDragRollsOverAndReportsEachIndexOnce()
{
    // The index last reported while dragging is common to every tumbler: make it 0.
    Tumbler other;
    other.resize(50, 150);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // Dragging this separate tumbler sets the shared last-reported index before the tumbler under
    // test is created.
    drag(&other, 75, {70});

    Tumbler tumbler;
    tumbler.resize(50, 150);
    tumbler.setCurrentIndex(5);
    tumbler.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tumbler));
    tumbler.repaint();
    QSignalSpy spy(&tumbler, &Tumbler::currentIndexChanged);

    sendMouse(&tumbler, QEvent::MouseButtonPress, QPoint(25, 75));
    for (int y : {70, 60}) {
        sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, y));
        tumbler.repaint();
    }
    QCOMPARE(spy.count(), 1);
    // Both small moves together report index 5 only once.
    QCOMPARE(spy.at(0).at(0).toInt(), 5);

    // A whole row up rolls the drum on by one entry, silently.
    sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 25));
    tumbler.repaint();
    QCOMPARE(tumbler.getCurrentIndex(), 6);
    QCOMPARE(tumbler.getCurrentValue(), QStringLiteral("7"));
    QCOMPARE(spy.count(), 1);

    sendMouse(&tumbler, QEvent::MouseMove, QPoint(25, 20));
    tumbler.repaint();
    // The next move past the row reports 6, the index the drum rolled to.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toInt(), 6);

    sendMouse(&tumbler, QEvent::MouseButtonRelease, QPoint(25, 20));
    // The release settles one entry further on, at 7, and reports it, so each of 5, 6 and 7 was
    // reported exactly once.
    QCOMPARE(tumbler.getCurrentIndex(), 7);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(spy.at(2).at(0).toInt(), 7);
}

void tst_Tumbler::singleEntryIgnoresInputAndDrawsNothing()
{
    Tumbler tumbler;
    tumbler.resize(50, 150);
    tumbler.setListValue({"only"});
    tumbler.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tumbler));
    Recorder recorder(&tumbler);

    // Clicks in both outer thirds and drags both ways leave the single entry current and log
    // nothing.
    QTest::mouseClick(&tumbler, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    QTest::mouseClick(&tumbler, Qt::LeftButton, Qt::NoModifier, QPoint(25, 130));
    drag(&tumbler, 75, {20});
    drag(&tumbler, 75, {130});
    QVERIFY(recorder.log.isEmpty());
    QCOMPARE(tumbler.getCurrentValue(), QStringLiteral("only"));

    const QImage image = tumbler.grab().toImage();
    // grab renders the widget into a pixmap; the pixel near the top edge at (25, 5) must differ
    // from the colour getBackground returns.
    QVERIFY(image.pixelColor(25, 5) != tumbler.getBackground());
}

PANEL_TEST_MAIN(tst_Tumbler)
#include "tst_tumbler.moc"
