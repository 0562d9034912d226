/*
 * Qt Test cases for the Effect page: its two effect-mode buttons and panels, its four
 * cut-frequency edits and sliders, refresh from the shared AllData store, its edit and slider
 * accessors, and its English captions. init zeroes the store, builds a fresh page, refreshes it
 * and then attaches a CommandLog. Each call to take on that log returns the frames sent since the
 * previous take, so a test sees only what its own actions sent. The checks then compare the sent
 * frames, the store, the slider and the shown text.
 */
#include "alldata.h"
#include "commandlog.h"
#include "effect.h"
#include "hslider.h"
#include "mode_effect1.h"
#include "mode_effect2.h"
#include "mylineedit.h"
#include "testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

// Indexed by cut id 0..3, the same id that page->edit and page->slider take, so cutsTyped and
// cutsSlid can check the store behind any edit.
static int *const cutValues[4] = {&AllData::ReverbLowCut, &AllData::ReverbHighCut, &AllData::EchoLowCut,
                                  &AllData::EchoHighCut};

// Cut id's command: flag 35 82 04 item, 16-bit value high byte first.
static QString cut(int id, int value)
{
    // Worked example: id 0 with value 130 gives item 2 and the bytes 04 02 00 82, whose checksum
    // is 04 + 02 + 00 + 82 = 88, as in the "reverb low 151 snaps" row; the char cast drops any
    // carry past one byte.
    const int item = id + 2;
    const char payload[] = {0x04, char(item), char(value >> 8), char(value),
                            char(0x04 + item + (value >> 8) + (value & 0xFF))};
    const char flag[] = {0x35, char(0x82), 0x04, char(item)};
    return CommandLog::frame(QByteArray(flag, 4).toHex().constData(), QByteArray(payload, 5).toHex().constData());
}

class tst_Effect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void modeChangeSwitchesPanel();
    void cutsTyped_data();
    void cutsTyped();
    void refusedHighCutShowsTheCurrentValue();
    void cutsSlid_data();
    void cutsSlid();
    void refreshHoldsCutsToTheSliders_data();
    void refreshHoldsCutsToTheSliders();
    void refreshWithOtherModeKeepsPanel_data();
    void refreshWithOtherModeKeepsPanel();
    void refreshFillsOnlyTheCurrentPanel();
    void accessors();
    void englishCaptions();

private:
    QPushButton *modeButton(int mode) const
    {
        // Mode 0 picks the echo + echo button, and any other mode picks the echo + reverb one; the
        // tests use 4 for it.
        return page->findChild<QPushButton *>(mode == 0 ? "pushButton_Echo_Echo" : "pushButton_Echo_Rev");
    }
    mode_effect1 *echoPanel() const { return page->findChild<mode_effect1 *>(); }
    mode_effect2 *echoReverbPanel() const { return page->findChild<mode_effect2 *>(); }

    Effect *page = nullptr;
    CommandLog *log = nullptr;
};

void tst_Effect::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
}

void tst_Effect::init()
{
    // The AllData values are static and outlive each test, so every test starts from mode 0 with
    // zeroed cuts and effect values.
    AllData::EffectMode = 0;
    for (int *value : cutValues)
        *value = 0;
    for (int i = 0; i < 10; ++i)
        AllData::Effect1Values[i] = AllData::Effect2Values[i] = 0;
    page = new Effect;
    page->refresh();
    // The log is made after the first refresh, so it records only what the test itself causes.
    log = new CommandLog(page);
}

void tst_Effect::cleanup()
{
    delete log;
    delete page;
}

void tst_Effect::modeChangeSwitchesPanel()
{
    QVERIFY(echoPanel()->isVisibleTo(page));
    QCOMPARE(modeButton(0)->styleSheet(), AllData::SelectStyle);

    // Clicking the mode already shown sends nothing.
    QTest::mouseClick(modeButton(0), Qt::LeftButton);
    QVERIFY(log->take().isEmpty());

    QTest::mouseClick(modeButton(4), Qt::LeftButton);
    // Checksum 04 + 1B + 04 = 23; the switch back to mode 0 below gives 1F.
    QCOMPARE(log->take(), QStringList{CommandLog::frame("3582041B", "04 1B 04 23")});
    QCOMPARE(AllData::EffectMode, 4);
    QVERIFY(echoReverbPanel()->isVisibleTo(page));
    QVERIFY(!echoPanel()->isVisibleTo(page));
    QCOMPARE(modeButton(4)->styleSheet(), AllData::SelectStyle);
    QCOMPARE(modeButton(0)->styleSheet(), AllData::NormalStyle);

    QTest::mouseClick(modeButton(0), Qt::LeftButton);
    QCOMPARE(log->take(), QStringList{CommandLog::frame("3582041B", "04 1B 00 1F")});
    QVERIFY(echoPanel()->isVisibleTo(page));
}

void tst_Effect::cutsTyped_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("sent");
    // 151 is typed, yet the store and the slider take 130 and the edit reads 150Hz.
    QTest::newRow("reverb low 151 snaps") << 0 << "151" << 130 << "150Hz"
        << QStringList{CommandLog::frame("35820402", "04 02 00 82 88")};
    QTest::newRow("echo low 1001") << 2 << "1001" << 472 << "1001Hz"
        << QStringList{CommandLog::frame("35820404", "04 04 01 D8 E1")};
    QTest::newRow("echo low 20") << 2 << "20" << 0 << "20Hz"
        << QStringList{CommandLog::frame("35820404", "04 04 00 00 08")};
    // A bare number in a high-cut edit is read in kHz, as the rows for 5.5, 6.7 and 18 show.
    QTest::newRow("reverb high 5.5") << 1 << "5.5" << 150 << "5.5KHz"
        << QStringList{CommandLog::frame("35820403", "04 03 00 96 9D")};
    QTest::newRow("echo high 5.5KHz") << 3 << "5.5KHz" << 150 << "5.5KHz"
        << QStringList{CommandLog::frame("35820405", "04 05 00 96 9F")};
    QTest::newRow("echo high 6.7") << 3 << "6.7" << 270 << "6.7KHz"
        << QStringList{CommandLog::frame("35820405", "04 05 01 0E 18")};
    QTest::newRow("reverb high 18") << 1 << "18" << 1400 << "18KHz"
        << QStringList{CommandLog::frame("35820403", "04 03 05 78 84")};
    // The store already holds 0, yet the value is sent again.
    QTest::newRow("reverb high unchanged sends again") << 1 << "4KHz" << 0 << "4KHz"
        << QStringList{CommandLog::frame("35820403", "04 03 00 00 07")};
    // A value out of range on either side is held at that end, 1400 or 0, and the end value is
    // sent.
    QTest::newRow("above 18 kHz held at 1400") << 1 << "25" << 1400 << "18KHz"
        << QStringList{CommandLog::frame("35820403", "04 03 05 78 84")};
    QTest::newRow("below 4 kHz held at 0") << 3 << "3.5KHz" << 0 << "4KHz"
        << QStringList{CommandLog::frame("35820405", "04 05 00 00 09")};
    // Unreadable or empty text sends nothing, and the edit shows the current value again.
    QTest::newRow("letters refused") << 1 << "abc" << 0 << "4KHz" << QStringList();
    QTest::newRow("empty refused") << 3 << "" << 0 << "4KHz" << QStringList();
    // These low-cut texts send nothing and stay in the edit as typed.
    QTest::newRow("low cut ending in Hz is held back") << 0 << "30Hz" << 0 << "30Hz" << QStringList();
    QTest::newRow("low cut above 1001 is held back") << 2 << "1002" << 0 << "1002" << QStringList();
}

void tst_Effect::cutsTyped()
{
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(QStringList, sent);
    page->edit(id)->setText(typed);
    // Return in the edit starts the handling; the checks then read the log, the store, the slider
    // and the text.
    QTest::keyClick(page->edit(id), Qt::Key_Return);
    QCOMPARE(log->take(), sent);
    QCOMPARE(*cutValues[id], value);
    QCOMPARE(page->slider(id)->value(), value);
    QCOMPARE(page->edit(id)->text(), shown);
}

void tst_Effect::refusedHighCutShowsTheCurrentValue()
{
    // Refresh shows the held 269 as 6.69KHz in the edit.
    AllData::EchoHighCut = 269;
    page->refresh();
    page->edit(3)->setText("6.7.1");
    QTest::keyClick(page->edit(3), Qt::Key_Return);
    QVERIFY(log->take().isEmpty());
    QCOMPARE(AllData::EchoHighCut, 269);
    QCOMPARE(page->slider(3)->value(), 269);
    // A refused text brings back the text of the held value, not the one typed.
    QCOMPARE(page->edit(3)->text(), QStringLiteral("6.69KHz"));
}

void tst_Effect::cutsSlid_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("shown");
    // from and to always differ, because setValue on an unchanged slider emits nothing, so nothing
    // would be sent.
    QTest::newRow("reverb low bottom") << 0 << 5 << 0 << "20Hz";
    QTest::newRow("reverb low top") << 0 << 0 << 472 << "1001Hz";
    QTest::newRow("echo low 2 Hz step") << 2 << 0 << 131 << "152Hz";
    QTest::newRow("reverb high bottom") << 1 << 7 << 0 << "4KHz";
    QTest::newRow("echo high 10 Hz") << 3 << 0 << 1 << "4.01KHz";
    QTest::newRow("echo high top") << 3 << 0 << 1400 << "18KHz";
}

void tst_Effect::cutsSlid()
{
    QFETCH(int, id);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, shown);
    *cutValues[id] = from;
    page->refresh();
    // A refresh to a stored value sends no frame.
    QVERIFY(log->take().isEmpty());
    page->slider(id)->setValue(to);
    // Each move sends one frame, the one cut() builds from the id and the slider value.
    QCOMPARE(log->take(), QStringList{cut(id, to)});
    QCOMPARE(*cutValues[id], to);
    QCOMPARE(page->edit(id)->text(), shown);
}

void tst_Effect::refreshHoldsCutsToTheSliders_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("shown");
    // Refresh moves a stored value past the slider's end to that end and writes it back to the
    // store, without sending anything.
    QTest::newRow("high cut past the end moves the slider") << 1 << 2000 << 1400 << "18KHz";
    QTest::newRow("low cut past the end moves the slider") << 2 << 600 << 472 << "1001Hz";
    // The slider already stands at 0: nothing changes, so the store keeps its value.
    QTest::newRow("negative, slider unmoved") << 3 << -5 << -5 << "4KHz";
}

void tst_Effect::refreshHoldsCutsToTheSliders()
{
    QFETCH(int, id);
    QFETCH(int, stored);
    QFETCH(int, kept);
    QFETCH(QString, shown);
    *cutValues[id] = stored;
    page->refresh();
    QVERIFY(log->take().isEmpty());
    QCOMPARE(*cutValues[id], kept);
    QCOMPARE(page->edit(id)->text(), shown);
}

void tst_Effect::refreshWithOtherModeKeepsPanel_data()
{
    QTest::addColumn<int>("shownMode");
    QTest::addColumn<int>("otherMode");
    // Modes 2 and 255 match neither button.
    QTest::newRow("echo + echo kept, mode 2") << 0 << 2;
    QTest::newRow("echo + reverb kept, mode 2") << 4 << 2;
    QTest::newRow("echo + reverb kept, mode 255") << 4 << 255;
}

// No mode is marked and the panel on show stays, showing what the store holds,
// and nothing is sent.
void tst_Effect::refreshWithOtherModeKeepsPanel()
{
    QFETCH(int, shownMode);
    QFETCH(int, otherMode);
    AllData::EffectMode = shownMode;
    // The first refresh shows the panel for shownMode; the values and the other mode are set only
    // after it.
    page->refresh();
    AllData::Effect1Values[0] = AllData::Effect2Values[0] = 7;
    AllData::EffectMode = otherMode;
    page->refresh();
    QVERIFY(log->take().isEmpty());
    QWidget *kept = shownMode == 0 ? static_cast<QWidget *>(echoPanel()) : echoReverbPanel();
    QVERIFY(kept->isVisibleTo(page));
    // The kept panel is filled from its store array, which holds 7 in both arrays.
    QCOMPARE(kept->findChild<HSlider *>("horizontalSlider_1")->value(), 7);
    QCOMPARE(kept->findChild<QLabel *>("label_1")->text(), QStringLiteral("7"));
    QCOMPARE(modeButton(0)->styleSheet(), AllData::NormalStyle);
    QCOMPARE(modeButton(4)->styleSheet(), AllData::NormalStyle);
}

void tst_Effect::refreshFillsOnlyTheCurrentPanel()
{
    QSignalSpy echoSent(echoPanel(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QSignalSpy reverbSent(echoReverbPanel(), SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    AllData::Effect1Values[2] = 40;
    AllData::Effect2Values[2] = 60;
    // In mode 0, refresh fills only the echo panel (40 there). The echo + reverb slider stays at 0
    // until a refresh in mode 4 gives it 60.
    page->refresh();
    auto *echoVolume = echoPanel()->findChild<HSlider *>("horizontalSlider_3");
    auto *reverbEchoVolume = echoReverbPanel()->findChild<HSlider *>("horizontalSlider_3");
    QCOMPARE(echoVolume->value(), 40);
    QCOMPARE(reverbEchoVolume->value(), 0);
    AllData::EffectMode = 4;
    page->refresh();
    QCOMPARE(reverbEchoVolume->value(), 60);
    // Filling the panels makes neither panel emit a frame.
    QCOMPARE(echoSent.count() + reverbSent.count(), 0);
}

void tst_Effect::accessors()
{
    QCOMPARE(page->slider(3)->objectName(), QStringLiteral("horizontalSlider_4"));
    QCOMPARE(page->edit(0)->objectName(), QStringLiteral("lineEdit_1"));
    // An id past 3, or below 0, gives a null pointer.
    QVERIFY(!page->slider(4));
    QVERIFY(!page->edit(-1));
}

void tst_Effect::englishCaptions()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
    // The translator is installed only around retranslate; the labels keep their English texts
    // after it is removed.
    QCoreApplication::installTranslator(&english);
    page->retranslate();
    QCoreApplication::removeTranslator(&english);
    QStringList captions;
    for (const char *name : {"label_2", "label_3", "label_4", "label_5", "label"})
        captions << page->findChild<QLabel *>(name)->text();
    // The extra parentheses keep the list's commas from splitting the QCOMPARE macro's arguments.
    QCOMPARE(captions, (QStringList{"REV-HP:", "REV-LP:", "Echo-HP:", "Echo-LP:", "Eff-Mode: "}));
}

PANEL_TEST_MAIN(tst_Effect)
#include "tst_effect.moc"
