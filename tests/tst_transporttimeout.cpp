// The transport's slow paths: an unanswered frame is given up after tick 100
// (about eight seconds) and closes the link, and a closed link must not hand its
// counters on.
// Both count the transport's read ticks rather than wall-clock time, so a busy
// machine only makes them slower.
#include "alldata.h"
#include "communicationthread.h"
#include "linkrelay.h"
#include "simdevice.h"
#include "simlink.h"
#include "testmain.h"
#include "transportreads.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>

namespace {
CommunicationThread *transport() { return CommunicationThread::getInstance(); }
const QByteArray Mute = AllData::BuildData(19, 8, 12, 255);
const QByteArray MuteFlag = AllData::BuildFlag(1, 19, 8, 12);
const QByteArray Volume = AllData::BuildData(19, 2, 6, 40);
const QByteArray VolumeFlag = AllData::BuildFlag(1, 19, 2, 6);
// Upper bounds only; 101 ticks of 80 ms take about eight seconds on an idle machine.
constexpr int GiveUpWaitMs = 60000;
constexpr int ReplyWaitMs = 5000;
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
    TransportReads reads;
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    // The tick on which the transport gives up, counted in the worker thread.
    std::atomic<int> givenUpAt{0};
    const QMetaObject::Connection noted = connect(transport(), &CommunicationThread::CommunicationCheckout,
                                                  transport(), [&] { givenUpAt = reads.ticks(); },
                                                  Qt::DirectConnection);
    QVERIFY(SimLink::sendUnanswered(sim, MuteFlag, Mute));
    QVERIFY(SimLink::waitFor(status, 1, GiveUpWaitMs));
    disconnect(noted);
    QCOMPARE(status.first().first().toInt(), -1);
    // The counter starts at 1: the 101st read is tick 102, the first above 100.
    QCOMPARE(givenUpAt.load(), 101);
    // Sent once, then on the even ticks 2..100. A resend waits out the one still
    // due, so a late timer on a busy machine may merge two, never add one.
    QTRY_VERIFY_WITH_TIMEOUT(sim.frames().size() >= 26, ReplyWaitMs);
    const QList<QByteArray> frames = sim.frames();
    QVERIFY2(frames.size() <= 51, qPrintable(QString::number(frames.size())));
    QCOMPARE(frames.count(Mute), frames.size());
    // Given up, the link is closed; a new connect starts it afresh.
    QVERIFY(!transport()->connected);
    QCOMPARE(transport()->linkType.load(), 0);

    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    sim.setSilent(false);
    QCOMPARE(SimLink::connectSerial(sim), 2);
    SimLink::write(VolumeFlag, Volume);
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    QCOMPARE(replies.first().first().toByteArray(), VolumeFlag);
}

// Close while a frame has spent most of its ticks and half a whole set waits:
// on the next link a command gets its full time, and its answer is not taken
// for the rest of that set.
void tst_TransportTimeout::closeStartsAfresh()
{
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    TransportReads reads;
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    const QByteArray recall = AllData::BuildData(24, 9, 2, 1.0f);
    QVERIFY(SimLink::sendUnanswered(sim, AllData::BuildFlag(1, 24, 9, 2), recall));
    sim.sendRaw(sim.model().answer(recall).left(100));
    // Tick 65 or later: an inherited counter would give up within 37 more ticks.
    const int spent = 64;
    QVERIFY(reads.waitForTicks(spent, GiveUpWaitMs));
    QVERIFY(reads.bytes().size() >= 100);
    SimLink::close();
    link.settle();
    QVERIFY(status.isEmpty());

    sim.setSilent(false);
    QCOMPARE(SimLink::connectSerial(sim), 2);
    link.settle();
    status.clear();
    sim.setSilent(true);
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    SimLink::write(VolumeFlag, Volume);
    reads.clear();
    QVERIFY(reads.waitForTicks(102 - spent, GiveUpWaitMs));
    link.settle();
    QVERIFY(status.isEmpty());
    sim.setSilent(false);
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    QCOMPARE(replies.first().first().toByteArray(), VolumeFlag);
}

PANEL_TEST_MAIN(tst_TransportTimeout)
#include "tst_transporttimeout.moc"
