/*
 * Test helpers that drive the shared transport singleton from the calling thread. The setup calls
 * point it at a simulated device, through the ports variable or AllData's IP and port. They then
 * queue init on the worker thread and wait for its first checkout report. Writes are queued as a
 * page's are, while close and settle block until the worker has caught up.
 */
#include "simlink.h"

#include "alldata.h"
#include "communicationthread.h"
#include "simdevice.h"

#include <QSignalSpy>
#include <QTest>

namespace {
int initAndWait(int tyle, int timeoutMs)
{
    CommunicationThread *transport = CommunicationThread::getInstance();
    // Taken on this thread, queued: the transport emits on its own.
    QObject receiver;
    int status = 0;
    // Only the first nonzero code is kept. The connection ends with receiver when the function
    // returns, so a late report cannot reach status.
    QObject::connect(transport, &CommunicationThread::CommunicationCheckout, &receiver,
                     [&status](int code) {
                         if (status == 0)
                             status = code;
                     },
                     Qt::QueuedConnection);
    QMetaObject::invokeMethod(transport, "init", Qt::QueuedConnection, Q_ARG(int, tyle));
    // qWaitFor runs this thread's events, which is how the queued report gets delivered; on
    // timeout the result is 0.
    return QTest::qWaitFor([&status] { return status != 0; }, timeoutMs) ? status : 0;
}
} // namespace

bool SimLink::openPty(SimDevice &sim)
{
    if (!sim.startPty())
        return false;
    // Set before any init is queued, so the serial scan finds only sim's path.
    qputenv(CommunicationThread::PortsVariable, sim.path().toLocal8Bit());
    return true;
}

bool SimLink::startSerial(SimDevice &sim)
{
    // True only when the transport reports status 2.
    return sim.startPty() && connectSerial(sim) == 2;
}

bool SimLink::sendUnanswered(SimDevice &sim, const QByteArray &flag, const QByteArray &data)
{
    sim.setSilent(true);
    sim.clearLog();
    write(flag, data);
    // Succeeds once sim logs any frame; silent, it sends no answer.
    return QTest::qWaitFor([&] { return !sim.frames().isEmpty(); }, 1000);
}

int SimLink::connectSerial(SimDevice &sim, int timeoutMs)
{
    qputenv(CommunicationThread::PortsVariable, sim.path().toLocal8Bit());
    return initAndWait(1, timeoutMs);
}

int SimLink::connectNetwork(SimDevice &sim, int timeoutMs)
{
    AllData::IP = QStringLiteral("127.0.0.1");
    AllData::Port = QString::number(sim.tcpPort());
    return initAndWait(2, timeoutMs);
}

void SimLink::write(const QByteArray &flag, const QByteArray &data)
{
    QMetaObject::invokeMethod(CommunicationThread::getInstance(), "Write", Qt::QueuedConnection,
                              Q_ARG(QByteArray, flag), Q_ARG(QByteArray, data));
}

void SimLink::close()
{
    QMetaObject::invokeMethod(CommunicationThread::getInstance(), &CommunicationThread::Close,
                              Qt::BlockingQueuedConnection);
}

void SimLink::settle()
{
    // Queued behind every earlier call to the worker, so it returns once they have run; it must
    // not be called from the worker thread itself.
    QMetaObject::invokeMethod(CommunicationThread::getInstance(), [] {}, Qt::BlockingQueuedConnection);
}

bool SimLink::waitFor(QSignalSpy &spy, int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return spy.count() >= count; }, timeoutMs);
}
