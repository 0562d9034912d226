/*
 * Checks how AllData feeds the Chartview charts registered in AllData::Charts for pages 0..2.
 * RefreshChart copies a page's EQ record into its chart, and the SetChart setters push one band's
 * value straight into a chart. init builds, shows and registers three real charts and refreshes
 * each from fresh records. cleanup unregisters them before destroying them, so the store holds no
 * dangling chart. Chartview::SelectIndex is one static selection shared by all charts and is reset
 * to -1 in init.
 */
#include "alldata.h"
#include "chartview.h"
#include "testmain.h"

#include <QTest>

#include <cstring>
#include <memory>

// The store's pushes into the registered charts of pages 0..2.
class tst_ChartFeed : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setterOnSelectedBand_data();
    void setterOnSelectedBand();
    void setterSelectsItsBandFirst_data();
    void setterSelectsItsBandFirst();
    void setterIgnoresBadIndexes_data();
    void setterIgnoresBadIndexes();
    void refreshHandsOverTheRecord();
    void refreshFollowsBypass();
    void refreshDerivesCutFlags_data();
    void refreshDerivesCutFlags();
    void refreshClampsBandCount_data();
    void refreshClampsBandCount();

private:
    std::unique_ptr<Chartview> charts[3];
};

void tst_ChartFeed::init()
{
    AllData::Init();
    Chartview::SelectIndex = -1;
    for (int page = 0; page < 3; ++page) {
        charts[page] = std::make_unique<Chartview>();
        charts[page]->show();
        // Waits for exposure so grab() renders a real picture to compare.
        QVERIFY(QTest::qWaitForWindowExposed(charts[page].get()));
        AllData::Charts[page] = charts[page].get();
        // Each chart starts from its page's Init values, for example 2500 Hz at band 4 of page 0.
        AllData::RefreshChart(page);
    }
}

void tst_ChartFeed::cleanup()
{
    // Unregisters first, so the store never points at a chart being destroyed.
    for (auto &chart : AllData::Charts)
        chart = nullptr;
    for (auto &chart : charts)
        chart.reset();
}

void tst_ChartFeed::setterOnSelectedBand_data()
{
    QTest::addColumn<bool>("apply");
    QTest::newRow("select only") << false;
    QTest::newRow("apply") << true;
}

void tst_ChartFeed::setterOnSelectedBand()
{
    QFETCH(bool, apply);
    Chartview &chart = *charts[0];
    chart.setSelectIndex(2);
    const GEQ_Data before = chart.getEQData();
    const QImage picture = chart.grab().toImage();
    AllData::SetChartGain(2, 3.5f, 0, apply);
    AllData::SetChartQ(2, 4.0f, 0, apply);
    AllData::SetChartFreq(2, 1234, 0, apply);
    const GEQ_Data after = chart.getEQData();
    QCOMPARE(Chartview::SelectIndex, 2);
    // With apply false the setters only select band 2, so the data and the picture stay as they
    // were.
    if (!apply) {
        QVERIFY(std::memcmp(&before, &after, sizeof before) == 0);
        QCOMPARE(chart.grab().toImage(), picture);
        return;
    }
    // With apply true the values land in the chart's data and change its picture.
    QCOMPARE(after.gain[2], 3.5f);
    QCOMPARE(after.q[2], 4.0f);
    QCOMPARE(after.freq[2], 1234.0f);
    QVERIFY(chart.grab().toImage() != picture);
    QCOMPARE(AllData::EQ[0].Gain[2], 0.0f);  // the feed changes nothing in the store
}

void tst_ChartFeed::setterSelectsItsBandFirst_data()
{
    QTest::addColumn<bool>("apply");
    QTest::addColumn<float>("freq");
    QTest::newRow("select only") << false << 2500.0f;
    QTest::newRow("apply") << true << 1001.0f;
}

void tst_ChartFeed::setterSelectsItsBandFirst()
{
    QFETCH(bool, apply);
    QFETCH(float, freq);
    charts[1]->setSelectIndex(0);
    // Band 4 is not selected on page 1, so the setter selects it first. With apply false the chart
    // keeps its start 2500 Hz; with apply true it takes 1001 Hz.
    AllData::SetChartFreq(4, 1001, 1, apply);
    QCOMPARE(Chartview::SelectIndex, 4);
    QCOMPARE(charts[1]->getEQData().freq[4], freq);
    // Page 0's chart and page 1's band 0 (57 Hz) are untouched.
    QCOMPARE(charts[0]->getEQData().freq[4], 2500.0f);
    QCOMPARE(charts[1]->getEQData().freq[0], 57.0f);

    // What the feed draws is what the chart draws for its own selection.
    Chartview reference;
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    reference.setEQData(charts[1]->getEQData());
    reference.setSelectIndex(4);
    // The feed must draw exactly what a chart with the same data and band 4 selected draws.
    QCOMPARE(charts[1]->grab().toImage(), reference.grab().toImage());
}

void tst_ChartFeed::setterIgnoresBadIndexes_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("page");
    // Bands outside 0..30 and pages 6 and -1 are ignored; page 4 is in range but has no registered
    // chart.
    QTest::newRow("band -1") << -1 << 0;
    QTest::newRow("band 31") << 31 << 0;
    QTest::newRow("band 99") << 99 << 0;
    QTest::newRow("page 6") << 2 << 6;
    QTest::newRow("page -1") << 2 << -1;
    QTest::newRow("unregistered page") << 2 << 4;
}

void tst_ChartFeed::setterIgnoresBadIndexes()
{
    QFETCH(int, band);
    QFETCH(int, page);
    charts[0]->setSelectIndex(1);
    AllData::SetChartGain(band, 6, page, true);
    AllData::SetChartQ(band, 6, page, true);
    AllData::SetChartFreq(band, 6000, page, true);
    AllData::RefreshChart(page);
    // The selection stays on band 1, and page 0's band 1 gain stays 0.
    QCOMPARE(Chartview::SelectIndex, 1);
    QCOMPARE(charts[0]->getEQData().gain[1], 0.0f);
}

void tst_ChartFeed::refreshHandsOverTheRecord()
{
    EQ_Channel &r = AllData::EQ[2];
    for (int n = 0; n < 31; ++n) {
        // Each band gets a distinct gain and Q, so a copy from the wrong band would show.
        r.Gain[n] = n - 10.5f;
        r.Q[n] = 0.5f + n;
    }
    r.LowCut = 120;
    r.HighCut = 9000;
    AllData::RefreshChart(2);
    const GEQ_Data data = charts[2]->getEQData();
    // Page 2 has 3 bands, so only bands 0..2 are copied; the rest read 0, and every shape is 0.
    QCOMPARE(data.bandCount, 3);
    for (int n = 0; n < 31; ++n) {
        QCOMPARE(data.freq[n], n < 3 ? r.Freq[n] : 0.0f);
        QCOMPARE(data.gain[n], n < 3 ? r.Gain[n] : 0.0f);
        QCOMPARE(data.q[n], n < 3 ? r.Q[n] : 0.0f);
        QCOMPARE(data.shape[n], 0);
    }
    QCOMPARE(data.lowCutFreq, 120.0f);
    QCOMPARE(data.highCutFreq, 9000.0f);
    QCOMPARE(data.lowCutType, 1);
    QCOMPARE(data.highCutType, 1);
}

void tst_ChartFeed::refreshFollowsBypass()
{
    Chartview &chart = *charts[0];
    const QImage normal = chart.grab().toImage();
    Chartview bypassed;
    bypassed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bypassed));
    bypassed.setEQData(chart.getEQData());
    // A second chart with the same data and bypass on gives the expected bypassed picture.
    bypassed.setBypass(true);

    // 255 turns the chart's bypass drawing on, and 0 restores the normal picture.
    AllData::EQ[0].Bypass = 255;
    AllData::RefreshChart(0);
    QCOMPARE(chart.grab().toImage(), bypassed.grab().toImage());
    QVERIFY(chart.grab().toImage() != normal);
    AllData::EQ[0].Bypass = 0;
    AllData::RefreshChart(0);
    QCOMPARE(chart.grab().toImage(), normal);
}

void tst_ChartFeed::refreshDerivesCutFlags_data()
{
    QTest::addColumn<int>("switch1");
    QTest::addColumn<int>("switch2");
    QTest::addColumn<QByteArray>("display");
    // What a press on the low-cut handle selects: byte 0 decides, even while
    // byte 2 hides the handle.
    QTest::addColumn<int>("lowPick");
    // Byte 0 is set when either switch is on, byte 1 always, byte 2 follows the first switch and
    // byte 3 the second. A press on the low-cut handle selects 100 when byte 0 is set, and -1
    // otherwise.
    QTest::newRow("start values") << 1 << 0 << QByteArray("\1\1\1\0", 4) << 100;
    QTest::newRow("both off") << 0 << 0 << QByteArray("\0\1\0\0", 4) << -1;
    QTest::newRow("second only") << 0 << 7 << QByteArray("\1\1\0\1", 4) << 100;
}

void tst_ChartFeed::refreshDerivesCutFlags()
{
    QFETCH(int, switch1);
    QFETCH(int, switch2);
    QFETCH(QByteArray, display);
    QFETCH(int, lowPick);
    EQ_Channel &r = AllData::EQ[1];
    r.CutSwitch1 = switch1;
    r.CutSwitch2 = switch2;
    r.LowCut = 100;
    AllData::RefreshChart(1);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(r.CutDisplay), 4), display);
    Chartview &chart = *charts[1];
    // Presses at 100 Hz, 48 pixels below the 0 dB line.
    const QPoint low(qRound(chart.freqToX(100)), qRound(chart.gainToY(0) + 48));
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, low);
    QCOMPARE(Chartview::SelectIndex, lowPick);
}

void tst_ChartFeed::refreshClampsBandCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("drawn");
    // Counts above 31 are clamped to 31; -5 reaches the chart as -1, and 0 stays 0.
    QTest::newRow("99") << 99 << 31;
    QTest::newRow("32") << 32 << 31;
    QTest::newRow("-5") << -5 << -1;
    QTest::newRow("0") << 0 << 0;
}

void tst_ChartFeed::refreshClampsBandCount()
{
    QFETCH(int, count);
    QFETCH(int, drawn);
    AllData::EQ[0].BandCount = count;
    AllData::RefreshChart(0);
    const GEQ_Data data = charts[0]->getEQData();
    QCOMPARE(data.bandCount, drawn);
    for (int n = 0; n < drawn; ++n)
        QCOMPARE(data.freq[n], AllData::EQ[0].Freq[n]);
    // Band 30 takes the gain only when all 31 bands are drawn.
    charts[0]->setSelectIndex(30);
    AllData::SetChartGain(30, 4, 0, true);
    QCOMPARE(charts[0]->getEQData().gain[30], drawn == 31 ? 4.0f : 0.0f);
}

PANEL_TEST_MAIN(tst_ChartFeed)
#include "tst_chartfeed.moc"
