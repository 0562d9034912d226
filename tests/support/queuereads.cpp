#include "queuereads.h"

#include "commandqueue.h"

QByteArray readChecked(CommandQueue &queue, const QByteArray &bytes)
{
    const QByteArray reply = queue.read(bytes);
    if (!reply.isEmpty() || !queue.endCheckDue())
        return reply;
    return queue.read(QByteArray(), CommandQueue::Read::EndCheck);
}

QList<QByteArray> sendAndRead(CommandQueue &queue, const QByteArray &flag, const QByteArray &data,
                              const QList<QByteArray> &reads, int sendings, const QByteArray &stale)
{
    queue.append(flag, data);
    queue.sendStep();
    for (int sending = 0; sending < sendings; ++sending)
        queue.sent(sending == 0 ? stale : QByteArray());
    QList<QByteArray> passed;
    for (const QByteArray &bytes : reads)
        passed << readChecked(queue, bytes);
    return passed;
}
