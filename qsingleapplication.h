#ifndef QSINGLEAPPLICATION_H
#define QSINGLEAPPLICATION_H

#include <QApplication>

#include <memory>

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;
class QLockFile;

// The program's application object: a second start of the same user hands its
// last argument to the running instance over a local socket and reports
// isRunning() true. A lock file beside the socket decides which start runs, so
// two starts at the same instant give one panel.
class QSingleApplication : public QApplication
{
    Q_OBJECT

public:
    QSingleApplication(int &argc, char **argv);
    ~QSingleApplication() override;
    bool isRunning() const;

signals:
    void activateWindow();

private slots:
    void newLocalConnection();

private:
    bool handOver(QLocalSocket &socket, const QDeadlineTimer &deadline);
    void becomeThePanel(const QString &serverName);

    QLocalServer *server = nullptr;
    bool running = false;
    // Held while this process is the panel that runs.
    std::unique_ptr<QLockFile> lock;
};

#endif // QSINGLEAPPLICATION_H
