// Inputs the fuzz targets (fuzz/) found faults with, kept as regressions. Run
// in the normal and the sanitizer build, where undefined behaviour aborts.
#include "alldata.h"
#include "inputunits.h"
#include "testmain.h"

#include <QtTest>

#include <limits>

class tst_FuzzFinds : public QObject
{
    Q_OBJECT

private slots:
    void typedCutFrequency_data();
    void typedCutFrequency();
};

void tst_FuzzFinds::typedCutFrequency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // The lowest ints overflowed the index conversion; the result stays below every real index.
    QTest::addRow("int minimum") << QStringLiteral("-2147483648") << std::numeric_limits<int>::min();
    QTest::addRow("int minimum + 19") << QStringLiteral("-2147483629Hz") << std::numeric_limits<int>::min();
    QTest::addRow("int minimum + 20") << QStringLiteral("-2147483628") << std::numeric_limits<int>::min();
    QTest::addRow("int minimum + 21") << QStringLiteral("-2147483627") << std::numeric_limits<int>::min() + 1;
    QTest::addRow("ordinary") << QStringLiteral("100Hz") << 80;
    QTest::addRow("int maximum") << QStringLiteral("2147483647") << (std::numeric_limits<int>::max() - 4000) / 10 + 1255;
}

void tst_FuzzFinds::typedCutFrequency()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QCOMPARE(InputUnits::hzTextToIndex(text), std::optional<int>(index));
}

PANEL_TEST_MAIN(tst_FuzzFinds)
#include "tst_fuzzfinds.moc"
