#include "queuereads.h"

#include "commandqueue.h"

QList<QByteArray> sendAndRead(CommandQueue &queue, const QByteArray &flag, const QByteArray &data,
                              const QList<QByteArray> &reads, int sendings)
{
    queue.append(flag, data);
    queue.sendStep();
    for (int sending = 0; sending < sendings; ++sending)
        queue.sent(QByteArray());
    QList<QByteArray> passed;
    for (const QByteArray &bytes : reads)
        passed << queue.read(bytes);
    return passed;
}
