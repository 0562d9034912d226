#ifndef QUEUEREADS_H
#define QUEUEREADS_H

#include <QByteArray>
#include <QList>

class CommandQueue;

// Queues one command and sends it once, as the transport does, then hands the
// queue each read in turn (an empty one for a quiet tick): what each read passed on.
QList<QByteArray> sendAndRead(CommandQueue &queue, const QByteArray &flag, const QByteArray &data,
                              const QList<QByteArray> &reads);

#endif // QUEUEREADS_H
