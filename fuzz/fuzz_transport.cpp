// The transport as it ships, on a modelled clock: the transport's core (send delay,
// read ticks, resends, give-up, reply finding) against the simulated device's model on
// a serial line, through ModelledLink. The script decides everything: the device's
// latency (0 to 700 ms, one for the line or drawn for every answer), how its bytes
// reach the panel (at the wire's pace or at once, in a USB serial adapter's packets on
// a 1, 4 or 16 ms timer, in pieces 1 to 20 ms apart), its values (with the start bytes
// of replies written into them, and often effect modes 0 and 4 holding the same ones),
// what is written when (the hello, the disconnect, preset recalls, effect modes,
// volumes, an equaliser band, a mute setting and blocks 1..6, each once the last is
// answered as the read-out writes, or at once, or a volume dragged for 0.5 to 3 s) and
// every draw the device makes. A probe answered late leaves its answer owed on the line.
//
// The device may misbehave the same way every time: ff 00 before every answer, every
// answer twice, a pause of up to a second inside every answer, a byte after it, the
// answer's own first two bytes before it, the same stray bytes before it, the answers
// of one kind short, or silence for a while; and, besides, one answer may go wrong once
// (a byte dropped, its tail lost, its first byte garbled, all of it lost, or a byte
// inserted), and one command frame may be lost on its way to the device (any sending of
// any command, or the last value of the first drag).
//
// Three rules, checked after every step of the clock and at the end:
// - Never a wrong reply: every reply passed on is the device's own answer to a sending
//   of the command it is passed on for, and answers that command's frame. What the
//   bytes cannot tell: an answer damaged once from a device that also pauses inside
//   every answer (or sends it in pieces whose gaps, through the adapter's packets, last
//   longer than the quiet that ends an answer), adds bytes to it or leaves some off (one
//   fault may give back the length the other took, as a byte changed inside an answer
//   keeps it), or repeats every answer unasked (repeats glued behind a damaged answer
//   may make up a reply's length); and, from a device that repeats every answer, a
//   repeat of an earlier command's answer of the same pattern that comes before this
//   command's own (there, that earlier answer counts too).
// - The device holds every value the panel took as acknowledged (where the link gave
//   up, the frame then in flight may have reached it or not), but where the bytes
//   cannot tell, and where a device that repeats every answer lost a frame: a repeat
//   then stands where the lost frame's answer would.
// - Liveness: a device that keeps its answers whole and in order, however late and
//   however its bytes come, or sends ff 00 before every answer, or every answer twice,
//   or pauses inside every answer for less than the wait for an answer's rest, gets
//   every command answered and never a give-up, also when one answer goes wrong once
//   (but a pause and a fault together) or one frame is lost. Other misbehaviour may end
//   in give-ups, after which the panel connects again.
// Throughout, the core's queue holds exactly the commands the link counts as waiting,
// and once the clock has run a minute more at the end, nothing is left waiting.
#include "alldata.h"
#include "fuzzsupport.h"
#include "modelleddevice.h"
#include "modelledlink.h"

#include <QMap>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {
// Built with -DFUZZ_TRACE, a run prints its timeline (the line's writes and reads, the
// commands written, the replies passed on, the give-ups): replaying a find that way
// shows how the bytes fell.
#ifdef FUZZ_TRACE
#define TRACE(...) std::fprintf(stderr, __VA_ARGS__)
#else
#define TRACE(...)
#endif
void require(bool condition)
{
    if (!condition)
        abort();
}

using Micros = TransportCore::Micros;
using Fault = ModelledDevice::Fault;
constexpr Micros Ms = TransportCore::Ms;

struct Script
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;

    bool done() const { return at >= size; }
    // A number from 0 to bound - 1, from as few bytes as it needs; 0 once used up.
    int draw(int bound)
    {
        qint64 value = 0;
        for (qint64 range = 1; range < bound; range *= 256)
            value = value * 256 + (at < size ? data[at++] : 0);
        return bound > 0 ? int(value % bound) : 0;
    }
    ModelledDevice::Draw drawer()
    {
        return [this](int bound) { return draw(bound); };
    }
    QByteArray take(int count)
    {
        const int length = static_cast<int>(qMin<size_t>(count, size - at));
        const QByteArray bytes = FuzzSupport::bytes(data + at, length);
        at += length;
        return bytes;
    }
};

#ifdef FUZZ_TRACE
// The line as the core sees it.
class TracedDevice : public ModelledDevice
{
public:
    using ModelledDevice::ModelledDevice;
    QByteArray readAll(bool tick) override
    {
        const QByteArray bytes = ModelledDevice::readAll(tick);
        if (tick || !bytes.isEmpty())
            TRACE("%9.3f %s %s\n", time() / 1000.0, tick ? "read" : "read off", bytes.toHex(' ').constData());
        return bytes;
    }
    void write(const QByteArray &frame) override
    {
        TRACE("%9.3f write %s\n", time() / 1000.0, frame.toHex(' ').constData());
        ModelledDevice::write(frame);
    }
};
using Device = TracedDevice;
#else
using Device = ModelledDevice;
#endif

// How the device misbehaves in every answer, if at all; up to Pause, it must be answered.
enum class Misbehaviour { Clean, FfBefore, Twice, Pause, ByteAfter, OwnStart, Stray, Short, Silence, Count };

struct Setup
{
    explicit Setup(const DeviceModel &factory) : values(factory) {}

    DeviceModel values;
    Misbehaviour misbehaviour = Misbehaviour::Clean;
    ModelledDevice::Behaviour behaviour;
    // One answer damaged once, or none.
    struct Once
    {
        Fault fault;
        int command;
        int sending;
    };
    std::optional<Once> once;
    // One command frame lost on its way: a sending drawn, or the last of the first drag.
    struct LostFrame
    {
        int command;
        int sending;
    };
    std::optional<LostFrame> lostFrame;
    bool dragEndLost = false;

    // Every command answered and never a give-up.
    bool mustAnswer() const
    {
        const bool shortPauses = behaviour.pause + behaviour.pauseSpread < TransportCore::PartWaitMs * Ms;
        return misbehaviour <= Misbehaviour::Pause
               && !(misbehaviour == Misbehaviour::Pause && (once || !shortPauses));
    }
    // A fault once on top of a device that repeats every answer, changes its length or
    // pauses in it longer than the quiet that ends an answer: its pieces' gaps through
    // the adapter's packets may add up to that.
    bool cannotTell() const
    {
        const bool pauses = behaviour.pieceGap + behaviour.packetTimer > TransportCore::QuietMs * Ms;
        return once && (pauses || (misbehaviour >= Misbehaviour::Twice && misbehaviour <= Misbehaviour::Short));
    }
    // Whether the device must hold every value acknowledged.
    bool mustHold() const
    {
        const bool lost = lostFrame || dragEndLost;
        return !cannotTell() && !(lost && misbehaviour == Misbehaviour::Twice);
    }
};

Setup setup(Script &script, const DeviceModel &factory)
{
    Setup setup(factory);
    ModelledDevice::Behaviour &behaviour = setup.behaviour;
    behaviour.paced = script.draw(2) == 1;
    constexpr Micros PacketTimers[] = {0, 1 * Ms, 4 * Ms, 16 * Ms};
    behaviour.packetTimer = PacketTimers[script.draw(4)];
    behaviour.pieceGap = script.draw(2) == 1 ? 20 * Ms : 0;
    behaviour.latencyPerAnswer = script.draw(2) == 1;
    const int from = script.draw(71);
    behaviour.latency = from * 10 * Ms;
    behaviour.latencySpread = script.draw(71 - from) * 10 * Ms;
    setup.misbehaviour = Misbehaviour(script.draw(int(Misbehaviour::Count)));
    switch (setup.misbehaviour) {
    case Misbehaviour::Clean:
    case Misbehaviour::Count:
        break;
    case Misbehaviour::FfBefore:
        behaviour.before = QByteArray::fromHex("ff00");
        break;
    case Misbehaviour::Twice:
        behaviour.repeatAfter = (script.draw(2) == 1 ? 150 : 40) * Ms;
        break;
    case Misbehaviour::Pause: {
        const int shortest = script.draw(101);
        behaviour.pause = shortest * 10 * Ms;
        behaviour.pauseSpread = script.draw(101 - shortest) * 10 * Ms;
        break;
    }
    case Misbehaviour::ByteAfter:
        behaviour.after = QByteArray(1, char(script.draw(256)));
        break;
    case Misbehaviour::OwnStart:
        behaviour.ownStartBefore = true;
        break;
    case Misbehaviour::Stray:
        behaviour.before = script.take(1 + script.draw(7));
        break;
    case Misbehaviour::Short:
        behaviour.shortKind = DeviceModel::ReplyKind(script.draw(9));
        behaviour.shortBy = 1 + script.draw(255);
        break;
    case Misbehaviour::Silence:
        behaviour.fallsSilent = true;
        break;
    }
    if (script.draw(2) == 1)
        setup.once = Setup::Once{Fault(1 + script.draw(int(Fault::InsertByte))), 1 + script.draw(40), script.draw(3)};
    switch (script.draw(3)) {
    case 1:
        setup.lostFrame = Setup::LostFrame{1 + script.draw(40), script.draw(3)};
        break;
    case 2:
        setup.dragEndLost = true;
        break;
    default:
        break;
    }
    markReplyStarts(setup.values, 1 + script.draw(4), script.drawer());
    if (script.draw(2) == 1)
        sameEffectValues(setup.values);
    TRACE("latency %lld..%lld ms %s, %s, packets %lld ms, pieces %lld ms, misbehaviour %d, pause %lld..%lld ms\n",
          behaviour.latency / Ms, (behaviour.latency + behaviour.latencySpread) / Ms,
          behaviour.latencyPerAnswer ? "per answer" : "fixed", behaviour.paced ? "paced" : "at once",
          behaviour.packetTimer / Ms, behaviour.pieceGap / Ms, int(setup.misbehaviour), behaviour.pause / Ms,
          (behaviour.pause + behaviour.pauseSpread) / Ms);
    if (setup.once)
        TRACE("fault %d at command %d sending %d\n", int(setup.once->fault), setup.once->command, setup.once->sending);
    if (setup.lostFrame)
        TRACE("frame lost: command %d sending %d\n", setup.lostFrame->command, setup.lostFrame->sending);
    if (setup.dragEndLost)
        TRACE("frame lost: the last of the first drag\n");
    return setup;
}

struct Command
{
    QByteArray flag;
    QByteArray data;
};

Command command(int choice, int value)
{
    switch (choice) {
    case 0:
        return {AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F)};
    case 1:
        return {AllData::BuildFlag(1, -1, 0), AllData::BuildData(-1, 1, 0)};
    case 2:
        return {AllData::BuildFlag(1, 24, 9, value % 8 + 1), AllData::BuildData(24, 9, value % 8 + 1, 1.0f)};
    case 3:
        return {AllData::BuildFlag(1, 23, 4, 27), AllData::BuildData(23, 27, value % 2 ? 4 : 0)};
    case 4:
        return {AllData::BuildFlag(1, 19, 2, 6), AllData::BuildData(19, 2, 6, value % 81)};
    case 5:
        return {AllData::BuildFlag(1, 19, 3, 7), AllData::BuildData(19, 3, 7, value % 81)};
    case 6:
        return {AllData::BuildFlag(1, 19, 2, 1), AllData::BuildData(3, 2, value % 7, 1.0f, value % 24 - 12.0f, 1000)};
    case 7:
        return {AllData::BuildFlag(1, 21), AllData::BuildData(21, 8, 255)};
    default: {
        const int block = choice - 7;
        return {AllData::BuildFlag(block, -2), AllData::BuildData(-2, block, -1)};
    }
    }
}
constexpr int Commands = 14;

class Run
{
public:
    Run(Script &script, const Setup &setup)
        : script(script),
          mustAnswer(setup.mustAnswer()),
          repeats(setup.misbehaviour == Misbehaviour::Twice),
          cannotTell(setup.cannotTell()),
          mustHold(setup.mustHold()),
          dragEndLost(setup.dragEndLost),
          device(setup.values, setup.behaviour, script.drawer()),
          link(device)
    {
        if (setup.once)
            device.damageOnce(setup.once->fault, setup.once->command, setup.once->sending, 20);
        if (setup.lostFrame)
            device.loseFrameOnce(setup.lostFrame->command, setup.lostFrame->sending);
        link.replied = [this](int command, const QByteArray &reply, bool right) {
            right = right || cannotTell
                    || (repeats && repeatOfTheSamePattern(command, reply));
            wrong += right ? 0 : 1;
            TRACE("%9.3f reply to #%d: %s%s\n", link.now() / 1000.0, command, reply.toHex(' ').constData(),
                  right ? "" : " WRONG");
        };
        require(link.connect());
    }

    void step()
    {
        const int op = script.draw(256);
        switch (op % 5) {
        case 0:
        case 1:
            // The next command once the last is answered, as the read-out writes.
            runUntil([this] { return link.queued() == 0; }, link.now() + 20000 * Ms);
            write(drawnCommand());
            break;
        case 2:
            // A command at once, whatever is in flight.
            write(drawnCommand());
            break;
        case 3:
            drag(25 + op / 5 * 125 / 51);
            break;
        default:
            runUntil([] { return false; }, link.now() + (op / 5) * 5 * Ms);
            break;
        }
    }

    // Lets the clock run until every command is answered or given up.
    void finish()
    {
        runUntil([this] { return link.queued() == 0; }, link.now() + 60000 * Ms);
        require(link.queued() == 0);
        require(!mustHold || link.deviceHoldsAcknowledged());
    }

private:
    // Drawn one after the other, so a run replays the same whatever the compiler.
    Command drawnCommand()
    {
        const int choice = script.draw(Commands);
        const int value = script.draw(256);
        return command(choice, value);
    }

    // A volume slider dragged a step every 20 ms.
    void drag(int steps)
    {
        int last = 0;
        for (int step = 0; step < steps; ++step) {
            runUntil([] { return false; }, link.now() + 20 * Ms);
            last = write(command(4, 40 + step % 41));
        }
        if (std::exchange(dragEndLost, false))
            device.loseFrameOnce(last, 0);
    }

    int write(const Command &next)
    {
        TRACE("%9.3f command: %s\n", link.now() / 1000.0, next.data.toHex(' ').constData());
        const int number = link.write(next.flag, next.data);
        flags[number] = next.flag;
        check();
        return number;
    }

    template <class Done>
    void runUntil(Done done, Micros until)
    {
        link.runUntil(
            [&] {
                check();
                return done();
            },
            until);
    }

    void check()
    {
        require(wrong == 0);
        require(link.tracksQueue());
        // After a give-up the panel connects again, as the operator would.
        if (link.gaveUp > reconnects) {
            TRACE("%9.3f GIVE UP\n", link.now() / 1000.0);
            require(!mustAnswer);
            ++reconnects;
            require(link.connect());
        }
    }

    // The device's answer to an earlier command of the same pattern.
    bool repeatOfTheSamePattern(int command, const QByteArray &reply) const
    {
        for (auto earlier = flags.cbegin(); earlier != flags.cend() && earlier.key() < command; ++earlier) {
            if (earlier.value() == flags.value(command) && device.answersTo(earlier.key()).contains(reply))
                return true;
        }
        return false;
    }

    Script &script;
    const bool mustAnswer;
    const bool repeats;
    const bool cannotTell;
    const bool mustHold;
    bool dragEndLost;
    Device device;
    ModelledLink link;
    // The pattern of every command written, by its number.
    QMap<int, QByteArray> flags;
    int wrong = 0;
    int reconnects = 0;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Enough steps for a read-out and a drag or two; a longer script only makes each
    // run dearer.
    constexpr int MaxSteps = 40;
    // Built once: its factory state takes a while to make.
    static const DeviceModel factory;
    Script script{data, size};
    Run run(script, setup(script, factory));
    for (int steps = 0; steps < MaxSteps && !script.done(); ++steps)
        run.step();
    run.finish();
    return 0;
}
