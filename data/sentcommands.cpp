#include "sentcommands.h"

void SentCommands::sent(const QByteArray &data)
{
    // The transport queues no empty frame, so nothing answers one.
    if (!data.isEmpty())
        unanswered.append(data);
}

QList<QByteArray> SentCommands::answered(const QByteArray &data)
{
    const int at = unanswered.indexOf(data);
    if (at < 0)
        return {};
    const QList<QByteArray> later = unanswered.mid(at + 1);
    unanswered = later;
    return later;
}

void SentCommands::clear() { unanswered.clear(); }
