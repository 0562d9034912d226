/*
 * Drives the system settings dialog through its sliders, line edits, switches and reset button,
 * and checks both the shared AllData store and the CommunicationWrite emissions. Before each test,
 * init seeds the store, builds a fresh dialog and refreshes it. Only then does it attach the
 * spies, so refresh's own effects are never counted. Expected emissions are built by setting() and
 * compared in order, and Max_VOL_Change is spied separately.
 */
#include "alldata.h"
#include "hslider.h"
#include "modalanswer.h"
#include "plainbutton.h"
#include "mylineedit.h"
#include "switchbutton.h"
#include "systemcontrol.h"
#include "testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {
// Puts a fixed header in front of the hex payload; setting() and the factory reset frame are both
// built on it.
QByteArray frame(const char *payloadHex) { return QByteArray::fromHex("A56733313130") + QByteArray::fromHex(payloadHex); }

// One system setting as the device gets it: flag and data.
QList<QVariant> setting(int item, int value)
{
    // The payload is three bytes: 0x08, the item and the value.
    const QByteArray payload = QByteArray("\x08", 1) + char(item) + char(value);
    // The check byte is the sum of the payload bytes, held in a char so it wraps modulo 256:
    // setting(2, 40) gives 8 + 2 + 40 = 50, while setting(12, 255) gives 275, stored as 19.
    const char sum = char(8 + item + value);
    const QByteArray data = frame("04") + payload + sum;
    // The pair is the short key followed by the full frame, matching the two QByteArray arguments
    // of one CommunicationWrite emission.
    return {QByteArray("\x35\x82\x08", 3) + char(item), data};
}
} // namespace

class tst_SystemControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void maximumSliderPullsPowerOnDown();
    void powerOnSliderStopsAtMaximum();
    void edits_data();
    void edits();
    void editAdmitsOnlyNumbersUpTo80();
    void switches_data();
    void switches();
    void factoryReset_data();
    void factoryReset();
    void returnInAnEditSendsOnlyThatEdit_data();
    void returnInAnEditSendsOnlyThatEdit();
    void resetTakesOnlyClickOrSpace();
    void refreshKeepsReportedValues_data();
    void refreshKeepsReportedValues();
    void englishTexts_data();
    void englishTexts();
    void englishResetQuestion();
    void englishResetButtonLeavesItsTextRoom();

private:
    void setMusic(int maximum, int powerOn);
    void type(int row, const QString &text);

    std::unique_ptr<SystemControl> dialog;
    std::unique_ptr<QSignalSpy> writes;
    std::unique_ptr<QSignalSpy> maxChanges;
};

// Seeds maxima of 80, power-on values of 0, mute 0 and panel lock 255, so both switches start off.
void tst_SystemControl::init()
{
    AllData::MusicMaxVolume = AllData::MicMaxVolume = AllData::EffectMaxVolume = 80;
    AllData::MusicStartVolume = AllData::MicStartVolume = AllData::EffectStartVolume = 0;
    AllData::Mute = 0;
    AllData::PanelLock = 255;
    dialog.reset(new SystemControl);
    dialog->refresh();
    writes.reset(new QSignalSpy(dialog.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray))));
    maxChanges.reset(new QSignalSpy(dialog.get(), SIGNAL(Max_VOL_Change(int))));
}

void tst_SystemControl::cleanup()
{
    // The spies go before the dialog they watch.
    writes.reset();
    maxChanges.reset();
    dialog.reset();
}

// Lets refresh show the given music maximum and power-on, then clears writes so only the test's
// own actions are compared.
void tst_SystemControl::setMusic(int maximum, int powerOn)
{
    AllData::MusicMaxVolume = maximum;
    AllData::MusicStartVolume = powerOn;
    dialog->refresh();
    writes->clear();
}

// Selects and deletes the whole text, types the new one and commits it with Return; an empty text
// commits a cleared edit.
void tst_SystemControl::type(int row, const QString &text)
{
    MyLineEdit *edit = dialog->getEdit(row);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void tst_SystemControl::maximumSliderPullsPowerOnDown()
{
    // Slider 0 is the music maximum and slider 3 the music power-on. Lowering the maximum to 40,
    // below the power-on of 50 and the live volume of 55, drags both down to 40.
    setMusic(60, 50);
    AllData::MusicVolume = 55;
    dialog->getSlider(0)->setValue(40);
    QCOMPARE(AllData::MusicMaxVolume, 40);
    QCOMPARE(AllData::MusicStartVolume, 40);
    // The live volume is the control panel's to show, but the store holds it as the device does.
    QCOMPARE(AllData::MusicVolume, 40);
    QCOMPARE(dialog->getSlider(3)->value(), 40);
    QCOMPARE(dialog->getEdit(3)->text(), QStringLiteral("40"));
    QCOMPARE(dialog->getEdit(0)->text(), QStringLiteral("40"));
    // Only the maximum goes out; the pulled power-on value does not.
    QCOMPARE(*writes, QList<QList<QVariant>>{setting(2, 40)});
    // Max_VOL_Change carries 0 for the music maximum.
    QCOMPARE(*maxChanges, QList<QList<QVariant>>{{0}});
}

void tst_SystemControl::powerOnSliderStopsAtMaximum()
{
    setMusic(60, 50);
    // 70 is above the maximum of 60, so the slider stops at 60 and 60 is stored and sent; the
    // later 30 is in range and goes out as it is.
    dialog->getSlider(3)->setValue(70);
    QCOMPARE(dialog->getSlider(3)->value(), 60);
    QCOMPARE(AllData::MusicStartVolume, 60);
    QCOMPARE(dialog->getEdit(3)->text(), QStringLiteral("60"));
    dialog->getSlider(3)->setValue(30);
    QCOMPARE(*writes, (QList<QList<QVariant>>{setting(1, 60), setting(1, 30)}));
    QVERIFY(maxChanges->isEmpty());
}

void tst_SystemControl::edits_data()
{
    // Rows type into row 0 or row 3. A refused entry brings back the previous text and slider
    // value and sends nothing.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("sliderValue");
    QTest::addColumn<bool>("sent");
    // Music maximum 60, power-on 50.
    QTest::newRow("maximum below power-on refused") << 0 << "30" << "60" << 60 << false;
    QTest::newRow("maximum equal to power-on") << 0 << "50" << "50" << 50 << true;
    QTest::newRow("maximum raised") << 0 << "70" << "70" << 70 << true;
    QTest::newRow("power-on above maximum refused") << 3 << "61" << "50" << 50 << false;
    QTest::newRow("power-on equal to maximum") << 3 << "60" << "60" << 60 << true;
    QTest::newRow("power-on lowered") << 3 << "0" << "0" << 0 << true;
}

void tst_SystemControl::edits()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, sliderValue);
    QFETCH(bool, sent);
    setMusic(60, 50);
    type(row, typed);
    QCOMPARE(dialog->getEdit(row)->text(), shown);
    QCOMPARE(dialog->getSlider(row)->value(), sliderValue);
    // Row 0 maps to item 2 and row 3 to item 1, the item numbers that setting() encodes.
    const int item = row == 0 ? 2 : 1;
    QCOMPARE(*writes, sent ? QList<QList<QVariant>>{setting(item, shown.toInt())} : QList<QList<QVariant>>{});
    // Only an accepted maximum raises Max_VOL_Change.
    QCOMPARE(maxChanges->size(), sent && row == 0 ? 1 : 0);
    // The slider works as before after a refused entry.
    writes->clear();
    // 55 is accepted whatever a row left behind: the power-on stays at most 50 and the maximum at
    // least 60.
    dialog->getSlider(row)->setValue(55);
    QCOMPARE(*writes, QList<QList<QVariant>>{setting(item, 55)});
}

void tst_SystemControl::editAdmitsOnlyNumbersUpTo80()
{
    setMusic(80, 0);
    // 81 is above the accepted range and an empty entry is no number, so neither reaches the store
    // or the device.
    type(0, "81");
    type(0, QString());
    QVERIFY(writes->isEmpty());
    QCOMPARE(AllData::MusicMaxVolume, 80);
}

void tst_SystemControl::switches_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("onValue");
    QTest::addColumn<int>("offValue");
    // Switched on, mute stores and sends 255 and panel lock 0; the off values are the ones init
    // stored.
    QTest::newRow("mute") << "widget_mute" << 12 << 255 << 0;
    QTest::newRow("panel lock") << "widget_lock" << 13 << 0 << 255;
}

void tst_SystemControl::switches()
{
    QFETCH(QString, name);
    QFETCH(int, item);
    QFETCH(int, onValue);
    QFETCH(int, offValue);
    auto *button = dialog->findChild<SwitchButton *>(name);
    QVERIFY(button);
    // Binds to the AllData field that this switch writes, so each click's effect is read straight
    // from the store.
    int &stored = item == 12 ? AllData::Mute : AllData::PanelLock;
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(stored, onValue);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(stored, offValue);
    QCOMPARE(*writes, (QList<QList<QVariant>>{setting(item, onValue), setting(item, offValue)}));
}

void tst_SystemControl::factoryReset_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("sent");
    QTest::newRow("OK") << 1 << true;
    QTest::newRow("Cancel") << 0 << false;
}

void tst_SystemControl::factoryReset()
{
    QFETCH(int, answer);
    QFETCH(bool, sent);
    // Created before the click so the question that the button raises is answered with the row's
    // value; the data pairs 1 with OK and 0 with Cancel.
    ModalAnswer question(answer);
    QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_reset"), Qt::LeftButton);
    QVERIFY(question.answered());
    QVERIFY(question.text().contains(QStringLiteral("是否恢复出厂设置？")));
    // On OK the reset goes out as a single emission of its fixed key and frame; Cancel emits
    // nothing.
    const QList<QVariant> reset{QByteArray::fromHex("358208FF"), frame("0308FF07")};
    QCOMPARE(*writes, sent ? QList<QList<QVariant>>{reset} : QList<QList<QVariant>>{});
}

void tst_SystemControl::returnInAnEditSendsOnlyThatEdit_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("value");
    // Rows 0 to 2 are the three maxima (items 2, 4, 6) and rows 3 to 5 the power-on values (items
    // 1, 3, 5). 70 is within range for a maximum, and 20 stays under init's maximum of 80, so
    // every row is accepted.
    const int items[6] = {2, 4, 6, 1, 3, 5};
    for (int row = 0; row < 6; ++row) {
        const int value = row < 3 ? 70 : 20;
        QTest::addRow("row %d, Return", row) << row << int(Qt::Key_Return) << items[row] << value;
        QTest::addRow("row %d, Enter", row) << row << int(Qt::Key_Enter) << items[row] << value;
    }
}

// Return commits the edit and nothing else: no button of the dialog is pressed,
// above all not the factory reset.
void tst_SystemControl::returnInAnEditSendsOnlyThatEdit()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(int, item);
    QFETCH(int, value);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    MyLineEdit *edit = dialog->getEdit(row);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(value));
    // Created just before the key, so a question raised by Return or Enter would be recorded.
    ModalAnswer question(0);
    QTest::keyClick(edit, Qt::Key(key));
    QVERIFY2(!question.answered(), qPrintable(question.text()));
    QCOMPARE(*writes, QList<QList<QVariant>>{setting(item, value)});
}

void tst_SystemControl::resetTakesOnlyClickOrSpace()
{
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    auto *reset = dialog->findChild<QPushButton *>("pushButton_reset");
    reset->setFocus();
    {
        // Neither Return nor Enter on the focused reset button may raise the question. This
        // answerer goes out of scope before Space is tried.
        ModalAnswer question(0);
        QTest::keyClick(reset, Qt::Key_Return);
        QTest::keyClick(reset, Qt::Key_Enter);
        QVERIFY(!question.answered());
    }
    ModalAnswer question(0);
    // Space does raise it, and answering 0 cancels, so nothing is written.
    QTest::keyClick(reset, Qt::Key_Space);
    QVERIFY(question.answered());
    QVERIFY(writes->isEmpty());
}

void tst_SystemControl::refreshKeepsReportedValues_data()
{
    // Each row first shows one music pair, then stores another and refreshes. A power-on above the
    // new maximum is held at the maximum (60 under 40 gives 40); any other power-on is kept as
    // reported.
    QTest::addColumn<int>("shownMaximum");
    QTest::addColumn<int>("shownPowerOn");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("powerOn");
    QTest::addColumn<int>("expectedPowerOn");
    QTest::newRow("power-on kept under a lowered maximum") << 80 << 50 << 40 << 35 << 35;
    QTest::newRow("power-on equal to a lowered maximum") << 80 << 50 << 40 << 40 << 40;
    QTest::newRow("power-on above maximum held there") << 80 << 0 << 40 << 60 << 40;
    QTest::newRow("both raised") << 40 << 35 << 80 << 70 << 70;
    QTest::newRow("nothing changed") << 60 << 50 << 60 << 50 << 50;
}

void tst_SystemControl::refreshKeepsReportedValues()
{
    QFETCH(int, shownMaximum);
    QFETCH(int, shownPowerOn);
    QFETCH(int, maximum);
    QFETCH(int, powerOn);
    QFETCH(int, expectedPowerOn);
    setMusic(shownMaximum, shownPowerOn);
    AllData::MusicMaxVolume = maximum;
    AllData::MusicStartVolume = powerOn;
    // Mute and lock are flipped from init's values, so refresh also moves the switches; still no
    // write and no Max_VOL_Change may follow.
    AllData::Mute = 255;
    AllData::PanelLock = 0;
    dialog->refresh();
    QCOMPARE(AllData::MusicMaxVolume, maximum);
    QCOMPARE(dialog->getEdit(0)->text(), QString::number(maximum));
    QCOMPARE(AllData::MusicStartVolume, expectedPowerOn);
    QCOMPARE(dialog->getEdit(3)->text(), QString::number(expectedPowerOn));
    QCOMPARE(dialog->getSlider(3)->value(), expectedPowerOn);
    QVERIFY(writes->isEmpty());
    QVERIFY(maxChanges->isEmpty());
}

void tst_SystemControl::englishTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::newRow("title") << "SystemControl" << "System Set";
    QTest::newRow("music maximum") << "label_8" << "Mus Max Vol:";
    QTest::newRow("microphone maximum") << "label_7" << "Mic Max Vol:";
    QTest::newRow("effect maximum") << "label_6" << "Eff Max Vol:";
    QTest::newRow("music power-on") << "label_5" << "Mus Min Vol:";
    QTest::newRow("microphone power-on") << "label_4" << "Mic Min Vol:";
    QTest::newRow("effect power-on") << "label" << "Eff Min Vol:";
    QTest::newRow("section") << "label_2" << "Volume Set";
    QTest::newRow("mute") << "label_3" << "Mute:";
    QTest::newRow("panel lock") << "label_13" << "Lock:";
    QTest::newRow("reset") << "pushButton_reset" << "Restore Factory Setting";
}

void tst_SystemControl::englishTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/en.qm")));
    // The translator is installed only around retranslate; the texts it set stay after it is
    // removed.
    QCoreApplication::installTranslator(&translator);
    dialog->retranslate();
    QCoreApplication::removeTranslator(&translator);
    // The dialog's own objectName selects the window title rather than a child widget.
    if (name == dialog->objectName())
        QCOMPARE(dialog->windowTitle(), english);
    else if (auto *label = dialog->findChild<QLabel *>(name))
        QCOMPARE(label->text(), english);
    else
        QCOMPARE(dialog->findChild<QPushButton *>(name)->text(), english);
}

void tst_SystemControl::englishResetQuestion()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/en.qm")));
    // Stays installed until the click returns, so the question raised during the click is built
    // while the English translation is active.
    QCoreApplication::installTranslator(&translator);
    ModalAnswer question(0);
    QTest::mouseClick(dialog->findChild<QPushButton *>("pushButton_reset"), Qt::LeftButton);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(question.answered());
    QVERIFY2(question.text().contains(QStringLiteral("Are you sure to restor you device to its factory settings ?")),
             qPrintable(question.text()));
}

// The English caption is the widest; the fixed-size dialog must still leave it
// the room a plain button would.
void tst_SystemControl::englishResetButtonLeavesItsTextRoom()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/language/en.qm")));
    QCoreApplication::installTranslator(&translator);
    dialog->retranslate();
    QCoreApplication::removeTranslator(&translator);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    const auto *button = dialog->findChild<QPushButton *>("pushButton_reset");
    // The button's size is compared in both directions with plainButtonSize for the same button; a
    // failure prints the actual width or height.
    const QSize plain = plainButtonSize(button);
    QVERIFY2(button->width() >= plain.width(), qPrintable(QString::number(button->width())));
    QVERIFY2(button->height() >= plain.height(), qPrintable(QString::number(button->height())));
}

PANEL_TEST_MAIN(tst_SystemControl)
#include "tst_systemcontrol.moc"
