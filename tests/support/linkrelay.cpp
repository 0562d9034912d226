#include "linkrelay.h"

#include "communicationthread.h"
#include "simlink.h"

#include <QCoreApplication>
#include <QEvent>

LinkRelay::LinkRelay()
{
    CommunicationThread *transport = CommunicationThread::getInstance();
    connect(transport, &CommunicationThread::CommunicationCheckout, this, &LinkRelay::CommunicationCheckout,
            Qt::QueuedConnection);
    connect(transport, &CommunicationThread::ReadyRead, this, &LinkRelay::ReadyRead, Qt::QueuedConnection);
}

void LinkRelay::settle()
{
    // Once the worker has handled what was queued before, all it emitted is posted here.
    SimLink::settle();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
