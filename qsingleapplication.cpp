#include "qsingleapplication.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// What the running panel says first on every connection, so that a second
// start knows it reached the panel and not something else holding the name.
const QByteArray Greeting = QByteArrayLiteral("solenRX-726D-LP panel\n");
// The lock's holder greets once its window is built and its event loop runs;
// on a busy machine that can take a while, and the second start has no window
// to hold up meanwhile.
const int PanelWaitMs = 30000;
// Between two tries to reach a panel that holds the lock but does not listen yet.
const int RetryMs = 20;
// A client is dropped after this, whatever it said; a hand-over takes far less.
const int ClientMs = 10000;
// More than a command-line argument needs.
const qint64 MaxHandOver = 64 * 1024;

// The name carries the user, and on Unix it lives in a directory that only this
// user can write to, so no other user can take it first or listen in.
QString channelName(const QString &base)
{
#ifdef Q_OS_UNIX
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QDir().mkpath(dir);
    }
    return dir + QLatin1Char('/') + base + QLatin1Char('-') + QString::number(::getuid());
#else
    return base + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
#endif
}

QString lockFileName(const QString &channel)
{
#ifdef Q_OS_UNIX
    return channel + QStringLiteral(".lock");
#else
    return QDir::temp().filePath(channel + QStringLiteral(".lock"));
#endif
}

void sayWithoutChannel(const QString &why)
{
    std::fprintf(stderr, "RX-726D-LP: %s; starting without the single-instance channel\n", qPrintable(why));
}
} // namespace

QSingleApplication::QSingleApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("solen"));
    setApplicationName(QStringLiteral("RX-726D-LP"));
    const QString serverName = channelName(organizationName() + applicationName());

    const QString lockName = lockFileName(serverName);
    lock.reset(new QLockFile(lockName));
    // The panel holds the lock as long as it runs: only a holder that is gone
    // (a crashed panel) makes the lock stale, never its age.
    lock->setStaleLockTime(0);
    const QDeadlineTimer deadline(PanelWaitMs);
    forever {
        if (lock->tryLock(0)) {
            becomeThePanel(serverName);
            return;
        }
        if (lock->error() != QLockFile::LockFailedError) {
            sayWithoutChannel(lockName + QStringLiteral(" cannot be locked"));
            return;
        }
        // Another panel holds the lock: it runs, or has just taken the lock and
        // is about to listen. Should it end first, the lock is free next time round.
        QLocalSocket socket;
        socket.connectToServer(serverName, QIODevice::ReadWrite);
        if (socket.waitForConnected(int(deadline.remainingTime())) && handOver(socket, deadline)) {
            running = true;
            return;
        }
        if (deadline.hasExpired())
            break;
        QThread::msleep(RetryMs);
    }
    sayWithoutChannel(serverName + QStringLiteral(" is not answered by the panel that holds ") + lockName);
}

QSingleApplication::~QSingleApplication() = default;

bool QSingleApplication::isRunning() const { return running; }

// Nothing waits here but the second start, before it has any window.
bool QSingleApplication::handOver(QLocalSocket &socket, const QDeadlineTimer &deadline)
{
    while (socket.bytesAvailable() < Greeting.size() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
    }
    if (socket.read(Greeting.size()) != Greeting)
        return false;
    const QStringList args = arguments();
    QTextStream stream(&socket);
    stream << (args.size() > 1 ? args.last() : QString());
    stream.flush();
    socket.waitForBytesWritten(30000);
    socket.disconnectFromServer();
    return true;
}

// This process holds the lock, so no panel runs: a socket file left under the
// name is a crashed panel's, and whatever still answers on it is not a panel.
void QSingleApplication::becomeThePanel(const QString &serverName)
{
    QLocalSocket squatter;
    squatter.connectToServer(serverName, QIODevice::ReadWrite);
    if (squatter.waitForConnected(1000)) {
        lock->unlock();
        sayWithoutChannel(serverName + QStringLiteral(" is held by a program that is not the panel"));
        return;
    }
    QLocalServer::removeServer(serverName);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, SIGNAL(newConnection()), this, SLOT(newLocalConnection()));
    if (server->listen(serverName))
        return;
    // A later start must not wait for a channel that never comes.
    lock->unlock();
    sayWithoutChannel(serverName + QStringLiteral(": ") + server->errorString());
}

// The hand-over ends when the second start closes its side; nothing here waits
// for it, so a client that never writes cannot hold up the window.
void QSingleApplication::newLocalConnection()
{
    QLocalSocket *socket = server->nextPendingConnection();
    if (!socket)
        return;
    socket->setReadBufferSize(MaxHandOver);
    // The argument is read and dropped: nothing acts on it.
    connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        emit activateWindow();
        socket->deleteLater();
    });
    QTimer::singleShot(ClientMs, socket, [socket] { socket->abort(); });
    socket->write(Greeting);
}
