/*
 * Drives the Microphone page through its low-cut edit and slider, its feedback buttons and
 * refresh. It checks the frames caught by a CommandLog on the page, together with the AllData
 * globals and the chart registered as Charts[1]. init resets the globals, builds the chart before
 * the page so the page can reach it, and refreshes; only then does it attach the log, so each test
 * sees only the frames it causes. take() hands over the frames caught so far, and cleanup tears
 * everything down in reverse.
 */
#include "alldata.h"
#include "chartview.h"
#include "commandlog.h"
#include "hslider.h"
#include "microphone.h"
#include "mylineedit.h"
#include "testmain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Low cut: flag 35 82 03 02, payload 03 02 index sum.
static QString lowCut(const char *payload)
{
    // The last payload byte is the sum of the three before it: 0x03 + 0x02 + 0x82 = 0x87.
    return CommandLog::frame("35820302", payload);
}

class tst_Microphone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void lowCutTyped_data();
    void lowCutTyped();
    void lowCutOutOfRangeIsNotTaken_data();
    void lowCutOutOfRangeIsNotTaken();
    void lowCutSlid_data();
    void lowCutSlid();
    void feedbackButtons_data();
    void feedbackButtons();
    void refreshSendsNothing_data();
    void refreshSendsNothing();
    void sliderHoldLeavesItToTheHost();
    void accessors();
    void englishCaptions();

private:
    QPushButton *feedbackButton(int n) const;

    float chartLowCut() const { return chart->getEQData().lowCutFreq; }

    Chartview *chart = nullptr;
    Microphone *page = nullptr;
    CommandLog *log = nullptr;
};

void tst_Microphone::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
}

void tst_Microphone::init()
{
    // Index 10 shows as 30Hz, the value the hold and range tests expect to stay.
    AllData::MicLowCut = 10;
    AllData::MicFeedback = 0;
    AllData::MicHCurve = 0;
    chart = new Chartview;
    AllData::Charts[1] = chart;
    page = new Microphone;
    page->refresh();
    log = new CommandLog(page);
}

void tst_Microphone::cleanup()
{
    delete log;
    delete page;
    // Charts[1] is cleared before the chart is deleted so it never points at a freed chart.
    AllData::Charts[1] = nullptr;
    delete chart;
}

QPushButton *tst_Microphone::feedbackButton(int n) const
{
    // Object names count from 1, so button 0 is pushButton_input_1.
    return page->findChild<QPushButton *>(QStringLiteral("pushButton_input_%1").arg(n + 1));
}

void tst_Microphone::lowCutTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    QTest::newRow("20") << "20" << 0 << "20Hz" << lowCut("03 02 00 05");
    // Indices climb 1 Hz per step up to 150Hz at index 130 and 2 Hz per step above it: 153 lands
    // on 131 and shows 152Hz, and 200 is 130 + (200 - 150) / 2 = 155.
    QTest::newRow("151 snaps to 150") << "151" << 130 << "150Hz" << lowCut("03 02 82 87");
    QTest::newRow("153") << "153" << 131 << "152Hz" << lowCut("03 02 83 88");
    QTest::newRow("200") << "200" << 155 << "200Hz" << lowCut("03 02 9B A0");
    QTest::newRow("default again") << "30" << 10 << "30Hz" << lowCut("03 02 0A 0F");
}

// Typing and Enter sends once: the slider that the edit moves sends nothing more.
void tst_Microphone::lowCutTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    MyLineEdit *edit = page->getEdit(1);
    edit->clear();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(log->take(), QStringList{sent});
    QCOMPARE(AllData::MicLowCut, index);
    QCOMPARE(page->getSlider(1)->value(), index);
    QCOMPARE(edit->text(), shown);
    // The chart gets the frequency of the stored index, so a snapped entry shows the snapped
    // value.
    QCOMPARE(chartLowCut(), float(AllData::IndexToFreq(index)));
}

void tst_Microphone::lowCutOutOfRangeIsNotTaken_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("below 20") << "19";
    QTest::newRow("above 200") << "201";
    QTest::newRow("with Hz") << "30Hz";
}

// The validator holds back Enter and focus loss: nothing is stored or sent.
void tst_Microphone::lowCutOutOfRangeIsNotTaken()
{
    QFETCH(QString, typed);
    MyLineEdit *edit = page->getEdit(1);
    // setText skips the keystroke filtering that keyClicks would meet, so the rejected text
    // actually sits in the edit when Enter is pressed.
    edit->setText(typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(log->take().isEmpty());
    // The text is left as typed, not rewritten to the stored value.
    QCOMPARE(edit->text(), typed);
    QCOMPARE(AllData::MicLowCut, 10);
}

void tst_Microphone::lowCutSlid_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");
    QTest::newRow("bottom") << 0 << "20Hz" << lowCut("03 02 00 05");
    QTest::newRow("last 1 Hz step") << 130 << "150Hz" << lowCut("03 02 82 87");
    QTest::newRow("top") << 155 << "200Hz" << lowCut("03 02 9B A0");
}

void tst_Microphone::lowCutSlid()
{
    QFETCH(int, index);
    QFETCH(QString, shown);
    QFETCH(QString, sent);
    page->getSlider(1)->setValue(index);
    QCOMPARE(log->take(), QStringList{sent});
    QCOMPARE(AllData::MicLowCut, index);
    QCOMPARE(page->getEdit(1)->text(), shown);
    QCOMPARE(chartLowCut(), float(AllData::IndexToFreq(index)));
}

void tst_Microphone::feedbackButtons_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QStringList>("sent");
    // init already chose button 0, so clicking it sends nothing.
    QTest::newRow("OFF is chosen") << 0 << QStringList();
    // The payload sums as before: 0x03 + 0x03 + 0x01 = 0x07.
    QTest::newRow("1") << 1 << QStringList{CommandLog::frame("35820303", "03 03 01 07")};
    QTest::newRow("3") << 3 << QStringList{CommandLog::frame("35820303", "03 03 03 09")};
}

void tst_Microphone::feedbackButtons()
{
    QFETCH(int, clicked);
    QFETCH(QStringList, sent);
    QTest::mouseClick(feedbackButton(clicked), Qt::LeftButton);
    QCOMPARE(log->take(), sent);
    QCOMPARE(AllData::MicFeedback, clicked);
    // Only the clicked button carries SelectStyle; the other three keep NormalStyle.
    for (int n = 0; n < 4; ++n)
        QCOMPARE(feedbackButton(n)->styleSheet(), n == clicked ? AllData::SelectStyle : AllData::NormalStyle);
    // The chosen one sends nothing again.
    QTest::mouseClick(feedbackButton(clicked), Qt::LeftButton);
    QVERIFY(log->take().isEmpty());
}

void tst_Microphone::refreshSendsNothing_data()
{
    QTest::addColumn<int>("lowCut");
    QTest::addColumn<int>("feedback");
    QTest::addColumn<int>("storedLowCut");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("marked");
    QTest::newRow("in range") << 80 << 2 << 80 << "100Hz" << 2;
    // Index 200 lies past the slider's top of 155; refresh clamps it and writes 155 back to
    // MicLowCut.
    QTest::newRow("index past the slider's end") << 200 << 3 << 155 << "200Hz" << 3;
    // Feedback values outside 0..3 mark no button, which the row expresses as marked -1.
    QTest::newRow("feedback out of range") << 10 << 4 << 10 << "30Hz" << -1;
    QTest::newRow("negative feedback") << 10 << -1 << 10 << "30Hz" << -1;
}

void tst_Microphone::refreshSendsNothing()
{
    QFETCH(int, lowCut);
    QFETCH(int, feedback);
    QFETCH(int, storedLowCut);
    QFETCH(QString, shown);
    QFETCH(int, marked);
    AllData::MicLowCut = lowCut;
    AllData::MicFeedback = feedback;
    AllData::MicHCurve = 2;
    page->refresh();
    QVERIFY(log->take().isEmpty());
    QCOMPARE(AllData::MicLowCut, storedLowCut);
    QCOMPARE(page->getEdit(1)->text(), shown);
    QCOMPARE(chartLowCut(), float(AllData::IndexToFreq(storedLowCut)));
    // MicHCurve 2 shows in the hidden edit 0 as 2dB.
    QCOMPARE(page->getEdit(0)->text(), QStringLiteral("2dB"));
    for (int n = 0; n < 4; ++n)
        QCOMPARE(feedbackButton(n)->styleSheet(), n == marked ? AllData::SelectStyle : AllData::NormalStyle);
}

void tst_Microphone::sliderHoldLeavesItToTheHost()
{
    // With sliderHold set, a slider move stores, shows and sends nothing; the edit, the global and
    // the chart keep init's 30Hz.
    page->sliderHold = true;
    page->getSlider(1)->setValue(80);
    QVERIFY(log->take().isEmpty());
    QCOMPARE(page->getEdit(1)->text(), QStringLiteral("30Hz"));
    QCOMPARE(AllData::MicLowCut, 10);
    QCOMPARE(chartLowCut(), 30.0f);
}

void tst_Microphone::accessors()
{
    QCOMPARE(page->getSlider(0)->objectName(), QStringLiteral("horizontalSlider_1"));
    QCOMPARE(page->getEdit(1)->objectName(), QStringLiteral("lineEdit_2"));
    // Only indices 0 and 1 exist; 2 and -1 give null.
    QVERIFY(!page->getSlider(2));
    QVERIFY(!page->getEdit(-1));
    QVERIFY(page->getSlider(0)->isHidden());
    QVERIFY(page->getEdit(0)->isHidden());
}

void tst_Microphone::englishCaptions()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/en.qm")));
    QCoreApplication::installTranslator(&english);
    // Retranslating while the English translator is installed sets the English captions; after the
    // translator is removed, another retranslate brings back the source text.
    page->retranslate();
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(page->findChild<QLabel *>("label_3")->text(), QStringLiteral("MIC-HP:"));
    QCOMPARE(page->findChild<QLabel *>("label_4")->text(), QStringLiteral("MIC-FBX:"));
    page->retranslate();
    QCOMPARE(page->findChild<QLabel *>("label_3")->text(), QStringLiteral("话筒低切："));
}

PANEL_TEST_MAIN(tst_Microphone)
#include "tst_microphone.moc"
