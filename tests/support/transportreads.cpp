#include "transportreads.h"

#include <QMutex>
#include <QRegularExpression>
#include <QTest>

#include <atomic>

namespace {
QMutex lock;
int tickCount = 0;
QByteArray readBytes;
// The handler replaced; the worker thread may still be inside note() when it is
// put back, so it stays set.
std::atomic<QtMessageHandler> chained{nullptr};

void note(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // 【connect/communicationthread.cpp】【n】 buf "<hex>" <count>
    static const QRegularExpression line(QStringLiteral(" buf \"([0-9a-f]*)\" \\d+$"));
    const QRegularExpressionMatch match = line.match(message);
    if (match.hasMatch()) {
        QMutexLocker locked(&lock);
        ++tickCount;
        readBytes += QByteArray::fromHex(match.captured(1).toLatin1());
    }
    if (const QtMessageHandler next = chained)
        next(type, context, message);
}
} // namespace

TransportReads::TransportReads()
{
    clear();
    chained = qInstallMessageHandler(note);
}

TransportReads::~TransportReads()
{
    qInstallMessageHandler(chained);
}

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
