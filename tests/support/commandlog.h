#ifndef COMMANDLOG_H
#define COMMANDLOG_H

#include <QSignalSpy>
#include <QStringList>

// Records the command frames a page emits through CommunicationWrite(flag, data)
// as "flag | data" in spaced hex, so a test compares them byte for byte.
class CommandLog
{
public:
    explicit CommandLog(QObject *page);
    // The frames since the last call.
    QStringList take();
    // "flag | data" of a setting: flag 35 82 group item, data = head, length, payload.
    static QString frame(const char *flagHex, const char *payloadHex);

private:
    QSignalSpy spy;
};

#endif // COMMANDLOG_H
