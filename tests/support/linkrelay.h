#ifndef LINKRELAY_H
#define LINKRELAY_H

#include <QByteArray>
#include <QObject>

// The transport's two signals, emitted again on the thread that builds the relay
// (the test's). The transport emits on its worker thread, where a QSignalSpy on it
// would record while the test reads it here; spy on the relay instead.
//
//     LinkRelay link;
//     QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
class LinkRelay : public QObject
{
    Q_OBJECT

public:
    LinkRelay();

    // Returns once everything the transport emitted before the call has been
    // relayed, so a spy that stays empty after it really heard nothing.
    void settle();

signals:
    void CommunicationCheckout(int status);
    void ReadyRead(QByteArray reply);
};

#endif // LINKRELAY_H
