#ifndef LANGUAGE_H
#define LANGUAGE_H

#include <QString>

class QTranslator;

// The ini file that remembers the interface language (group "config", key "language").
extern const char LanguageIni[];

// The language kept in the ini file: 0 Chinese, 1 English; a missing or
// non-numeric value is 0, other numbers are kept as they are.
int IniLanguage();
// Loads the translation of language 0 or 1 into translator; other languages
// load nothing. True when something was loaded.
bool LoadLanguage(QTranslator *translator, int language);

// Where Qt's own translations are installed.
QString QtTranslationsFolder();
// Loads Qt's own texts (file dialogs, message box buttons) in language 0 from
// folder into translator; Qt speaks English without one, so other languages load
// nothing. True when something was loaded.
bool LoadQtLanguage(QTranslator *translator, int language, const QString &folder = QtTranslationsFolder());

#endif // LANGUAGE_H
