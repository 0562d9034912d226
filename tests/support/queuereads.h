#ifndef QUEUEREADS_H
#define QUEUEREADS_H

#include "commandqueue.h"

#include <QByteArray>
#include <QList>

// Drives a CommandQueue as the transport does, without a clock: each burst of bytes is
// read and the line then falls quiet, so the queue judges it. On doubt, what was read
// is dropped and the frame sent again.
struct Judged
{
    CommandQueue::Verdict verdict;
    QByteArray reply;
};
QList<Judged> judgeBursts(CommandQueue &queue, const QList<QByteArray> &bursts);

// Queues one command and sends it sendings times, as the transport does when the
// device is slower than the first read tick (stale: what the line held when it first
// went out), then judges each burst in turn: the reply each passed on (empty: none).
QList<QByteArray> sendAndRead(CommandQueue &queue, const QByteArray &flag, const QByteArray &data,
                              const QList<QByteArray> &bursts, int sendings = 1,
                              const QByteArray &stale = QByteArray());

#endif // QUEUEREADS_H
