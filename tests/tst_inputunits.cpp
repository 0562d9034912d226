/*
 * Tests the InputUnits conversions between stored indices or steps and the texts the panel shows
 * or accepts. The tests cover frequencies in Hz, music limit steps, high-cut steps in kHz, flat
 * and sharp key steps that keep two memories, and effect values in several units. All of these are
 * plain functions, so the suite runs without a QApplication. The metatype declarations let
 * EffectUnit and std::optional<int> serve as data columns. An empty optional stands for text that
 * is refused.
 */
#include "inputunits.h"

#include <QTest>

using namespace InputUnits;

Q_DECLARE_METATYPE(InputUnits::EffectUnit)
Q_DECLARE_METATYPE(std::optional<int>)

class tst_InputUnits : public QObject
{
    Q_OBJECT

private slots:
    void hzTexts_data();
    void hzTexts();
    void typedHz_data();
    void typedHz();
    void musicLimit_data();
    void musicLimit();
    void highCutTexts_data();
    void highCutTexts();
    void typedHighCut_data();
    void typedHighCut();
    void keySteps_data();
    void keySteps();
    void effectValues_data();
    void effectValues();
};

void tst_InputUnits::hzTexts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("bottom") << 0 << "20Hz";
    // Indices up to 130 step 1 Hz from 20 Hz, so index 10 is 20 + 10 = 30 Hz.
    QTest::newRow("mic default") << 10 << "30Hz";
    QTest::newRow("last 1 Hz step") << 130 << "150Hz";
    // From index 131 the steps are 2 Hz: 131 is 152 Hz and 155 is 152 + 2 × 24 = 200 Hz.
    QTest::newRow("first 2 Hz step") << 131 << "152Hz";
    QTest::newRow("mic top") << 155 << "200Hz";
    QTest::newRow("effect top") << 472 << "1001Hz";
}

void tst_InputUnits::hzTexts()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(hzText(index), text);
}

void tst_InputUnits::typedHz_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("index");
    QTest::newRow("20") << "20" << std::optional<int>(0);
    // 151 lies between 150 Hz (130) and 152 Hz (131) and gives the lower index. 153 likewise gives
    // 131.
    QTest::newRow("151 snaps down") << "151" << std::optional<int>(130);
    QTest::newRow("153") << "153" << std::optional<int>(131);
    QTest::newRow("200") << "200" << std::optional<int>(155);
    // An upper-case Hz suffix is accepted, but a lower-case one is not.
    QTest::newRow("with Hz") << "30Hz" << std::optional<int>(10);
    QTest::newRow("1001") << "1001" << std::optional<int>(472);
    QTest::newRow("lower-case hz is no number") << "30hz" << std::optional<int>();
    // Digit grouping is refused, so the whole number must be written plainly.
    QTest::newRow("grouped is no number") << "1,000" << std::optional<int>();
    QTest::newRow("empty is no number") << "" << std::optional<int>();
}

void tst_InputUnits::typedHz()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, index);
    QCOMPARE(hzTextToIndex(text), index);
}

void tst_InputUnits::musicLimit_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    const char *const texts[] = {"OFF", "0.775V", "1V", "1.2V", "1.5V", "1.75V", "2V"};
    // Steps 0 to 6 map one to one onto the seven texts.
    for (int step = 0; step < 7; ++step)
        QTest::addRow("%d", step) << step << texts[step];
    // Steps outside 0..6 give an empty text.
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("7") << 7 << "";
}

void tst_InputUnits::musicLimit()
{
    QFETCH(int, step);
    QFETCH(QString, text);
    QCOMPARE(musicLimitText(step), text);
}

void tst_InputUnits::highCutTexts_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    // Each step is 10 Hz above 4 kHz: step 150 is 4000 + 1500 = 5500 Hz, written "5.5KHz".
    // Trailing zeros are dropped, so step 0 shows as "4KHz".
    QTest::newRow("0") << 0 << "4KHz";
    QTest::newRow("150") << 150 << "5.5KHz";
    QTest::newRow("269") << 269 << "6.69KHz";
    QTest::newRow("1") << 1 << "4.01KHz";
    QTest::newRow("1400") << 1400 << "18KHz";
}

void tst_InputUnits::highCutTexts()
{
    QFETCH(int, step);
    QFETCH(QString, text);
    QCOMPARE(highCutText(step), text);
}

void tst_InputUnits::typedHighCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<int>>("step");
    // Parsing reverses the display: (5.5 − 4) × 100 = 150. The KHz suffix is optional.
    QTest::newRow("5.5") << "5.5" << std::optional<int>(150);
    QTest::newRow("5.5KHz") << "5.5KHz" << std::optional<int>(150);
    // To the nearest 10 Hz: 6.7 in single precision lies just below 6.7.
    QTest::newRow("6.7") << "6.7" << std::optional<int>(270);
    // 6.694 kHz is step 269.4 and rounds to 269, while 6.695 is 269.5 and rounds to 270.
    QTest::newRow("6.694 rounds down") << "6.694" << std::optional<int>(269);
    QTest::newRow("6.695 rounds up") << "6.695KHz" << std::optional<int>(270);
    QTest::newRow("18") << "18" << std::optional<int>(1400);
    QTest::newRow("4") << "4" << std::optional<int>(0);
    // Values outside 4..18 kHz are clamped to steps 0 and 1400 rather than refused, even for 1e30.
    QTest::newRow("below 4 kHz held at 0") << "3" << std::optional<int>(0);
    QTest::newRow("above 18 kHz held at 1400") << "25KHz" << std::optional<int>(1400);
    QTest::newRow("huge held at 1400") << "1e30" << std::optional<int>(1400);
    QTest::newRow("letters refused") << "abc" << std::optional<int>();
    QTest::newRow("empty refused") << "" << std::optional<int>();
    QTest::newRow("kHz alone refused") << "KHz" << std::optional<int>();
    // Text that parses to infinity or NaN is refused, not clamped.
    QTest::newRow("infinity refused") << "inf" << std::optional<int>();
    QTest::newRow("nan refused") << "nan" << std::optional<int>();
}

void tst_InputUnits::typedHighCut()
{
    QFETCH(QString, text);
    QFETCH(std::optional<int>, step);
    QCOMPARE(highCutTextToStep(text), step);
}

// Key sequences from a start step with both memories, one button per letter:
// f flat, s sharp. Every step must name a key and the memories carry between presses.
void tst_InputUnits::keySteps_data()
{
    QTest::addColumn<int>("tone");
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QList<int>>("steps");
    QTest::newRow("flat from normal") << 5 << "fff" << QList<int>{4, 3, 2};
    // From 0, a flat press lands on 4. From 10, a sharp press lands on 6.
    QTest::newRow("flat wraps below b5") << 0 << "f" << QList<int>{4};
    QTest::newRow("sharp wraps above #5") << 10 << "s" << QList<int>{6};
    QTest::newRow("b3 to sharp and back") << 2 << "sf" << QList<int>{6, 2};
    // Starting at 5, the flats go 4 then 3, and the sharps go 6, 7, 8. Flat then resumes at 3, the
    // last flat step, before going on to 2.
    QTest::newRow("each side remembers") << 5 << "ffsssff" << QList<int>{4, 3, 6, 7, 8, 3, 2};
    // Starts outside the range still land on 4 for flat and 6 for sharp, whichever press comes
    // first.
    QTest::newRow("out of range low") << -3 << "fs" << QList<int>{4, 6};
    QTest::newRow("out of range high") << 20 << "sf" << QList<int>{6, 4};
    QTest::newRow("out of range high, flat first") << 20 << "fs" << QList<int>{4, 6};
}

void tst_InputUnits::keySteps()
{
    QFETCH(int, tone);
    QFETCH(QString, presses);
    QFETCH(QList<int>, steps);
    // Both memories start at -1, and the same two variables go to every call, which is how each
    // side's last step carries over.
    int flatMemory = -1;
    int sharpMemory = -1;
    QList<int> taken;
    for (QChar press : presses) {
        // Any letter other than f counts as a sharp press.
        tone = press == 'f' ? flatKeyStep(tone, flatMemory, sharpMemory)
                            : sharpKeyStep(tone, flatMemory, sharpMemory);
        QVERIFY(isKeyStep(tone));
        taken << tone;
    }
    QCOMPARE(taken, steps);
}

void tst_InputUnits::effectValues_data()
{
    QTest::addColumn<EffectUnit>("unit");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << EffectUnit::Plain << 80 << "80";
    QTest::newRow("delay step 0") << EffectUnit::DelayTable << 0 << "12ms";
    // DelayTable values come from a table, not a formula: step 3 shows as 49ms.
    QTest::newRow("delay step 3") << EffectUnit::DelayTable << 3 << "49ms";
    QTest::newRow("delay step 15") << EffectUnit::DelayTable << 15 << "196ms";
    // TripleMs shows three times the value: 127 × 3 = 381 ms.
    QTest::newRow("triple 127") << EffectUnit::TripleMs << 127 << "381ms";
    QTest::newRow("ms 40") << EffectUnit::Ms << 40 << "40ms";
    QTest::newRow("tenths 0") << EffectUnit::TenthSeconds << 0 << "0s";
    QTest::newRow("tenths 1") << EffectUnit::TenthSeconds << 1 << "0.1s";
    // TenthSeconds divides by ten and drops a zero fraction, so 25 is 2.5s and 60 is 6s.
    QTest::newRow("tenths 25") << EffectUnit::TenthSeconds << 25 << "2.5s";
    QTest::newRow("tenths 60") << EffectUnit::TenthSeconds << 60 << "6s";
}

void tst_InputUnits::effectValues()
{
    QFETCH(EffectUnit, unit);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(effectValueText(unit, value), text);
}

QTEST_APPLESS_MAIN(tst_InputUnits)
#include "tst_inputunits.moc"
