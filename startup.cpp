#include "startup.h"

#include "alldata.h"
#include "communicationthread.h"
#include "language.h"
#include "mainwindow.h"
#include "qsingleapplication.h"

#include <QTranslator>

#include <cstdio>
#include <cstdlib>

void SkipUnusedOpenGl()
{
    // The panel paints with the raster engine only; loading the GL driver
    // stack on X11 costs start-up time and tens of megabytes for nothing.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

int RunPanel(int &argc, char **argv)
{
    SkipUnusedOpenGl();
    QSingleApplication app(argc, argv);
    if (app.isRunning()) {
        // No window opens here: without this line a second start looks like nothing happened.
        std::fprintf(stderr, "RX-726D-LP: a panel is already running; this start was handed to it\n");
        std::exit(0);
    }

    // The window's pages find the transport and start its worker thread here,
    // once the application object exists to run the thread's event loop.
    MainWindow window;
    AllData::Language = IniLanguage();
    auto *translator = new QTranslator(&app);
    LoadLanguage(translator, AllData::Language);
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
