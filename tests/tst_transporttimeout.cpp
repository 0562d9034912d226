// The transport's slow paths: an unanswered frame is given up after tick 100
// (about eight seconds), and a closed link must not hand its counters on.
#include "alldata.h"
#include "communicationthread.h"
#include "simdevice.h"
#include "simlink.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
CommunicationThread *transport() { return CommunicationThread::getInstance(); }
const QByteArray Mute = AllData::BuildData(19, 8, 12, 255);
const QByteArray MuteFlag = AllData::BuildFlag(1, 19, 8, 12);
const QByteArray Volume = AllData::BuildData(19, 2, 6, 40);
const QByteArray VolumeFlag = AllData::BuildFlag(1, 19, 2, 6);
} // namespace

class tst_TransportTimeout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SimLink::close(); }
    void cleanupTestCase() { transport()->shutdown(); }
    void giveUpAfterTick100();
    void closeStartsAfresh();
};

void tst_TransportTimeout::giveUpAfterTick100()
{
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    QSignalSpy status(transport(), &CommunicationThread::CommunicationCheckout);
    QVERIFY(SimLink::sendUnanswered(sim, MuteFlag, Mute));
    QVERIFY(SimLink::waitFor(status, 1, 12000));
    QCOMPARE(status.first().first().toInt(), -1);
    // Sent once, then again on every even tick 2..100.
    QCOMPARE(sim.frames(), QVector<QByteArray>(51, Mute).toList());
    QVERIFY(transport()->connected);

    QSignalSpy replies(transport(), &CommunicationThread::ReadyRead);
    sim.setSilent(false);
    SimLink::write(VolumeFlag, Volume);
    QVERIFY(SimLink::waitFor(replies, 1, 1000));
    QCOMPARE(replies.first().first().toByteArray(), VolumeFlag);
}

// Close while a frame has spent most of its ticks and half a whole set waits:
// on the next link a command gets its full time, and its answer is not taken
// for the rest of that set.
void tst_TransportTimeout::closeStartsAfresh()
{
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    const QByteArray recall = AllData::BuildData(24, 9, 2, 1.0f);
    QVERIFY(SimLink::sendUnanswered(sim, AllData::BuildFlag(1, 24, 9, 2), recall));
    sim.sendRaw(sim.model().answer(recall).left(100));
    QTRY_VERIFY_WITH_TIMEOUT(sim.frames().count() >= 46, 9000);
    SimLink::close();

    sim.setSilent(false);
    QCOMPARE(SimLink::connectSerial(sim), 2);
    sim.setSilent(true);
    QSignalSpy status(transport(), &CommunicationThread::CommunicationCheckout);
    QSignalSpy replies(transport(), &CommunicationThread::ReadyRead);
    SimLink::write(VolumeFlag, Volume);
    QTest::qWait(1500);
    QVERIFY(status.isEmpty());
    sim.setSilent(false);
    QVERIFY(SimLink::waitFor(replies, 1, 1000));
    QCOMPARE(replies.first().first().toByteArray(), VolumeFlag);
}

QTEST_MAIN(tst_TransportTimeout)
#include "tst_transporttimeout.moc"
