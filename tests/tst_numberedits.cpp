// Every number edit of the panel, the settings and the pages, each typed into
// through its real handler with the entries that once slipped past: separators,
// out-of-range numbers, digits past the top, fractions, signs, exponents, units,
// other digits.
#include "alldata.h"
#include "numberedits.h"
#include "testmain.h"

#include <QLineEdit>
#include <QTest>

namespace {
const QStringList Entries = {
    "1,000", "0,080", "81", "201", "1002", "-0.04", "-0.3", "1e3", "", "+", "-", QStringLiteral("٣٠"), "5",
    "abc", "20", "400", "18", "6.7", "-41", "inf", "nan", "0x10", "99999999999", "1.5", "150Hz",
    QStringLiteral("-∞"), "12.5dB", "\b\b9", "100", "2000", "10000", "200000", "000100", "-5", "+5", "19", "0.5",
};
} // namespace

class tst_NumberEdits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyEditShowsWhatItSent_data();
    void everyEditShowsWhatItSent();

private:
    std::unique_ptr<NumberEdits> edits;
};

void tst_NumberEdits::initTestCase()
{
    AllData::IP = QStringLiteral("127.0.0.1");
    AllData::Init();
    edits.reset(new NumberEdits);
    QVERIFY(edits->edits().size() > 100);
}

void tst_NumberEdits::everyEditShowsWhatItSent_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < edits->edits().size(); ++i)
        QTest::newRow(qPrintable(edits->edits()[i].name)) << int(i);
}

void tst_NumberEdits::everyEditShowsWhatItSent()
{
    QFETCH(int, index);
    const NumberEdits::Edit &edit = edits->edits()[index];
    for (const QString &entry : Entries) {
        for (bool clear : {true, false}) {
            for (auto ending : {NumberEdits::Ending::Return, NumberEdits::Ending::FocusOut}) {
                edits->reset(edit);
                const QString fault = edits->enter(edit, entry, clear, ending);
                QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("typed \"%1\": %2").arg(entry, fault)));
            }
        }
    }
}

PANEL_TEST_MAIN(tst_NumberEdits)
#include "tst_numberedits.moc"
