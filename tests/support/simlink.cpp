/*
 * Starts the simulated device on a pseudo-terminal and TCP, points the address, port and serial
 * scan at it, and drives the singleton transport through queued calls.
 */
#include "simlink.h"

#include "alldata.h"
#include "communicationthread.h"

#include <QSignalSpy>

SimLink::SimLink(DeviceModel::Variant variant) : device(variant)
{
    AllData::IP = QStringLiteral("127.0.0.1");
    device.startPty();
    device.startTcp();
    AllData::Port = QString::number(device.tcpPort());
    qputenv(CommunicationThread::PortsVariable, device.path().toLocal8Bit());
}

SimLink::~SimLink() { CommunicationThread::getInstance()->shutdown(); }

bool SimLink::up(int tyle)
{
    CommunicationThread *link = CommunicationThread::getInstance();
    if (link->connected)
        return true;
    QSignalSpy status(link, SIGNAL(CommunicationCheckout(int)));
    // Queued so init runs in the transport's thread; the spy exists first, so no status signal is
    // missed.
    QMetaObject::invokeMethod(link, "init", Qt::QueuedConnection, Q_ARG(int, tyle));
    return status.wait(5000) && link->connected;
}

void SimLink::down()
{
    QMetaObject::invokeMethod(CommunicationThread::getInstance(), "Close", Qt::BlockingQueuedConnection);
}
