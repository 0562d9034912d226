#ifndef WHOLENUMBERVALIDATOR_H
#define WHOLENUMBERVALIDATOR_H

#include <QIntValidator>

// Whole numbers bottom..top exactly as the pages read them back (QString::toInt):
// plain digits, no group separators ("1,000" or "0,080" read as no number), whatever
// the system's locale. A number out of range may still stand while it is typed; the
// edit (MyLineEdit) puts its value back when editing ends there.
class WholeNumberValidator : public QIntValidator
{
public:
    WholeNumberValidator(int bottom, int top, QObject *parent = nullptr);
};

#endif // WHOLENUMBERVALIDATOR_H
