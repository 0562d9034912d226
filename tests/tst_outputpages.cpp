/*
 * Checks the subwoofer, rear and centre output pages. A typed entry or slider move must update the
 * AllData field, the slider and the edit text, and send exactly the expected CommunicationWrite
 * frames. refresh() must only show AllData, with nothing sent. Captions must follow the installed
 * translator. init resets the shared AllData globals before each test, and each page is built as a
 * child of one window. Sent frames are compared with ones built by setting().
 */
#include "alldata.h"
#include "centreout.h"
#include "chartview.h"
#include "rearoutform.h"
#include "subwooferout.h"
#include "testmain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTranslator>

namespace {
// The data frame of a group/item setting, as the device receives it.
QByteArray setting(int group, int item, int value)
{
    // The payload is group, item and value, then the low byte of their sum: setting(7, 2, 130)
    // ends with 7 + 2 + 130 = 139.
    QByteArray payload;
    payload.append(char(group)).append(char(item)).append(char(value));
    payload.append(char((group + item + value) & 0xFF));
    // A fixed prefix and a constant byte come before the payload; only group, item and value
    // differ between frames.
    return QByteArray::fromHex("A56733313130") + char(4) + payload;
}

QList<QByteArray> sentData(const QSignalSpy &spy)
{
    // Argument 1 of each CommunicationWrite call is the data frame; argument 0 is checked on its
    // own in subVolumeEntry.
    QList<QByteArray> frames;
    for (const auto &call : spy)
        frames << call.at(1).toByteArray();
    return frames;
}

// Types text into an edit that has the focus and ends the entry with Return.
void enter(QLineEdit *edit, const QString &text)
{
    // Focus first, so the keystrokes and the Return go to this edit; clear() drops the value the
    // page showed.
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

class tst_OutputPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void subVolumeEntry_data();
    void subVolumeEntry();
    void subRefusedVolumeKeepsOutput();
    void subCutEditSnapsToGrid();
    void subCutEditRefusesCrossing();
    void subCutSliderPushedBack();
    void subCutFollowsIntoChart();
    void subPhase();
    void subRefreshIsSilent();
    void rearEntryActedOnOnce();
    void rearEntriesNotSkipped();
    void rearRefreshIsSilent();
    void centreReturnSendsTwice();
    void centreSwitch();
    void centreRefreshIsSilent();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();

private:
    // Shown and activated in init; each page built in a test is its child and is destroyed when
    // that test returns.
    QWidget window;
};

// Pages read and write these globals, so each test starts from the same values.
void tst_OutputPages::init()
{
    AllData::Init();
    // The cut edits show low cut 10 as "30Hz" and high cut 255 as "400Hz" after refresh.
    AllData::SubLowCut = 10;
    AllData::SubHighCut = 255;
    AllData::SubVolume = AllData::MicSubVolume = AllData::SubPhase = 0;
    AllData::RearVolume = AllData::RearPhase = 0;
    AllData::CentreMusicVolume = AllData::CentreMicVolume = AllData::CentreEffectSwitch = 0;
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void tst_OutputPages::subVolumeEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("shown");
    // Going by these rows, the step rises one per dB from 30 at -40dB to 70 at 0dB; 11 is capped
    // at step 80 (10dB), and -41 falls on step 29, shown as -42dB.
    QTest::newRow("-100") << "-100" << 0 << QStringLiteral("-∞dB");
    QTest::newRow("-40") << "-40" << 30 << "-40dB";
    QTest::newRow("-41 shows the level sent") << "-41" << 29 << "-42dB";
    QTest::newRow("0") << "0" << 70 << "0dB";
    QTest::newRow("11") << "11" << 80 << "10dB";
    // A typed unit is accepted: "-30dB" gives step 40.
    QTest::newRow("-30dB") << "-30dB" << 40 << "-30dB";
}

void tst_OutputPages::subVolumeEntry()
{
    QFETCH(QString, typed);
    QFETCH(int, step);
    QFETCH(QString, shown);
    SubwooferOut page(&window);
    page.show();
    page.refresh();
    // Changed after refresh, so the later comparison proves the entry wrote the store.
    AllData::SubVolume = 55;
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    enter(page.getEdit(2), typed);
    QCOMPARE(sentData(spy), QList<QByteArray>{setting(7, 5, step)});
    // The first argument must be this fixed byte string for a subwoofer volume write.
    QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray::fromHex("35820705"));
    QCOMPARE(AllData::SubVolume, step);
    QCOMPARE(page.getSlider(2)->value(), step);
    QCOMPARE(page.getEdit(2)->text(), shown);
}

void tst_OutputPages::subRefusedVolumeKeepsOutput()
{
    SubwooferOut page(&window);
    page.show();
    // Step 40 is shown as "-30dB" and must stay so after each refused entry.
    AllData::MicSubVolume = 40;
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // An empty entry, a non-number and an oversized number are each refused, with nothing sent.
    for (const QString &typed : {QString(), QStringLiteral("abc"), QStringLiteral("99999999999")}) {
        enter(page.getEdit(3), typed);
        QCOMPARE(page.getEdit(3)->text(), QString("-30dB"));
    }
    QCOMPARE(spy.count(), 0);
    QCOMPARE(AllData::MicSubVolume, 40);
    QCOMPARE(page.getSlider(3)->value(), 40);
}

void tst_OutputPages::subCutEditSnapsToGrid()
{
    SubwooferOut page(&window);
    page.show();
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // 151 snaps to the nearest grid point, shown as 150Hz and stored and sent as 130.
    enter(page.getEdit(0), "151");
    QCOMPARE(page.getEdit(0)->text(), QString("150Hz"));
    QCOMPARE(AllData::SubLowCut, 130);
    QCOMPARE(page.getSlider(0)->value(), 130);
    QCOMPARE(sentData(spy), QList<QByteArray>{setting(7, 2, 130)});
}

void tst_OutputPages::subCutEditRefusesCrossing()
{
    // With the high cut at 100, a low cut of 200Hz would cross it, so the entry is refused and
    // "30Hz" stays.
    AllData::SubHighCut = 100;
    SubwooferOut page(&window);
    page.show();
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    enter(page.getEdit(0), "200");
    QCOMPARE(page.getEdit(0)->text(), QString("30Hz"));
    QCOMPARE(AllData::SubLowCut, 10);
    QCOMPARE(spy.count(), 0);
    // The sliders keep working after a refused entry.
    page.getSlider(0)->setValue(20);
    QCOMPARE(sentData(spy), QList<QByteArray>{setting(7, 2, 20)});
}

void tst_OutputPages::subCutSliderPushedBack()
{
    AllData::SubHighCut = 100;
    SubwooferOut page(&window);
    page.show();
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // Above the high cut of 100, the low-cut slider is pushed back to 100; two identical frames of
    // 100 are expected and none of 101.
    page.getSlider(0)->setValue(101);
    QCOMPARE(page.getSlider(0)->value(), 100);
    QCOMPARE(AllData::SubLowCut, 100);
    QCOMPARE(sentData(spy), (QList<QByteArray>{setting(7, 2, 100), setting(7, 2, 100)}));
    spy.clear();
    page.getSlider(1)->setValue(120);
    // The high-cut slider must still move and send on its own after the push-back.
    QCOMPARE(sentData(spy), QList<QByteArray>{setting(7, 3, 120)});
}

void tst_OutputPages::subCutFollowsIntoChart()
{
    // The page is given a chart through AllData::Charts[4]; the slot is emptied at the end, since
    // the chart lives on this stack frame.
    Chartview chart(&window);
    AllData::Charts[4] = &chart;
    SubwooferOut page(&window);
    page.show();
    page.refresh();
    QCOMPARE(page.getEdit(0)->text(), QString("30Hz"));
    QCOMPARE(page.getEdit(1)->text(), QString("400Hz"));
    // Slider value 20 shows as 40Hz with the chart present.
    page.getSlider(0)->setValue(20);
    QCOMPARE(page.getEdit(0)->text(), QString("40Hz"));
    AllData::Charts[4] = nullptr;
}

void tst_OutputPages::subPhase()
{
    SubwooferOut page(&window);
    page.show();
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    // Two clicks on the toggle send 255 and then 0 for item 6.
    QWidget *phase = page.findChild<QWidget *>("widget_ONOFF");
    QTest::mouseClick(phase, Qt::LeftButton);
    QTest::mouseClick(phase, Qt::LeftButton);
    QCOMPARE(sentData(spy), (QList<QByteArray>{setting(7, 6, 255), setting(7, 6, 0)}));
}

void tst_OutputPages::subRefreshIsSilent()
{
    SubwooferOut page(&window);
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    AllData::SubLowCut = 150;
    AllData::SubHighCut = 200;
    AllData::SubVolume = 200; // outside the slider: clamped and stored clamped
    AllData::SubPhase = 255;
    page.refresh();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(AllData::SubLowCut, 150);
    QCOMPARE(AllData::SubHighCut, 200);
    // 200 is clamped to the slider's top, 80, which is shown as "10dB".
    QCOMPARE(AllData::SubVolume, 80);
    QCOMPARE(page.getEdit(2)->text(), QString("10dB"));
}

void tst_OutputPages::rearEntryActedOnOnce()
{
    RearOutForm page(&window);
    page.show();
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    enter(page.getEdit(0), "-20");
    // On the rear page -20dB is step 50, sent once for the single Return.
    QCOMPARE(sentData(spy), QList<QByteArray>{setting(20, 5, 50)});
    QCOMPARE(page.getEdit(0)->text(), QString("-20dB"));
    // Return also moves the focus out of the edit, and that focus-out must not send a second
    // frame.
    QVERIFY(!page.getEdit(0)->hasFocus());
    QCOMPARE(page.getSlider(0)->value(), 50);
}

void tst_OutputPages::rearEntriesNotSkipped()
{
    RearOutForm page(&window);
    page.show();
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QLineEdit *edit = page.getEdit(0);
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, "-20");
    page.getSlider(0)->setFocus(); // the operator clicks elsewhere
    // The "-20" left by the click elsewhere must be sent (step 50) before the new "-30" (step 40).
    enter(edit, "-30");
    QCOMPARE(sentData(spy), (QList<QByteArray>{setting(20, 5, 50), setting(20, 5, 40)}));
}

void tst_OutputPages::rearRefreshIsSilent()
{
    RearOutForm page(&window);
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    AllData::RearVolume = 70;
    AllData::RearPhase = 255;
    page.refresh();
    QCOMPARE(spy.count(), 0);
    // Rear volume 70 is shown as "0dB"; the phase value must not send anything either.
    QCOMPARE(page.getEdit(0)->text(), QString("0dB"));
}

void tst_OutputPages::centreReturnSendsTwice()
{
    CentreOut page(&window);
    page.show();
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    enter(page.getEdit(1), "25");
    // On the centre page one Return on the MIC volume is expected to send the same frame twice.
    QCOMPARE(sentData(spy), (QList<QByteArray>{setting(6, 3, 25), setting(6, 3, 25)}));
    QCOMPARE(page.getSlider(1)->value(), 25);
    spy.clear();
    page.getSlider(0)->setValue(40);
    // The centre music edit shows the plain number with no unit.
    QCOMPARE(page.getEdit(0)->text(), QString("40"));
    QCOMPARE(sentData(spy), QList<QByteArray>{setting(6, 2, 40)});
}

void tst_OutputPages::centreSwitch()
{
    CentreOut page(&window);
    page.show();
    page.refresh();
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    QWidget *effect = page.findChild<QWidget *>("widget_ONOFF");
    QTest::mouseClick(effect, Qt::LeftButton);
    QTest::mouseClick(effect, Qt::LeftButton);
    // Switching the effect on sends 71 and switching it off sends 0.
    QCOMPARE(sentData(spy), (QList<QByteArray>{setting(6, 4, 71), setting(6, 4, 0)}));
}

void tst_OutputPages::centreRefreshIsSilent()
{
    CentreOut page(&window);
    QSignalSpy spy(&page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)));
    AllData::CentreMusicVolume = 33;
    AllData::CentreEffectSwitch = 71;
    page.refresh();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(page.getEdit(0)->text(), QString("33"));
}

void tst_OutputPages::captionsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("subwoofer");
    QTest::addColumn<QStringList>("rear");
    QTest::newRow("English") << ":/language/en.qm"
                             << QStringList{"SUB-HP:", "SUB-LP:", "SUB VOL:", "MIC SUB ON VOL:"}
                             << QStringList{"SUR-VOL:", "SUR-PHASE:"};
    // The Chinese file lacks the two volume captions and the rear context: the source texts stay.
    QTest::newRow("Chinese") << ":/language/ch.qm"
                             << QStringList{"超低低切：", "超低高切：", "超低音量：", "话筒超低音量："}
                             << QStringList{"后置音量", "后置相位"};
}

void tst_OutputPages::captionsFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, subwoofer);
    QFETCH(QStringList, rear);
    SubwooferOut sub(&window);
    RearOutForm rearPage(&window);
    CentreOut centre(&window);
    QTranslator translator;
    QVERIFY(translator.load(language));
    // The translator is installed only around the retranslate calls; the captions read afterwards
    // are what those calls set.
    QCoreApplication::installTranslator(&translator);
    sub.retranslate();
    rearPage.retranslate();
    centre.retranslate();
    QCoreApplication::removeTranslator(&translator);

    const auto captions = [](QWidget *page, const QStringList &names) {
        QStringList texts;
        for (const QString &name : names)
            texts << page->findChild<QLabel *>(name)->text();
        return texts;
    };
    // The invert caption is expected as "SUB Invert" in both languages.
    QCOMPARE(captions(&sub, {"label_2", "label_3", "label_4", "label_5", "label"}), subwoofer + QStringList{"SUB Invert"});
    QCOMPARE(captions(&rearPage, {"label_2", "label_6"}), rear);
    // The centre captions are expected in English even with the Chinese file.
    QCOMPARE(captions(&centre, {"label_2", "label_3", "label_6"}),
             (QStringList{"C Music Vol:", "C MIC Vol:", "EFF IN C:"}));
}

PANEL_TEST_MAIN(tst_OutputPages)
#include "tst_outputpages.moc"
