/*
 * Tests how the language is chosen and loaded. IniLanguage reads a number from the ini file at
 * LanguageIni. LoadLanguage fills the application's translator for languages 0 and 1.
 * LoadQtLanguage loads Qt's own Chinese texts from a given folder. init and cleanup run around
 * every data row, so each row starts in an empty temporary working directory and never sees
 * another row's file.
 */
#include "language.h"

#include <QTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

class tst_Language : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void iniLanguage_data();
    void iniLanguage();
    void loadLanguage_data();
    void loadLanguage();
    void loadQtLanguage_data();
    void loadQtLanguage();

private:
    // Made in init and deleted in cleanup. loadQtLanguage also uses it as a folder that holds no
    // Qt translation.
    QTemporaryDir *work = nullptr;
};

void tst_Language::init()
{
    work = new QTemporaryDir;
    QDir::setCurrent(work->path());
}

void tst_Language::cleanup()
{
    // The test leaves the temporary directory before deleting it, so the directory is not the
    // working directory while it is removed.
    QDir::setCurrent(QDir::tempPath());
    delete work;
}

void tst_Language::iniLanguage_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("language");
    QTest::newRow("no file") << QByteArray() << 0;
    QTest::newRow("English") << QByteArray("[config]\nlanguage=1\n") << 1;
    QTest::newRow("Chinese") << QByteArray("[config]\nlanguage=0\n") << 0;
    // A number outside 0 and 1 is returned as is, while text, an empty value or a key in another
    // group gives 0.
    QTest::newRow("unknown number kept") << QByteArray("[config]\nlanguage=7\n") << 7;
    QTest::newRow("not a number") << QByteArray("[config]\nlanguage=abc\n") << 0;
    QTest::newRow("empty") << QByteArray("[config]\nlanguage=\n") << 0;
    QTest::newRow("other group") << QByteArray("[other]\nlanguage=1\n") << 0;
}

void tst_Language::iniLanguage()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, language);
    // A null array marks the no-file row, unlike empty content, so no file is written at all.
    if (!ini.isNull()) {
        // The translations folder is made first in the working directory, before the file at
        // LanguageIni is written.
        QVERIFY(QDir().mkpath(QStringLiteral("translations")));
        QFile file(QString::fromLatin1(LanguageIni));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes at the end of this block, so the content is flushed before IniLanguage
        // reads it.
        file.write(ini);
    }
    QCOMPARE(IniLanguage(), language);
}

void tst_Language::loadLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("close");
    QTest::newRow("Chinese") << 0 << true << "取消";
    QTest::newRow("English") << 1 << true << "cancel";
    QTest::newRow("other") << 7 << false << "";
}

void tst_Language::loadLanguage()
{
    QFETCH(int, language);
    QFETCH(bool, loaded);
    QFETCH(QString, close);
    QTranslator translator;
    QCOMPARE(LoadLanguage(&translator, language), loaded);
    // An empty translator would send no language-change event when installed.
    QCOMPARE(translator.isEmpty(), !loaded);
    // A translator with nothing loaded returns an empty string. Chinese maps the source text to
    // itself, and English maps it to "cancel".
    QCOMPARE(translator.translate("QLabel", "取消"), close);
}

void tst_Language::loadQtLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("qtFolder");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("Chinese") << 0 << true << true;
    QTest::newRow("English") << 1 << true << false;
    QTest::newRow("other") << 7 << true << false;
    QTest::newRow("Chinese without Qt's file") << 0 << false << false;
}

// Qt's own button and file dialog texts; without Qt's file nothing is loaded and
// Qt speaks English.
void tst_Language::loadQtLanguage()
{
    QFETCH(int, language);
    QFETCH(bool, qtFolder);
    QFETCH(bool, loaded);
    QTranslator qt;
    // The qtFolder=false row points at the empty temporary directory, so Qt's file cannot be found
    // there.
    QCOMPARE(LoadQtLanguage(&qt, language, qtFolder ? QtTranslationsFolder() : work->path()), loaded);
    QCOMPARE(qt.translate("QPlatformTheme", "Cancel"), loaded ? QStringLiteral("取消") : QString());
    // A second context checks that the whole Qt file was loaded, not just one entry.
    QCOMPARE(qt.translate("QFileDialog", "Look in:").isEmpty(), !loaded);
}

QTEST_GUILESS_MAIN(tst_Language)
#include "tst_language.moc"
