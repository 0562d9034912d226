/*
 * Tests the mapping between volume steps and their dB texts: volumeText goes one way and
 * readVolumeStep the other. Step 0 reads as minus infinity and step 70 as 0 dB, with 1 dB per step
 * from step 30 up and 2 dB per step below it.
 */
#include "volumescale.h"

#include <QTest>

class tst_VolumeScale : public QObject
{
    Q_OBJECT

private slots:
    void stepText_data();
    void stepText();
    void everyStepReadsBackFromItsText();
    void entry_data();
    void entry();
    void refusedEntry_data();
    void refusedEntry();
};

void tst_VolumeScale::stepText_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << QStringLiteral("-∞dB");
    QTest::newRow("1") << 1 << "-98dB";
    QTest::newRow("30") << 30 << "-40dB";
    // From step 30 upward each step is 1 dB, so 31 gives -39dB. Below 30 each step is 2 dB, so
    // step 1 is -40 - 2 × 29 = -98dB.
    QTest::newRow("31") << 31 << "-39dB";
    QTest::newRow("69") << 69 << "-1dB";
    QTest::newRow("70") << 70 << "0dB";
    QTest::newRow("71") << 71 << "1dB";
    QTest::newRow("80") << 80 << "10dB";
    // Only a file holds steps past the ends; the scale goes on in its end steps.
    QTest::newRow("81") << 81 << "11dB";
    QTest::newRow("-1") << -1 << "-102dB";
}

void tst_VolumeScale::stepText()
{
    QFETCH(int, step);
    QFETCH(QString, text);
    QCOMPARE(volumeText(step), text);
}

void tst_VolumeScale::everyStepReadsBackFromItsText()
{
    for (int step = 0; step <= 80; ++step) {
        // A round trip over all 81 steps: reading back any text that volumeText produces must give
        // the same step.
        QCOMPARE(readVolumeStep(volumeText(step)), std::optional<int>(step));
    }
}

void tst_VolumeScale::entry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("shown");
    QTest::newRow("-100") << "-100" << 0 << QStringLiteral("-∞dB");
    // An odd entry below -40 dB takes the level below, and shows it.
    QTest::newRow("-99") << "-99" << 0 << QStringLiteral("-∞dB");
    QTest::newRow("-41") << "-41" << 29 << "-42dB";
    QTest::newRow("-40") << "-40" << 30 << "-40dB";
    QTest::newRow("-39") << "-39" << 31 << "-39dB";
    QTest::newRow("0") << "0" << 70 << "0dB";
    QTest::newRow("10") << "10" << 80 << "10dB";
    // Entries above 10 dB clamp to step 80, and entries below the -98 dB step fall to step 0. -41
    // lands on step 29, which shows as -42dB.
    QTest::newRow("11") << "11" << 80 << "10dB";
    QTest::newRow("-30dB") << "-30dB" << 40 << "-30dB";
    // A trailing dB unit is accepted in any letter case, and the minus-infinity text reads back as
    // step 0.
    QTest::newRow("-30db any case") << "-30db" << 40 << "-30dB";
    QTest::newRow("own off text") << QStringLiteral("-∞dB") << 0 << QStringLiteral("-∞dB");
}

void tst_VolumeScale::entry()
{
    QFETCH(QString, typed);
    QFETCH(int, step);
    QFETCH(QString, shown);
    QCOMPARE(readVolumeStep(typed), std::optional<int>(step));
    QCOMPARE(volumeText(step), shown);
}

void tst_VolumeScale::refusedEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("typo") << "abc";
    QTest::newRow("only unit") << "dB";
    QTest::newRow("overflow") << "99999999999";
    QTest::newRow("fraction") << "-3.5";
}

void tst_VolumeScale::refusedEntry()
{
    QFETCH(QString, typed);
    // A refused entry yields an empty optional rather than a step.
    QVERIFY(!readVolumeStep(typed));
}

QTEST_GUILESS_MAIN(tst_VolumeScale)
#include "tst_volumescale.moc"
