// The link on a modelled clock: the transport's own core (send delay, read ticks,
// resends, give-up, reply finding) against the simulated device's model, through
// thousands of read-outs a row. Each read-out connects (the probe), then writes the
// hello and blocks 1..6 as the main view does, each once the one before is answered;
// some rows drag a slider meanwhile. The device's values are drawn for every read-out,
// with reply starts written into them. For every row: read-outs completed, given up,
// and replies passed on that were not the device's own answer to their command
// (stored wrong), with the read-out's median and p90 time, beside the goals.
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
constexpr Micros Ms = TransportCore::Ms;
// A read-out not done by then has failed; the transport gives up after about 8 s.
constexpr Micros ReadOutLimit = 60000 * Ms;

// The clean read-out's goals at latency 0, and how much more other rows may take.
constexpr double FloorMedianMs = 571;
constexpr double FloorP90Ms = 650;
constexpr double FaultCostMs = 1000;
constexpr double PersistentFactor = 2;

enum class Goal {
    Clean,      // never gives up; at latency 0, the floor
    Fault,      // never gives up; at most a second over the clean median
    Persistent, // never gives up; at most twice the clean median
    Undecided,  // may give up, honestly
    GivesUp,    // always gives up
};

struct Latency
{
    const char *name;
    Micros from;
    Micros spread;
    bool perAnswer;
};
const Latency Immediate{"latency 0", 0, 0, true};
const Latency Latencies[] = {
    Immediate,
    {"20-40 ms", 20 * Ms, 20 * Ms, true},
    {"0-300 ms fixed", 0, 300 * Ms, false},
    {"0-300 ms per reply", 0, 300 * Ms, true},
    {"100-300 ms per reply", 100 * Ms, 200 * Ms, true},
};
const Latency &Spread = Latencies[3];

struct Row
{
    QString name;
    Goal goal;
    Latency latency;
    bool paced = true;
    ModelledDevice::Behaviour behaviour;
    Fault fault = Fault::None;
    int tailMax = 1;
    bool drag = false;
    bool faultOnAcknowledgement = false;
};

struct Result
{
    int completed = 0;
    int gaveUp = 0;
    int wrong = 0;
    QVector<double> times;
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

// One read-out: returns its time in ms, or nothing when it gave up or did not end.
std::optional<double> readOut(const Row &row, const DeviceModel &factory, const Draw &draw, Result &result)
{
    constexpr int Commands = 7; // the hello and blocks 1..6, numbered from 1
    ModelledDevice::Behaviour behaviour = row.behaviour;
    behaviour.latency = row.latency.from;
    behaviour.latencySpread = row.latency.spread;
    behaviour.latencyPerAnswer = row.latency.perAnswer;
    behaviour.paced = row.paced;
    ModelledDevice device(drawDevice(factory, draw), behaviour, draw);
    if (row.fault != Fault::None && !row.faultOnAcknowledgement)
        device.damageOnce(row.fault, 1 + draw(Commands), draw(2), row.tailMax);
    ModelledLink link(device);
    if (!link.connect()) {
        ++result.gaveUp;
        return std::nullopt;
    }
    link.startReadOut();

    // A slider dragged a step every 20 ms, from a moment during the read-out.
    const int dragSteps = row.drag ? 10 : 0;
    Micros dragAt = link.now() + draw(400) * Ms;
    for (int dragged = 0; dragged < dragSteps; ++dragged) {
        link.runUntil([&] { return link.gaveUp > 0; }, dragAt);
        const int command = link.write(AllData::BuildFlag(1, 19, 2, 6), AllData::BuildData(19, 2, 6, 40 + dragged));
        if (row.faultOnAcknowledgement && dragged == 0)
            device.damageOnce(row.fault, command, 0);
        dragAt += 20 * Ms;
    }
    link.runUntil([&] { return link.gaveUp > 0 || (link.readOutDone() != TransportCore::Never && link.queued() == 0); },
                  ReadOutLimit);
    result.wrong += link.wrong;
    if (link.gaveUp > 0 || link.readOutDone() == TransportCore::Never) {
        ++result.gaveUp;
        return std::nullopt;
    }
    ++result.completed;
    return link.readOutDone() / double(Ms);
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

QList<Row> rows()
{
    QList<Row> rows;
    for (const Latency &latency : Latencies) {
        for (const bool paced : {true, false})
            rows.append({QString("clean, %1, %2").arg(latency.name, paced ? "paced" : "at once"), Goal::Clean, latency,
                         paced, {}});
    }
    const struct
    {
        const char *name;
        Fault fault;
        int tailMax;
    } faults[] = {
        {"a byte dropped", Fault::DropByte, 1},    {"the last byte lost", Fault::LoseTail, 1},
        {"the last 1..20 bytes lost", Fault::LoseTail, 20}, {"the first byte garbled", Fault::GarbleFirst, 1},
        {"the whole reply lost", Fault::LoseAnswer, 1}, {"a stray byte inserted", Fault::InsertByte, 1},
    };
    for (const Latency &latency : {Immediate, Spread}) {
        for (const auto &fault : faults) {
            Row row{QString("once: %1, %2").arg(fault.name, latency.name), Goal::Fault, latency, true, {}};
            row.fault = fault.fault;
            row.tailMax = fault.tailMax;
            rows.append(row);
        }
    }
    struct Persistent
    {
        const char *name;
        Goal goal;
        ModelledDevice::Behaviour behaviour;
    };
    QList<Persistent> persistent;
    const auto add = [&](const char *name, Goal goal, const std::function<void(ModelledDevice::Behaviour &)> &set) {
        ModelledDevice::Behaviour behaviour;
        set(behaviour);
        persistent.append({name, goal, behaviour});
    };
    add("ff 00 before each reply", Goal::Persistent, [](auto &b) { b.before = QByteArray::fromHex("ff00"); });
    add("the reply's own first bytes before each", Goal::Undecided, [](auto &b) { b.ownStartBefore = true; });
    add("a byte after each reply", Goal::Persistent, [](auto &b) { b.after = QByteArray::fromHex("ff"); });
    add("every reply twice, 40 ms apart", Goal::Persistent, [](auto &b) { b.repeatAfter = 40 * Ms; });
    add("every reply twice, 150 ms apart", Goal::Persistent, [](auto &b) { b.repeatAfter = 150 * Ms; });
    add("a pause of 20-200 ms inside each reply", Goal::Persistent, [](auto &b) {
        b.pause = 20 * Ms;
        b.pauseSpread = 180 * Ms;
    });
    add("block 3 always one byte short", Goal::GivesUp, [](auto &b) {
        b.shortBy = 1;
        b.shortKind = DeviceModel::ReplyKind::Block3;
    });
    add("every reply one byte short", Goal::GivesUp, [](auto &b) { b.shortBy = 1; });
    for (const Latency &latency : {Immediate, Spread}) {
        for (const Persistent &kind : persistent)
            rows.append({QString("always: %1, %2").arg(kind.name, latency.name), kind.goal, latency, true,
                         kind.behaviour});
    }
    for (const Latency &latency : {Immediate, Spread}) {
        Row clean{QString("slider dragged, %1").arg(latency.name), Goal::Clean, latency, true, {}};
        clean.drag = true;
        rows.append(clean);
        for (const auto &fault : {std::make_pair("damaged", Fault::GarbleFirst), std::make_pair("lost", Fault::LoseAnswer)}) {
            Row row = clean;
            row.name = QString("slider dragged, one acknowledgement %1, %2").arg(fault.first, latency.name);
            row.goal = Goal::Fault;
            row.fault = fault.second;
            row.faultOnAcknowledgement = true;
            rows.append(row);
        }
    }
    return rows;
}

QString verdict(const Row &row, const Result &result, int readOuts, double cleanMedian)
{
    QStringList missed;
    if (result.wrong > 0)
        missed << "stored wrong";
    const double median = percentile(result.times, 0.5);
    const double p90 = percentile(result.times, 0.9);
    switch (row.goal) {
    case Goal::Clean:
        if (result.gaveUp > 0)
            missed << "gave up";
        if (row.latency.spread == 0 && row.latency.from == 0 && !row.drag
            && (median > FloorMedianMs || p90 > FloorP90Ms))
            missed << QString("median <= %1, p90 <= %2 ms").arg(FloorMedianMs).arg(FloorP90Ms);
        break;
    case Goal::Fault:
        if (result.gaveUp > 0)
            missed << "gave up";
        if (median > cleanMedian + FaultCostMs)
            missed << QString("median <= %1 ms").arg(cleanMedian + FaultCostMs);
        break;
    case Goal::Persistent:
        if (result.gaveUp > 0)
            missed << "gave up";
        if (median > PersistentFactor * cleanMedian)
            missed << QString("median <= %1 ms").arg(PersistentFactor * cleanMedian);
        break;
    case Goal::Undecided:
        break;
    case Goal::GivesUp:
        if (result.gaveUp != readOuts)
            missed << "always gives up";
        break;
    }
    return missed.isEmpty() ? QStringLiteral("met") : QStringLiteral("MISSED: ") + missed.join(", ");
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"read-outs", "Read-outs a row (default 2000).", "N", "2000"});
    parser.addOption({"row", "Only rows whose name contains TEXT.", "TEXT"});
    parser.process(app);
    const int readOuts = parser.value("read-outs").toInt();
    QTextStream out(stdout);
    out << QString("link model: %1 read-outs a row (probe, hello, blocks 1..6); times in ms from the connect\n")
               .arg(readOuts);
    out << QString("%1 %2 %3 %4 %5 %6  goal\n")
               .arg("row", -70)
               .arg("done", 6)
               .arg("gave up", 8)
               .arg("wrong", 6)
               .arg("median", 7)
               .arg("p90", 7);
    // The clean median of each latency, paced, with or without a drag: the reference
    // for the time goals.
    QHash<QString, double> cleanMedians;
    const auto cleanMedian = [&](const Row &row) {
        const QString key = QString("%1 %2").arg(row.latency.name).arg(row.drag);
        if (!cleanMedians.contains(key)) {
            Row clean{"", Goal::Clean, row.latency, true, {}};
            clean.drag = row.drag;
            cleanMedians.insert(key, percentile(run(clean, readOuts, 1).times, 0.5));
        }
        return cleanMedians.value(key);
    };
    quint32 seed = 1;
    for (const Row &row : rows()) {
        ++seed;
        if (parser.isSet("row") && !row.name.contains(parser.value("row")))
            continue;
        const Result result = run(row, readOuts, seed);
        out << QString("%1 %2 %3 %4 %5 %6  %7\n")
                   .arg(row.name, -70)
                   .arg(result.completed, 6)
                   .arg(result.gaveUp, 8)
                   .arg(result.wrong, 6)
                   .arg(msText(percentile(result.times, 0.5)), 7)
                   .arg(msText(percentile(result.times, 0.9)), 7)
                   .arg(verdict(row, result, readOuts, cleanMedian(row)));
        out.flush();
    }
    return 0;
}
