// Inputs the fuzz targets (fuzz/) found faults with, kept as regressions. Run
// in the normal and the sanitizer build, where undefined behaviour aborts.
#include "alldata.h"
#include "inputunits.h"
#include "numberedits.h"
#include "testmain.h"

#include <QtTest>

#include <limits>
#include <memory>

class tst_FuzzFinds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedCutFrequency_data();
    void typedCutFrequency();
    void numberEditEntry_data();
    void numberEditEntry();

private:
    std::unique_ptr<NumberEdits> edits;
};

void tst_FuzzFinds::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
    AllData::Init();
    edits.reset(new NumberEdits);
}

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

// Inputs of fuzz_numberedits, as it reads them.
void tst_FuzzFinds::numberEditEntry_data()
{
    QTest::addColumn<QByteArray>("input");
    // The panel's microphone volume "0", then "5", a comma (refused), Backspace (which
    // takes the 5), a NUL (not typed) and "0": sent as the "00" shown, which is all
    // that may be asked once a key other than a number's was refused.
    QTest::addRow("refused separator, then Backspace") << QByteArray::fromHex("0100352c080030b0");
}

void tst_FuzzFinds::numberEditEntry()
{
    QFETCH(QByteArray, input);
    QCOMPARE(edits->replay(input), QString());
}

PANEL_TEST_MAIN(tst_FuzzFinds)
#include "tst_fuzzfinds.moc"
