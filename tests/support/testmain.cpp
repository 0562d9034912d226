#include "testmain.h"

#include <QMutex>
#include <QThread>

#include <atomic>
#include <cstdio>

namespace {
std::atomic<QtMessageHandler> testLog{nullptr};
QMutex stderrLock;

void routeByThread(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (type == QtFatalMsg || !app || QThread::currentThread() == app->thread()) {
        testLog.load()(type, context, message);
        return;
    }
    QMutexLocker locked(&stderrLock);
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

int execWithThreadSafeLog(QObject *testObject, int argc, char **argv)
{
    // qInit starts QtTest's logging, which installs its handler; ours goes in front.
    QTest::qInit(testObject, argc, argv);
    testLog = qInstallMessageHandler(routeByThread);
    const int failures = QTest::qRun();
    // Ending the log puts back the handler QtTest found.
    QTest::qCleanup();
    return failures;
}
