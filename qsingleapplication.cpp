#include "qsingleapplication.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// What the running panel says first on every connection, so that a second
// start knows it reached the panel and not something else holding the name.
const QByteArray Greeting = QByteArrayLiteral("solenRX-726D-LP panel\n");
// Long enough for a first instance still building its window.
const int GreetingWaitMs = 5000;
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

    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::ReadWrite);
    if (!socket.waitForConnected(1000)) {
        listen(serverName);
        return;
    }
    if (handOver(socket)) {
        running = true;
        return;
    }
    sayWithoutChannel(serverName + QStringLiteral(" is held by a program that does not answer as the panel"));
}

bool QSingleApplication::isRunning() const { return running; }

// Nothing waits here but the second start, before it has any window.
bool QSingleApplication::handOver(QLocalSocket &socket)
{
    const QDeadlineTimer deadline(GreetingWaitMs);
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

void QSingleApplication::listen(const QString &serverName)
{
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, SIGNAL(newConnection()), this, SLOT(newLocalConnection()));
    if (server->listen(serverName))
        return;
    // A crashed instance leaves its socket file behind; nobody answered on it above.
    if (server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(serverName);
        if (server->listen(serverName))
            return;
    }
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
