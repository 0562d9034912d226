#include "alldata.h"
#include "devicemodel.h"
#include "probe.h"
#include "simdevice.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {
QByteArray frame(const char *afterHeadHex) { return QByteArray::fromHex("A56733313130") + QByteArray::fromHex(afterHeadHex); }
QString program() { return QCoreApplication::applicationDirPath() + "/../sim/devicesim"; }

// Upper bounds only: starting a program or answering on a busy machine may take
// long, and a passing run never waits them out.
constexpr int StartWaitMs = 30000;
constexpr int ReplyWaitMs = 5000;

// The panel's end of a pseudo-terminal, read without blocking the event loop.
int openPanelEnd(const QString &path) { return ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK); }
QByteArray readSome(int fd)
{
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

// What came back at the panel's end, read by read, and when.
struct Arrivals
{
    QByteArray bytes;
    // For each read: the bytes held after it, the ms since the request went out,
    // and whether the device still had bytes to send.
    QVector<int> heldAfter;
    QVector<double> atMs;
    QVector<bool> owing;

    // When the byte at index i came.
    double msAt(int i) const
    {
        for (int r = 0; r < heldAfter.size(); ++r) {
            if (heldAfter.at(r) > i)
                return atMs.at(r);
        }
        return -1;
    }
};

// Writes frames to sim's panel end and reads, in a real event loop (the device
// answers from this thread's), until expected bytes have come or the wait ends.
Arrivals request(const SimDevice &sim, int fd, const QByteArray &frames, int expected)
{
    Arrivals arrivals;
    QEventLoop loop;
    QTimer::singleShot(ReplyWaitMs, &loop, &QEventLoop::quit);
    QSocketNotifier readable(fd, QSocketNotifier::Read);
    QElapsedTimer clock;
    QObject::connect(&readable, &QSocketNotifier::activated, &loop, [&] {
        arrivals.bytes += readSome(fd);
        arrivals.heldAfter << arrivals.bytes.size();
        arrivals.atMs << clock.nsecsElapsed() / 1e6;
        arrivals.owing << !sim.allSent();
        if (arrivals.bytes.size() >= expected)
            loop.quit();
    });
    clock.start();
    if (::write(fd, frames.constData(), size_t(frames.size())) == frames.size())
        loop.exec();
    return arrivals;
}

// How long count bytes take on the wire at 115200 baud, 8N1.
double wireMs(int count) { return count * 10 * 1000.0 / 115200; }
} // namespace

class tst_DeviceSim : public QObject
{
    Q_OBJECT

private slots:
    void frameLength_data();
    void frameLength();
    void answers_data();
    void answers();
    void blocksCarryTheBody();
    void settingShowsInReadOut_data();
    void settingShowsInReadOut();
    void uploadReplacesBody();
    void factoryResetRestoresDefaults();
    void eqResetChangesWhatThePanelResets_data();
    void eqResetChangesWhatThePanelResets();
    void variantByte_data();
    void variantByte();
    void framesCutFromStream();
    void waitingFramesTakenIn();
    void misbehaviour();
    void replyTiming_data();
    void replyTiming();
    void pacedRepliesInOrder();
    void shortAndTrailing_data();
    void shortAndTrailing();
    void programOnPty();
    void linkTakenOverStays();
    void programHelp();
    void programOnTcp();
    void programOnTcpHangsUp();

private:
    void startOnTcp(QProcess &sim, const QStringList &options, quint16 *port);
    void probeOverTcp(QTcpSocket &panel, quint16 port);
};

void tst_DeviceSim::frameLength_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("length");
    QTest::newRow("probe") << QByteArray("?A5") << 1;
    QTest::newRow("head only") << QByteArray::fromHex("A56733") << 0;
    QTest::newRow("setting") << frame("0402065058") + QByteArray("?") << 11;
    QTest::newRow("setting, one byte short") << frame("04020650") << 0;
    QTest::newRow("upload waits for the body") << frame("C413") + QByteArray(195, 0) << 0;
    QTest::newRow("upload") << frame("C413") + QByteArray(196, 0) << 204;
    QTest::newRow("poll frame") << QByteArray::fromHex("A867353131300407010008") << 11;
    QTest::newRow("garbage") << QByteArray::fromHex("EEA567") << -1;
    QTest::newRow("wrong head") << QByteArray::fromHex("A56734") << -1;
}

void tst_DeviceSim::frameLength()
{
    QFETCH(QByteArray, input);
    QFETCH(int, length);
    QCOMPARE(DeviceModel::frameLength(input), length);
}

void tst_DeviceSim::answers_data()
{
    DeviceModel model;
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("probe") << QByteArray(1, Probe::Request) << QByteArray(Probe::Answer, 2);
    QTest::newRow("hello") << AllData::BuildData(-1, 1, 0x7F) << QByteArray::fromHex("3582017F");
    QTest::newRow("disconnect") << AllData::BuildData(-1, 1, 0) << QByteArray::fromHex("35820100");
    QTest::newRow("setting") << AllData::BuildData(19, 2, 6, 80) << QByteArray::fromHex("35820206");
    QTest::newRow("bad check byte") << frame("0402065059") << QByteArray();
    QTest::newRow("16-bit setting") << AllData::BuildData(20, 4, 5, 150) << QByteArray::fromHex("35820405");
    QTest::newRow("band") << AllData::BuildData(3, 20, 2, 1.0f, 3.0f, 1000) << QByteArray::fromHex("35821401");
    QTest::newRow("factory reset") << AllData::BuildData(21, 8, 255) << QByteArray::fromHex("358208FF");
    QTest::newRow("effect mode 0") << AllData::BuildData(23, 27, 0)
                                   << QByteArray::fromHex("3582041B") + model.body().mid(142, 10);
    QTest::newRow("effect mode 4") << AllData::BuildData(23, 27, 4)
                                   << QByteArray::fromHex("3582041B") + model.body().mid(152, 10);
    QTest::newRow("preset recall") << AllData::BuildData(24, 9, 3, 1.0f)
                                   << QByteArray::fromHex("35820903") + model.body();
    QTest::newRow("poll") << QByteArray::fromHex("A867353131300407010008") << QByteArray::fromHex("35820701");
    QTest::newRow("unknown block") << AllData::BuildData(-2, 7, -1) << QByteArray();
}

void tst_DeviceSim::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);
    DeviceModel model;
    QCOMPARE(model.answer(request).toHex(' '), reply.toHex(' '));
}

// Blocks 1, 2, 3 and 6 are the body cut at 88, 130 and 171; block 5 the system values.
void tst_DeviceSim::blocksCarryTheBody()
{
    DeviceModel model;
    QByteArray body;
    for (int n : {1, 2, 3, 6}) {
        const QByteArray reply = model.answer(AllData::BuildData(-2, n, -1));
        QCOMPARE(reply.size(), AllData::BlockReplyLength(n));
        QCOMPARE(reply.left(2), QByteArray::fromHex("10") + char(n));
        body += reply.mid(2);
    }
    QCOMPARE(body, model.body());
    QCOMPARE(model.answer(AllData::BuildData(-2, 4, -1)).size(), 44);
    QCOMPARE(model.answer(AllData::BuildData(-2, 5, -1)), model.systemValues());
    QCOMPARE(model.systemValues().size(), 33);
}

void tst_DeviceSim::settingShowsInReadOut_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("at");
    QTest::newRow("music volume") << AllData::BuildData(19, 2, 6, 55) << 5 << QByteArray::fromHex("37") << 2;
    QTest::newRow("mute") << AllData::BuildData(19, 8, 12, 255) << 5 << QByteArray::fromHex("FF") << 18;
    QTest::newRow("panel lock") << AllData::BuildData(19, 8, 13, 0) << 5 << QByteArray::fromHex("00") << 24;
    QTest::newRow("subwoofer low cut") << AllData::BuildData(19, 7, 2, 30) << 1 << QByteArray::fromHex("1E") << 71;
    QTest::newRow("subwoofer volume") << AllData::BuildData(19, 7, 5, 33) << 1 << QByteArray::fromHex("21") << 85;
    QTest::newRow("microphone to subwoofer volume") << AllData::BuildData(19, 7, 4, 34) << 1 << QByteArray::fromHex("22") << 86;
    QTest::newRow("microphone curve") << AllData::BuildData(19, 3, 4, 2) << 2 << QByteArray::fromHex("02") << 43;
    QTest::newRow("reverb low cut") << AllData::BuildData(20, 4, 2, 300) << 3 << QByteArray::fromHex("012C") << 38;
    QTest::newRow("echo high cut") << AllData::BuildData(20, 4, 5, 1400) << 3 << QByteArray::fromHex("0578") << 36;
    QTest::newRow("mode 4 parameter") << AllData::BuildData(19, 4, 18, 25) << 3 << QByteArray::fromHex("19") << 28;
    QTest::newRow("effect mode") << AllData::BuildData(23, 27, 4) << 3 << QByteArray::fromHex("04") << 42;
    QTest::newRow("rear volume") << AllData::BuildData(19, 20, 5, 70) << 6 << QByteArray::fromHex("46") << 25;
    // Rear band 4: gain (+3 dB) at 2 + 4, Q at 2 + 9, index of 1000 Hz (471) at 2 + 10 + 8.
    QTest::newRow("rear band gain") << AllData::BuildData(3, 20, 4, 2.5f, 3.0f, 1000) << 6 << QByteArray::fromHex("96") << 6;
    QTest::newRow("rear band Q") << AllData::BuildData(3, 20, 4, 2.5f, 3.0f, 1000) << 6 << QByteArray::fromHex("19") << 11;
    QTest::newRow("rear band frequency") << AllData::BuildData(3, 20, 4, 2.5f, 3.0f, 1000) << 6 << QByteArray::fromHex("01D7") << 20;
    // The indexes of 63, 120, 320, 998 and 2300 Hz: what the panel shows after its rear EQ reset.
    QTest::newRow("rear EQ reset") << AllData::BuildData(19, 20, 7, 0) << 6 << QByteArray::fromHex("002B006400D701D7033E") << 12;
}

void tst_DeviceSim::settingShowsInReadOut()
{
    QFETCH(QByteArray, command);
    QFETCH(int, block);
    QFETCH(QByteArray, bytes);
    QFETCH(int, at);
    DeviceModel model;
    QVERIFY(!model.answer(command).isEmpty());
    QCOMPARE(model.blockReply(block).mid(at, bytes.size()).toHex(), bytes.toHex());
}

void tst_DeviceSim::uploadReplacesBody()
{
    DeviceModel model;
    QByteArray body(AllData::BodySize, 0);
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i);
    AllData::LoadedFile = body;
    QCOMPARE(model.answer(AllData::BuildData(16, 0, 0)), QByteArray::fromHex("358213C4"));
    QCOMPARE(model.body(), body);
    QCOMPARE(model.answer(AllData::BuildData(24, 9, 1, 1.0f)).mid(4), body);
}

void tst_DeviceSim::factoryResetRestoresDefaults()
{
    DeviceModel model(DeviceModel::Rear), fresh(DeviceModel::Rear);
    model.answer(AllData::BuildData(19, 2, 6, 11));
    model.answer(AllData::BuildData(3, 2, 0, 3.0f, 6.0f, 2000));
    QVERIFY(model.body() != fresh.body());
    model.answer(AllData::BuildData(21, 8, 255));
    QCOMPARE(model.body(), fresh.body());
    QCOMPARE(model.systemValues(), fresh.systemValues());
    QCOMPARE(model.variant(), DeviceModel::Rear);
}

void tst_DeviceSim::eqResetChangesWhatThePanelResets_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("bands");
    QTest::newRow("music") << 0 << 2 << 4 << 10;
    QTest::newRow("microphone") << 1 << 3 << 5 << 10;
    QTest::newRow("effect") << 2 << 4 << 24 << 3;
    QTest::newRow("centre") << 3 << 6 << 5 << 3;
    QTest::newRow("subwoofer") << 4 << 7 << 7 << 3;
    QTest::newRow("rear") << 5 << 20 << 7 << 5;
}

// Every band the body holds is set away from its reset values, on the device and in
// the store alike; after the page's reset both must hold the same body again.
void tst_DeviceSim::eqResetChangesWhatThePanelResets()
{
    QFETCH(int, page);
    QFETCH(int, group);
    QFETCH(int, item);
    QFETCH(int, bands);
    DeviceModel model;
    for (int band = 0; band < bands; ++band)
        model.answer(AllData::BuildData(3, group, band, 2.5f, 3.0f, 1404));
    AllData::Init();
    AllData::ParseFileData(model.body());
    QCOMPARE(AllData::SerializeFileData().toHex(' '), model.body().toHex(' '));

    QVERIFY(!model.answer(AllData::BuildData(19, group, item, 0)).isEmpty());
    AllData::ResetEQ(page);
    QCOMPARE(model.body().toHex(' '), AllData::SerializeFileData().toHex(' '));
}

void tst_DeviceSim::variantByte_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("byte32");
    QTest::newRow("subwoofer") << int(DeviceModel::Subwoofer) << 1;
    QTest::newRow("rear") << int(DeviceModel::Rear) << 0;
}

void tst_DeviceSim::variantByte()
{
    QFETCH(int, variant);
    QFETCH(int, byte32);
    DeviceModel model{DeviceModel::Variant(variant)};
    QCOMPARE(int(model.blockReply(5).at(32)), byte32);
}

// Frames arrive over a raw pseudo-terminal in arbitrary pieces, with noise between.
void tst_DeviceSim::framesCutFromStream()
{
    SimDevice sim;
    QVERIFY(sim.startPty());
    const int fd = openPanelEnd(sim.path());
    QVERIFY(fd >= 0);
    const QByteArray stream = QByteArray("?") + QByteArray::fromHex("EE") + AllData::BuildData(19, 2, 6, 80)
                              + AllData::BuildData(-2, 5, -1);
    QVERIFY(::write(fd, stream.constData(), 9) == 9);
    QTest::qWait(20);
    QVERIFY(::write(fd, stream.constData() + 9, stream.size() - 9) == stream.size() - 9);
    QTRY_COMPARE_WITH_TIMEOUT(sim.frames().size(), 3, ReplyWaitMs);
    QCOMPARE(sim.log().at(1), QString("a5 67 33 31 31 30 04 02 06 50 58"));
    QByteArray replies;
    QTRY_VERIFY_WITH_TIMEOUT((replies += readSome(fd)).size() >= 2 + 4 + 33, ReplyWaitMs);
    ::close(fd);
    QCOMPARE(replies, QByteArray("OK") + QByteArray::fromHex("35820206") + sim.model().blockReply(5));
}

// What the panel wrote just before its link closed acts when the device is told
// to take it in, without an event loop in between.
void tst_DeviceSim::waitingFramesTakenIn()
{
    SimDevice sim;
    QVERIFY(sim.startPty());
    const int fd = openPanelEnd(sim.path());
    QVERIFY(fd >= 0);
    const QByteArray setting = AllData::BuildData(19, 2, 6, 80);
    QVERIFY(::write(fd, setting.constData(), size_t(setting.size())) == setting.size());
    QVERIFY(::write(fd, setting.constData(), size_t(setting.size())) == setting.size());
    ::close(fd);
    sim.takeInWaiting();
    QCOMPARE(sim.frames(), QList<QByteArray>({setting, setting}));
}

// Silent, late, split, stray and garbage replies, seen from the panel's end.
// The device answers from this thread's event loop, so the test waits in it.
void tst_DeviceSim::misbehaviour()
{
    SimDevice sim;
    QVERIFY(sim.startTcp());
    QTcpSocket panel;
    panel.connectToHost(QHostAddress::LocalHost, sim.tcpPort());
    QTRY_VERIFY_WITH_TIMEOUT(panel.state() == QAbstractSocket::ConnectedState, ReplyWaitMs);
    const QByteArray hello = AllData::BuildData(-1, 1, 0x7F);
    const QByteArray ack = QByteArray::fromHex("3582017F");
    // Sends the hello and returns the first size bytes that come back.
    const auto ask = [&](int size) {
        panel.write(hello);
        if (!QTest::qWaitFor([&] { return panel.bytesAvailable() >= size; }, ReplyWaitMs))
            return panel.readAll();
        return panel.read(size);
    };
    sim.setSilent(true);
    panel.write(hello);
    QTest::qWait(150);
    QCOMPARE(panel.readAll(), QByteArray());
    sim.setSilent(false);
    QCOMPARE(ask(4), ack);
    sim.setStrayPrefix("xy");
    QCOMPARE(ask(6), QByteArray("xy") + ack);
    sim.setStrayPrefix(QByteArray());
    sim.setGarbage(true);
    QCOMPARE(ask(4), QByteArray(4, '\xEE'));
    sim.setGarbage(false);
    // The second half follows 200 ms after the first.
    sim.setSplitReplies(200);
    QCOMPARE(ask(2), ack.left(2));
    QCOMPARE(panel.bytesAvailable(), qint64(0));
    QTRY_COMPARE_WITH_TIMEOUT(panel.bytesAvailable(), qint64(2), ReplyWaitMs);
    QCOMPARE(panel.readAll(), ack.mid(2));
    sim.setSplitReplies(200, 1);
    QCOMPARE(ask(1), ack.left(1));
    QTRY_COMPARE_WITH_TIMEOUT(panel.bytesAvailable(), qint64(3), ReplyWaitMs);
    QCOMPARE(panel.readAll(), ack.mid(1));
    sim.setSplitReplies(0);
    sim.setDuplicateReplies(100);
    QCOMPARE(ask(4), ack);
    QTRY_COMPARE_WITH_TIMEOUT(panel.bytesAvailable(), qint64(4), ReplyWaitMs);
    QCOMPARE(panel.readAll(), ack);
    QVERIFY(sim.allSent());
    // A repeat still to come is owed.
    sim.setDuplicateReplies(60000);
    QCOMPARE(ask(4), ack);
    QVERIFY(!sim.allSent());
    sim.setDuplicateReplies(0);
    sim.setUnaskedSets(true);
    QCOMPARE(ask(204), sim.model().wholeSet() + ack);
    sim.setUnaskedSets(false);
    // Late: the reply to a second frame waits behind the first one's.
    sim.setReplyDelay(200);
    panel.write(hello);
    QTest::qWait(50);
    QCOMPARE(panel.readAll(), QByteArray());
    sim.setReplyDelay(0);
    panel.write(AllData::BuildData(-1, 1, 0));
    QTRY_COMPARE_WITH_TIMEOUT(panel.bytesAvailable(), qint64(8), ReplyWaitMs);
    QCOMPARE(panel.readAll(), ack + QByteArray::fromHex("35820100"));
    sim.vanish();
    QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QAbstractSocket::UnconnectedState, ReplyWaitMs);
}

void tst_DeviceSim::replyTiming_data()
{
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::addColumn<bool>("paced");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<int>("at");
    QTest::newRow("60 ms late") << 60 << 60 << false << 0 << -1;
    QTest::newRow("40 to 90 ms late") << 40 << 90 << false << 0 << -1;
    QTest::newRow("at the wire's pace") << 0 << 0 << true << 0 << -1;
    QTest::newRow("60 ms late, at the wire's pace") << 60 << 60 << true << 0 << -1;
    QTest::newRow("a pause of 40 ms in the middle") << 0 << 0 << false << 40 << -1;
    QTest::newRow("30 ms late, paced, a pause of 40 ms after byte 10") << 30 << 30 << true << 40 << 10;
}

// Block 1's reply, 90 bytes, comes whole and in order, and no byte of it sooner
// than lateness, pause and the wire's time allow. Only these lower bounds are
// checked: a busy machine may make any byte later.
void tst_DeviceSim::replyTiming()
{
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QFETCH(bool, paced);
    QFETCH(int, pauseMs);
    QFETCH(int, at);
    SimDevice sim;
    QVERIFY(sim.startPty());
    sim.setReplyDelay(minMs, maxMs);
    sim.setWirePace(paced);
    sim.setSplitReplies(pauseMs, at);
    const int fd = openPanelEnd(sim.path());
    QVERIFY(fd >= 0);
    const QByteArray reply = sim.model().blockReply(1);
    const Arrivals arrivals = request(sim, fd, AllData::BuildData(-2, 1, -1), reply.size());
    ::close(fd);
    QCOMPARE(arrivals.bytes.toHex(' '), reply.toHex(' '));
    const auto wire = [paced](int count) { return paced ? wireMs(count) : 0.0; };
    QVERIFY2(arrivals.msAt(0) >= minMs + wire(1), qPrintable(QString::number(arrivals.msAt(0))));
    const int cut = at >= 0 ? at : reply.size() / 2;
    if (pauseMs > 0)
        QVERIFY2(arrivals.msAt(cut) >= minMs + wire(cut + 1) + pauseMs, qPrintable(QString::number(arrivals.msAt(cut))));
    QVERIFY(arrivals.msAt(reply.size() - 1) >= minMs + wire(reply.size()) + pauseMs);
    // Owed while the rest is still to be written: a read that ends at the cut comes
    // a pause, or half the reply's wire time, before the last write. Reads nearer the
    // end may not: the last write can reach the reader in two reads, the device done
    // between them.
    for (int r = 0; r < arrivals.owing.size() && arrivals.heldAfter.at(r) <= cut; ++r)
        QVERIFY2(arrivals.owing.at(r), qPrintable(QString("read %1 of %2 bytes").arg(r).arg(arrivals.heldAfter.at(r))));
    QTRY_VERIFY_WITH_TIMEOUT(sim.allSent(), ReplyWaitMs);
}

// Six block requests at once, each answered by a time drawn from 0 to 150 ms at
// the wire's pace: the replies come whole, in the order asked (one drawn
// shorter waits for the one ahead), and some read finds one half arrived.
void tst_DeviceSim::pacedRepliesInOrder()
{
    SimDevice sim;
    QVERIFY(sim.startPty());
    sim.setReplyDelay(0, 150);
    sim.seedLatency(7);
    sim.setWirePace(true);
    const int fd = openPanelEnd(sim.path());
    QVERIFY(fd >= 0);
    QByteArray requests, replies;
    QVector<int> replyEnds;
    for (int n = 1; n <= 6; ++n) {
        requests += AllData::BuildData(-2, n, -1);
        replies += sim.model().blockReply(n);
        replyEnds << replies.size();
    }
    const Arrivals arrivals = request(sim, fd, requests, replies.size());
    ::close(fd);
    QCOMPARE(arrivals.bytes.toHex(' '), replies.toHex(' '));
    QVERIFY(arrivals.msAt(replies.size() - 1) >= wireMs(replies.size()));
    const bool halfArrived = std::any_of(arrivals.heldAfter.begin(), arrivals.heldAfter.end(),
                                         [&](int held) { return !replyEnds.contains(held); });
    QVERIFY(halfArrived);
}

Q_DECLARE_METATYPE(SimDevice::ReplyKind)

void tst_DeviceSim::shortAndTrailing_data()
{
    QTest::addColumn<int>("drop");
    QTest::addColumn<SimDevice::ReplyKind>("kind");
    QTest::addColumn<int>("trailing");
    QTest::addColumn<QByteArray>("data");
    // How many bytes of the whole reply arrive, and what follows them.
    QTest::addColumn<int>("kept");
    QTest::addColumn<QByteArray>("after");
    using Kind = SimDevice::ReplyKind;
    const QByteArray none;
    const QByteArray hello = AllData::BuildData(-1, 1, 0x7F);
    QTest::newRow("block 5 one byte short") << 1 << Kind::Block5 << -1 << AllData::BuildData(-2, 5, -1) << 32 << none;
    QTest::newRow("block 5 short, block 6 asked") << 1 << Kind::Block5 << -1 << AllData::BuildData(-2, 6, -1) << 27
                                                  << none;
    QTest::newRow("block 1 short, hello asked") << 3 << Kind::Block1 << -1 << hello << 4 << none;
    QTest::newRow("effect-mode reply, 8 of 14") << 6 << Kind::EffectMode << -1 << AllData::BuildData(23, 27, 4) << 8
                                                << none;
    QTest::newRow("whole set, 199 of 200") << 1 << Kind::WholeSet << -1 << AllData::BuildData(24, 9, 3, 1.0f) << 199
                                           << none;
    QTest::newRow("every reply short") << 2 << Kind::Any << -1 << hello << 2 << none;
    QTest::newRow("a byte after") << 0 << Kind::Any << 0x10 << AllData::BuildData(-2, 1, -1) << 90
                                  << QByteArray::fromHex("10");
    QTest::newRow("short, then a byte after") << 1 << Kind::Block6 << 0xFF << AllData::BuildData(-2, 6, -1) << 26
                                              << QByteArray::fromHex("ff");
}

// The switches cut and lengthen the replies to frames of the kind named, never the probe's answer.
void tst_DeviceSim::shortAndTrailing()
{
    QFETCH(int, drop);
    QFETCH(SimDevice::ReplyKind, kind);
    QFETCH(int, trailing);
    QFETCH(QByteArray, data);
    QFETCH(int, kept);
    QFETCH(QByteArray, after);
    SimDevice sim;
    QVERIFY(sim.startTcp());
    sim.setShortReplies(drop, kind);
    sim.setTrailingByte(trailing);
    QTcpSocket panel;
    panel.connectToHost(QHostAddress::LocalHost, sim.tcpPort());
    QTRY_VERIFY_WITH_TIMEOUT(panel.state() == QAbstractSocket::ConnectedState, ReplyWaitMs);
    panel.write(QByteArray(1, Probe::Request));
    QTRY_COMPARE_WITH_TIMEOUT(panel.bytesAvailable(), qint64(2), ReplyWaitMs);
    QCOMPARE(panel.readAll(), QByteArray("OK"));

    const QByteArray whole = DeviceModel().answer(data);
    panel.write(data);
    QTRY_COMPARE_WITH_TIMEOUT(panel.bytesAvailable(), qint64(kept + after.size()), ReplyWaitMs);
    QCOMPARE(panel.readAll(), whole.left(kept) + after);
}

void tst_DeviceSim::programOnPty()
{
    QTemporaryDir dir;
    const QString link = dir.filePath("devicesim-pty");
    QProcess sim;
    sim.start(program(), {"--variant", "rear", "--stray", "7878", "--repeat", "50", link});
    QVERIFY(sim.waitForReadyRead(StartWaitMs));
    const QString path = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QCOMPARE(QFileInfo(link).symLinkTarget(), path);

    const int fd = openPanelEnd(link);
    QVERIFY(fd >= 0);
    const QByteArray request = AllData::BuildData(-2, 5, -1);
    QVERIFY(::write(fd, request.constData(), request.size()) == request.size());
    // Behind stray bytes, and once more 50 ms later.
    QByteArray reply;
    QTRY_VERIFY_WITH_TIMEOUT((reply += readSome(fd)).size() >= 70, ReplyWaitMs);
    ::close(fd);
    QCOMPARE(reply.left(2), QByteArray("xx"));
    QCOMPARE(int(reply.at(2 + 32)), 0);
    QCOMPARE(reply.mid(35), reply.left(35));
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), ReplyWaitMs);
    QCOMPARE(sim.readLine().trimmed(), "<- " + request.toHex(' '));

    sim.terminate();
    QVERIFY(sim.waitForFinished(StartWaitMs));
    QVERIFY(!QFileInfo(link).isSymLink());
}

// A second device started on the same link takes it over; the first, leaving, leaves
// the link to the second.
void tst_DeviceSim::linkTakenOverStays()
{
    QTemporaryDir dir;
    const QString link = dir.filePath("devicesim-pty");
    auto first = std::make_unique<SimDevice>();
    QVERIFY(first->startPty(link));
    SimDevice second;
    QVERIFY(second.startPty(link));
    first.reset();
    QCOMPARE(QFileInfo(link).symLinkTarget(), second.path());
}

// The usage fits an 80-column terminal and shows the link as optional.
void tst_DeviceSim::programHelp()
{
    QProcess sim;
    sim.start(program(), {"--help"});
    QVERIFY(sim.waitForFinished(StartWaitMs));
    QCOMPARE(sim.exitCode(), 0);
    const QList<QByteArray> lines = sim.readAllStandardOutput().split('\n');
    QVERIFY(lines.first().endsWith(" [options] [link]"));
    for (const QByteArray &line : lines)
        QVERIFY2(line.size() <= 80, line.constData());
}

// Starts the program listening on 127.0.0.1 with these options; port: the one it took.
void tst_DeviceSim::startOnTcp(QProcess &sim, const QStringList &options, quint16 *port)
{
    sim.start(program(), QStringList{"--tcp", "0"} + options);
    QVERIFY(sim.waitForReadyRead(StartWaitMs));
    const QString where = QString::fromLatin1(sim.readLine()).trimmed();
    QVERIFY2(where.startsWith("127.0.0.1:"), qPrintable(where));
    *port = where.section(':', 1).toUShort();
}

// Connects as the panel does and sees the probe answered.
void tst_DeviceSim::probeOverTcp(QTcpSocket &panel, quint16 port)
{
    panel.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(panel.waitForConnected(ReplyWaitMs));
    panel.write(QByteArray(1, Probe::Request));
    QTRY_VERIFY_WITH_TIMEOUT(panel.bytesAvailable() >= 2, ReplyWaitMs);
    QCOMPARE(panel.readAll(), QByteArray("OK"));
}

// Over TCP the program answers the probe, and its fault and timing switches shape the replies.
void tst_DeviceSim::programOnTcp()
{
    QProcess sim;
    quint16 port = 0;
    startOnTcp(sim, {"--short", "1,5", "--trailing", "ee", "--late", "30,60", "--seed", "5", "--wire-pace", "--pause",
                     "40", "--lose-frame", "2"},
               &port);
    QTcpSocket panel;
    if (!QTest::currentTestFailed())
        probeOverTcp(panel, port);
    if (QTest::currentTestFailed())
        return;
    // Block 5 one byte short, then the trailing byte, 30 ms late at the least, at the
    // wire's pace, with a pause of 40 ms inside.
    QElapsedTimer clock;
    clock.start();
    panel.write(AllData::BuildData(-2, 5, -1));
    QTRY_COMPARE_WITH_TIMEOUT(panel.bytesAvailable(), qint64(33), ReplyWaitMs);
    QVERIFY(clock.nsecsElapsed() / 1e6 >= 30 + 40 + wireMs(33));
    QCOMPARE(panel.readAll(), DeviceModel().blockReply(5).left(32) + QByteArray::fromHex("ee"));
    // The second frame after the probe is lost: of two hellos, one is answered, before
    // block 6.
    const QByteArray hello = AllData::BuildData(-1, 1, 0x7F);
    const QByteArray expected = QByteArray::fromHex("3582017fee") + DeviceModel().blockReply(6) + "\xee";
    panel.write(hello + hello + AllData::BuildData(-2, 6, -1));
    QTRY_VERIFY_WITH_TIMEOUT(panel.bytesAvailable() >= expected.size(), ReplyWaitMs);
    QCOMPARE(panel.readAll().toHex(' '), expected.toHex(' '));
    sim.terminate();
    QVERIFY(sim.waitForFinished(StartWaitMs));
}

// Answers, hangs up once the panel has sent nothing for a while, and takes the
// next connect.
void tst_DeviceSim::programOnTcpHangsUp()
{
    QProcess sim;
    quint16 port = 0;
    startOnTcp(sim, {"--hang-up", "100"}, &port);
    for (int connect = 0; connect < 2 && !QTest::currentTestFailed(); ++connect) {
        QTcpSocket panel;
        probeOverTcp(panel, port);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(panel.state(), QAbstractSocket::UnconnectedState, ReplyWaitMs);
    }
    sim.terminate();
    QVERIFY(sim.waitForFinished(StartWaitMs));
}

PANEL_TEST_MAIN(tst_DeviceSim)
#include "tst_devicesim.moc"
