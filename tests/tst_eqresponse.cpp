/*
 * Checks the equaliser maths in EqResponse: the gain curves of peaking and shelf bands, the
 * combined low and high cut response built from per-type section tables, the mapping from a
 * horizontal drag to a Q value, and the clamping of a dragged cut frequency. Each check is a Qt
 * data-driven test. The _data function adds named columns and rows, and the paired function reads
 * them back with QFETCH, so names and types must match exactly. Band amplitudes always come from
 * bandAmplitude(gain) before they are passed to bandResponse.
 */
#include "eqresponse.h"
#include "testmain.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace EqResponse;

class tst_EqResponse : public QObject
{
    Q_OBJECT

private slots:
    void peakingReachesGainAtCentre_data();
    void peakingReachesGainAtCentre();
    void shelvesReachFullAndHalfGain_data();
    void shelvesReachFullAndHalfGain();
    void degenerateBandIsFlat_data();
    void degenerateBandIsFlat();
    void cutAtCorner_data();
    void cutAtCorner();
    void cutSlopeBelowCorner();
    void cutSectionTable_data();
    void cutSectionTable();
    void dragQTable_data();
    void dragQTable();
    void cutDragNeverCrosses_data();
    void cutDragNeverCrosses();
};

void tst_EqResponse::peakingReachesGainAtCentre_data()
{
    QTest::addColumn<double>("f0");
    QTest::addColumn<double>("gain");
    QTest::addColumn<double>("q");
    QTest::newRow("1 kHz +6 Q1") << 1000.0 << 6.0 << 1.0;
    QTest::newRow("57 Hz -12 Q0.3") << 57.0 << -12.0 << 0.3;
    QTest::newRow("16 kHz +12 Q15") << 16000.0 << 12.0 << 15.0;
    QTest::newRow("flat") << 400.0 << 0.0 << 2.0;
}

void tst_EqResponse::peakingReachesGainAtCentre()
{
    QFETCH(double, f0);
    QFETCH(double, gain);
    QFETCH(double, q);
    const double a = bandAmplitude(gain);
    // At the centre frequency the response must equal the gain in dB to within 1e-9. This holds
    // for boosts, for cuts such as -12 dB and for the flat row.
    QVERIFY(std::abs(bandResponse(f0, f0, a, q, BandShape::Peaking) - gain) < 1e-9);
    // Far from the centre a peaking band returns to 0 dB.
    QVERIFY(std::abs(bandResponse(f0 * 1000, f0, a, q, BandShape::Peaking)) < 0.1);
    // Three decades either side must be within 0.1 dB of flat, even at Q 0.3, where the band is
    // widest.
    QVERIFY(std::abs(bandResponse(f0 / 1000, f0, a, q, BandShape::Peaking)) < 0.1);
}

void tst_EqResponse::shelvesReachFullAndHalfGain_data()
{
    // The shape is carried as an int and turned back into a BandShape in the test. The outer and
    // inner frequencies swap between the rows, because a low shelf acts below its corner and a
    // high shelf above it.
    QTest::addColumn<int>("shape");
    QTest::addColumn<double>("outer");  // a frequency on the shelf's outer side
    QTest::addColumn<double>("inner");
    QTest::newRow("low shelf") << int(BandShape::LowShelf) << 20.0 << 20000.0;
    QTest::newRow("high shelf") << int(BandShape::HighShelf) << 20000.0 << 20.0;
}

void tst_EqResponse::shelvesReachFullAndHalfGain()
{
    QFETCH(int, shape);
    QFETCH(double, outer);
    QFETCH(double, inner);
    const double gain = 9;
    const double a = bandAmplitude(gain);
    const auto s = BandShape(shape);
    // With 9 dB of gain and a 630 Hz corner, the outer side must show the full 9 dB (within 0.05),
    // the corner exactly 4.5 dB, and the inner side about 0 dB.
    QVERIFY(std::abs(bandResponse(outer, 630, a, 0.7, s) - gain) < 0.05);
    QVERIFY(std::abs(bandResponse(630, 630, a, 0.7, s) - gain / 2) < 1e-9);
    QVERIFY(std::abs(bandResponse(inner, 630, a, 0.7, s)) < 0.05);
}

void tst_EqResponse::degenerateBandIsFlat_data()
{
    QTest::addColumn<double>("f0");
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("gain");
    // Each row breaks one input: a zero, negative or infinite frequency, a zero or NaN Q, or a NaN
    // gain.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("frequency 0") << 0.0 << 1.0 << 6.0;
    QTest::newRow("negative frequency") << -100.0 << 1.0 << 6.0;
    QTest::newRow("Q 0") << 1000.0 << 0.0 << 6.0;
    QTest::newRow("Q NaN") << 1000.0 << nan << 6.0;
    QTest::newRow("frequency inf") << inf << 1.0 << 6.0;
    QTest::newRow("gain NaN") << 1000.0 << 1.0 << nan;
}

void tst_EqResponse::degenerateBandIsFlat()
{
    QFETCH(double, f0);
    QFETCH(double, q);
    QFETCH(double, gain);
    // A degenerate band must give exactly 0.0, not NaN, for every shape at 20 Hz, 1 kHz and 20
    // kHz; a NaN result would fail QCOMPARE.
    for (auto shape : {BandShape::Peaking, BandShape::LowShelf, BandShape::HighShelf})
        for (double f : {20.0, 1000.0, 20000.0})
            QCOMPARE(bandResponse(f, f0, bandAmplitude(gain), q, shape), 0.0);
}

void tst_EqResponse::cutAtCorner_data()
{
    QTest::addColumn<int>("lowType");
    QTest::addColumn<int>("highType");
    QTest::addColumn<float>("db");  // at 100 Hz, the corner of whichever filter is on
    QTest::newRow("none") << 0 << 0 << 0.0f;
    // Type 0 means no filter. Type 1 expects -3.0103 dB at the corner, types 6 and 3 expect
    // -6.0206 dB, and type 8 expects -19.1059 dB.
    QTest::newRow("low type 1") << 1 << 0 << -3.0103f;
    QTest::newRow("low type 6") << 6 << 0 << -6.0206f;
    QTest::newRow("low type 3") << 3 << 0 << -6.0206f;
    QTest::newRow("high type 1") << 0 << 1 << -3.0103f;
    QTest::newRow("high type 8") << 0 << 8 << -19.1059f;
}

void tst_EqResponse::cutAtCorner()
{
    QFETCH(int, lowType);
    QFETCH(int, highType);
    QFETCH(float, db);
    float low[4], high[4];
    QVERIFY(cutSections(lowType, low));
    QVERIFY(cutSections(highType, high));
    // A filter that is off has its corner parked at the band edge (20 Hz or 20 kHz), far from the
    // 100 Hz probe.
    const float lowCorner = lowType ? 100 : 20;
    const float highCorner = highType ? 100 : 20000;
    const float r = cutResponse(100, lowCorner, low, highCorner, high);
    // The other filter's corner is far away but still leaves a trace.
    QVERIFY2(std::abs(r - db) < 0.01f, qPrintable(QString::number(r)));
}

void tst_EqResponse::cutSlopeBelowCorner()
{
    // Two sections fall by 24 dB per octave well below the corner.
    float low[4], none[4];
    cutSections(6, low);
    cutSections(0, none);
    // Type 6 low cut with a 1 kHz corner; 10 Hz and 20 Hz are one octave apart, so the difference
    // between them is the slope per octave.
    const float a = cutResponse(10, 1000, low, 20000, none);
    const float b = cutResponse(20, 1000, low, 20000, none);
    QVERIFY2(std::abs((b - a) - 24.08f) < 0.05f, qPrintable(QString::number(b - a)));
}

void tst_EqResponse::cutSectionTable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QVector<float>>("q");
    // Known types fill all four slots and put 0 in the sections they do not use: type 4 uses two,
    // type 7 uses four.
    QTest::newRow("0") << 0 << true << QVector<float>{0, 0, 0, 0};
    QTest::newRow("4") << 4 << true << QVector<float>{1.306f, 0.5412f, 0, 0};
    QTest::newRow("7") << 7 << true << QVector<float>{2.536f, 0.9f, 0.601f, 0.51f};
    QTest::newRow("9") << 9 << true << QVector<float>{0.5412f, 1.306f, 0.5412f, 1.306f};
    // Out-of-range types on both sides return false and leave the caller's array as it was.
    QTest::newRow("10 keeps") << 10 << false << QVector<float>{5, 6, 7, 8};
    QTest::newRow("-1 keeps") << -1 << false << QVector<float>{5, 6, 7, 8};
}

void tst_EqResponse::cutSectionTable()
{
    QFETCH(int, type);
    QFETCH(bool, known);
    QFETCH(QVector<float>, q);
    // The array is preloaded with 5 to 8, so an untouched array shows up in the comparison.
    float sections[4] = {5, 6, 7, 8};
    QCOMPARE(cutSections(type, sections), known);
    QCOMPARE(QVector<float>(sections, sections + 4), q);
}

void tst_EqResponse::dragQTable_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<float>("from");
    QTest::addColumn<float>("q");
    // dx is the drag distance and from is the starting Q. Both +2 and +3 land on 1.2, and very
    // long drags are held to 0.3 and 15.
    QTest::newRow("+25") << 25 << 1.0f << 3.5f;
    QTest::newRow("+5") << 5 << 1.0f << 1.5f;
    QTest::newRow("-5") << -5 << 1.0f << 0.5f;
    QTest::newRow("+3 cuts in single precision") << 3 << 1.0f << 1.2f;
    QTest::newRow("+2") << 2 << 1.0f << 1.2f;
    QTest::newRow("far left") << -300 << 1.0f << 0.3f;
    QTest::newRow("far right") << 300 << 1.0f << 15.0f;
    QTest::newRow("-7 from 2.5 cuts to 1.7") << -7 << 2.5f << 1.7f;
}

void tst_EqResponse::dragQTable()
{
    QFETCH(int, dx);
    QFETCH(float, from);
    QFETCH(float, q);
    QCOMPARE(dragQ(dx, from), q);
}

void tst_EqResponse::cutDragNeverCrosses_data()
{
    QTest::addColumn<float>("f");
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("dragMin");
    QTest::addColumn<int>("dragMax");
    QTest::addColumn<int>("hz");
    // Low cut at 300 Hz, high cut at 3000 Hz.
    QTest::newRow("low free") << 1234.7f << 0 << 20 << 20000 << 1234;
    // The low cut dragged to 5000 stops at the high cut's 3000, and the high cut dragged to 100
    // stops at the low cut's 300. A tighter drag range wins, e.g. 1000 is capped to 200.
    QTest::newRow("low stops at high") << 5000.0f << 0 << 20 << 20000 << 3000;
    QTest::newRow("low held to its range") << 1000.0f << 0 << 20 << 200 << 200;
    QTest::newRow("high stops at low") << 100.0f << 1 << 20 << 20000 << 300;
    QTest::newRow("high held to its range") << 500.0f << 1 << 1000 << 20000 << 1000;
}

void tst_EqResponse::cutDragNeverCrosses()
{
    QFETCH(float, f);
    QFETCH(int, which);
    QFETCH(int, dragMin);
    QFETCH(int, dragMax);
    QFETCH(int, hz);
    // The arguments are the dragged frequency, which cut moves, the current low and high cuts, and
    // the allowed drag range.
    QCOMPARE(cutDragFreq(f, which, 300, 3000, dragMin, dragMax), hz);
}

PANEL_TEST_MAIN(tst_EqResponse)
#include "tst_eqresponse.moc"
