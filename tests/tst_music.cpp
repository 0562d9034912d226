/*
 * Tests the Music page: its nine input buttons, the output limit slider and its edit, the exciter
 * switch, and the flat, normal and sharp key buttons. It also covers refresh and translation,
 * checking frames caught by a CommandLog on the page and the AllData music globals. init sets
 * input 1, limit 0, exciter 0 and tone 5, builds and refreshes the page, then attaches the log, so
 * only test actions show up in take(). Key steps run 0..10 with 5 as normal, lower steps on the
 * flat button and higher ones on the sharp button, and each side remembers its last step.
 */
#include "alldata.h"
#include "commandlog.h"
#include "debuglog.h"
#include "music.h"
#include "switchbutton.h"
#include "testmain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTranslator>

static QString key(int step)
{
    // The last byte is 0x08 + 0x0A + step; for example, step 4 gives 08 0A 04 16.
    const char payload[] = {0x08, 0x0A, char(step), char(0x12 + step)};
    return CommandLog::frame("3582080A", QByteArray(payload, 4).toHex().constData());
}

class tst_Music : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void inputButtons_data();
    void inputButtons();
    void outputLimit_data();
    void outputLimit();
    void exciter();
    void keySequences_data();
    void keySequences();
    void refreshSendsNothing_data();
    void refreshSendsNothing();
    void refreshKeepsLimitTextWhenUnchanged();
    void englishTexts();
    void earlierBuildHidesHdmiAndArc_data();
    void earlierBuildHidesHdmiAndArc();

private:
    QPushButton *button(const QString &name) const { return page->findChild<QPushButton *>(name); }
    QPushButton *input(int id) const { return button(QStringLiteral("pushButton_input_%1").arg(id + 1)); }
    // The one marked key button: 'f' flat, 'n' normal, 's' sharp; '-' none.
    QChar markedKey() const;

    Music *page = nullptr;
    CommandLog *log = nullptr;
};

void tst_Music::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
}

void tst_Music::init()
{
    // MusicInput counts from 1, so 1 marks button 0.
    AllData::MusicInput = 1;
    AllData::MusicLimit = 0;
    AllData::MusicExciter = 0;
    // Tone 5 is the normal key.
    AllData::MusicTone = 5;
    page = new Music;
    page->refresh();
    log = new CommandLog(page);
}

void tst_Music::cleanup()
{
    delete log;
    delete page;
}

QChar tst_Music::markedKey() const
{
    QString marked;
    const QList<QPair<QChar, QString>> keys = {
        {'f', "pushButton_Failing_Tone"}, {'n', "pushButton_Normal_Tone"}, {'s', "pushButton_Raising_Tone"}};
    for (const auto &key : keys) {
        // Collects every key whose style is SelectStyle; a style that is neither select nor normal
        // gives '?' at once.
        if (button(key.second)->styleSheet() == AllData::SelectStyle)
            marked += key.first;
        else if (button(key.second)->styleSheet() != AllData::NormalStyle)
            return '?';
    }
    // Exactly one marked key gives its letter, none gives '-', and more than one gives '?'.
    return marked.size() == 1 ? marked.at(0) : marked.isEmpty() ? QChar('-') : QChar('?');
}

void tst_Music::inputButtons_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("DVD is chosen") << 0 << QStringList();
    // The sent input value is the button id plus 1.
    QTest::newRow("VOD") << 1 << QStringList{CommandLog::frame("3582080B", "08 0B 02 15")};
    QTest::newRow("MP3") << 3 << QStringList{CommandLog::frame("3582080B", "08 0B 04 17")};
    QTest::newRow("HDMI1") << 4 << QStringList{CommandLog::frame("3582080B", "08 0B 05 18")};
    QTest::newRow("OPT") << 7 << QStringList{CommandLog::frame("3582080B", "08 0B 08 1B")};
    QTest::newRow("ARC") << 8 << QStringList{CommandLog::frame("3582080B", "08 0B 09 1C")};
}

void tst_Music::inputButtons()
{
    QFETCH(int, id);
    QFETCH(QStringList, sent);
    QTest::mouseClick(input(id), Qt::LeftButton);
    QCOMPARE(log->take(), sent);
    QCOMPARE(AllData::MusicInput, id + 1);
    for (int n = 0; n < 9; ++n)
        QCOMPARE(input(n)->styleSheet(), n == id ? AllData::SelectStyle : AllData::NormalStyle);
    // Clicking the chosen input again sends nothing.
    QTest::mouseClick(input(id), Qt::LeftButton);
    QVERIFY(log->take().isEmpty());
}

void tst_Music::outputLimit_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    // Step 1 is the first voltage; step 0 shows OFF, as the refresh rows check.
    QTest::newRow("0.775V") << 1 << "0.775V" << CommandLog::frame("35820202", "02 02 01 05");
    QTest::newRow("1.75V") << 5 << "1.75V" << CommandLog::frame("35820202", "02 02 05 09");
    QTest::newRow("2V") << 6 << "2V" << CommandLog::frame("35820202", "02 02 06 0A");
}

void tst_Music::outputLimit()
{
    QFETCH(int, step);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    // A debug line, which QT_LOGGING_RULES may have silenced.
    if (panelLog().isDebugEnabled())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("music_limit  %1").arg(step)));
    page->findChild<QSlider *>("horizontalSlider")->setValue(step);
    QCOMPARE(log->take(), QStringList{sent});
    QCOMPARE(AllData::MusicLimit, step);
    QCOMPARE(page->findChild<QLineEdit *>("lineEdit")->text(), shown);
}

void tst_Music::exciter()
{
    auto *onOff = page->findChild<SwitchButton *>("widget_ONOFF");
    QTest::mouseClick(onOff, Qt::LeftButton);
    QTest::mouseClick(onOff, Qt::LeftButton);
    // The first click turns the exciter on with FF and the second turns it off with 00, leaving
    // MusicExciter at 0.
    QCOMPARE(log->take(), (QStringList{CommandLog::frame("35820203", "02 03 FF 04"),
                                       CommandLog::frame("35820203", "02 03 00 05")}));
    QCOMPARE(AllData::MusicExciter, 0);
}

// Presses from a key set by a refresh: f flat, n normal, s sharp.
void tst_Music::keySequences_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("flatText");
    QTest::addColumn<QString>("sharpText");
    QTest::addColumn<QChar>("marked");
    QTest::newRow("flat from normal") << 5 << "f" << QList<int>{4} << "b1" << "#1" << QChar('f');
    // From b5 at step 0, a flat press wraps round to b1 at step 4; from #5 at 10, sharp wraps to
    // #1 at 6.
    QTest::newRow("flat wraps below b5") << 0 << "f" << QList<int>{4} << "b1" << "#1" << QChar('f');
    QTest::newRow("sharp wraps above #5") << 10 << "s" << QList<int>{6} << "b1" << "#1" << QChar('s');
    // Going to the other side restores that side's last step: 6 is #1, and flat brings back the b3
    // step 2.
    QTest::newRow("b3, sharp, back to b3") << 2 << "sf" << QList<int>{6, 2} << "b3" << "#1" << QChar('f');
    // The presses f f s s s f s run 4, then 3, then sharp from #1 up to 8, back to the remembered
    // flat 3, and back to the remembered sharp 8.
    QTest::newRow("each side remembers") << 5 << "ffsssfs" << QList<int>{4, 3, 6, 7, 8, 3, 8} << "b2" << "#3"
                                         << QChar('s');
    // A refreshed sharp step becomes the sharp side's memory, so sharp steps on from 8 to 9.
    QTest::newRow("#3 refreshed, sharp") << 8 << "s" << QList<int>{9} << "b1" << "#4" << QChar('s');
    QTest::newRow("#3 refreshed, flat and back") << 8 << "fs" << QList<int>{4, 8} << "b1" << "#3" << QChar('s');
    // Normal sends 5 and resets both sides, so the texts go back to b1 and #1.
    QTest::newRow("normal resets both sides") << 5 << "ffssn" << QList<int>{4, 3, 6, 7, 5} << "b1" << "#1"
                                              << QChar('n');
    // Normal sends again even when it is already chosen.
    QTest::newRow("normal again sends again") << 5 << "nn" << QList<int>{5, 5} << "b1" << "#1" << QChar('n');
    // Out-of-range device keys act like normal: flat goes to 4 and sharp to 6.
    QTest::newRow("device key -3") << -3 << "f" << QList<int>{4} << "b1" << "#1" << QChar('f');
    QTest::newRow("device key 20") << 20 << "sf" << QList<int>{6, 4} << "b1" << "#1" << QChar('f');
}

void tst_Music::keySequences()
{
    QFETCH(int, tone);
    QFETCH(QString, presses);
    QFETCH(QList<int>, steps);
    QFETCH(QString, flatText);
    QFETCH(QString, sharpText);
    QFETCH(QChar, marked);
    AllData::MusicTone = tone;
    page->refresh();
    QVERIFY(log->take().isEmpty());
    QStringList sent;
    for (QChar press : presses) {
        const QString name = press == 'f' ? "pushButton_Failing_Tone"
                             : press == 's' ? "pushButton_Raising_Tone" : "pushButton_Normal_Tone";
        QTest::mouseClick(button(name), Qt::LeftButton);
        // After each press, the pressed key is the only one marked.
        QCOMPARE(markedKey(), press);
    }
    for (int step : steps)
        sent << key(step);
    QCOMPARE(log->take(), sent);
    // The stored tone is the last step sent.
    QCOMPARE(AllData::MusicTone, steps.last());
    QCOMPARE(button("pushButton_Failing_Tone")->text(), flatText);
    QCOMPARE(button("pushButton_Raising_Tone")->text(), sharpText);
    QCOMPARE(markedKey(), marked);
}

void tst_Music::refreshSendsNothing_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("tone");
    QTest::addColumn<int>("markedInput");
    QTest::addColumn<QString>("limitText");
    QTest::addColumn<QChar>("markedKey");
    QTest::addColumn<QString>("keyText");
    QTest::newRow("HDMI3, 1.2V, b2") << 7 << 3 << 3 << 6 << "1.2V" << QChar('f') << "b2";
    // Input 9 marks button 8, limit 6 shows 2V and tone 10 marks sharp with #5.
    QTest::newRow("ARC, 2V, #5") << 9 << 6 << 10 << 8 << "2V" << QChar('s') << "#5";
    // Inputs 0 and 10 mark no button, limit 9 past the end shows 2V, and tones -1 and 11 mark no
    // key.
    QTest::newRow("input 0, limit past the end") << 0 << 9 << 5 << -1 << "2V" << QChar('n') << "";
    QTest::newRow("input 10, key 11") << 10 << 1 << 11 << -1 << "0.775V" << QChar('-') << "";
    QTest::newRow("key -1") << 1 << 0 << -1 << 0 << "OFF" << QChar('-') << "";
}

void tst_Music::refreshSendsNothing()
{
    QFETCH(int, input);
    QFETCH(int, limit);
    QFETCH(int, tone);
    QFETCH(int, markedInput);
    QFETCH(QString, limitText);
    QFETCH(QChar, markedKey);
    QFETCH(QString, keyText);
    AllData::MusicInput = input;
    AllData::MusicLimit = limit;
    AllData::MusicTone = tone;
    AllData::MusicExciter = 255;
    page->refresh();
    QVERIFY(log->take().isEmpty());
    for (int n = 0; n < 9; ++n)
        QCOMPARE(this->input(n)->styleSheet(), n == markedInput ? AllData::SelectStyle : AllData::NormalStyle);
    QCOMPARE(page->findChild<QLineEdit *>("lineEdit")->text(), limitText);
    QCOMPARE(this->markedKey(), markedKey);
    // Key text is only checked where a flat or sharp key is marked; tones below 5 sit on the flat
    // button.
    if (!keyText.isEmpty()) {
        const QString name = tone < 5 ? "pushButton_Failing_Tone" : "pushButton_Raising_Tone";
        QCOMPARE(button(name)->text(), keyText);
    }
}

void tst_Music::refreshKeepsLimitTextWhenUnchanged()
{
    auto *edit = page->findChild<QLineEdit *>("lineEdit");
    // The edit is disabled, so only the page writes its text.
    QVERIFY(!edit->isEnabled());
    edit->setText("marker");
    page->refresh();
    // Refreshing with an unchanged limit leaves the text as it was.
    QCOMPARE(edit->text(), QStringLiteral("marker"));
}

void tst_Music::englishTexts()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
    QCoreApplication::installTranslator(&english);
    page->retranslate();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(page->findChild<QLabel *>("label_3")->text(), QStringLiteral("Music-KEY:"));
    QCOMPARE(page->findChild<QLabel *>("label_4")->text(), QStringLiteral("Music-Input:"));
    QCOMPARE(input(2)->text(), QStringLiteral("BLU"));
    QCOMPARE(input(7)->text(), QStringLiteral("OPT"));
    page->retranslate();
    QCOMPARE(input(2)->text(), QStringLiteral("蓝牙"));
    QCOMPARE(input(7)->text(), QStringLiteral("光纤"));
}

void tst_Music::earlierBuildHidesHdmiAndArc_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("main build") << false << "";
    QTest::newRow("earlier build") << true << "HDMI1 HDMI2 HDMI3 ARC";
}

void tst_Music::earlierBuildHidesHdmiAndArc()
{
    QFETCH(bool, earlier);
    QFETCH(QString, hidden);
    // EarlierBuild is read while the page is built and reset straight after, so later tests get
    // the main build.
    AllData::EarlierBuild = earlier;
    Music built;
    AllData::EarlierBuild = false;
    QStringList names;
    for (int id = 0; id < 9; ++id) {
        auto *button = built.findChild<QPushButton *>(QStringLiteral("pushButton_input_%1").arg(id + 1));
        if (button->isHidden())
            names << button->text();
    }
    // The main build hides no input button; the earlier one hides the HDMI and ARC buttons.
    QCOMPARE(names.join(' '), hidden);
}

PANEL_TEST_MAIN(tst_Music)
#include "tst_music.moc"
