// The transport's core on a modelled clock, against the simulated device's model: when
// frames go out and replies are passed on, the probe that finds a device still talking,
// and read-outs through the faults a line makes once or a device makes every time.
#include "alldata.h"
#include "modelleddevice.h"
#include "modelledlink.h"
#include "probe.h"
#include "testmain.h"
#include "transportcore.h"

#include <QTest>

namespace {
using Micros = TransportCore::Micros;
using Fault = ReplyFault::Kind;
constexpr Micros Ms = TransportCore::Ms;

struct Command
{
    QByteArray flag;
    QByteArray data;
};
const Command Hello{AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F)};
const Command Block1{AllData::BuildFlag(1, -2), AllData::BuildData(-2, 1, -1)};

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

// Music bands 3 and 4 at frequency indexes 0x0110 and 0x01..: 10 01 inside block 1.
DeviceModel holdingOwnStart()
{
    DeviceModel device;
    QByteArray body = device.body();
    body.replace(26, 3, QByteArray::fromHex("011001"));
    device.setBody(body);
    return device;
}
} // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(ModelledDevice::Behaviour)

class tst_TransportCore : public QObject
{
    Q_OBJECT

private slots:
    void replyTime_data();
    void replyTime();
    void longFlagReadsSlower_data();
    void longFlagReadsSlower();
    void probeAfterAReplyStillComing();
    void readOutThroughOneFault_data();
    void readOutThroughOneFault();
    void readOutWithAMisbehavingDevice_data();
    void readOutWithAMisbehavingDevice();
};

void tst_TransportCore::replyTime_data()
{
    QTest::addColumn<bool>("serial");
    QTest::addColumn<int>("latencyMs");
    // From the write to the reply passed on.
    QTest::addColumn<int>("replyMs");
    // Serial frames go out after the send delay (50 ms), network ones at once; the
    // line is read every 80 ms, and a reply that ends a read is checked 1 ms later.
    QTest::newRow("serial, answered at once") << true << 0 << 81;
    QTest::newRow("serial, 40 ms late") << true << 40 << 161;
    QTest::newRow("serial, 100 ms late") << true << 100 << 161;
    QTest::newRow("serial, 150 ms late: resent at the quiet tick") << true << 150 << 241;
    QTest::newRow("network, 40 ms late") << false << 40 << 81;
}

void tst_TransportCore::replyTime()
{
    QFETCH(bool, serial);
    QFETCH(int, latencyMs);
    QFETCH(int, replyMs);
    ModelledDevice::Behaviour behaviour;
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

// An upload's frames carry a flag longer than 200 bytes: the line is read every 200 ms,
// so an unanswered one is given up (here after tick 2, at tick 4) later.
void tst_TransportCore::longFlagReadsSlower_data()
{
    QTest::addColumn<int>("flagSize");
    QTest::addColumn<int>("givenUpMs");
    QTest::newRow("short flag") << 4 << 240;
    QTest::newRow("long flag") << 201 << 600;
}

void tst_TransportCore::longFlagReadsSlower()
{
    QFETCH(int, flagSize);
    QFETCH(int, givenUpMs);
    ModelledDevice device(DeviceModel(), {}, fixedDraw(0));
    ModelledLink link(device, 2);
    QVERIFY(link.connect());
    const Micros from = link.now();
    link.write(QByteArray(flagSize, 0x7E), AllData::BuildData(19, 2, 6, 40));
    link.runUntil([&] { return link.gaveUp > 0; }, from + 10000 * Ms);
    QCOMPARE(link.gaveUp, 1);
    QCOMPARE((link.now() - from) / Ms, Micros(givenUpMs));
}

// Connected again at once while a block is still coming in at the wire's pace: the
// probe's answer comes behind it, and the new link reads out.
void tst_TransportCore::probeAfterAReplyStillComing()
{
    ModelledDevice::Behaviour behaviour;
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
    ModelledDevice::Behaviour behaviour;
    behaviour.latency = latencyMs * Ms;
    ModelledDevice device(holdingOwnStart(), behaviour, fixedDraw(5));
    device.damageOnce(fault, command, sending);
    ModelledLink link(device);
    QVERIFY(link.connect());
    QVERIFY(readOut(link) != TransportCore::Never);
    QCOMPARE(link.gaveUp, 0);
    QCOMPARE(link.wrong, 0);
}

void tst_TransportCore::readOutWithAMisbehavingDevice_data()
{
    QTest::addColumn<ModelledDevice::Behaviour>("behaviour");
    QTest::addColumn<bool>("completes");
    ModelledDevice::Behaviour behaviour;
    QTest::newRow("clean") << behaviour << true;
    behaviour.before = QByteArray::fromHex("ff00");
    QTest::newRow("ff 00 before each reply") << behaviour << true;
    behaviour = {};
    behaviour.after = QByteArray::fromHex("ff");
    QTest::newRow("a byte after each reply") << behaviour << true;
    behaviour = {};
    behaviour.repeatAfter = 40 * Ms;
    QTest::newRow("every reply twice") << behaviour << true;
    behaviour = {};
    behaviour.pause = 150 * Ms;
    QTest::newRow("a pause inside each reply") << behaviour << true;
    behaviour = {};
    behaviour.ownStartBefore = true;
    QTest::newRow("each reply's own start before it") << behaviour << false;
    behaviour = {};
    behaviour.shortBy = 1;
    behaviour.shortKind = DeviceModel::ReplyKind::Block3;
    QTest::newRow("block 3 a byte short") << behaviour << false;
}

// Misbehaving the same way every time: the read-out completes with the device's values,
// or gives up honestly; never a wrong value.
void tst_TransportCore::readOutWithAMisbehavingDevice()
{
    QFETCH(ModelledDevice::Behaviour, behaviour);
    QFETCH(bool, completes);
    ModelledDevice device(holdingOwnStart(), behaviour, fixedDraw(5));
    ModelledLink link(device);
    QVERIFY(link.connect());
    QCOMPARE(readOut(link) != TransportCore::Never, completes);
    QCOMPARE(link.gaveUp, completes ? 0 : 1);
    QCOMPARE(link.wrong, 0);
}

PANEL_TEST_MAIN(tst_TransportCore)
#include "tst_transportcore.moc"
