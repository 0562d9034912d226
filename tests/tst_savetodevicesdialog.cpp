/*
 * Checks that SaveToDevicesDialog writes the number typed into its lineEdit into the int it was
 * given, on Return and before either button closes it. Return or Enter in the edit must never
 * close the dialog. Text that is not a number writes 0, and 12 is written as it stands.
 */
#include "savetodevicesdialog.h"
#include "testmain.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class tst_SaveToDevicesDialog : public QObject
{
    Q_OBJECT

private slots:
    void typedNumberIsWritten_data();
    void typedNumberIsWritten();
    void buttonsCloseAfterTheNumberIsWritten_data();
    void buttonsCloseAfterTheNumberIsWritten();
    void returnInTheEditClosesNothing();
};

void tst_SaveToDevicesDialog::typedNumberIsWritten_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("written");
    QTest::newRow("slot 3") << "3" << 3;
    QTest::newRow("beyond 8, unchecked") << "12" << 12;
    QTest::newRow("not a number") << "abc" << 0;
}

void tst_SaveToDevicesDialog::typedNumberIsWritten()
{
    QFETCH(QString, typed);
    QFETCH(int, written);
    // Starts at -1 so the next check shows typing alone writes nothing.
    int slot = -1;
    SaveToDevicesDialog dialog(&slot);
    auto *edit = dialog.findChild<QLineEdit *>("lineEdit");
    QTest::keyClicks(edit, typed);
    QCOMPARE(slot, -1);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(slot, written);
}

void tst_SaveToDevicesDialog::buttonsCloseAfterTheNumberIsWritten_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
    // Cancel rejects the dialog, yet the 5 typed is still written.
    QTest::newRow("Cancel keeps the number") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
}

void tst_SaveToDevicesDialog::buttonsCloseAfterTheNumberIsWritten()
{
    QFETCH(int, button);
    QFETCH(int, result);
    int slot = 0;
    SaveToDevicesDialog dialog(&slot);
    dialog.show();
    // Waits until the dialog is active so the typed keys and the click reach it.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *edit = dialog.findChild<QLineEdit *>("lineEdit");
    edit->setFocus();
    QTest::keyClicks(edit, "5");
    auto *box = dialog.findChild<QDialogButtonBox *>("buttonBox");
    QTest::mouseClick(box->button(QDialogButtonBox::StandardButton(button)), Qt::LeftButton);
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(slot, 5);
}

void tst_SaveToDevicesDialog::returnInTheEditClosesNothing()
{
    int slot = 0;
    SaveToDevicesDialog dialog(&slot);
    // Records every close, accepted or rejected; it must stay empty.
    QSignalSpy finished(&dialog, SIGNAL(finished(int)));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *edit = dialog.findChild<QLineEdit *>("lineEdit");
    edit->setFocus();
    QTest::keyClicks(edit, "4");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(slot, 4);
    QVERIFY(finished.isEmpty());
    QVERIFY(dialog.isVisible());
}

PANEL_TEST_MAIN(tst_SaveToDevicesDialog)
#include "tst_savetodevicesdialog.moc"
