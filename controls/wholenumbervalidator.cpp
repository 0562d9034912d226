#include "wholenumbervalidator.h"

#include <QRegularExpression>

WholeNumberValidator::WholeNumberValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(plain);
}

// QIntValidator refuses the keystroke that gives a number more digits than the top,
// a sign below a bottom of 0, or a decimal point; refused, it would leave another
// number standing ("100" as "10", "-5" as "5", "6.7" as "67"), which Return sends,
// or let a Backspace meant for it take the digit before. No key of a number is
// refused, however they are arranged.
QValidator::State WholeNumberValidator::validate(QString &input, int &pos) const
{
    static const QRegularExpression numberKeys(QStringLiteral("^[-+.0-9]*$"));
    const State state = QIntValidator::validate(input, pos);
    return state == Invalid && numberKeys.match(input).hasMatch() ? Intermediate : state;
}
