#include "transportreads.h"

#include "communicationthread.h"

#include <QMutex>
#include <QTest>

namespace {
QMutex lock;
int tickCount = 0;
QByteArray readBytes;

void note(const QByteArray &bytes)
{
    QMutexLocker locked(&lock);
    ++tickCount;
    readBytes += bytes;
}

// The watch belongs to the worker thread: set it there.
void watch(std::function<void(const QByteArray &)> watcher)
{
    CommunicationThread *transport = CommunicationThread::getInstance();
    QMetaObject::invokeMethod(transport, [transport, watcher] { transport->readWatch = watcher; },
                              Qt::BlockingQueuedConnection);
}
} // namespace

TransportReads::TransportReads()
{
    clear();
    watch(note);
}

TransportReads::~TransportReads() { watch(nullptr); }

void TransportReads::clear()
{
    QMutexLocker locked(&lock);
    tickCount = 0;
    readBytes.clear();
}

int TransportReads::ticks() const
{
    QMutexLocker locked(&lock);
    return tickCount;
}

QByteArray TransportReads::bytes() const
{
    QMutexLocker locked(&lock);
    return readBytes;
}

bool TransportReads::waitForBytes(int size, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return bytes().size() >= size; }, timeoutMs);
}

bool TransportReads::waitForTicks(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return ticks() >= count; }, timeoutMs);
}
