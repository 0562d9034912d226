#include "language.h"

#include "alldata.h"

#include <QTranslator>

const char LanguageIni[] = "./translations/user.ini";

int IniLanguage()
{
    QString value;
    AllData::ReadIni(QString::fromLatin1(LanguageIni), QStringLiteral("language"), value);
    return value.toInt();
}

bool LoadLanguage(QTranslator *translator, int language)
{
    if (language == 0)
        return translator->load(QStringLiteral(":/language/ch.qm"));
    if (language == 1)
        return translator->load(QStringLiteral(":/language/en.qm"));
    return false;
}
