#ifndef COMMUNICATIONTHREAD_H
#define COMMUNICATIONTHREAD_H

#include "transportcore.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QStringList>

#include <atomic>

class QTcpSocket;
class QThread;
class QTimer;

// The one link to the device. Lives in a worker thread of its own: pages reach it
// through queued signals only; the GUI thread reads connected and linkType directly.
class CommunicationThread : public QObject, private TransportCore::Port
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

    // Told, in the worker thread, what each read read (nothing, too) and whether it
    // was a read tick, so a test can wait for what the transport has really read, or
    // count its ticks, instead of waiting for time.
    std::atomic<void (*)(const QByteArray &, bool tick)> readWatch{nullptr};
    // The read tick after which an unanswered frame is given up, from any thread: it
    // takes effect before the commands queued after the call. Tests that prove the
    // give-up lower it so each proof takes a second, not eight; the program never
    // changes it.
    void setGiveUpAfterTick(int tick);

private:
    QSerialPort *serialPort = nullptr;
    QTcpSocket *socket = nullptr;

public:
    std::atomic<bool> connected{false};

public:
    std::atomic<int> linkType{0}; // 0 none, 1 serial, 2 network

private:
    bool force = false;
    // The frames queued and in flight, what was read for the frame in flight, and
    // when the timers are due; the clock it runs on.
    TransportCore core;
    QElapsedTimer clock;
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
    TransportCore::Micros now() const { return clock.nsecsElapsed() / 1000; }
    void handle(const TransportCore::Outcome &outcome);
    void armTimers();
    void giveUp();
    void networkLost();
    QIODevice *link() const;
    QByteArray readAll(bool tick) override;
    void write(const QByteArray &bytes) override;
    TransportCore::Micros waitForBytes(TransportCore::Micros timeout) override;
    QStringList scanList() const;

    static CommunicationThread *instance;
    QThread *worker = nullptr;
};

#endif // COMMUNICATIONTHREAD_H
