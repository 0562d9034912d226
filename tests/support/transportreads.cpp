/*
 * Collects the transport's read ticks and bytes through its read watch into mutex-guarded globals,
 * which the test thread polls while its event loop keeps running.
 */
#include "transportreads.h"

#include "communicationthread.h"

#include <QTest>

#include <mutex>

namespace {
// A standard mutex, which thread checkers see, unlike QMutex.
std::mutex lock;
int tickCount = 0;
QByteArray readBytes;

// Runs in the transport's worker thread.
void note(const QByteArray &bytes, bool tick)
{
    const std::lock_guard<std::mutex> locked(lock);
    // Every call adds its bytes, but only a call with tick set counts toward the ticks.
    tickCount += tick ? 1 : 0;
    readBytes += bytes;
}
} // namespace

TransportReads::TransportReads()
{
    // Cleared before the watch is set, so nothing from an earlier instance remains.
    clear();
    CommunicationThread::getInstance()->readWatch = note;
}

TransportReads::~TransportReads() { CommunicationThread::getInstance()->readWatch = nullptr; }

void TransportReads::clear()
{
    const std::lock_guard<std::mutex> locked(lock);
    tickCount = 0;
    readBytes.clear();
}

int TransportReads::ticks() const
{
    const std::lock_guard<std::mutex> locked(lock);
    return tickCount;
}

QByteArray TransportReads::bytes() const
{
    const std::lock_guard<std::mutex> locked(lock);
    return readBytes;
}

bool TransportReads::waitForBytes(int size, int timeoutMs) const
{
    // qWaitFor keeps processing events between polls, so event-loop work goes on while waiting.
    return QTest::qWaitFor([&] { return bytes().size() >= size; }, timeoutMs);
}

bool TransportReads::waitForTicks(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return ticks() >= count; }, timeoutMs);
}
