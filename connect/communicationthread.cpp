#include "communicationthread.h"

#include "alldata.h"
#include "debuglog.h"
#include "framerules.h"
#include "probe.h"

#include <QDir>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

CommunicationThread *CommunicationThread::instance = nullptr;

namespace {
constexpr int ProbeTries = 5;
constexpr int SerialProbeWaitMs = 200;
constexpr int NetworkProbeWaitMs = 300;
constexpr int ConnectTries = 3;
constexpr int ConnectWaitMs = 500;
constexpr int ShortInterval = 80;
constexpr int LongInterval = 200;
constexpr int LongFlag = 200;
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

void CommunicationThread::init(int tyle)
{
    if (tyle == 100 || tyle == 200) {
        force = true;
        tyle /= 100;
    }
    // Precise: a coarse timer may run 5 % late, and every command waits one send
    // delay and at least one read interval.
    if (!readTimer) {
        readTimer = new QTimer;
        readTimer->setTimerType(Qt::PreciseTimer);
        connect(readTimer, SIGNAL(timeout()), this, SLOT(timerRead()));
    }
    if (!sendTimer) {
        sendTimer = new QTimer;
        sendTimer->setTimerType(Qt::PreciseTimer);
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

bool CommunicationThread::probe(QIODevice *device, int waitMs)
{
    const QByteArray expected(Probe::Answer, sizeof Probe::Answer);
    for (int sent = 1; sent <= ProbeTries; ++sent) {
        device->write(&Probe::Request, 1);
        device->waitForReadyRead(waitMs);
        const QByteArray answer = device->readAll();
        if (answer.startsWith(expected)) {
            // A late device still owes an answer to each probe it has not answered yet.
            queue.lineOpened(expected, sent - answer.count(expected));
            return true;
        }
    }
    return false;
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
        if (probe(serialPort, SerialProbeWaitMs)) {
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
    if (!probe(socket, NetworkProbeWaitMs))
        return false;
    // A peer that answered and closed at once is not reached.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return false;
    linkType = 2;
    return true;
}

void CommunicationThread::Close()
{
    if (readTimer)
        readTimer->stop();
    if (sendTimer)
        sendTimer->stop();
    // A new link starts afresh, not with a nearly spent tick counter.
    queue.clear();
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
    readInterval = flag.size() > LongFlag ? LongInterval : ShortInterval;
    if (!connected || !queue.append(flag, data))
        return;
    queue.setGiveUpAfterTick(giveUpAfterTick);
    sendStep();
}

QIODevice *CommunicationThread::link() const
{
    if (serialPort && serialPort->isOpen())
        return serialPort;
    if (socket && socket->state() == QAbstractSocket::ConnectedState)
        return socket;
    return nullptr;
}

void CommunicationThread::sendStep()
{
    switch (queue.sendStep()) {
    case CommandQueue::Step::Idle:
        return;
    case CommandQueue::Step::GiveUp:
        giveUp();
        return;
    case CommandQueue::Step::Send:
        break;
    }
    if (serialPort && serialPort->isOpen()) {
        if (!sendTimer->isActive())
            sendTimer->start(queue.sendDelay());
    } else if (link()) {
        timeSend();
    }
    if (!readTimer->isActive())
        readTimer->start(readInterval);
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
    sendTimer->stop();
    QIODevice *device = link();
    if (!device || queue.frame().isEmpty())
        return;
    // Whatever the link holds before a new frame goes out cannot answer it, but it
    // may be part of an answer still owed to an earlier sending: it is read off and
    // accounted for, never flushed unread, so no answer is ever cut in two. On a
    // resend it may be the answer itself and stays for the next read.
    queue.sent(queue.firstSending() ? device->readAll() : QByteArray());
    device->write(queue.frame());
}

void CommunicationThread::timerRead()
{
    QByteArray bytes;
    if (serialPort && serialPort->isOpen() && linkType == 1) {
        bytes = serialPort->readAll();
        LOG_LINK << "buf" << bytes.toHex() << bytes.size();
    } else if (linkType == 2 && socket && socket->state() == QAbstractSocket::ConnectedState) {
        bytes = socket->readAll();
    }
    if (const auto watch = readWatch.load())
        watch(bytes);
    const QByteArray asked = queue.frame();
    const QByteArray reply = queue.read(bytes);
    if (!reply.isEmpty()) {
        readTimer->stop();
        sendStep();
        emit ReplyTo(asked, reply);
        emit ReadyRead(reply);
        return;
    }
    if (FrameRules::beginsWholeSet(bytes))
        LOG_LINK << "ModeData" << bytes.size();
    if (queue.resendDue())
        sendStep();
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
