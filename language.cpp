/*
 * Reads the interface language from the ini file and loads translations for it: the panel's own
 * for 0 and 1, Qt's for 0 only.
 */
#include "language.h"

#include "alldata.h"

#include <QLibraryInfo>
#include <QTranslator>

const char LanguageIni[] = "./translations/user.ini";

int IniLanguage()
{
    QString value;
    AllData::ReadIni(QString::fromLatin1(LanguageIni), QStringLiteral("language"), value);
    // toInt gives 0 for an empty or non-numeric value, which reads as Chinese.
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

QString QtTranslationsFolder() { return QLibraryInfo::location(QLibraryInfo::TranslationsPath); }

bool LoadQtLanguage(QTranslator *translator, int language, const QString &folder)
{
    return language == 0 && translator->load(QStringLiteral("qtbase_zh_CN"), folder);
}
