/*
 * Checks how MyLineEdit handles input. Navigation keys turn into their own signals. Wheel turns
 * emit signals only while the edit has the focus. Gaining and losing the focus emit one signal
 * each. Editing ends only on a text the validator accepts, and otherwise the last value shown
 * comes back. Each test builds its own edit and counts signals with QSignalSpy. The focus tests
 * put the edit on a ScrollPage beside a second edit, so the focus has somewhere to go.
 */
#include "mylineedit.h"
#include "testmain.h"
#include "wholenumbervalidator.h"
#include "widgetevents.h"

#include <QSignalSpy>
#include <QTest>

// The order is part of the test data: keys_data's "signal" column indexes this array, so Up is 0
// through Right 7, and reordering it means renumbering those rows.
static const char *const NavigationSignals[] = {
    SIGNAL(keyPressTo()),   SIGNAL(keyPressDown()), SIGNAL(keyPressPgUp()), SIGNAL(keyPressPgDn()),
    SIGNAL(keyPressHome()), SIGNAL(keyPressEnd()),  SIGNAL(keyPressLeft()), SIGNAL(keyPressRight())};

class tst_MyLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void wheel_data();
    void wheel();
    void focusSignals();
    void editingEndsOnAValue_data();
    void editingEndsOnAValue();
    void restoresTheValueLastShown();
};

void tst_MyLineEdit::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("signal");  // index into NavigationSignals, -1 none
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    // Every row starts from "1234" with the cursor at 2, between '2' and '3'; navigation rows
    // expect both unchanged.
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << "1234" << 2;
    QTest::newRow("Down") << int(Qt::Key_Down) << 1 << "1234" << 2;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 2 << "1234" << 2;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 3 << "1234" << 2;
    QTest::newRow("Home") << int(Qt::Key_Home) << 4 << "1234" << 2;
    QTest::newRow("End") << int(Qt::Key_End) << 5 << "1234" << 2;
    QTest::newRow("Left") << int(Qt::Key_Left) << 6 << "1234" << 2;
    QTest::newRow("Right") << int(Qt::Key_Right) << 7 << "1234" << 2;
    // Delete removes the character after the cursor: "1234" at 2 loses '3', giving "124" with the
    // cursor still at 2.
    QTest::newRow("Delete edits") << int(Qt::Key_Delete) << -1 << "124" << 2;
    // Backspace removes the '2' before the cursor, giving "134" with the cursor moved back to 1.
    QTest::newRow("Backspace edits") << int(Qt::Key_Backspace) << -1 << "134" << 1;
    // The digit is inserted at 2, giving "12734", and the cursor moves past it to 3.
    QTest::newRow("digit edits") << int(Qt::Key_7) << -1 << "12734" << 3;
}

// A navigation key emits its own signal only and leaves text and cursor alone;
// every other key edits as in any line edit.
void tst_MyLineEdit::keys()
{
    QFETCH(int, key);
    QFETCH(int, signal);
    MyLineEdit edit;
    edit.setText(QStringLiteral("1234"));
    edit.setCursorPosition(2);
    // One spy per NavigationSignals entry, in the same order, so spy i watches signal index i.
    QList<QSignalSpy *> spies;
    for (const char *name : NavigationSignals)
        spies << new QSignalSpy(&edit, name);

    QTest::keyClick(&edit, Qt::Key(key));

    // Only the expected spy may count 1; with signal -1 no index matches, so every spy must stay
    // at 0.
    for (int i = 0; i < spies.size(); ++i)
        QCOMPARE(spies[i]->count(), i == signal ? 1 : 0);
    QTEST(edit.text(), "text");
    QTEST(edit.cursorPosition(), "cursor");
    qDeleteAll(spies);
}

void tst_MyLineEdit::wheel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("down");
    // A vertical delta of +120 (one notch) counts as away and must give one IswheelTo; -120 gives
    // one IswheelDown.
    QTest::newRow("away, focused") << true << QPoint(0, 120) << 1 << 0;
    QTest::newRow("toward, focused") << true << QPoint(0, -120) << 0 << 1;
    // A diagonal stroke steps along the axis it mostly went: across, here.
    QTest::newRow("diagonal, mostly away") << true << QPoint(120, -8) << 1 << 0;
    // Here |x| = 120 beats |y| = 8, so the negative x decides and the stroke counts as toward.
    QTest::newRow("diagonal, mostly toward") << true << QPoint(-120, 8) << 0 << 1;
    // A touchpad gesture begins and ends without a turn.
    QTest::newRow("no turn, focused") << true << QPoint(0, 0) << 0 << 0;
    // The focus is put on the other edit, so even a full notch must emit nothing.
    QTest::newRow("away, no focus") << false << QPoint(0, 120) << 0 << 0;
    QTest::newRow("toward, no focus") << false << QPoint(0, -120) << 0 << 0;
}

// The wheel reports only with the focus, never edits, and never scrolls the page.
void tst_MyLineEdit::wheel()
{
    QFETCH(bool, focused);
    QFETCH(QPoint, delta);
    // The page lets the test check, through scrolled(), that the wheel event never reaches the
    // page behind the edit.
    ScrollPage page;
    auto *edit = page.add<MyLineEdit>();
    auto *other = page.add<MyLineEdit>();
    // The second edit holds the focus in the unfocused rows; it is moved below the first.
    other->move(10, 60);
    edit->setText(QStringLiteral("50"));
    QVERIFY(page.activate());
    (focused ? edit : other)->setFocus();
    // Focus changes after activation can arrive later, so the test waits instead of checking once.
    QTRY_VERIFY((focused ? edit : other)->hasFocus());
    QSignalSpy to(edit, SIGNAL(IswheelTo()));
    QSignalSpy down(edit, SIGNAL(IswheelDown()));

    sendWheel(edit, delta);

    QTEST(to.count(), "to");
    QTEST(down.count(), "down");
    // Whatever the direction or focus, the text "50" must stay untouched.
    QCOMPARE(edit->text(), QStringLiteral("50"));
    QCOMPARE(page.scrolled(), 0);
}

void tst_MyLineEdit::focusSignals()
{
    ScrollPage page;
    auto *edit = page.add<MyLineEdit>();
    auto *other = page.add<MyLineEdit>();
    other->move(10, 60);
    QVERIFY(page.activate());
    // The edit starts unfocused, so the next setFocus is a real focus-in.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QSignalSpy in(edit, SIGNAL(InSelected()));
    QSignalSpy out(edit, SIGNAL(OutSelected()));

    edit->setFocus();
    // InSelected must fire exactly once on gaining the focus, while OutSelected stays silent.
    QTRY_COMPARE(in.count(), 1);
    QCOMPARE(out.count(), 0);
    QVERIFY(edit->hasFocus());  // the base class has taken the focus when the signal goes out

    other->setFocus();
    // Moving the focus away fires OutSelected once and must not repeat InSelected.
    QTRY_COMPARE(out.count(), 1);
    QCOMPARE(in.count(), 1);
}

void tst_MyLineEdit::editingEndsOnAValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("finished");
    // An edit for 20..200 that shows 30.
    QTest::newRow("in range, Return") << "150" << true << "150" << 1;
    QTest::newRow("in range, focus out") << "150" << false << "150" << 1;
    // 5 is below 20: the text falls back to 30 and editingFinished is not emitted.
    QTest::newRow("below the bottom, Return") << "5" << true << "30" << 0;
    QTest::newRow("below the bottom, focus out") << "5" << false << "30" << 0;
    QTest::newRow("above the top, Return") << "201" << true << "30" << 0;
    QTest::newRow("above the top, focus out") << "250" << false << "30" << 0;
    // Four digits past the top of 200 are refused as a whole, so the edit again shows 30.
    QTest::newRow("digits past the top, Return") << "2000" << true << "30" << 0;
    QTest::newRow("digits past the top, focus out") << "2000" << false << "30" << 0;
    QTest::newRow("a fraction, Return") << "15.5" << true << "30" << 0;
    QTest::newRow("a sign, Return") << "-50" << true << "30" << 0;
    // Deleting everything and leaving makes no value either: 30 comes back.
    QTest::newRow("emptied") << "" << false << "30" << 0;
    // The comma keystroke is refused as it is typed, so the text becomes "150", which is in range,
    // shown and finished once.
    QTest::newRow("a separator is refused") << "1,50" << true << "150" << 1;
}

// Editing never ends on a text the validator does not accept: the value stays.
void tst_MyLineEdit::editingEndsOnAValue()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    ScrollPage page;
    auto *edit = page.add<MyLineEdit>();
    auto *other = page.add<MyLineEdit>();
    other->move(10, 60);
    edit->setValidator(new WholeNumberValidator(20, 200, edit));
    edit->setText(QStringLiteral("30"));
    QVERIFY(page.activate());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QSignalSpy finished(edit, SIGNAL(editingFinished()));

    // Select all plus Delete empties the edit first, so the typed text replaces the old value
    // instead of being inserted into it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    if (byReturn)
        QTest::keyClick(edit, Qt::Key_Return);
    else
        other->setFocus();

    // Return rows pass at once; focus-out rows wait until the other edit holds the focus, which is
    // when editing ends.
    QTRY_VERIFY(byReturn || other->hasFocus());
    QTEST(edit->text(), "shown");
    QTEST(finished.count(), "finished");
}

// The value is what the program last wrote, or an accepted entry: a handler that
// rewrites the entry ("150Hz") sets it.
void tst_MyLineEdit::restoresTheValueLastShown()
{
    MyLineEdit edit;
    edit.setValidator(new WholeNumberValidator(20, 200, &edit));
    // "30Hz" is not valid for 20..200, yet the program wrote it, so Return must leave it as the
    // value.
    edit.setText(QStringLiteral("30Hz"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.text(), QStringLiteral("30Hz"));

    // Each accepted entry is rewritten with a unit, and this rewritten text must become the value
    // to restore.
    connect(&edit, &QLineEdit::editingFinished, &edit, [&edit] { edit.setText(edit.text() + "Hz"); });
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("150"));
    QTest::keyClick(&edit, Qt::Key_Return);
    // "150" is accepted, editingFinished runs the handler, and "150Hz" becomes the value.
    QCOMPARE(edit.text(), QStringLiteral("150Hz"));

    edit.selectAll();
    // "7" is below 20, so Enter is refused and the text goes back to "150Hz", not to the first
    // "30Hz".
    QTest::keyClicks(&edit, QStringLiteral("7"));
    QTest::keyClick(&edit, Qt::Key_Enter);
    QCOMPARE(edit.text(), QStringLiteral("150Hz"));
}

PANEL_TEST_MAIN(tst_MyLineEdit)
#include "tst_mylineedit.moc"
