/*
 * Drives the MainControl panel through its widgets with no device link, then checks three things
 * after each action: the shared AllData store, what the sliders, edits, mute buttons and preset
 * buttons show, and the CommunicationWrite signals a QSignalSpy captures. init resets the store to
 * each channel at volume 0 under a maximum of 80, preset 1, not busy, language 0 and the main
 * build, builds a fresh panel and refreshes it. Only after that does it attach the spy, so the
 * refresh's own traffic is never counted. The Channels table ties each channel index to its store
 * fields and to the bytes that address it, and volume and recall rebuild the expected flag and
 * frame from those same numbers. Widgets are found by object name, so the helpers carry the
 * panel's naming scheme.
 */
#include "alldata.h"
#include "hslider.h"
#include "maincontrol.h"
#include "mylineedit.h"
#include "systemcontrol.h"
#include "testmain.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {
// The text a mute button shows while its channel's volume is nonzero; the comparisons only need it
// to differ from MutedGlyph.
const QString VolumeGlyph(QChar(0xE60E));
// The text a mute button shows while its channel's volume is zero.
const QString MutedGlyph(QChar(0xE54B));

// Binds one channel to the store through pointers to its volume and maximum, so a test can read or
// set either field by channel id.
struct Channel
{
    int *volume;
    int *maximum;
    // The group and item bytes go into both the flag and the frame of a volume command, and are
    // added into its final byte.
    int group;
    int item;
};
// Indexed by channel id 0 to 2, the same ids the widget helpers shift into object-name numbers.
const Channel Channels[3] = {
    {&AllData::MusicVolume, &AllData::MusicMaxVolume, 2, 6},
    {&AllData::MicVolume, &AllData::MicMaxVolume, 3, 7},
    {&AllData::EffectVolume, &AllData::EffectMaxVolume, 4, 26},
};

// Puts the fixed header bytes in front of a payload, giving the whole data argument the panel is
// expected to emit.
QByteArray frame(const QByteArray &payload) { return QByteArray::fromHex("A56733313130") + payload; }

// The volume command of channel id: flag and data.
QList<QVariant> volume(int id, int value)
{
    // Worked example: volume(1, 35) uses group 3 and item 7, so the flag is 35 82 03 07 and the
    // frame is the header, then 04 03 07 23, then a final byte of 3 + 7 + 35 = 45 (0x2D).
    const Channel &c = Channels[id];
    const QByteArray payload = QByteArray(1, 4) + char(c.group) + char(c.item) + char(value);
    // The flag comes first and the data second, the order in which QSignalSpy records
    // CommunicationWrite's arguments.
    return {QByteArray("\x35\x82", 2) + char(c.group) + char(c.item),
            frame(payload + char(c.group + c.item + value))};
}

// The preset number appears in both parts; recall(3), for example, puts 03 after 35 82 09 in the
// flag and after 05 09 in the frame.
QList<QVariant> recall(int mode)
{
    return {QByteArray("\x35\x82\x09", 3) + char(mode), frame(QByteArray("\x05\x09", 2) + char(mode) + "\x10\x01\x08")};
}

using Writes = QList<QList<QVariant>>;
} // namespace

// Each slot runs against a panel built by init and destroyed by cleanup, so no widget state
// carries over. The store is static, which is why init resets it field by field.
class tst_MainControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void volumeWithinMaximum_data();
    void volumeWithinMaximum();
    void volumeAboveMaximumIsRefused_data();
    void volumeAboveMaximumIsRefused();
    void muteAndUnmute();
    void movingTheVolumeEndsTheMute();
    void mutingVolumeZeroStaysZero();
    void unmuteStopsAtLoweredMaximum();
    void loweredMaximumPullsVolumeDownUnsent();
    void presetWithoutLink();
    void presetIgnoredWhileBusyOrCurrent();
    void refreshShowsStoreAndSendsNothing();
    void refreshShowsTheStoredVolume_data();
    void refreshShowsTheStoredVolume();
    void languageButton_data();
    void languageButton();
    void englishTexts_data();
    void englishTexts();

private:
    QSlider *slider(int id) const;
    MyLineEdit *edit(int id) const;
    QPushButton *button(const QString &name) const;
    QPushButton *muteButton(int id) const;
    SystemControl *systemControl() const;
    void type(int id, const QString &text);

    std::unique_ptr<MainControl> panel;
    std::unique_ptr<QSignalSpy> writes;
};

void tst_MainControl::init()
{
    // Init runs first so that the explicit assignments after it override whatever start values it
    // sets.
    AllData::Init();
    for (const Channel &c : Channels) {
        *c.volume = 0;
        *c.maximum = 80;
    }
    AllData::ModeNum = 1;
    AllData::Busy = false;
    AllData::Language = 0;
    AllData::EarlierBuild = false;
    panel.reset(new MainControl);
    panel->refresh();
    // Attached after refresh so that only writes caused by the test's own actions are recorded.
    writes.reset(new QSignalSpy(panel.get(), SIGNAL(CommunicationWrite(QByteArray,QByteArray))));
}

void tst_MainControl::cleanup()
{
    // The spy goes first because it watches the panel that is destroyed next.
    writes.reset();
    panel.reset();
}

QSlider *tst_MainControl::slider(int id) const
{
    // Object names count from 1, so channel id 0 is verticalSlider_1.
    return panel->findChild<QSlider *>(QStringLiteral("verticalSlider_%1").arg(id + 1));
}

MyLineEdit *tst_MainControl::edit(int id) const
{
    return panel->findChild<MyLineEdit *>(QStringLiteral("lineEdit_%1").arg(id + 1));
}

QPushButton *tst_MainControl::button(const QString &name) const
{
    return panel->findChild<QPushButton *>(name);
}

QPushButton *tst_MainControl::muteButton(int id) const
{
    // Mute buttons are numbered after other push buttons, so channel id 0 is pushButton_4 and id 2
    // is pushButton_6.
    return button(QStringLiteral("pushButton_%1").arg(id + 4));
}

SystemControl *tst_MainControl::systemControl() const
{
    // Returns the first SystemControl among the top-level widgets, or null if none is open.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<SystemControl *>(widget))
            return dialog;
    }
    return nullptr;
}

void tst_MainControl::type(int id, const QString &text)
{
    // Replaces the edit's whole text the way a user would: select, delete, type, and finally
    // Return, the key the tests rely on to submit the value.
    edit(id)->selectAll();
    QTest::keyClick(edit(id), Qt::Key_Delete);
    QTest::keyClicks(edit(id), text);
    QTest::keyClick(edit(id), Qt::Key_Return);
}

void tst_MainControl::volumeWithinMaximum_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("typed");
    // Six rows, each channel once through its slider and once through its edit, so both input
    // paths must end in the same single write.
    for (int id = 0; id < 3; ++id) {
        QTest::addRow("channel %d slider", id) << id << false;
        QTest::addRow("channel %d edit", id) << id << true;
    }
}

void tst_MainControl::volumeWithinMaximum()
{
    QFETCH(int, id);
    QFETCH(bool, typed);
    *Channels[id].maximum = 60;
    if (typed)
        type(id, "60");
    else
        slider(id)->setValue(60);
    QCOMPARE(*Channels[id].volume, 60);
    QCOMPARE(slider(id)->value(), 60);
    QCOMPARE(edit(id)->text(), QStringLiteral("60"));
    QCOMPARE(muteButton(id)->text(), VolumeGlyph);
    // Exactly one write is expected; any echo, such as the edit's update moving the slider and
    // sending again, would fail this comparison.
    QCOMPARE(*writes, Writes{volume(id, 60)});
}

void tst_MainControl::volumeAboveMaximumIsRefused_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<int>("resent");
    // The slider springs back, and that move sends the stored volume again.
    QTest::newRow("slider") << false << 1;
    // Typing 70 is refused outright, so nothing is resent.
    QTest::newRow("edit") << true << 0;
}

void tst_MainControl::volumeAboveMaximumIsRefused()
{
    QFETCH(bool, typed);
    QFETCH(int, resent);
    AllData::MusicMaxVolume = 60;
    // Sets a known stored volume of 40 first and clears the spy, so only the refused attempt's
    // writes remain.
    slider(0)->setValue(40);
    writes->clear();
    if (typed)
        type(0, "70");
    else
        slider(0)->setValue(70);
    QCOMPARE(AllData::MusicVolume, 40);
    QCOMPARE(slider(0)->value(), 40);
    QCOMPARE(edit(0)->text(), QStringLiteral("40"));
    QCOMPARE(*writes, resent ? Writes{volume(0, 40)} : Writes{});
}

void tst_MainControl::muteAndUnmute()
{
    // Mute, then unmute: muting sends 0 and keeps 35 for later, and unmuting restores and sends
    // 35, which gives exactly two writes.
    slider(1)->setValue(35);
    writes->clear();
    QTest::mouseClick(muteButton(1), Qt::LeftButton);
    QCOMPARE(AllData::MicVolume, 0);
    QCOMPARE(slider(1)->value(), 0);
    QCOMPARE(edit(1)->text(), QStringLiteral("0"));
    QCOMPARE(muteButton(1)->text(), MutedGlyph);
    QTest::mouseClick(muteButton(1), Qt::LeftButton);
    QCOMPARE(AllData::MicVolume, 35);
    QCOMPARE(slider(1)->value(), 35);
    QCOMPARE(edit(1)->text(), QStringLiteral("35"));
    QCOMPARE(muteButton(1)->text(), VolumeGlyph);
    QCOMPARE(*writes, (Writes{volume(1, 0), volume(1, 35)}));
}

void tst_MainControl::movingTheVolumeEndsTheMute()
{
    // Mutes at 35, then moves the slider to 20 while muted. That move must drop the kept 35, so
    // the next click mutes again and sends 0, and the click after it restores 20 rather than 35.
    slider(0)->setValue(35);
    QTest::mouseClick(muteButton(0), Qt::LeftButton);
    slider(0)->setValue(20);
    writes->clear();
    QTest::mouseClick(muteButton(0), Qt::LeftButton);
    QTest::mouseClick(muteButton(0), Qt::LeftButton);
    QCOMPARE(*writes, (Writes{volume(0, 0), volume(0, 20)}));
}

void tst_MainControl::mutingVolumeZeroStaysZero()
{
    // Muting from volume 0 sends 0; the second click restores the kept 0 and sends it again, and
    // the button still shows the muted glyph because the glyph follows the volume.
    QTest::mouseClick(muteButton(2), Qt::LeftButton);
    QTest::mouseClick(muteButton(2), Qt::LeftButton);
    QCOMPARE(AllData::EffectVolume, 0);
    QCOMPARE(muteButton(2)->text(), MutedGlyph);
    QCOMPARE(*writes, (Writes{volume(2, 0), volume(2, 0)}));
}

void tst_MainControl::unmuteStopsAtLoweredMaximum()
{
    // Mutes at 50, then lowers the music maximum to 30 through the settings dialog's first slider;
    // unmuting restores the lesser value, min(50, 30) = 30, and sends it.
    slider(0)->setValue(50);
    QTest::mouseClick(muteButton(0), Qt::LeftButton);
    systemControl()->getSlider(0)->setValue(30);
    writes->clear();
    QTest::mouseClick(muteButton(0), Qt::LeftButton);
    QCOMPARE(AllData::MusicVolume, 30);
    QCOMPARE(slider(0)->value(), 30);
    QCOMPARE(edit(0)->text(), QStringLiteral("30"));
    QCOMPARE(*writes, Writes{volume(0, 30)});
}

void tst_MainControl::loweredMaximumPullsVolumeDownUnsent()
{
    // The volume is live at 50 when the maximum drops to 30, so the store, slider and edit all
    // follow down to 30, yet no write is emitted.
    slider(1)->setValue(50);
    QTest::mouseClick(muteButton(1), Qt::LeftButton);
    QTest::mouseClick(muteButton(1), Qt::LeftButton);
    writes->clear();
    systemControl()->getSlider(1)->setValue(30);
    QCOMPARE(AllData::MicVolume, 30);
    QCOMPARE(slider(1)->value(), 30);
    QCOMPARE(edit(1)->text(), QStringLiteral("30"));
    QVERIFY(writes->isEmpty());
    // A raised maximum leaves the volume alone.
    systemControl()->getSlider(1)->setValue(70);
    QCOMPARE(AllData::MicVolume, 30);
}

void tst_MainControl::presetWithoutLink()
{
    // With no link the preset click finishes at once: the mode changes, busy is left false, and
    // only the chosen button gets SelectStyle.
    QTest::mouseClick(button("mode_3"), Qt::LeftButton);
    QCOMPARE(AllData::ModeNum, 3);
    QVERIFY(!AllData::Busy);
    for (int mode = 1; mode <= 8; ++mode)
        QCOMPARE(button(QStringLiteral("mode_%1").arg(mode))->styleSheet(),
                 mode == 3 ? AllData::SelectStyle : AllData::NormalStyle);
    QCOMPARE(*writes, Writes{recall(3)});
}

void tst_MainControl::presetIgnoredWhileBusyOrCurrent()
{
    // Clicking preset 1 while it is already current must send nothing. Then, with busy set, a
    // click on preset 5 must change neither the mode nor the styles.
    QTest::mouseClick(button("mode_1"), Qt::LeftButton);
    AllData::Busy = true;
    QTest::mouseClick(button("mode_5"), Qt::LeftButton);
    QCOMPARE(AllData::ModeNum, 1);
    QCOMPARE(button("mode_5")->styleSheet(), AllData::NormalStyle);
    QVERIFY(writes->isEmpty());
}

void tst_MainControl::refreshShowsStoreAndSendsNothing()
{
    // These values cover both glyphs: 12 and 80 show the volume glyph, and 0 shows the muted one.
    AllData::MusicVolume = 12;
    AllData::MicVolume = 0;
    AllData::EffectVolume = 80;
    AllData::ModeNum = 6;
    panel->refresh();
    QCOMPARE(slider(0)->value(), 12);
    QCOMPARE(edit(0)->text(), QStringLiteral("12"));
    QCOMPARE(edit(2)->text(), QStringLiteral("80"));
    QCOMPARE(muteButton(0)->text(), VolumeGlyph);
    QCOMPARE(muteButton(1)->text(), MutedGlyph);
    QCOMPARE(button("mode_6")->styleSheet(), AllData::SelectStyle);
    QCOMPARE(button("mode_1")->styleSheet(), AllData::NormalStyle);
    // ModeNum 0 matches no button, so every preset button falls back to NormalStyle.
    AllData::ModeNum = 0;
    panel->refresh();
    for (int mode = 1; mode <= 8; ++mode)
        QCOMPARE(button(QStringLiteral("mode_%1").arg(mode))->styleSheet(), AllData::NormalStyle);
    // A refresh only displays the store; none of the widget updates it causes may reach
    // CommunicationWrite.
    QVERIFY(writes->isEmpty());
}

void tst_MainControl::refreshShowsTheStoredVolume_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("shownAfter");
    // The value in shown is typed first, then stored and maximum are written straight into the
    // store, and shownAfter is what store and widgets must hold after refresh. In this row 40 was
    // typed and the store says 15 under a maximum of 15, so everything shows 15.
    QTest::newRow("music, a lower volume at its maximum") << 0 << 40 << 15 << 15 << 15;
    QTest::newRow("microphone, a higher volume") << 1 << 15 << 35 << 40 << 35;
    // A stored 0 stays 0 and shows the muted glyph, even though 30 was shown before.
    QTest::newRow("music, muted under a lowered maximum") << 0 << 30 << 0 << 15 << 0;
    // Only a device that breaks its own maximum reports this; it is shown as it is.
    QTest::newRow("effect, a volume the device holds above its maximum") << 2 << 15 << 35 << 15 << 35;
}

// However the page showed the channel before, a refresh shows the store, and never
// an edit apart from its slider; nothing is sent.
void tst_MainControl::refreshShowsTheStoredVolume()
{
    QFETCH(int, id);
    QFETCH(int, shown);
    QFETCH(int, stored);
    QFETCH(int, maximum);
    QFETCH(int, shownAfter);
    // Typing goes through the normal path, so slider, edit and store all hold shown before the
    // store is changed without the panel's involvement.
    type(id, QString::number(shown));
    writes->clear();
    *Channels[id].volume = stored;
    *Channels[id].maximum = maximum;
    panel->refresh();
    // The store is checked too: refresh neither clamps nor rewrites it, as the last row's 35 over
    // a maximum of 15 shows.
    QCOMPARE(*Channels[id].volume, shownAfter);
    QCOMPARE(slider(id)->value(), shownAfter);
    QCOMPARE(edit(id)->text(), QString::number(shownAfter));
    QCOMPARE(muteButton(id)->text(), shownAfter != 0 ? VolumeGlyph : MutedGlyph);
    QVERIFY(writes->isEmpty());
}

void tst_MainControl::languageButton_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    // The button names the language it switches to.
    QTest::newRow("main build") << false << "Chinese" << "英文";
    // Each row gives the button text expected after switching to language 1 and after switching
    // back to 0; the two builds label the same switch differently.
    QTest::newRow("earlier build") << true << "中文" << "English";
}

void tst_MainControl::languageButton()
{
    QFETCH(bool, earlier);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    AllData::EarlierBuild = earlier;
    // A local spy, so it records only the ChangeLanguage emissions from this test's two clicks.
    QSignalSpy language(panel.get(), SIGNAL(ChangeLanguage(int)));
    QTest::mouseClick(button("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(AllData::Language, 1);
    QCOMPARE(button("pushButton_ChEn")->text(), english);
    // retranslate must leave the text the click set rather than restore a default.
    panel->retranslate();
    QCOMPARE(button("pushButton_ChEn")->text(), english);
    QTest::mouseClick(button("pushButton_ChEn"), Qt::LeftButton);
    QCOMPARE(AllData::Language, 0);
    QCOMPARE(button("pushButton_ChEn")->text(), chinese);
    // The Writes alias serves here as a list of argument lists: one emission carrying 1, then one
    // carrying 0.
    QCOMPARE(language, (Writes{{1}, {0}}));
}

void tst_MainControl::englishTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    // Each row pairs an object name with its expected English text; the three bottom buttons start
    // with a glyph character and a space.
    QTest::newRow("status") << "label_conn" << "Not Connected";
    QTest::newRow("music") << "label_1" << "MUS";
    QTest::newRow("microphone") << "label_2" << "MIC";
    QTest::newRow("effect") << "label_3" << "EFF";
    QTest::newRow("preset group") << "groupBox" << "Download Mode";
    QTest::newRow("first preset") << "mode_1" << "M1";
    QTest::newRow("last preset") << "mode_8" << "M8";
    QTest::newRow("save") << "pushButton_save" << QChar(0xE614) + QStringLiteral(" Save To PC");
    QTest::newRow("load") << "pushButton_outDevice" << QChar(0xE73C) + QStringLiteral(" Recall From PC");
    QTest::newRow("settings") << "pushButton_systemSet" << QChar(0xE67B) + QStringLiteral(" System Set");
}

// Each text is looked up under its own context, so a wrong context shows as Chinese.
void tst_MainControl::englishTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QTranslator translator;
    // The path prefix :/ reads the translation from the Qt resource system, not from disk.
    QVERIFY(translator.load(QStringLiteral(":/language/en.qm")));
    // The translator is installed only while retranslate runs, so the English texts come from that
    // one call.
    QCoreApplication::installTranslator(&translator);
    panel->retranslate();
    QCoreApplication::removeTranslator(&translator);
    QWidget *widget = panel->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Labels are compared by text, group boxes by title, and anything else is treated as a push
    // button.
    if (auto *label = qobject_cast<QLabel *>(widget))
        QCOMPARE(label->text(), english);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(group->title(), english);
    else
        QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), english);
}

PANEL_TEST_MAIN(tst_MainControl)
#include "tst_maincontrol.moc"
