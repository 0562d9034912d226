#ifndef QSINGLEAPPLICATION_H
#define QSINGLEAPPLICATION_H

#include <QApplication>

class QLocalServer;
class QLocalSocket;

// The program's application object: a second start of the same user hands its
// last argument to the running instance over a local socket and reports
// isRunning() true.
class QSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QSingleApplication(int &argc, char **argv);
    bool isRunning() const;

signals:
    void activateWindow();

private slots:
    void newLocalConnection();

private:
    bool handOver(QLocalSocket &socket);
    void listen(const QString &serverName);

    QLocalServer *server = nullptr;
    bool running = false;
};

#endif // QSINGLEAPPLICATION_H
