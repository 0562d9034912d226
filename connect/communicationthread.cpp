#include "communicationthread.h"

#include "alldata.h"
#include "debuglog.h"
#include "framerules.h"

#include <QDir>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

CommunicationThread *CommunicationThread::instance = nullptr;

namespace {
constexpr int SerialProbeWaitMs = 200;
constexpr int NetworkProbeWaitMs = 300;
constexpr int ConnectTries = 3;
constexpr int ConnectWaitMs = 500;
} // namespace

CommunicationThread *CommunicationThread::getInstance()
{
    if (!instance)
        instance = new CommunicationThread;
    return instance;
}

CommunicationThread::CommunicationThread()
    : QObject(nullptr),
      pollFrame(QByteArray::fromHex("A867353131300407010008")),
      pollFlag(QByteArray::fromHex("35820701"))
{
    clock.start();
    worker = new QThread;
    moveToThread(worker);
    worker->start(QThread::InheritPriority);
}

CommunicationThread::~CommunicationThread()
{
    if (serialPort && serialPort->isOpen())
        serialPort->close();
}

void CommunicationThread::shutdown()
{
    if (!worker->isRunning())
        return;
    if (QThread::currentThread() != worker)
        QMetaObject::invokeMethod(this, &CommunicationThread::Close, Qt::BlockingQueuedConnection);
    worker->quit();
    worker->wait();
}

void CommunicationThread::setGiveUpAfterTick(int tick)
{
    QMetaObject::invokeMethod(this, [this, tick] { core.setGiveUpAfterTick(tick); });
}

void CommunicationThread::init(int tyle)
{
    if (tyle == 100 || tyle == 200) {
        force = true;
        tyle /= 100;
    }
    // Precise: a coarse timer may run 5 % late, and every command waits one send
    // delay and at least one read interval. One-shots: each is armed for the core's
    // next deadline.
    if (!readTimer) {
        readTimer = new QTimer;
        readTimer->setTimerType(Qt::PreciseTimer);
        readTimer->setSingleShot(true);
        connect(readTimer, SIGNAL(timeout()), this, SLOT(timerRead()));
    }
    if (!sendTimer) {
        sendTimer = new QTimer;
        sendTimer->setTimerType(Qt::PreciseTimer);
        sendTimer->setSingleShot(true);
        connect(sendTimer, SIGNAL(timeout()), this, SLOT(timeSend()));
    }
    if (tyle == 1) {
        const bool up = SerialPortInit();
        connected = connected || up;
        emit CommunicationCheckout(up ? 2 : -2);
    } else if (tyle == 2) {
        const bool up = NetworkInit();
        connected = connected || up;
        emit CommunicationCheckout(up ? 1 : -3);
    }
}

QStringList CommunicationThread::scanList() const
{
    // Pseudo-terminals (the simulated device) are not listed by the system, and
    // tests must never reach a real port: the environment can name the ports.
    if (qEnvironmentVariableIsSet(PortsVariable))
        return qEnvironmentVariable(PortsVariable).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    QStringList names;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        names << info.portName();
    return names;
}

bool CommunicationThread::SerialPortInit()
{
    if (serialPort && serialPort->isOpen() && !force) {
        linkType = 1;
        return true;
    }
    force = false;
    portNames.clear();
    for (const QString &name : scanList()) {
        LOG_LINK << "portName:" << name;
        portNames.append(name);
    }
    if (portNames.isEmpty())
        return false;
    while (!portNames.isEmpty()) {
        portName = portNames.takeFirst();
        if (!serialPort) {
            serialPort = new QSerialPort;
            connect(serialPort, &QSerialPort::errorOccurred, this, &CommunicationThread::SerialError);
        }
        if (serialPort->isOpen())
            serialPort->close();
        serialPort->setPortName(portName);
        if (!serialPort->open(QIODevice::ReadWrite))
            continue;
        serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
        serialPort->setDataBits(QSerialPort::Data8);
        serialPort->setParity(QSerialPort::NoParity);
        serialPort->setStopBits(QSerialPort::OneStop);
        serialPort->setFlowControl(QSerialPort::NoFlowControl);
        if (core.probe(*this, true, SerialProbeWaitMs * TransportCore::Ms)) {
            linkType = 1;
            return true;
        }
    }
    if (serialPort->isOpen())
        serialPort->close();
    return false;
}

bool CommunicationThread::NetworkInit()
{
    if (!socket) {
        socket = new QTcpSocket;
        // A peer that closes, or a socket that fails, ends the link like a vanished port.
        connect(socket, &QAbstractSocket::disconnected, this, &CommunicationThread::networkLost);
    }
    // The old link aborted here, or a socket closed while this attempt runs, is
    // no lost link: the attempt's own status tells how it went.
    const QSignalBlocker attempt(socket);
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    socket->connectToHost(AllData::IP, AllData::Port.toUShort(nullptr, 10), QIODevice::ReadWrite,
                          QAbstractSocket::AnyIPProtocol);
    bool reached = false;
    for (int i = 0; i < ConnectTries && !reached; ++i)
        reached = socket->waitForConnected(ConnectWaitMs);
    if (!reached)
        return false;
    if (!core.probe(*this, false, NetworkProbeWaitMs * TransportCore::Ms))
        return false;
    // A peer that answered and closed at once is not reached.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return false;
    linkType = 2;
    return true;
}

void CommunicationThread::Close()
{
    core.closed();
    armTimers();
    if (serialPort && serialPort->isOpen())
        serialPort->close();
    if (socket && socket->state() != QAbstractSocket::UnconnectedState) {
        // Closed by us: not a lost link.
        const QSignalBlocker closing(socket);
        socket->abort();
    }
    linkType = 0;
    connected = false;
}

void CommunicationThread::Write(QByteArray flag, QByteArray data)
{
    LOG_LINK << "flag" << flag.toHex() << "data" << data.toHex();
    handle(core.write(flag, data, now(), *this));
}

QIODevice *CommunicationThread::link() const
{
    if (serialPort && serialPort->isOpen())
        return serialPort;
    if (socket && socket->state() == QAbstractSocket::ConnectedState)
        return socket;
    return nullptr;
}

QByteArray CommunicationThread::readAll(bool tick)
{
    QIODevice *device = link();
    const QByteArray bytes = device ? device->readAll() : QByteArray();
    if (device == serialPort)
        LOG_LINK << "buf" << bytes.toHex() << bytes.size();
    if (const auto watch = readWatch.load())
        watch(bytes, tick);
    if (tick && FrameRules::beginsWholeSet(bytes) && bytes.size() < FrameRules::WholeSetLength)
        LOG_LINK << "ModeData" << bytes.size();
    return bytes;
}

void CommunicationThread::write(const QByteArray &bytes)
{
    if (QIODevice *device = link())
        device->write(bytes);
}

TransportCore::Micros CommunicationThread::waitForBytes(TransportCore::Micros timeout)
{
    const TransportCore::Micros from = now();
    QIODevice *device = link();
    // Not ready within the time, or never to be: the wait is over either way.
    if (!device || !device->waitForReadyRead(int(qMax<TransportCore::Micros>(0, timeout) / TransportCore::Ms)))
        return timeout;
    return now() - from;
}

void CommunicationThread::handle(const TransportCore::Outcome &outcome)
{
    armTimers();
    if (outcome.gaveUp) {
        giveUp();
        return;
    }
    if (outcome.reply.isEmpty())
        return;
    emit ReplyTo(outcome.asked, outcome.reply);
    emit ReadyRead(outcome.reply);
}

// The timers follow the core's deadlines; each is a one-shot the core re-arms.
void CommunicationThread::armTimers()
{
    if (!readTimer)
        return;
    const TransportCore::Micros at[] = {core.sendAt(), core.readAt()};
    QTimer *timers[] = {sendTimer, readTimer};
    for (int i = 0; i < 2; ++i) {
        if (at[i] == TransportCore::Never) {
            timers[i]->stop();
            continue;
        }
        const TransportCore::Micros wait = at[i] - now();
        timers[i]->start(int(qMax<TransportCore::Micros>(0, (wait + TransportCore::Ms - 1) / TransportCore::Ms)));
    }
}

void CommunicationThread::giveUp()
{
    const int lost = linkType;
    // A device that has not answered for eight seconds counts as gone: the link
    // closes, so the panel shows it unconnected and a new connect starts afresh.
    Close();
    if (lost == 1)
        emit CommunicationCheckout(-1);
    else if (lost == 2)
        emit CommunicationCheckout(-11);
    LOG_LINK << "error error error error error error error error error error error error error error error !";
}

// The network link's counterpart of a vanished serial port. Its status is the
// network's failure code, whose message asks the operator to check the network
// and the device; the serial port's would send them to a USB cable.
void CommunicationThread::networkLost()
{
    if (linkType != 2)
        return;
    Close();
    emit CommunicationCheckout(-11);
    LOG_LINK << "network link lost";
}

void CommunicationThread::timeSend()
{
    core.sendDue(*this);
    armTimers();
}

void CommunicationThread::timerRead()
{
    handle(core.readDue(now(), *this));
}

void CommunicationThread::timer_RP_slot()
{
    Write(pollFlag, pollFrame);
}

void CommunicationThread::SerialError(QSerialPort::SerialPortError error)
{
    // The handler is connected for the port's lifetime; a port that fails while
    // the scan probes it is not a lost link. A vanished port reports ResourceError;
    // a hung-up one (a closed pseudo-terminal, a pulled adapter) reads 0 bytes and
    // reports ReadError, and Qt keeps reading it, so it must be closed too.
    const bool lost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (!lost || linkType != 1)
        return;
    Close();
    emit CommunicationCheckout(404);
}
