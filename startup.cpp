#include "startup.h"

#include "alldata.h"
#include "communicationthread.h"
#include "mainwindow.h"
#include "qsingleapplication.h"

#include <QTranslator>

#include <cstdlib>

namespace {
const char IniFile[] = "./translations/user.ini";

// The language kept in the ini file; a missing or non-numeric value is Chinese.
void readLanguage()
{
    QString value;
    if (AllData::ReadIni(QString::fromLatin1(IniFile), QStringLiteral("language"), value))
        AllData::Language = value.toInt();
}
} // namespace

int RunPanel(int &argc, char **argv)
{
    QSingleApplication app(argc, argv);
    if (app.isRunning()) {
        CommunicationThread::getInstance()->shutdown();
        std::exit(0);
    }

    MainWindow window;
    readLanguage();
    auto *translator = new QTranslator(&app);
    if (AllData::Language == 0)
        translator->load(QStringLiteral(":/language/ch.qm"));
    else if (AllData::Language == 1)
        translator->load(QStringLiteral(":/language/en.qm"));
    // A translator that loaded something sends the language-change event that
    // runs the first retranslation once the loop starts.
    QCoreApplication::installTranslator(translator);
    window.setWindowTitle(QStringLiteral("Melvox"));
    window.setTranslator(translator);
    window.show();
    const int status = app.exec();
    // The worker thread must end while the application object still exists.
    CommunicationThread::getInstance()->shutdown();
    return status;
}
