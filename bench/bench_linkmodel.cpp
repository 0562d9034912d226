// The link on a modelled clock: the transport's own core (send delay, read ticks,
// resends, give-up, reply finding) against the simulated device's model, through
// thousands of read-outs a row. Each read-out connects (the probe), then writes the
// hello and blocks 1..6 as the main view does, each once the one before is answered;
// some rows then ask for effect modes 0 and 4, or drag a slider meanwhile or after it.
// The device's values are drawn for every read-out, with reply starts written into
// them; its bytes reach the panel at the wire's pace, all at once, in a USB serial
// adapter's packets or in pieces; it may pause inside every answer, and a command frame
// may be lost on its way to it. For every row: read-outs completed, given up, replies
// passed on that were not the device's own answer to their command (stored wrong), and
// read-outs after which the device did not hold every value the panel took as
// acknowledged (not held), with the read-out's median and p90 time, beside the goals;
// for a drag, also how long after its end its last value was acknowledged.
//
//   bench_linkmodel [--read-outs N] [--row TEXT]
#include "alldata.h"
#include "benchclock.h"
#include "modelleddevice.h"
#include "modelledlink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>

#include <optional>

namespace {
using BenchClock::percentile;
using Micros = TransportCore::Micros;
using Fault = ModelledDevice::Fault;
using Behaviour = ModelledDevice::Behaviour;
constexpr Micros Ms = TransportCore::Ms;
// A read-out not done by then has failed; the transport gives up after about 8 s.
constexpr Micros ReadOutLimit = 60000 * Ms;

// The clean read-out's goals at latency 0, and how much more a fault may cost.
constexpr double FloorMedianMs = 720;
constexpr double FloorP90Ms = 750;
constexpr double FaultCostMs = 1000;
// A drag's last value, acknowledged after the drag's end (p90): clean, and with one
// acknowledgement damaged or lost.
constexpr double CleanDragEndP90Ms = 300;
constexpr double DragEndP90Ms = 800;

enum class Goal {
    Clean,     // never gives up; at latency 0, the floor
    Fault,     // never gives up; at most a second over the same row without the fault
    Persistent, // never gives up
    // Never gives up; may store wrong where the bytes cannot tell: a pause longer than
    // the quiet that ends an answer, or an unasked repeat, behind a damaged answer
    CannotTell,
    Undecided, // may give up, honestly
    // Never stores wrong; gives up only where pauses exceed the wait for an answer's rest
    Pausing,
    GivesUp,   // always gives up
};

struct Latency
{
    const char *name;
    Micros from;
    Micros spread;
    bool perAnswer;
};
const Latency Immediate{"latency 0", 0, 0, true};
const Latency Short{"20-40 ms", 20 * Ms, 20 * Ms, true};
const Latency Near{"20-60 ms per reply", 20 * Ms, 40 * Ms, true};
const Latency Fixed{"0-300 ms fixed", 0, 300 * Ms, false};
const Latency Spread{"0-300 ms per reply", 0, 300 * Ms, true};
const Latency Slow{"100-700 ms per reply", 100 * Ms, 600 * Ms, true};

// How the device's bytes reach the panel.
struct Delivery
{
    const char *name;
    bool paced;
    Micros packetTimer;
    Micros pieceGap;
};
const Delivery Paced{"paced", true, 0, 0};
const Delivery AtOnce{"at once", false, 0, 0};
const Delivery Packets1{"1 ms packets", true, 1 * Ms, 0};
const Delivery Packets4{"4 ms packets", true, 4 * Ms, 0};
const Delivery Packets16{"16 ms packets", true, 16 * Ms, 0};
const Delivery Pieces{"pieces 1-20 ms apart", true, 0, 20 * Ms};

enum class Drag {
    None,
    Clean,
    Damaged,
    Lost,
    // Once the read-out is done, 5 to 150 steps, the frame of the last value lost once
    LastFrameLost,
};

struct Row
{
    QString name;
    Goal goal = Goal::Clean;
    Latency latency = Immediate;
    Delivery delivery = Paced;
    Behaviour behaviour;
    // Faults once, each on an answer drawn from the read-out; None: a kind drawn too.
    QList<Fault> faults;
    int tailMax = 1;
    // A command frame of the read-out lost once on its way to the device.
    bool frameLost = false;
    Drag drag = Drag::None;
    // After the read-out, effect modes 0 and 4, which hold the same values.
    bool effectModes = false;
    // The row without this one's faults, whose median the time goal is set from.
    QString reference;
};

Row makeRow(const QString &name, Goal goal, const Latency &latency, const Delivery &delivery,
            const Behaviour &behaviour = {}, const QList<Fault> &faults = {})
{
    Row row;
    row.name = name;
    row.goal = goal;
    row.latency = latency;
    row.delivery = delivery;
    row.behaviour = behaviour;
    row.faults = faults;
    return row;
}

struct Result
{
    int completed = 0;
    int gaveUp = 0;
    int wrong = 0;
    int notHeld = 0;
    QVector<double> times;
    QVector<double> dragEnds;
};

using Draw = ModelledDevice::Draw;

// The device's values for one read-out: reply starts written in, and often one of the
// values that put a block's start inside a block: music bands that make 10 01 or 10 02
// in block 1, or a music start volume of 16 and a microphone volume of 6 in block 5.
DeviceModel drawDevice(const DeviceModel &factory, const Draw &draw)
{
    DeviceModel device = factory;
    markReplyStarts(device, 1 + draw(4), draw);
    QByteArray body = device.body();
    switch (draw(4)) {
    case 0:
    case 1: {
        const int at = draw(87);
        body[at] = 0x10;
        body[at + 1] = static_cast<char>(draw(2) + 1);
        device.setBody(body);
        break;
    }
    case 2:
        device.setSystemValue(DeviceModel::MusicStartVolume, 16);
        device.setSystemValue(DeviceModel::MicVolume, 6);
        break;
    default:
        break;
    }
    return device;
}

const Fault Damages[] = {Fault::DropByte, Fault::LoseTail, Fault::GarbleFirst, Fault::InsertByte};

// A slider dragged a step every 20 ms for 0.5 to 3 s, from a moment during the read-out,
// or for 5 to 150 steps once it is done; one of its acknowledgements may be damaged or
// lost, or its last frame. Returns when the drag ended and the command of its last value.
std::pair<Micros, int> drag(const Row &row, ModelledLink &link, ModelledDevice &device, const Draw &draw)
{
    const bool afterReadOut = row.drag == Drag::LastFrameLost;
    const int steps = afterReadOut ? 5 + draw(146) : 25 + draw(126);
    const int hit = draw(steps / 2);
    if (afterReadOut)
        link.runUntil([&] { return link.gaveUp > 0 || link.readOutDone() != TransportCore::Never; }, ReadOutLimit);
    Micros at = link.now() + draw(400) * Ms;
    int command = 0;
    for (int step = 0; step < steps; ++step, at += 20 * Ms) {
        link.runUntil([&] { return link.gaveUp > 0; }, at);
        command = link.write(AllData::BuildFlag(1, 19, 2, 6), AllData::BuildData(19, 2, 6, 40 + step % 40));
        if (step == hit && row.drag == Drag::Damaged)
            device.damageOnce(Damages[draw(4)], command, 0);
        else if (step == hit && row.drag == Drag::Lost)
            device.damageOnce(Fault::LoseAnswer, command, 0);
    }
    if (afterReadOut)
        device.loseFrameOnce(command, 0);
    return {link.now(), command};
}

// One read-out: returns its time in ms, or nothing when it gave up or did not end.
std::optional<double> readOut(const Row &row, const DeviceModel &factory, const Draw &draw, Result &result)
{
    constexpr int Commands = 7; // the hello and blocks 1..6, numbered from 1
    Behaviour behaviour = row.behaviour;
    behaviour.latency = row.latency.from;
    behaviour.latencySpread = row.latency.spread;
    behaviour.latencyPerAnswer = row.latency.perAnswer;
    behaviour.paced = row.delivery.paced;
    behaviour.packetTimer = row.delivery.packetTimer;
    behaviour.pieceGap = row.delivery.pieceGap;
    DeviceModel values = drawDevice(factory, draw);
    if (row.effectModes)
        sameEffectValues(values);
    ModelledDevice device(values, behaviour, draw);
    for (Fault fault : row.faults) {
        const Fault kind = fault == Fault::None ? Fault(1 + draw(int(Fault::InsertByte))) : fault;
        device.damageOnce(kind, 1 + draw(Commands), draw(2), row.tailMax);
    }
    if (row.frameLost)
        device.loseFrameOnce(1 + draw(Commands), draw(2));
    ModelledLink link(device);
    if (!link.connect()) {
        ++result.gaveUp;
        return std::nullopt;
    }
    link.startReadOut();
    Micros dragEnd = TransportCore::Never;
    int lastDragged = 0;
    Micros lastAcknowledged = TransportCore::Never;
    link.replied = [&](int command, const QByteArray &, bool) {
        if (command == lastDragged)
            lastAcknowledged = link.now();
    };
    if (row.drag != Drag::None)
        std::tie(dragEnd, lastDragged) = drag(row, link, device, draw);
    const auto done = [&] { return link.readOutDone() != TransportCore::Never && link.queued() == 0; };
    link.runUntil([&] { return link.gaveUp > 0 || done(); }, ReadOutLimit);
    const Micros readOutEnd = link.readOutDone();
    if (row.effectModes && done()) {
        link.write(AllData::BuildFlag(1, 23, 4, 27), AllData::BuildData(23, 27, 0));
        link.write(AllData::BuildFlag(1, 23, 4, 27), AllData::BuildData(23, 27, 4));
        link.runUntil([&] { return link.gaveUp > 0 || link.queued() == 0; }, link.now() + ReadOutLimit);
    }
    result.wrong += link.wrong;
    result.notHeld += link.deviceHoldsAcknowledged() ? 0 : 1;
    if (link.gaveUp > 0 || !done()) {
        ++result.gaveUp;
        return std::nullopt;
    }
    ++result.completed;
    if (lastAcknowledged != TransportCore::Never)
        result.dragEnds << (lastAcknowledged - dragEnd) / double(Ms);
    return (row.effectModes ? link.now() : readOutEnd) / double(Ms);
}

Result run(const Row &row, int readOuts, quint32 seed)
{
    static const DeviceModel factory;
    QRandomGenerator generator(seed);
    const Draw draw = ReplyFault::drawsFrom(generator);
    Result result;
    for (int i = 0; i < readOuts; ++i) {
        if (const std::optional<double> ms = readOut(row, factory, draw, result))
            result.times << *ms;
    }
    return result;
}

// No read-out completed: no time.
QString msText(double ms) { return ms < 0 ? QStringLiteral("-") : QString::number(ms, 'f', 0); }

QString rowName(const QString &what, const Latency &latency, const Delivery &delivery)
{
    return QString("%1, %2, %3").arg(what, latency.name, delivery.name);
}

QList<Row> rows()
{
    QList<Row> rows;
    const auto clean = [&](const Latency &latency, const Delivery &delivery) {
        rows.append(makeRow(rowName("clean", latency, delivery), Goal::Clean, latency, delivery));
    };
    for (const Delivery &delivery : {Paced, AtOnce, Packets1, Packets4, Packets16, Pieces})
        clean(Immediate, delivery);
    clean(Short, Paced);
    clean(Fixed, Paced);
    for (const Delivery &delivery : {Paced, AtOnce, Packets16, Pieces})
        clean(Spread, delivery);
    for (const Delivery &delivery : {Paced, Packets16, Pieces})
        clean(Slow, delivery);
    for (const Latency &latency : {Immediate, Spread}) {
        Row row = makeRow(rowName("both effect modes the same values", latency, Paced), Goal::Clean, latency, Paced);
        row.effectModes = true;
        rows.append(row);
    }

    const struct
    {
        const char *name;
        Fault fault;
        int tailMax;
    } faults[] = {
        {"a byte dropped", Fault::DropByte, 1},         {"the last byte lost", Fault::LoseTail, 1},
        {"the last 1..20 bytes lost", Fault::LoseTail, 20}, {"the first byte garbled", Fault::GarbleFirst, 1},
        {"the whole reply lost", Fault::LoseAnswer, 1}, {"a byte inserted", Fault::InsertByte, 1},
    };
    const std::pair<Latency, Delivery> faultLines[] = {
        {Immediate, Paced}, {Immediate, Packets16}, {Immediate, Pieces}, {Spread, Paced}, {Slow, Paced}};
    for (const auto &line : faultLines) {
        for (const auto &fault : faults) {
            Row row = makeRow(rowName(QString("once: %1").arg(fault.name), line.first, line.second), Goal::Fault,
                              line.first, line.second, {}, {fault.fault});
            row.tailMax = fault.tailMax;
            row.reference = rowName("clean", line.first, line.second);
            rows.append(row);
        }
        Row two = makeRow(rowName("two faults, each drawn", line.first, line.second), Goal::Fault, line.first,
                          line.second, {}, {Fault::None, Fault::None});
        two.reference = rowName("clean", line.first, line.second);
        rows.append(two);
    }

    struct Persistent
    {
        const char *name;
        Goal goal;
        Behaviour behaviour;
    };
    QList<Persistent> persistent;
    const auto add = [&](const char *name, Goal goal, const std::function<void(Behaviour &)> &set) {
        Behaviour behaviour;
        set(behaviour);
        persistent.append({name, goal, behaviour});
    };
    add("ff 00 before each reply", Goal::Persistent, [](auto &b) { b.before = QByteArray::fromHex("ff00"); });
    add("every reply twice, 40 ms apart", Goal::Persistent, [](auto &b) { b.repeatAfter = 40 * Ms; });
    add("every reply twice, 150 ms apart", Goal::Persistent, [](auto &b) { b.repeatAfter = 150 * Ms; });
    add("a pause of 20-200 ms inside each reply", Goal::Persistent, [](auto &b) {
        b.pause = 20 * Ms;
        b.pauseSpread = 180 * Ms;
    });
    add("the reply's own first bytes before each", Goal::Undecided, [](auto &b) { b.ownStartBefore = true; });
    add("a byte after each reply", Goal::Undecided, [](auto &b) { b.after = QByteArray::fromHex("ff"); });
    add("block 3 always one byte short", Goal::GivesUp, [](auto &b) {
        b.shortBy = 1;
        b.shortKind = DeviceModel::ReplyKind::Block3;
    });
    add("every reply one byte short", Goal::GivesUp, [](auto &b) { b.shortBy = 1; });
    for (const Latency &latency : {Immediate, Spread}) {
        for (const Persistent &kind : persistent) {
            const Row row = makeRow(rowName(QString("always: %1").arg(kind.name), latency, Paced), kind.goal, latency,
                                    Paced, kind.behaviour);
            rows.append(row);
            if (kind.goal != Goal::Persistent)
                continue;
            Row withFault = row;
            withFault.name = rowName(QString("always: %1, and one fault").arg(kind.name), latency, Paced);
            // A pause longer than the quiet, or an unasked repeat glued behind, may make a
            // damaged answer up to a reply's length.
            const bool cannotTell = kind.behaviour.pause > 0 || kind.behaviour.repeatAfter > 0;
            withFault.goal = cannotTell ? Goal::CannotTell : Goal::Fault;
            withFault.faults = {Fault::None};
            withFault.reference = row.name;
            rows.append(withFault);
        }
    }

    const std::pair<Drag, const char *> drags[] = {
        {Drag::Clean, "slider dragged 0.5-3 s"},
        {Drag::Damaged, "slider dragged 0.5-3 s, one acknowledgement damaged"},
        {Drag::Lost, "slider dragged 0.5-3 s, one acknowledgement lost"}};
    for (const Latency &latency : {Immediate, Spread}) {
        for (const auto &kind : drags) {
            Row row = makeRow(rowName(kind.second, latency, Paced),
                              kind.first == Drag::Clean ? Goal::Clean : Goal::Fault, latency, Paced);
            row.drag = kind.first;
            row.reference = rowName(drags[0].second, latency, Paced);
            rows.append(row);
        }
    }

    // Added later, so the rows above keep their seeds and so their figures.
    clean(Near, Paced);
    for (const auto &line : faultLines) {
        Row row = makeRow(rowName("once: a command frame lost", line.first, line.second), Goal::Fault, line.first,
                          line.second);
        row.frameLost = true;
        row.reference = rowName("clean", line.first, line.second);
        rows.append(row);
    }
    for (const Latency &latency : {Spread, Slow, Near}) {
        Row row = makeRow(rowName("drag of 5-150 steps after, last frame lost", latency, Paced),
                          Goal::Fault, latency, Paced);
        row.drag = Drag::LastFrameLost;
        row.reference = rowName("clean", latency, Paced);
        rows.append(row);
    }
    const struct
    {
        int from;
        int to;
    } pauses[] = {{150, 400}, {200, 300}, {250, 400}, {0, 1000}};
    for (const auto &pause : pauses) {
        Behaviour behaviour;
        behaviour.pause = pause.from * Ms;
        behaviour.pauseSpread = (pause.to - pause.from) * Ms;
        const QString name = QString("always: a pause of %1-%2 ms inside each reply").arg(pause.from).arg(pause.to);
        rows.append(makeRow(rowName(name, Immediate, Paced), Goal::Pausing, Immediate, Paced, behaviour));
    }
    return rows;
}

QString verdict(const Row &row, const Result &result, int readOuts, double referenceMedian)
{
    QStringList missed;
    if (result.wrong > 0 && row.goal != Goal::CannotTell)
        missed << "stored wrong";
    if (result.notHeld > 0 && row.goal != Goal::CannotTell)
        missed << "not held";
    const double median = percentile(result.times, 0.5);
    const double p90 = percentile(result.times, 0.9);
    const bool floor = row.latency.from == 0 && row.latency.spread == 0 && !row.delivery.pieceGap
                       && row.drag == Drag::None && !row.effectModes;
    switch (row.goal) {
    case Goal::Clean:
        if (result.gaveUp > 0)
            missed << "gave up";
        if (floor && (median > FloorMedianMs || p90 > FloorP90Ms))
            missed << QString("median <= %1, p90 <= %2 ms").arg(FloorMedianMs).arg(FloorP90Ms);
        break;
    case Goal::Fault:
        if (result.gaveUp > 0)
            missed << "gave up";
        if (median > referenceMedian + FaultCostMs)
            missed << QString("median <= %1 ms").arg(referenceMedian + FaultCostMs);
        break;
    case Goal::Persistent:
    case Goal::CannotTell:
        if (result.gaveUp > 0)
            missed << "gave up";
        break;
    case Goal::Undecided:
    case Goal::Pausing:
        break;
    case Goal::GivesUp:
        if (result.gaveUp != readOuts)
            missed << "always gives up";
        break;
    }
    const double dragEndGoal = row.drag == Drag::Clean ? CleanDragEndP90Ms : DragEndP90Ms;
    if (row.drag != Drag::None && row.latency.spread == 0 && percentile(result.dragEnds, 0.9) > dragEndGoal)
        missed << QString("drag's last value p90 <= %1 ms").arg(dragEndGoal);
    return missed.isEmpty() ? QStringLiteral("met") : QStringLiteral("MISSED: ") + missed.join(", ");
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("The link's core against a model of the device, on a modelled clock.");
    parser.addHelpOption();
    parser.addOption({"read-outs", "Read-outs a row (default 2000).", "N", "2000"});
    parser.addOption({"row", "Only rows whose name contains TEXT.", "TEXT"});
    parser.process(app);
    const int readOuts = parser.value("read-outs").toInt();
    QTextStream out(stdout);
    out << QString("link model: %1 read-outs a row (probe, hello, blocks 1..6); times in ms from the connect; "
                   "drag: its last value acknowledged, ms after its end\n")
               .arg(readOuts);
    out << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9  goal\n")
               .arg("row", -78)
               .arg("done", 6)
               .arg("gave up", 8)
               .arg("wrong", 6)
               .arg("not held", 9)
               .arg("median", 7)
               .arg("p90", 7)
               .arg("drag", 5)
               .arg("p90", 5);
    const QList<Row> all = rows();
    // The median of each row without the faults: the reference for the time goals.
    QHash<QString, double> references;
    const auto reference = [&](const Row &row) {
        if (!references.contains(row.reference)) {
            const auto clean = std::find_if(all.cbegin(), all.cend(), [&](const Row &r) { return r.name == row.reference; });
            references.insert(row.reference, percentile(run(*clean, readOuts, 1).times, 0.5));
        }
        return references.value(row.reference);
    };
    quint32 seed = 1;
    for (const Row &row : all) {
        ++seed;
        if (parser.isSet("row") && !row.name.contains(parser.value("row")))
            continue;
        const Result result = run(row, readOuts, seed);
        const bool dragged = row.drag != Drag::None;
        out << QString("%1 %2 %3 %4 %5 %6 %7 %8 %9  %10\n")
                   .arg(row.name, -78)
                   .arg(result.completed, 6)
                   .arg(result.gaveUp, 8)
                   .arg(result.wrong, 6)
                   .arg(result.notHeld, 9)
                   .arg(msText(percentile(result.times, 0.5)), 7)
                   .arg(msText(percentile(result.times, 0.9)), 7)
                   .arg(dragged ? msText(percentile(result.dragEnds, 0.5)) : QString(), 5)
                   .arg(dragged ? msText(percentile(result.dragEnds, 0.9)) : QString(), 5)
                   .arg(verdict(row, result, readOuts, row.goal == Goal::Fault ? reference(row) : 0));
        out.flush();
    }
    return 0;
}
