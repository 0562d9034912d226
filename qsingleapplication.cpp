#include "qsingleapplication.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTextStream>

QSingleApplication::QSingleApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("solen"));
    setApplicationName(QStringLiteral("RX-726D-LP"));
    const QString serverName = organizationName() + applicationName();

    QLocalSocket socket;
    socket.connectToServer(serverName, QIODevice::ReadWrite);
    if (socket.waitForConnected(1000)) {
        const QStringList args = arguments();
        QTextStream stream(&socket);
        stream << (args.size() > 1 ? args.last() : QString());
        stream.flush();
        socket.waitForBytesWritten(30000);
        running = true;
        return;
    }
    listen(serverName);
}

bool QSingleApplication::isRunning() const { return running; }

void QSingleApplication::listen(const QString &serverName)
{
    server = new QLocalServer(this);
    connect(server, SIGNAL(newConnection()), this, SLOT(newLocalConnection()));
    if (server->listen(serverName))
        return;
    // A crashed instance leaves its socket file behind; nobody answered on it above.
    if (server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(serverName);
        server->listen(serverName);
    }
}

void QSingleApplication::newLocalConnection()
{
    QLocalSocket *socket = server->nextPendingConnection();
    if (!socket)
        return;
    socket->waitForReadyRead(1000);
    QTextStream stream(socket);
    QString word;
    stream >> word;
    emit activateWindow();
    delete socket;
}
