/*
 * Feeds byte bursts to a CommandQueue and records each judgement; sendAndRead first queues and
 * sends one command, then runs the bursts through judgeBursts and keeps only the replies.
 */
#include "queuereads.h"

QList<Judged> judgeBursts(CommandQueue &queue, const QList<QByteArray> &bursts)
{
    QList<Judged> judged;
    for (const QByteArray &bytes : bursts) {
        queue.read(bytes);
        const CommandQueue::Judgement judgement = queue.judge();
        judged.append({judgement.verdict, judgement.reply});
        // On doubt the bytes read so far are dropped and the same frame goes out again, with
        // nothing stale on the line.
        if (judgement.verdict == CommandQueue::Verdict::Doubt) {
            queue.drop();
            queue.sendStep();
            queue.sent(QByteArray());
        }
    }
    return judged;
}

QList<QByteArray> sendAndRead(CommandQueue &queue, const QByteArray &flag, const QByteArray &data,
                              const QList<QByteArray> &bursts, int sendings, const QByteArray &stale)
{
    queue.append(flag, data);
    queue.sendStep();
    for (int sending = 0; sending < sendings; ++sending)
        queue.sent(sending == 0 ? stale : QByteArray());
    QList<QByteArray> passed;
    for (const Judged &judged : judgeBursts(queue, bursts))
        passed << judged.reply;
    return passed;
}
