/*
 * Drives the shared transport against a simulated device over serial or TCP links, and also checks
 * the frame rules it uses to merge queued commands. Tests write data frames with the pattern
 * flagOf derives, as a page would. They then watch replies and status codes arrive on a LinkRelay
 * through signal spies, waiting with upper-bound timeouts. The transport is one instance for the
 * whole run: cleanup closes the simulated link after each test, cleanupTestCase shuts it down at
 * the end, and connect tests choose ports through an environment variable before invoking init
 * queued on the transport.
 */
#include "alldata.h"
#include "communicationthread.h"
#include "devicecommands.h"
#include "framerules.h"
#include "linkrelay.h"
#include "simdevice.h"
#include "simlink.h"
#include "testmain.h"
#include "transportreads.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {
QByteArray setting(int group, int item, int value) { return AllData::BuildData(19, group, item, value); }
// Only the gain varies as a float here; the sameKind rows expect a band to keep its kind when the
// gain changes, but not when the index changes.
QByteArray band(int group, int index, float gain) { return AllData::BuildData(3, group, index, 1.0f, gain, 1000); }
QByteArray block(int n) { return AllData::BuildData(-2, n, -1); }

// The pattern a page would send with each of these frames.
QByteArray flagOf(const QByteArray &data)
{
    // A frame whose byte 6 is 0x05 and byte 9 is 0x10 gets the block pattern, with byte 10 as the
    // block number, the same call the queue tests' blockCommand makes. Any other frame gets the
    // two fixed bytes 35 82 followed by its bytes 7 and 8. Bytes up to index 10 may be read, so
    // callers pass whole frames built by AllData.
    if (data.at(6) == 0x05 && data.at(9) == 0x10)
        return AllData::BuildFlag(data.at(10), -2);
    return QByteArray("\x35\x82", 2) + data.mid(7, 2);
}

// Queues the frame through SimLink with the pattern derived above, so the transport judges the
// device's answer against it.
void write(const QByteArray &data) { SimLink::write(flagOf(data), data); }

// Every test shares this one instance, so state left by one test carries into the next unless
// cleanup closes the link.
CommunicationThread *transport() { return CommunicationThread::getInstance(); }

// Takes the first argument of each status emission, in order, so a test can compare the whole
// sequence of codes at once rather than only the first.
QList<int> codes(const QSignalSpy &status)
{
    QList<int> out;
    for (const QList<QVariant> &arguments : status)
        out << arguments.first().toInt();
    return out;
}

// The three ways networkCloseThatIsNoLoss closes a socket; only ConnectedAgain is expected to
// leave a link up.
enum NetworkClose { ClosedByPanel, ConnectedAgain, HungUpInProbe };

// Upper bounds only: a busy machine may need them, a passing run never waits them out.
// A connect tries five probes of 200 ms on each silent port.
constexpr int ConnectWaitMs = 10000;
// A device that answers late gets resends, and may answer each of them.
constexpr int ReplyWaitMs = 5000;
} // namespace

class tst_CommunicationThread : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void cleanupTestCase();

    void sameKind_data();
    void sameKind();
    void givesWay_data();
    void givesWay();

    void probeFindsSecondPort();
    void probeWhileAReplyComesIn();
    void noPortAnswers_data();
    void noPortAnswers();
    void readOut_data();
    void readOut();
    void queue_data();
    void queue();
    void blockAcceptance_data();
    void blockAcceptance();
    void replyInPieces_data();
    void replyInPieces();
    void strayBytesBeforeReply();
    void waitingReplySurvivesDrag();
    void emptyDataIsIgnored();
    void writeWithoutLinkIsDropped();
    void serialError_data();
    void serialError();
    void network();
    void networkConnectFails();
    void networkPeerHangsUp_data();
    void networkPeerHangsUp();
    void networkCloseThatIsNoLoss_data();
    void networkCloseThatIsNoLoss();
};

// Runs after every test row, closing the simulated link so the next row starts with no link open.
void tst_CommunicationThread::cleanup()
{
    SimLink::close();
}

// Runs once after all tests, shutting the shared transport down only when no test needs it any
// more.
void tst_CommunicationThread::cleanupTestCase()
{
    transport()->shutdown();
}

void tst_CommunicationThread::sameKind_data()
{
    // Frames of the same kind differ only in value: the same item at two values, reads of two
    // blocks, or one band at two gains. A changed item, group or band index does not match, nor
    // does a frame built with 20 in place of 19, nor hello against disconnect.
    QTest::addColumn<QByteArray>("waiting");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("same");
    QTest::newRow("same setting") << setting(2, 6, 1) << setting(2, 6, 70) << true;
    QTest::newRow("other item") << setting(2, 6, 1) << setting(2, 7, 1) << false;
    QTest::newRow("other group") << setting(2, 6, 1) << setting(3, 6, 1) << false;
    QTest::newRow("two block reads") << block(1) << block(4) << true;
    QTest::newRow("same band") << band(2, 3, 1) << band(2, 3, -4) << true;
    QTest::newRow("other band") << band(2, 3, 1) << band(2, 4, 1) << false;
    QTest::newRow("other length") << setting(4, 2, 1) << AllData::BuildData(20, 4, 2, 1) << false;
    QTest::newRow("hello and disconnect") << AllData::BuildData(-1, 1, 0x7F) << AllData::BuildData(-1, 1, 0) << false;
}

void tst_CommunicationThread::sameKind()
{
    QFETCH(QByteArray, waiting);
    QFETCH(QByteArray, data);
    QFETCH(bool, same);
    // The queue rows below depend on this rule: a new frame replaces the last waiting one only
    // when the two are of the same kind.
    QCOMPARE(FrameRules::sameKind(waiting, data), same);
}

// A lowered maximum pulls the device's volumes down: dropping it for a higher one
// would leave the device louder than the panel, which pulled its own store down.
void tst_CommunicationThread::givesWay_data()
{
    // Ahead is the frame in front of the queue, waiting the queued one, and data the newly written
    // one; gives says whether the waiting frame yields to the new one.
    QTest::addColumn<QByteArray>("ahead");
    QTest::addColumn<QByteArray>("waiting");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("gives");
    const QByteArray other = setting(2, 6, 40);
    QTest::newRow("volume for a higher one") << other << setting(3, 7, 10) << setting(3, 7, 60) << true;
    QTest::newRow("maximum for a lower one") << other << setting(8, 2, 30) << setting(8, 2, 20) << true;
    QTest::newRow("maximum for a higher one") << other << setting(8, 2, 15) << setting(8, 2, 60) << false;
    QTest::newRow("maximum behind a lower one") << setting(8, 2, 10) << setting(8, 2, 15) << setting(8, 2, 60)
                                                << true;
    QTest::newRow("maximum behind a higher one") << setting(8, 2, 40) << setting(8, 2, 15) << setting(8, 2, 60)
                                                 << false;
    QTest::newRow("effect maximum for a higher one") << other << setting(8, 6, 5) << setting(8, 6, 6) << false;
    QTest::newRow("power-on value for a higher one") << other << setting(8, 1, 5) << setting(8, 1, 60) << true;
    QTest::newRow("other kind") << other << setting(8, 2, 30) << setting(8, 4, 20) << false;
}

void tst_CommunicationThread::givesWay()
{
    QFETCH(QByteArray, ahead);
    QFETCH(QByteArray, waiting);
    QFETCH(QByteArray, data);
    QFETCH(bool, gives);
    // Traced from the rows: a waiting maximum of 15 does not give way to 60 on its own, or with 40
    // ahead. It does give way with 10 ahead, which is already lower. Lowering a maximum from 30 to
    // 20 gives way, while the effect maximum never gives way to a higher value.
    QCOMPARE(FrameRules::givesWay(ahead, waiting, data), gives);
}

void tst_CommunicationThread::probeFindsSecondPort()
{
    // The silent device comes first in the list, so the probe must give up on it before it reaches
    // the answering one.
    SimDevice mute, device;
    QVERIFY(mute.startPty());
    QVERIFY(device.startPty());
    mute.setSilent(true);
    qputenv(CommunicationThread::PortsVariable,
            (mute.path() + QDir::listSeparator() + device.path()).toLocal8Bit());
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    // Invoked queued, init runs on the transport's own thread, and the test learns its outcome
    // only through the status spy.
    QMetaObject::invokeMethod(transport(), "init", Qt::QueuedConnection, Q_ARG(int, 1));
    QVERIFY(SimLink::waitFor(status, 1, ConnectWaitMs));
    QCOMPARE(status.first().first().toInt(), 2);
    QVERIFY(transport()->connected);
    QCOMPARE(transport()->linkType.load(), 1);
    // The silent port receives exactly five probe frames before the transport moves on; the
    // answering port's first frame is also a probe. The expected status is 2 and the link type is
    // 1.
    QCOMPARE(mute.frames(), QList<QByteArray>() << "?" << "?" << "?" << "?" << "?");
    QCOMPARE(device.frames().value(0), QByteArray("?"));
}

void tst_CommunicationThread::noPortAnswers_data()
{
    QTest::addColumn<QString>("ports");
    QTest::newRow("silent device") << QString("silent");
    QTest::newRow("missing port") << QString("/nonexistent/tty");
    QTest::newRow("empty list") << QString();
}

void tst_CommunicationThread::noPortAnswers()
{
    QFETCH(QString, ports);
    SimDevice silent;
    QVERIFY(silent.startPty());
    silent.setSilent(true);
    // The word silent is replaced by the pseudo-terminal's path; the missing path passes through
    // unchanged, and the empty row leaves the variable empty. Each of the three rows must end with
    // status -2, no connection and link type 0.
    qputenv(CommunicationThread::PortsVariable, QString(ports).replace("silent", silent.path()).toLocal8Bit());
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    QMetaObject::invokeMethod(transport(), "init", Qt::QueuedConnection, Q_ARG(int, 1));
    QVERIFY(SimLink::waitFor(status, 1, ConnectWaitMs));
    QCOMPARE(status.first().first().toInt(), -2);
    QVERIFY(!transport()->connected);
    QCOMPARE(transport()->linkType.load(), 0);
}

// Connected again at once while a block, paused inside, is still coming in at the
// wire's pace: every probe's answer comes behind the rest of it, a few bytes a read.
// The connect finds the device, and the new link reads out.
void tst_CommunicationThread::probeWhileAReplyComesIn()
{
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    // The device answers at the wire's pace and in pieces, so block 1's reply is still on the line
    // when the connect begins.
    sim.setWirePace(true);
    sim.setSplitReplies(300, 10);
    TransportReads reads;
    write(block(1));
    // Waiting for the first bytes of block 1's reply puts init in the middle of that reply, which
    // is the case under test; splitting then stops so later answers come whole.
    QVERIFY(reads.waitForBytes(10, ReplyWaitMs));
    sim.setSplitReplies(0);
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    QMetaObject::invokeMethod(transport(), "init", Qt::QueuedConnection, Q_ARG(int, 100));
    QVERIFY(SimLink::waitFor(status, 1, ConnectWaitMs));
    QCOMPARE(status.first().first().toInt(), 2);
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    write(block(2));
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    // After the new connect, a fresh block read must still yield exactly the model's block 2
    // reply, with no leftover bytes of block 1 glued to it.
    QCOMPARE(replies.first().first().toByteArray(), sim.model().blockReply(2));
}

void tst_CommunicationThread::readOut_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("subwoofer") << int(DeviceModel::Subwoofer);
    QTest::newRow("rear") << int(DeviceModel::Rear);
}

// The hello and the six block reads, each reply whole and in one piece.
void tst_CommunicationThread::readOut()
{
    QFETCH(int, variant);
    SimDevice sim{DeviceModel::Variant(variant)};
    QVERIFY(SimLink::startSerial(sim));
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    // Each reply asks for the next block, as the dispatcher does.
    SimLink::write(AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F));
    for (int n = 1; n <= 6; ++n) {
        QVERIFY(SimLink::waitFor(replies, n, ReplyWaitMs));
        write(block(n));
    }
    QVERIFY(SimLink::waitFor(replies, 7, ReplyWaitMs));
    QCOMPARE(replies.at(0).first().toByteArray(), QByteArray::fromHex("3582017F"));
    for (int n = 1; n <= 6; ++n) {
        // Reply index n holds block n's answer, because index 0 holds the hello's acknowledgement.
        QCOMPARE(replies.at(n).first().toByteArray(), sim.model().blockReply(n));
        QCOMPARE(sim.model().blockReply(n).size(), AllData::BlockReplyLength(n));
    }
    // The variant is expected at byte 32 of block 5's reply, so each row checks the model writes
    // its own variant there.
    QCOMPARE(int(replies.at(5).first().toByteArray().at(32)), variant);
}

void tst_CommunicationThread::queue_data()
{
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::newRow("last waiting replaced, earlier kept")
        << QList<QByteArray>{setting(2, 6, 1), setting(2, 6, 2), setting(3, 7, 5), setting(2, 6, 3)}
        << QList<QByteArray>{setting(2, 6, 2), setting(3, 7, 5), setting(2, 6, 3)};
    QTest::newRow("head in flight never replaced")
        << QList<QByteArray>{setting(8, 12, 255)} << QList<QByteArray>{setting(8, 12, 255)};
    QTest::newRow("second block read replaces first")
        << QList<QByteArray>{block(1), block(2)} << QList<QByteArray>{block(2)};
    QTest::newRow("bands of one channel both kept")
        << QList<QByteArray>{band(2, 3, 1), band(2, 4, 1)} << QList<QByteArray>{band(2, 3, 1), band(2, 4, 1)};
    QTest::newRow("same band replaced")
        << QList<QByteArray>{band(2, 3, 1), band(2, 4, 1), band(2, 4, -3)}
        << QList<QByteArray>{band(2, 3, 1), band(2, 4, -3)};
}

void tst_CommunicationThread::queue()
{
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QList<QByteArray>, sent);
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    // The head goes out unanswered with the device silent, so every written frame waits behind it.
    // The device is made to answer only after settle, when the queue has taken its final shape.
    const QByteArray head = setting(8, 12, 0);
    QVERIFY(SimLink::sendUnanswered(sim, flagOf(head), head));
    for (const QByteArray &data : writes)
        write(data);
    SimLink::settle();
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    sim.setSilent(false);
    // The expected count is one reply for the head plus one per surviving frame. In the first row,
    // 2,6,1 is replaced by 2,6,2, and 3,7,5 is appended. Because 3,7,5 is then the last waiting
    // frame, 2,6,3 is appended instead of replacing 2,6,2.
    QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1 + sent.size(), 4 * ReplyWaitMs);
    QCOMPARE(distinctCommands(sim.frames()), QList<QByteArray>{head} + sent);
}

void tst_CommunicationThread::blockAcceptance_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("block 1, 89 bytes") << 1 << 89 << false;
    QTest::newRow("block 1, 90 bytes") << 1 << 90 << true;
    // Six bytes more than a block, once, may as well be a block with bytes added inside
    // it: only a copy of it would make it a reply.
    QTest::newRow("block 1, 96 bytes") << 1 << 96 << false;
    QTest::newRow("block 5, 32 bytes") << 5 << 32 << false;
    QTest::newRow("block 6, 27 bytes") << 6 << 27 << true;
}

void tst_CommunicationThread::blockAcceptance()
{
    QFETCH(int, n);
    QFETCH(int, length);
    QFETCH(bool, accepted);
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    QVERIFY(SimLink::sendUnanswered(sim, flagOf(block(n)), block(n)));
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    // The reply is filled with 0x01 behind the start bytes 0x10 n. For block 1, 89 bytes are still
    // only a part, 90 bytes are the reply, and 96 bytes, six more, are refused.
    QByteArray reply(length, 0x01);
    reply[0] = 0x10;
    reply[1] = char(n);
    TransportReads reads;
    sim.sendRaw(reply);
    QVERIFY(reads.waitForBytes(length, ReplyWaitMs));
    if (accepted) {
        QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    } else {
        // A reply is taken a moment after the read that brought it, before the next tick.
        reads.clear();
        QVERIFY(reads.waitForTicks(1, ReplyWaitMs));
        link.settle();
    }
    QCOMPARE(replies.count(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(replies.first().first().toByteArray(), reply.left(AllData::BlockReplyLength(n)));
}

void tst_CommunicationThread::replyInPieces_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("resent");
    // Passed on as soon as the last piece arrives, not at the next read that brings bytes.
    QTest::newRow("whole set, 150 + 50 bytes") << AllData::BuildFlag(1, 24, 9, 3) << AllData::BuildData(24, 9, 3, 1.0f)
                                               << 150 << false;
    // Four of ten values are not an answer, nor the start of a new one after the line
    // fell quiet: both are dropped, and the answer to the resend is taken.
    QTest::newRow("effect mode, 8 bytes, then 14") << AllData::BuildFlag(1, 23, 4, 27) << AllData::BuildData(23, 27, 4)
                                                   << 8 << true;
}

void tst_CommunicationThread::replyInPieces()
{
    QFETCH(QByteArray, flag);
    QFETCH(QByteArray, data);
    QFETCH(int, first);
    QFETCH(bool, resent);
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    // The command goes out unanswered, so the test itself decides when the answer arrives and in
    // what pieces.
    QVERIFY(SimLink::sendUnanswered(sim, flag, data));
    const QByteArray reply = sim.model().answer(data);
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    // The pieces must reach the transport in separate reads, however busy the machine.
    TransportReads reads;
    sim.sendRaw(reply.left(first));
    QVERIFY(reads.waitForBytes(first, ReplyWaitMs));
    // A tick that finds the line quiet, then the rest.
    reads.clear();
    QVERIFY(reads.waitForTicks(1, ReplyWaitMs));
    link.settle();
    QVERIFY(replies.isEmpty());
    // In the resent row the device answers the resend too, and the whole answer is also pushed. In
    // the other row the device stays silent and only the remaining bytes follow, so the single
    // reply can only be the two pieces joined.
    sim.setSilent(!resent);
    sim.sendRaw(resent ? reply : reply.mid(first));
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    QCOMPARE(replies.first().first().toByteArray(), reply);
}

void tst_CommunicationThread::strayBytesBeforeReply()
{
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    // Three stray bytes come before each answer, within the four the queue tests accept ahead of
    // an answer.
    sim.setStrayPrefix(QByteArray::fromHex("eeff00"));
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    write(setting(8, 12, 255));
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    QCOMPARE(replies.first().first().toByteArray(), QByteArray::fromHex("3582080C"));
}

// A slider dragged while the head's answer waits unread: the answer still counts.
void tst_CommunicationThread::waitingReplySurvivesDrag()
{
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    // The head is sent unanswered and its acknowledgement is pushed raw, so it waits unread while
    // up to 40 volume writes, 5 ms apart, keep replacing one another behind it.
    QVERIFY(SimLink::sendUnanswered(sim, flagOf(setting(8, 12, 255)), setting(8, 12, 255)));
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    sim.sendRaw(QByteArray::fromHex("3582080C"));
    for (int value = 0; value < 40 && replies.isEmpty(); ++value) {
        write(setting(2, 6, value));
        QTest::qWait(5);
    }
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    QCOMPARE(replies.first().first().toByteArray(), QByteArray::fromHex("3582080C"));
}

void tst_CommunicationThread::emptyDataIsIgnored()
{
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    // A write with empty data is given; the first reply must still be the acknowledgement of the
    // following write, 2,7.
    SimLink::write(QByteArray::fromHex("35820206"), QByteArray());
    write(setting(2, 7, 1));
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    QCOMPARE(replies.first().first().toByteArray(), QByteArray::fromHex("35820207"));
}

void tst_CommunicationThread::writeWithoutLinkIsDropped()
{
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    SimLink::close();
    QVERIFY(!transport()->connected);
    // The log is cleared after closing, so only frames written with no link count; the 200 ms wait
    // gives a wrongly sent frame time to reach the device.
    sim.clearLog();
    write(setting(2, 6, 1));
    SimLink::settle();
    QTest::qWait(200);
    QVERIFY(sim.frames().isEmpty());
}

void tst_CommunicationThread::serialError_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("lost");
    // Resource and read errors end the link with status 404, no connection and link type 0.
    // Permission and timeout errors leave the link up and emit no status.
    QTest::newRow("resource") << int(QSerialPort::ResourceError) << true;
    QTest::newRow("read: hung up") << int(QSerialPort::ReadError) << true;
    QTest::newRow("permission") << int(QSerialPort::PermissionError) << false;
    QTest::newRow("timeout") << int(QSerialPort::TimeoutError) << false;
}

void tst_CommunicationThread::serialError()
{
    QFETCH(int, error);
    QFETCH(bool, lost);
    SimDevice sim;
    QVERIFY(SimLink::startSerial(sim));
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    // A blocking queued call runs SerialError on the transport's thread and returns only after it
    // has run, so the checks below see its effects.
    QMetaObject::invokeMethod(transport(), [error] {
        transport()->SerialError(QSerialPort::SerialPortError(error));
    }, Qt::BlockingQueuedConnection);
    link.settle();
    QCOMPARE(status.count(), lost ? 1 : 0);
    if (lost)
        QCOMPARE(status.first().first().toInt(), 404);
    QCOMPARE(bool(transport()->connected), !lost);
    QCOMPARE(transport()->linkType.load(), lost ? 0 : 1);
}

void tst_CommunicationThread::network()
{
    SimDevice sim;
    QVERIFY(sim.startTcp());
    // A network connect reports 1 and sets link type 2; block 5 is then read over TCP like a
    // serial link.
    QCOMPARE(SimLink::connectNetwork(sim), 1);
    QCOMPARE(transport()->linkType.load(), 2);
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    write(block(5));
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    QCOMPARE(replies.first().first().toByteArray(), sim.model().blockReply(5));
}

void tst_CommunicationThread::networkConnectFails()
{
    quint16 port;
    {
        // The device is started and destroyed inside the inner scope, only to get a port number
        // whose server is gone, so the connect must end with -3.
        SimDevice gone;
        QVERIFY(gone.startTcp());
        port = gone.tcpPort();
    }
    AllData::IP = QStringLiteral("127.0.0.1");
    AllData::Port = QString::number(port);
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    QMetaObject::invokeMethod(transport(), "init", Qt::QueuedConnection, Q_ARG(int, 2));
    QVERIFY(SimLink::waitFor(status, 1, ConnectWaitMs));
    QCOMPARE(status.first().first().toInt(), -3);
    QVERIFY(!transport()->connected);
}

void tst_CommunicationThread::networkPeerHangsUp_data()
{
    QTest::addColumn<bool>("frameWaiting");
    QTest::newRow("while idle") << false;
    QTest::newRow("while a frame waits for its answer") << true;
}

// The device drops the connection: the panel hears of it once, at once, as a lost
// network link, and the link is down, so a new connect can bring it up again.
void tst_CommunicationThread::networkPeerHangsUp()
{
    QFETCH(bool, frameWaiting);
    SimDevice sim;
    QVERIFY(sim.startTcp());
    QCOMPARE(SimLink::connectNetwork(sim), 1);
    // This row leaves a frame waiting for its answer when the peer hangs up, so the loss must be
    // reported even while the queue is busy.
    if (frameWaiting)
        QVERIFY(SimLink::sendUnanswered(sim, flagOf(setting(2, 6, 1)), setting(2, 6, 1)));
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);

    sim.hangUp();

    QVERIFY(SimLink::waitFor(status, 1, ReplyWaitMs));
    link.settle();
    // Exactly one -11 is expected, with no second report for the same loss.
    QCOMPARE(codes(status), QList<int>{-11});
    QVERIFY(!transport()->connected);
    QCOMPARE(transport()->linkType.load(), 0);

    sim.setSilent(false);
    QCOMPARE(SimLink::connectNetwork(sim), 1);
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    write(block(5));
    QVERIFY(SimLink::waitFor(replies, 1, ReplyWaitMs));
    QCOMPARE(replies.first().first().toByteArray(), sim.model().blockReply(5));
    link.settle();
    // The codes end as -11 then 1: the new connect reported itself, and nothing else came between.
    QCOMPARE(codes(status), (QList<int>{-11, 1}));
}

void tst_CommunicationThread::networkCloseThatIsNoLoss_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QList<int>>("statuses");
    QTest::newRow("closed by the panel") << int(ClosedByPanel) << QList<int>{};
    QTest::newRow("connected again over the open link") << int(ConnectedAgain) << QList<int>{1};
    QTest::newRow("peer hangs up at the probe") << int(HungUpInProbe) << QList<int>{-3};
}

// A socket closed by the panel itself, or while a connect is still being tried,
// ends no link that was up: no lost-link status.
void tst_CommunicationThread::networkCloseThatIsNoLoss()
{
    QFETCH(int, how);
    QFETCH(QList<int>, statuses);
    SimDevice sim;
    QVERIFY(sim.startTcp());
    if (how != HungUpInProbe)
        QCOMPARE(SimLink::connectNetwork(sim), 1);
    LinkRelay link;
    QSignalSpy status(&link, &LinkRelay::CommunicationCheckout);
    if (how == ClosedByPanel) {
        SimLink::close();
    } else {
        // The peer stays silent and hangs up on the first frame it receives, so the socket closes
        // during init's probe. Only -3 is expected, with no lost-link code.
        if (how == HungUpInProbe) {
            sim.setSilent(true);
            connect(&sim, &SimDevice::frameReceived, &sim, &SimDevice::hangUp);
        }
        // Calling init over a link that is already open closes the old socket; only the new
        // connect's 1 may be reported, with no loss before it.
        QMetaObject::invokeMethod(transport(), "init", Qt::QueuedConnection, Q_ARG(int, 2));
        QVERIFY(SimLink::waitFor(status, 1, ConnectWaitMs));
    }
    link.settle();
    QCOMPARE(codes(status), statuses);
    QCOMPARE(bool(transport()->connected), how == ConnectedAgain);
    QCOMPARE(transport()->linkType.load(), how == ConnectedAgain ? 2 : 0);
}

PANEL_TEST_MAIN(tst_CommunicationThread)
#include "tst_communicationthread.moc"
