// The transport's core on a modelled clock, against the simulated device's model: when
// frames go out and replies are passed on, the probe that finds a device still talking,
// and read-outs, drags and effect modes through the faults a line makes once or a device
// makes every time, however its bytes come.
#include "alldata.h"
#include "modelleddevice.h"
#include "modelledlink.h"
#include "probe.h"
#include "testmain.h"
#include "transportcore.h"

#include <QTest>

#include <utility>

namespace {
using Micros = TransportCore::Micros;
using Fault = ReplyFault::Kind;
using Behaviour = ModelledDevice::Behaviour;
constexpr Micros Ms = TransportCore::Ms;

struct Command
{
    QByteArray flag;
    QByteArray data;
};
const Command Hello{AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F)};
const Command Block1{AllData::BuildFlag(1, -2), AllData::BuildData(-2, 1, -1)};
Command volume(int value) { return {AllData::BuildFlag(1, 19, 2, 6), AllData::BuildData(19, 2, 6, value)}; }
Command effectMode(int mode) { return {AllData::BuildFlag(1, 23, 4, 27), AllData::BuildData(23, 27, mode)}; }

// Draws that always give the same number, so a fault falls where the row says.
ModelledDevice::Draw fixedDraw(int value)
{
    return [value](int bound) { return bound > 0 ? qMin(value, bound - 1) : 0; };
}

// A read-out: how long it took (Never: it did not end).
Micros readOut(ModelledLink &link)
{
    const Micros from = link.now();
    link.startReadOut();
    link.runUntil([&] { return link.readOutDone() != TransportCore::Never || link.gaveUp > 0; }, from + 60000 * Ms);
    return link.readOutDone() == TransportCore::Never ? TransportCore::Never : link.readOutDone() - from;
}

// Connects and reads out: complete, nothing given up, nothing wrong.
void readsOutRight(ModelledDevice &device)
{
    ModelledLink link(device);
    QVERIFY(link.connect());
    QVERIFY(readOut(link) != TransportCore::Never);
    QCOMPARE(link.gaveUp, 0);
    QCOMPARE(link.wrong, 0);
}

// Writes the commands, each once the one before is answered: whether all were.
bool writeInTurn(ModelledLink &link, const QList<Command> &commands)
{
    for (const Command &command : commands) {
        link.write(command.flag, command.data);
        link.runUntil([&] { return link.queued() == 0 || link.gaveUp > 0; }, link.now() + 60000 * Ms);
    }
    return link.gaveUp == 0 && link.queued() == 0;
}

// The factory values with bytes written into the body at a place.
DeviceModel holding(int at, const QByteArray &bytes)
{
    DeviceModel device;
    QByteArray body = device.body();
    body.replace(at, bytes.size(), bytes);
    device.setBody(body);
    return device;
}

// Music bands 3 and 4 at frequency indexes 0x0110 and 0x01..: 10 01 inside block 1.
DeviceModel holdingOwnStart() { return holding(26, QByteArray::fromHex("011001")); }
} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Behaviour)

class tst_TransportCore : public QObject
{
    Q_OBJECT

private slots:
    void replyTime_data();
    void replyTime();
    void probeAfterAReplyStillComing();
    void readOutThroughOneFault_data();
    void readOutThroughOneFault();
    void readOutWithAMisbehavingDevice_data();
    void readOutWithAMisbehavingDevice();
    void damagedReplyWithItsLastByteLate_data();
    void damagedReplyWithItsLastByteLate();
    void dragWithADamagedAcknowledgement_data();
    void dragWithADamagedAcknowledgement();
    void dragWithItsLastFrameLost_data();
    void dragWithItsLastFrameLost();
    void longPausesInsideAnswers();
    void pauseShorterThanThePartWait();
    void damagedStartBeforeTheBlocksOwnStart();
    void lateReadThenTick();
    void copyOwedReadOffBeforeTheSending();
    void effectModeCutToItsFirstByte();
    void effectModesInTurn_data();
    void effectModesInTurn();
    void chatteringLineGivesUp();
};

void tst_TransportCore::replyTime_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<int>("latencyMs");
    // From the write to the reply passed on.
    QTest::addColumn<int>("replyMs");
    // Serial frames go out after the send delay (50 ms), network ones at once; the line
    // is read every 80 ms and judged once it has been quiet for 20 ms. The first read
    // tick that finds nothing resends, and the answer to the resend keeps the line busy.
    QTest::newRow("serial, answered at once") << true << 0 << 100;
    QTest::newRow("serial, 40 ms late") << true << 40 << 200;
    QTest::newRow("serial, 100 ms late") << true << 100 << 180;
    QTest::newRow("serial, 150 ms late") << true << 150 << 260;
    QTest::newRow("network, 40 ms late") << false << 40 << 100;
}

void tst_TransportCore::replyTime()
{
    QFETCH(bool, serial);
    QFETCH(int, latencyMs);
    QFETCH(int, replyMs);
    Behaviour behaviour;
    behaviour.latency = latencyMs * Ms;
    ModelledDevice device(DeviceModel(), behaviour, fixedDraw(0));
    ModelledLink link(device);
    QVERIFY(link.connect(serial));
    Micros passed = TransportCore::Never;
    link.replied = [&](int, const QByteArray &, bool right) {
        QVERIFY(right);
        passed = link.now();
    };
    const Micros from = link.now();
    link.write(Hello.flag, Hello.data);
    link.runUntil([&] { return passed != TransportCore::Never; }, from + 1000 * Ms);
    QCOMPARE((passed - from) / Ms, Micros(replyMs));
}

// Connected again at once while a block is still coming in at the wire's pace: the
// probe's answer comes behind it, and the new link reads out.
void tst_TransportCore::probeAfterAReplyStillComing()
{
    Behaviour behaviour;
    behaviour.latency = 60 * Ms;
    ModelledDevice device(DeviceModel(), behaviour, fixedDraw(0));
    ModelledLink link(device);
    QVERIFY(link.connect());
    link.write(Block1.flag, Block1.data);
    // The frame went out at 50 ms and is answered 60 ms after it arrived.
    link.runUntil([] { return false; }, link.now() + 112 * Ms);
    QVERIFY(link.connect());
    QVERIFY(readOut(link) != TransportCore::Never);
    QCOMPARE(link.wrong, 0);
}

void tst_TransportCore::readOutThroughOneFault_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("command"); // 1 the hello, 2..7 blocks 1..6
    QTest::addColumn<int>("sending");
    QTest::addColumn<int>("latencyMs");
    const struct
    {
        const char *name;
        Fault fault;
    } faults[] = {{"a byte dropped", Fault::DropByte},      {"the last byte lost", Fault::LoseTail},
                  {"the first byte garbled", Fault::GarbleFirst}, {"lost", Fault::LoseAnswer},
                  {"a byte inserted", Fault::InsertByte}};
    for (const auto &fault : faults) {
        for (int command = 1; command <= 7; ++command) {
            QTest::addRow("%s, command %d", fault.name, command) << fault.fault << command << 0 << 0;
            // Late enough that each command is sent twice: the second answer is hit.
            QTest::addRow("%s, command %d, second answer", fault.name, command) << fault.fault << command << 1 << 150;
        }
    }
}

// One answer damaged on the line: the read-out completes with the device's values,
// block 1 holding its own start as some music bands make it.
void tst_TransportCore::readOutThroughOneFault()
{
    QFETCH(Fault, fault);
    QFETCH(int, command);
    QFETCH(int, sending);
    QFETCH(int, latencyMs);
    Behaviour behaviour;
    behaviour.latency = latencyMs * Ms;
    ModelledDevice device(holdingOwnStart(), behaviour, fixedDraw(5));
    device.damageOnce(fault, command, sending);
    readsOutRight(device);
}

void tst_TransportCore::readOutWithAMisbehavingDevice_data()
{
    QTest::addColumn<Behaviour>("behaviour");
    // A fault once besides, on block 2's answer (None: no fault).
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("completes");
    // Goes on the modelled clock: a second over the clean read-out's 0.7 s at most.
    QTest::addColumn<int>("withinMs");
    Behaviour behaviour;
    QTest::newRow("clean") << behaviour << Fault::None << true << 700;
    behaviour.packetTimer = 16 * Ms;
    QTest::newRow("in 16 ms packets") << behaviour << Fault::None << true << 750;
    QTest::newRow("in 16 ms packets, a byte inserted") << behaviour << Fault::InsertByte << true << 1750;
    behaviour = {};
    behaviour.pieceGap = 20 * Ms;
    QTest::newRow("in pieces") << behaviour << Fault::None << true << 1000;
    QTest::newRow("in pieces, a byte dropped") << behaviour << Fault::DropByte << true << 2000;
    behaviour = {};
    behaviour.before = QByteArray::fromHex("ff00");
    QTest::newRow("ff 00 before each reply") << behaviour << Fault::None << true << 700;
    QTest::newRow("ff 00 before each reply, one garbled") << behaviour << Fault::GarbleFirst << true << 1700;
    behaviour = {};
    behaviour.repeatAfter = 40 * Ms;
    QTest::newRow("every reply twice") << behaviour << Fault::None << true << 1000;
    QTest::newRow("every reply twice, one garbled") << behaviour << Fault::GarbleFirst << true << 2000;
    behaviour = {};
    behaviour.pause = 150 * Ms;
    QTest::newRow("a pause inside each reply") << behaviour << Fault::None << true << 2000;
    behaviour = {};
    behaviour.after = QByteArray::fromHex("ff");
    QTest::newRow("a byte after each reply") << behaviour << Fault::None << false << 0;
    behaviour = {};
    behaviour.ownStartBefore = true;
    QTest::newRow("each reply's own start before it") << behaviour << Fault::None << false << 0;
    behaviour = {};
    behaviour.shortBy = 1;
    behaviour.shortKind = DeviceModel::ReplyKind::Block3;
    QTest::newRow("block 3 a byte short") << behaviour << Fault::None << false << 0;
}

// Misbehaving the same way every time, perhaps with a fault once besides: the read-out
// completes with the device's values, or gives up honestly; never a wrong value.
void tst_TransportCore::readOutWithAMisbehavingDevice()
{
    QFETCH(Behaviour, behaviour);
    QFETCH(Fault, fault);
    QFETCH(bool, completes);
    QFETCH(int, withinMs);
    ModelledDevice device(holdingOwnStart(), behaviour, fixedDraw(5));
    if (fault != Fault::None)
        device.damageOnce(fault, 3, 0);
    ModelledLink link(device);
    QVERIFY(link.connect());
    const Micros took = readOut(link);
    QCOMPARE(took != TransportCore::Never, completes);
    QCOMPARE(link.gaveUp, completes ? 0 : 1);
    QCOMPARE(link.wrong, 0);
    if (completes)
        QVERIFY2(took <= withinMs * Ms, qPrintable(QString::number(took / Ms)));
}

void tst_TransportCore::damagedReplyWithItsLastByteLate_data()
{
    QTest::addColumn<int>("lateMs");
    // So late that the first read tick finds the 33 bytes before the gap.
    QTest::addColumn<int>("latencyMs");
    // As a USB serial adapter's packets deliver it: within the quiet that ends an answer.
    QTest::newRow("2 ms") << 2 << 25;
    QTest::newRow("16 ms") << 16 << 20;
    QTest::newRow("20 ms") << 20 << 20;
}

// Block 5 with a stray byte inside, its last byte late: the 33 bytes before it look like
// a block 5, but the line had not fallen quiet; the whole is doubt, and the answer to the
// resend is taken.
void tst_TransportCore::damagedReplyWithItsLastByteLate()
{
    QFETCH(int, lateMs);
    QFETCH(int, latencyMs);
    constexpr int Inserted = 34; // block 5 and the stray byte
    Behaviour behaviour;
    behaviour.pause = lateMs * Ms;
    behaviour.latency = latencyMs * Ms;
    // The stray byte at 20, 0x42; every answer's pause before its last byte.
    ModelledDevice device(DeviceModel(), behaviour, [](int bound) {
        return bound == Inserted ? 20 : bound == 256 ? 0x42 : bound - 1;
    });
    device.damageOnce(Fault::InsertByte, 6, 0);
    readsOutRight(device);
}

void tst_TransportCore::dragWithADamagedAcknowledgement_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("damaged");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<int>("pauseMs"); // inside every answer
    // The last value acknowledged within this long of the drag's end, on the modelled clock.
    QTest::addColumn<int>("withinMs");
    for (const int seconds : {1, 3}) {
        for (const Fault fault : {Fault::GarbleFirst, Fault::DropByte, Fault::LoseAnswer}) {
            for (const int latency : {0, 40}) {
                QTest::addRow("%d s, the tenth acknowledgement damaged (%d), %d ms late", seconds, int(fault), latency)
                    << seconds * 50 << 10 << fault << latency << 0 << 500;
            }
        }
    }
    // Slower than the drag, each answer taking a quarter of a second: were every value to
    // resend the frame in flight while its answer comes in, the answers would pile up for
    // seconds after the drag.
    QTest::newRow("3 s, a pause of 150 ms inside every answer") << 150 << 0 << Fault::None << 100 << 150 << 1000;
}

// The operator drags a slider for seconds, a volume every 20 ms, and one acknowledgement
// comes damaged or not at all: every value is sent in turn, the last one is acknowledged
// soon after the drag ends, and nothing is given up.
void tst_TransportCore::dragWithADamagedAcknowledgement()
{
    QFETCH(int, steps);
    QFETCH(int, damaged);
    QFETCH(Fault, fault);
    QFETCH(int, latencyMs);
    QFETCH(int, pauseMs);
    QFETCH(int, withinMs);
    Behaviour behaviour;
    behaviour.latency = latencyMs * Ms;
    behaviour.pause = pauseMs * Ms;
    ModelledDevice device(DeviceModel(), behaviour, fixedDraw(1));
    ModelledLink link(device);
    QVERIFY(link.connect());
    int last = 0;
    Micros acknowledged = TransportCore::Never;
    link.replied = [&](int command, const QByteArray &, bool) {
        if (command == last)
            acknowledged = link.now();
    };
    for (int step = 1; step <= steps; ++step) {
        last = link.write(volume(step % 80).flag, volume(step % 80).data);
        if (step == damaged)
            device.damageOnce(fault, last, 0);
        link.runUntil([&] { return link.gaveUp > 0; }, link.now() + 20 * Ms);
    }
    const Micros end = link.now();
    link.runUntil([&] { return acknowledged != TransportCore::Never || link.gaveUp > 0; }, end + 10000 * Ms);
    QCOMPARE(link.gaveUp, 0);
    QCOMPARE(link.wrong, 0);
    QVERIFY(acknowledged != TransportCore::Never);
    QVERIFY2(acknowledged - end <= withinMs * Ms, qPrintable(QString::number((acknowledged - end) / Ms)));
}

void tst_TransportCore::dragWithItsLastFrameLost_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("latencyMs");
    for (const int steps : {20, 60}) {
        for (const int latency : {150, 300})
            QTest::addRow("%d steps, %d ms late", steps, latency) << steps << latency;
    }
}

// A volume dragged a step every 20 ms, the frame of its last value lost on its way: it
// is sent again until the device has taken it, and the device ends holding every value
// the panel took as acknowledged.
void tst_TransportCore::dragWithItsLastFrameLost()
{
    QFETCH(int, steps);
    QFETCH(int, latencyMs);
    Behaviour behaviour;
    behaviour.latency = latencyMs * Ms;
    ModelledDevice device(DeviceModel(), behaviour, fixedDraw(0));
    ModelledLink link(device);
    QVERIFY(link.connect());
    int last = 0;
    for (int step = 1; step <= steps; ++step) {
        last = link.write(volume(step).flag, volume(step).data);
        link.runUntil([&] { return link.gaveUp > 0; }, link.now() + 20 * Ms);
    }
    device.loseFrameOnce(last, 0);
    link.runUntil([&] { return link.queued() == 0 || link.gaveUp > 0; }, link.now() + 10000 * Ms);
    QCOMPARE(link.gaveUp, 0);
    QCOMPARE(link.wrong, 0);
    QVERIFY(link.deviceHoldsAcknowledged());
}

// Block 6 holds its own start right behind it, and the device pauses 300 ms after the
// first two bytes of its first two answers: longer than the wait for an answer's rest,
// and where a window from that start would end. The rest comes behind the resend, and
// the block passed on is the device's own.
void tst_TransportCore::longPausesInsideAnswers()
{
    const DeviceModel values = holding(171, QByteArray::fromHex("1006"));
    Behaviour behaviour;
    behaviour.pauseSpread = 300 * Ms;
    // Each answer's pause, then the byte it comes before (1 + the draw): 300 ms before
    // byte 2 twice, then none.
    QList<int> draws{300000, 1, 300000, 1};
    ModelledDevice device(values, behaviour, [&draws](int bound) {
        return draws.isEmpty() ? 0 : qMin(draws.takeFirst(), bound - 1);
    });
    ModelledLink link(device);
    QVERIFY(link.connect());
    const Command block6{AllData::BuildFlag(6, -2), AllData::BuildData(-2, 6, -1)};
    QVERIFY(writeInTurn(link, {block6}));
    QCOMPARE(link.wrong, 0);
}

// A pause of 200 ms inside the answer is waited for: the frame goes out once.
void tst_TransportCore::pauseShorterThanThePartWait()
{
    Behaviour behaviour;
    behaviour.pause = 200 * Ms;
    ModelledDevice device(DeviceModel(), behaviour, fixedDraw(0));
    ModelledLink link(device);
    QVERIFY(link.connect());
    QVERIFY(writeInTurn(link, {Block1}));
    QCOMPARE(link.wrong, 0);
    QCOMPARE(device.answersTo(1).size(), 1);
}

// Block 2 holds its own start four bytes in, and its first answer comes with its first
// byte garbled: read from there, the answers to the resends are that block shifted by
// four bytes, a part that never ends. The answer to a resend is taken all the same.
void tst_TransportCore::damagedStartBeforeTheBlocksOwnStart()
{
    ModelledDevice device(holding(90, QByteArray::fromHex("1002")), Behaviour(), fixedDraw(0));
    device.damageOnce(Fault::GarbleFirst, 1, 0);
    ModelledLink link(device);
    QVERIFY(link.connect());
    QVERIFY(writeInTurn(link, {{AllData::BuildFlag(2, -2), AllData::BuildData(-2, 2, -1)}}));
    QCOMPARE(link.wrong, 0);
}

// A line that brings bytes as scripted, at the times a test sets.
class ScriptedPort : public TransportCore::Port
{
public:
    QByteArray readAll(bool) override
    {
        QByteArray bytes;
        while (!arrivals.isEmpty() && arrivals.first().first <= now)
            bytes += arrivals.takeFirst().second;
        return bytes;
    }
    void write(const QByteArray &bytes) override
    {
        if (bytes == QByteArray(1, Probe::Request))
            arrivals.prepend({now, Probe::answer()});
    }
    TransportCore::Micros waitForBytes(TransportCore::Micros) override { return 0; }

    TransportCore::Micros now = 0;
    QList<QPair<TransportCore::Micros, QByteArray>> arrivals;
};

// Block 5 with a byte inserted inside, in three pieces. The first read tick finds the
// first; the look whether the line fell quiet comes 45 ms late and finds the second,
// which makes up a block 5's length; the next tick, 15 ms on, finds nothing. The line
// has not been quiet long enough to judge: the last byte comes, and the 33 bytes that
// look like a block 5 are no reply.
void tst_TransportCore::lateReadThenTick()
{
    ScriptedPort port;
    TransportCore core;
    QVERIFY(core.probe(port, true, 200 * Ms));
    const Command block5{AllData::BuildFlag(5, -2), AllData::BuildData(-2, 5, -1)};
    QByteArray damaged = DeviceModel().blockReply(5);
    damaged.insert(20, '\x42');
    port.arrivals = {{70 * Ms, damaged.left(20)}, {140 * Ms, damaged.mid(20, 13)}, {163 * Ms, damaged.mid(33)}};
    QVERIFY(core.write(block5.flag, block5.data, 0, port).reply.isEmpty());
    port.now = core.sendAt();
    core.sendDue(port);
    for (const Micros at : {80 * Ms, 145 * Ms, 160 * Ms, 165 * Ms, 185 * Ms}) {
        port.now = at;
        QCOMPARE(core.readDue(at, port).reply, QByteArray());
    }
}

// A volume sent twice leaves a copy owed, which comes before the next volume first goes
// out: read off then, it is owed no longer, and the next volume's first answer is its
// reply, as quick as the first volume's.
void tst_TransportCore::copyOwedReadOffBeforeTheSending()
{
    Behaviour behaviour;
    behaviour.latency = 100 * Ms;
    ModelledDevice device(DeviceModel(), behaviour, fixedDraw(0));
    ModelledLink link(device);
    QVERIFY(link.connect());
    Micros from = link.now();
    QVERIFY(writeInTurn(link, {volume(30)}));
    const Micros first = link.now() - from;
    QCOMPARE(device.answersTo(1).size(), 2);
    link.runUntil([] { return false; }, link.now() + 300 * Ms);
    from = link.now();
    QVERIFY(writeInTurn(link, {volume(31)}));
    QCOMPARE((link.now() - from) / Ms, first / Ms);
    QCOMPARE(link.wrong, 0);
}

// Effect mode 4 answered late, sent three times and answered three times back to back,
// the second answer cut to its first byte: that byte is no part of how the device
// answers, and the commands after are answered.
void tst_TransportCore::effectModeCutToItsFirstByte()
{
    Behaviour behaviour;
    behaviour.latencySpread = 400 * Ms;
    // The answers' lateness, the bytes the cut loses (13 of 14), then no lateness.
    QList<int> draws{300000, 220000, 12, 61000};
    ModelledDevice device(DeviceModel(), behaviour, [&draws](int bound) {
        return draws.isEmpty() ? 0 : qMin(draws.takeFirst(), bound - 1);
    });
    device.damageOnce(Fault::LoseTail, 1, 1, 13);
    ModelledLink link(device);
    QVERIFY(link.connect());
    QVERIFY(writeInTurn(link, {effectMode(4), volume(30), Block1, effectMode(0)}));
    QCOMPARE(link.wrong, 0);
}

void tst_TransportCore::effectModesInTurn_data()
{
    QTest::addColumn<bool>("sameValues");
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<QList<int>>("modes");
    // Alike, each answer is its own mode's, not a copy to pass over.
    QTest::newRow("holding the same values") << true << 0 << QList<int>{0, 4, 0};
    // Each sent many times before its first answer: mode 4's late answers, owed, are
    // passed over, never taken for mode 0's.
    QTest::newRow("mode 4 twice, then mode 0, 520 ms late") << false << 520 << QList<int>{4, 4, 0};
}

// Effect modes 0 and 4 answer with the same pattern and their own values.
void tst_TransportCore::effectModesInTurn()
{
    QFETCH(bool, sameValues);
    QFETCH(int, latencyMs);
    QFETCH(QList<int>, modes);
    DeviceModel values;
    if (sameValues)
        sameEffectValues(values);
    Behaviour behaviour;
    behaviour.latency = latencyMs * Ms;
    ModelledDevice device(values, behaviour, fixedDraw(0));
    ModelledLink link(device);
    QVERIFY(link.connect());
    QList<Command> commands;
    for (const int mode : modes)
        commands << effectMode(mode);
    QVERIFY(writeInTurn(link, commands));
    QCOMPARE(link.wrong, 0);
}

// A line that answers the probe, then brings a byte that begins no answer at every read:
// never quiet, so never judged.
class ChatteringLine : public TransportCore::Port
{
public:
    QByteArray readAll(bool) override { return std::exchange(next, QByteArray("\xee", 1)); }
    void write(const QByteArray &bytes) override
    {
        if (bytes == QByteArray(1, Probe::Request))
            next = Probe::answer();
    }
    TransportCore::Micros waitForBytes(TransportCore::Micros) override { return 0; }

private:
    QByteArray next;
};

// However the line stands, a frame unanswered past the give-up tick is given up at the
// next even tick.
void tst_TransportCore::chatteringLineGivesUp()
{
    ChatteringLine line;
    TransportCore core;
    core.setGiveUpAfterTick(12);
    QVERIFY(core.probe(line, true, 200 * Ms));
    Micros now = 0;
    TransportCore::Outcome outcome = core.write(Hello.flag, Hello.data, now, line);
    while (!outcome.gaveUp && now < 10000 * Ms) {
        now = qMin(core.sendAt() == TransportCore::Never ? now + 10000 * Ms : core.sendAt(), core.readAt());
        if (core.sendAt() != TransportCore::Never && core.sendAt() <= now)
            core.sendDue(line);
        outcome = core.readDue(now, line);
    }
    QVERIFY(outcome.gaveUp);
    // Tick 14, the first even one after 12, comes 13 read intervals after the write.
    QCOMPARE(now, 13 * TransportCore::ReadInterval);
}

PANEL_TEST_MAIN(tst_TransportCore)
#include "tst_transportcore.moc"
