#ifndef WHOLENUMBERVALIDATOR_H
#define WHOLENUMBERVALIDATOR_H

#include <QIntValidator>

// Whole numbers bottom..top exactly as the pages read them back (QString::toInt):
// plain digits, no group separators ("1,000" or "0,080" read as no number), whatever
// the system's locale. Any other number (out of range, however many digits, signed
// or with a decimal point, or digits, signs and points in any order) may still stand
// while it is typed; the edit (MyLineEdit) puts its value back when editing ends there.
class WholeNumberValidator : public QIntValidator
{
public:
    WholeNumberValidator(int bottom, int top, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
};

#endif // WHOLENUMBERVALIDATOR_H
