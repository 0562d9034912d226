#include "wholenumbervalidator.h"

WholeNumberValidator::WholeNumberValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(plain);
}
