#ifndef COMMUNICATIONTHREAD_H
#define COMMUNICATIONTHREAD_H

#include "commandqueue.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QStringList>

#include <atomic>

class QTcpSocket;
class QThread;
class QTimer;

// The one link to the device. Lives in a worker thread of its own: pages reach it
// through queued signals only; the GUI thread reads connected and linkType directly.
class CommunicationThread : public QObject
{
    Q_OBJECT

public:
    static CommunicationThread *getInstance();
    ~CommunicationThread() override;

    // Closes the link, ends the worker thread's event loop and waits for it.
    // Call once from the GUI thread before the application object goes away.
    void shutdown();

    // Serial ports to try instead of the system's list, separated by
    // QDir::listSeparator(); full device paths allowed.
    static constexpr const char *PortsVariable = "PANEL_SERIAL_PORTS";

    // Told, in the worker thread, what each read tick read (nothing, too), so a
    // test can wait for what the transport has really read instead of for time.
    std::atomic<void (*)(const QByteArray &)> readWatch{nullptr};
    // The read tick after which an unanswered frame is given up. Tests that prove
    // the give-up lower it so each proof takes a second, not eight; the program
    // never changes it.
    std::atomic<int> giveUpAfterTick{CommandQueue::GiveUpAfterTick};

private:
    QSerialPort *serialPort = nullptr;
    QTcpSocket *socket = nullptr;

public:
    std::atomic<bool> connected{false};

private:
    int readInterval = 80;

public:
    std::atomic<int> linkType{0}; // 0 none, 1 serial, 2 network

private:
    bool force = false;
    // The frames queued and in flight, the tick counter, the send delay and what
    // was read for the frame in flight.
    CommandQueue queue;
    QTimer *readTimer = nullptr;
    QTimer *sendTimer = nullptr;
    QStringList portNames;
    QByteArray pollFrame;
    QByteArray pollFlag;
    QString portName;

signals:
    void CommunicationCheckout(int);
    void ReadyRead(QByteArray);
    // The same reply with the frame it answers, emitted just before ReadyRead: some
    // replies (the effect mode's values) do not say which command asked for them.
    void ReplyTo(QByteArray data, QByteArray reply);

public slots:
    void init(int tyle);
    bool NetworkInit();
    bool SerialPortInit();
    void Close();
    void Write(QByteArray flag, QByteArray data);
    void timerRead();
    void timeSend();
    void timer_RP_slot();
    void SerialError(QSerialPort::SerialPortError error);

private:
    CommunicationThread();
    void sendStep();
    void giveUp();
    void networkLost();
    QIODevice *link() const;
    bool probe(QIODevice *device, int waitMs);
    QStringList scanList() const;

    static CommunicationThread *instance;
    QThread *worker = nullptr;
};

#endif // COMMUNICATIONTHREAD_H
