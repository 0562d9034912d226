/*
 * Sets a fuzz target up to run fast and unattended: a message handler keeps only fatal messages,
 * an offscreen application is made once with a zero-interval timer that closes whatever modal
 * dialog is active, and startPanel runs both before initialising the store.
 */
#include "fuzzsupport.h"

#include "alldata.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdlib>

namespace {
void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Fatal text is printed before abort, so the fuzzer's crash report carries the reason.
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(text));
        abort();
    }
}
} // namespace

void FuzzSupport::quiet()
{
    qInstallMessageHandler(dropMessage);
}

void FuzzSupport::application()
{
    if (qApp)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    // A zero timer runs only inside an event loop, that is inside a dialog's exec().
    auto *closer = new QTimer(qApp);
    closer->setInterval(0);
    QObject::connect(closer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->done(0);
    });
    closer->start();
}

void FuzzSupport::startPanel()
{
    application();
    quiet();
    AllData::IP = QStringLiteral("127.0.0.1");
    AllData::Init();
}
