/*
 * Turns a page's CommunicationWrite emissions into comparable hex strings, and builds the string a
 * setting is expected to produce.
 */
#include "commandlog.h"

CommandLog::CommandLog(QObject *page) : spy(page, SIGNAL(CommunicationWrite(QByteArray,QByteArray)))
{
}

QStringList CommandLog::take()
{
    QStringList frames;
    for (const QList<QVariant> &call : qAsConst(spy))
        frames << QString::fromLatin1(call.at(0).toByteArray().toHex(' ') + " | " + call.at(1).toByteArray().toHex(' '));
    // Clearing means each take() returns only frames emitted after the previous call.
    spy.clear();
    return frames;
}

QString CommandLog::frame(const char *flagHex, const char *payloadHex)
{
    const QByteArray payload = QByteArray::fromHex(payloadHex);
    // The length byte counts only the payload, so a two-byte payload gives the head, then 02, then
    // the two bytes.
    const QByteArray data = QByteArray::fromHex("A56733313130") + char(payload.size()) + payload;
    return QString::fromLatin1(QByteArray::fromHex(flagHex).toHex(' ') + " | " + data.toHex(' '));
}
