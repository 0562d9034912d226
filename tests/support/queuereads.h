#ifndef QUEUEREADS_H
#define QUEUEREADS_H

#include <QByteArray>
#include <QList>

class CommandQueue;

// One read tick; a read that ends where a reply ends is checked a moment later, as
// the transport does, and that check finds the line quiet: what it passed on.
QByteArray readChecked(CommandQueue &queue, const QByteArray &bytes);

// Queues one command and sends it sendings times, as the transport does when the
// device is slower than the first read tick (stale: what the line held when it first
// went out), then hands the queue each read in turn (an empty one for a quiet tick),
// each checked as readChecked does: what each read passed on.
QList<QByteArray> sendAndRead(CommandQueue &queue, const QByteArray &flag, const QByteArray &data,
                              const QList<QByteArray> &reads, int sendings = 1,
                              const QByteArray &stale = QByteArray());

#endif // QUEUEREADS_H
