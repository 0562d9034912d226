/*
 * Tests WholeNumberValidator, a QValidator for whole numbers between a bottom and a top. Text is
 * Acceptable only as ASCII digits, optionally with a plus sign and leading zeros, that lie inside
 * the range. Characters that can never form such a number make the text Invalid. Anything that
 * could still be edited into a valid number, or is simply out of range, stays Intermediate.
 */
#include "wholenumbervalidator.h"

#include <QLocale>
#include <QTest>

class tst_WholeNumberValidator : public QObject
{
    Q_OBJECT

private slots:
    void states_data();
    void states();
    void ignoresTheSystemLocale();
};

void tst_WholeNumberValidator::states_data()
{
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    QTest::newRow("in range") << 0 << 80 << "80" << int(QValidator::Acceptable);
    QTest::newRow("plus sign") << 0 << 80 << "+5" << int(QValidator::Acceptable);
    QTest::newRow("leading zeros") << 0 << 80 << "080" << int(QValidator::Acceptable);
    // Group separators read as no number in the handlers.
    QTest::newRow("grouped thousand") << 20 << 1001 << "1,000" << int(QValidator::Invalid);
    QTest::newRow("grouped eighty") << 0 << 80 << "0,080" << int(QValidator::Invalid);
    // A leading blank, Arabic-Indic digits, an exponent or a letter after digits is refused
    // outright.
    QTest::newRow("blank") << 20 << 200 << " 50" << int(QValidator::Invalid);
    QTest::newRow("other digits") << 0 << 80 << QStringLiteral("٣٠") << int(QValidator::Invalid);
    QTest::newRow("exponent") << 20 << 1001 << "1e2" << int(QValidator::Invalid);
    QTest::newRow("letter after digits") << 0 << 80 << "5a" << int(QValidator::Invalid);
    // May still be typed on; the edit restores its value if editing ends there.
    // Refused, the last keystroke would leave another number: "10", "1", "67".
    QTest::newRow("above the top") << 0 << 80 << "81" << int(QValidator::Intermediate);
    QTest::newRow("more digits than the top") << 0 << 80 << "100" << int(QValidator::Intermediate);
    QTest::newRow("zeros before more digits") << 0 << 80 << "000100" << int(QValidator::Intermediate);
    QTest::newRow("past a four-digit top") << 20 << 1001 << "10000" << int(QValidator::Intermediate);
    QTest::newRow("beyond any integer") << 0 << 80 << "99999999999999999999999" << int(QValidator::Intermediate);
    QTest::newRow("minus") << 0 << 80 << "-1" << int(QValidator::Intermediate);
    QTest::newRow("decimal point") << 0 << 80 << "6.7" << int(QValidator::Intermediate);
    QTest::newRow("point alone") << 0 << 80 << "." << int(QValidator::Intermediate);
    // Standing, a sign typed by mistake is what a Backspace then takes.
    QTest::newRow("sign after digits") << 0 << 80 << "5-" << int(QValidator::Intermediate);
    QTest::newRow("two points") << 0 << 80 << "1.2." << int(QValidator::Intermediate);
    // A value below the bottom is Intermediate too, since more digits can bring it into range,
    // e.g. 5 becoming 50 within 20..200.
    QTest::newRow("below the bottom") << 20 << 200 << "5" << int(QValidator::Intermediate);
    QTest::newRow("empty") << 0 << 80 << "" << int(QValidator::Intermediate);
}

void tst_WholeNumberValidator::states()
{
    QFETCH(int, bottom);
    QFETCH(int, top);
    QFETCH(QString, text);
    QFETCH(int, state);
    WholeNumberValidator validator(bottom, top);
    int pos = text.size();
    // The cursor is placed at the end, as it would be after typing the last character.
    QCOMPARE(int(validator.validate(text, pos)), state);
    if (state == QValidator::Acceptable) {
        bool ok = false;
        // QString::toInt parses in the C locale, so every Acceptable row must parse there and lie
        // within bottom..top.
        const int value = text.toInt(&ok);
        QVERIFY(ok && value >= bottom && value <= top);
    }
}

void tst_WholeNumberValidator::ignoresTheSystemLocale()
{
    // The default locale is German only while the validator is built and is back to C before
    // validate, so the check shows the validator did not take German number grouping at
    // construction.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    WholeNumberValidator validator(20, 1001);
    QLocale::setDefault(QLocale::c());
    QString grouped = QStringLiteral("1.000");
    int pos = grouped.size();
    // Not a thousand, but a decimal that is no whole number.
    QCOMPARE(validator.validate(grouped, pos), QValidator::Intermediate);
}

QTEST_GUILESS_MAIN(tst_WholeNumberValidator)
#include "tst_wholenumbervalidator.moc"
