// The transport's queue and reply finding as a whole, on a clock: commands queued as
// the pages and the read-out queue them, the send and read timers as the transport
// runs them, the frames on the wire to the simulated device's model, and its answers
// coming back at the wire's pace after a latency of 0 to 300 ms, sometimes pausing
// inside a reply, at times the script gives. The device's values hold the start bytes
// of replies. A device slower than the first read tick has every frame sent twice and
// answers both sendings, across later first sendings.
//
// A run's line is clean, or the device misbehaves in one way the script picks: the
// same stray bytes before every answer, any stray bytes before each answer, a byte
// after every answer, the answers of one kind short, or silence for a while.
//
// Every reply passed on must equal, byte for byte, the device's own answer to a
// sending of the command in flight. A run on a clean line, or one whose device only
// adds a byte after each answer, must answer every command and never give up; any
// other run ends in byte-exact replies or honest give-ups. The queue must hold exactly
// the commands queued (the last waiting one replaced by one of its kind) less those
// answered, until a give-up empties it.
#include "alldata.h"
#include "commandqueue.h"
#include "devicemodel.h"
#include "framerules.h"
#include "fuzzsupport.h"
#include "probe.h"

#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace {
// Built with -DFUZZ_TRACE, a run prints its timeline (what went out, what each read
// brought and passed on, the give-ups): replaying a find that way shows how the bytes fell.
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

using Micros = qint64;
constexpr Micros Ms = 1000;
// 115200 baud, a start bit, eight data bits and a stop bit.
constexpr Micros ByteTime = 87;
constexpr Micros Never = -1;
constexpr int ShortInterval = 80;
constexpr int LongInterval = 200;
constexpr int LongFlag = 200;

struct Script
{
    const uint8_t *data;
    size_t size;
    size_t at = 0;

    bool done() const { return at >= size; }
    int next() { return at < size ? data[at++] : 0; }
    QByteArray take(int count)
    {
        const int length = static_cast<int>(qMin<size_t>(count, size - at));
        const QByteArray bytes = FuzzSupport::bytes(data + at, length);
        at += length;
        return bytes;
    }
};

struct Command
{
    QByteArray flag;
    QByteArray data;
    int id = 0;
};

Command command(int choice, int value)
{
    switch (choice % 14) {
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
        const int block = choice % 14 - 7;
        return {AllData::BuildFlag(block, -2), AllData::BuildData(-2, block, -1)};
    }
    }
}

// The starts of the replies the panel waits for, to be written into the device's values.
QByteArray replyStart(int choice)
{
    const int kind = choice % 9;
    if (kind < 6)
        return QByteArray(1, 0x10) + char(kind + 1);
    if (kind == 6)
        return AllData::BuildFlag(1, 23, 4, 27);
    if (kind == 7)
        return AllData::BuildFlag(1, 24, 9, choice / 9 % 8 + 1);
    return AllData::BuildFlag(1, 19, 2, 6);
}

// The device's values with reply starts written into them: into the body, which
// blocks 1, 2, 3 and 6 and the whole set carry, or into block 5's bytes.
DeviceModel markedDevice(Script &script, const DeviceModel &factory)
{
    constexpr int SystemBytes = 30; // block 5's bytes 2..31
    DeviceModel device = factory;
    QByteArray body = device.body();
    for (int count = script.next() % 4 + 1; count > 0; --count) {
        const QByteArray start = replyStart(script.next());
        const int at = script.next() % (AllData::BodySize + SystemBytes);
        for (int i = 0; i < start.size(); ++i) {
            const int value = static_cast<unsigned char>(start.at(i));
            if (at < AllData::BodySize)
                body[(at + i) % AllData::BodySize] = static_cast<char>(value);
            else
                device.setSystemValue(DeviceModel::SystemByte((at - AllData::BodySize + i) % SystemBytes + 2), value);
        }
    }
    device.setBody(body);
    return device;
}

// How the device misbehaves in a run, if at all.
enum class Fault { None, Trailing, SameStray, AnyStray, Short, Silence };

Fault fault(int choice)
{
    switch (choice % 8) {
    case 0:
    case 1:
    case 2:
        return Fault::None;
    case 3:
        return Fault::Trailing;
    case 4:
        return Fault::SameStray;
    case 5:
        return Fault::AnyStray;
    case 6:
        return Fault::Short;
    default:
        return Fault::Silence;
    }
}

// The simulated device on a serial line: it takes each frame once it has crossed the
// wire, answers it after a latency, and sends one byte every ByteTime, in order.
class Device
{
public:
    Device(Script &script, const DeviceModel &factory)
        : script(script),
          fault(::fault(script.next())),
          shortKind(DeviceModel::ReplyKind(script.next() % 9)),
          drop(script.next() % 64 + 1),
          trailing(static_cast<char>(script.next())),
          stray(script.take(script.next() % 7 + 1)),
          latencyFrom(script.next() % 151),
          latencySpread(script.next() % 151),
          pauses(script.next() % 4),
          model(markedDevice(script, factory))
    {
        TRACE("fault %d, latency %d to %d ms, pauses %d\n", int(fault), latencyFrom, latencyFrom + latencySpread, pauses);
    }

    // Clean, or only a byte after each answer: every command must be answered.
    bool mustAnswer() const { return fault == Fault::None || fault == Fault::Trailing; }

    // A frame leaves the panel now; owner: the command it belongs to.
    void receive(Micros now, const QByteArray &frame, int owner)
    {
        inTransit.push_back({now + frame.size() * ByteTime, frame, owner});
    }

    // The device still owes count probe answers as the line opens.
    void probed(Micros now, int count)
    {
        for (; count > 0; --count)
            transmit(now + latency(), QByteArray(Probe::Answer, sizeof Probe::Answer));
    }

    Micros nextEvent() const { return inTransit.empty() ? Never : inTransit.front().arrives; }

    // Takes every frame that has crossed the wire by now and answers it.
    void run(Micros now)
    {
        while (!inTransit.empty() && inTransit.front().arrives <= now) {
            const Frame frame = inTransit.front();
            inTransit.pop_front();
            answer(frame);
        }
    }

    // What has reached the panel by now and was not read yet.
    QByteArray readAll(Micros now)
    {
        const int from = read;
        while (read < line.size() && arrivals.at(read) <= now)
            ++read;
        return line.mid(from, read - from);
    }

    // The device's own answers to the sendings of one command.
    QList<QByteArray> answersTo(int owner) const { return answers.value(owner); }

    // The line is closed: nothing on it or on its way arrives any more.
    void hangUp()
    {
        inTransit.clear();
        line.clear();
        arrivals.clear();
        read = 0;
        answers.clear();
        free = 0;
    }

private:
    struct Frame
    {
        Micros arrives;
        QByteArray bytes;
        int owner;
    };

    Micros latency() { return (latencyFrom + script.next() % (latencySpread + 1)) * Ms; }

    void answer(const Frame &frame)
    {
        if (fault == Fault::Silence && script.next() % 4 == 0)
            silent = !silent;
        QByteArray reply = model.answer(frame.bytes);
        if (reply.isEmpty() || silent)
            return;
        if (fault == Fault::Short && DeviceModel::replyIs(reply, shortKind))
            reply.chop(qMin(drop, reply.size() - 1));
        answers[frame.owner] << reply;
        QByteArray sent = reply;
        if (fault == Fault::Trailing)
            sent.append(trailing);
        if (fault == Fault::SameStray)
            sent.prepend(stray);
        if (fault == Fault::AnyStray)
            sent.prepend(script.take(script.next() % 8));
        transmit(frame.arrives + latency(), sent);
    }

    // Sends bytes from ready on, after everything sent before, one every ByteTime,
    // perhaps pausing once inside them.
    void transmit(Micros ready, const QByteArray &bytes)
    {
        Micros at = qMax(ready, free);
        const int pauseAt = pauses > 0 && script.next() % (4 - pauses + 1) == 0 ? script.next() % bytes.size() : -1;
        const Micros pause = (script.next() % 31) * 10 * Ms;
        for (int i = 0; i < bytes.size(); ++i) {
            if (i == pauseAt)
                at += pause;
            at += ByteTime;
            arrivals.append(at);
        }
        line += bytes;
        free = at;
    }

    Script &script;
    const Fault fault;
    const DeviceModel::ReplyKind shortKind;
    const int drop;
    const char trailing;
    const QByteArray stray;
    const int latencyFrom;
    const int latencySpread;
    const int pauses;
    DeviceModel model;
    bool silent = false;
    std::deque<Frame> inTransit;
    // Every byte sent on this line, when it reaches the panel, and how many were read.
    QByteArray line;
    QVector<Micros> arrivals;
    int read = 0;
    Micros free = 0;
    QHash<int, QList<QByteArray>> answers;
};

// The transport around the queue, as CommunicationThread runs it on a serial port.
class Run
{
public:
    Run(Script &script, const DeviceModel &factory) : script(script), device(script, factory)
    {
        const int owedProbes = script.next() % 3;
        queue.lineOpened(QByteArray(Probe::Answer, sizeof Probe::Answer), owedProbes);
        device.probed(now, owedProbes);
    }

    void step()
    {
        const int op = script.next();
        switch (op % 4) {
        case 0:
        case 1:
            // The next command once the last is answered, as the read-out asks.
            runUntil([this] { return queue.size() == 0; }, now + 20000 * Ms);
            write();
            break;
        case 2:
            // A command at once, whatever is in flight, as a dragged slider sends.
            write();
            break;
        default:
            runUntil([] { return false; }, now + (op / 4) * 5 * Ms);
            break;
        }
    }

    // Lets the clock run until every command is answered or given up.
    void finish()
    {
        runUntil([this] { return queue.size() == 0; }, now + 60000 * Ms);
        require(queue.size() == 0);
        require(!device.mustAnswer() || givenUp == 0);
    }

private:
    template <class Done>
    void runUntil(Done done, Micros until)
    {
        while (!done() && now < until) {
            Micros next = until;
            for (const Micros at : {sendAt, readAt, device.nextEvent()}) {
                if (at != Never)
                    next = qMin(next, at);
            }
            now = next;
            device.run(now);
            if (sendAt != Never && sendAt <= now)
                timeSend();
            if (readAt != Never && readAt <= now)
                timerRead();
        }
    }

    // As the transport's Write.
    void write()
    {
        Command next = command(script.next(), script.next());
        next.id = ++lastId;
        readInterval = next.flag.size() > LongFlag ? LongInterval : ShortInterval;
        if (!queue.append(next.flag, next.data))
            return;
        if (expected.size() >= 2 && FrameRules::sameKind(expected.last().data, next.data))
            expected.removeLast();
        expected.append(next);
        sendStep();
        check();
    }

    void sendStep()
    {
        switch (queue.sendStep()) {
        case CommandQueue::Step::Idle:
            return;
        case CommandQueue::Step::GiveUp:
            // The link closes; a new one opens with nothing on the line.
            require(queue.size() == 0);
            ++givenUp;
            TRACE("%8.1f GIVE UP\n", now / 1000.0);
            expected.clear();
            device.hangUp();
            sendAt = readAt = Never;
            queue.lineOpened(QByteArray(Probe::Answer, sizeof Probe::Answer), 0);
            return;
        case CommandQueue::Step::Send:
            break;
        }
        if (sendAt == Never)
            sendAt = now + queue.sendDelay() * Ms;
        if (readAt == Never)
            readAt = now + readInterval * Ms;
    }

    void timeSend()
    {
        sendAt = Never;
        if (queue.frame().isEmpty())
            return;
        const bool first = queue.firstSending();
        const QByteArray stale = first ? device.readAll(now) : QByteArray();
        TRACE("%8.1f send %s%s, stale %s\n", now / 1000.0, first ? "first " : "", queue.frame().toHex().constData(),
              stale.toHex().constData());
        queue.sent(stale);
        device.receive(now, queue.frame(), expected.first().id);
    }

    void timerRead()
    {
        readAt = now + readInterval * Ms;
        const QByteArray head = queue.headFlag();
        const QByteArray bytes = device.readAll(now);
        const QByteArray reply = queue.read(bytes);
        TRACE("%8.1f read %s, passed on %s\n", now / 1000.0, bytes.toHex().constData(), reply.toHex().constData());
        if (reply.isEmpty()) {
            if (queue.resendDue())
                sendStep();
            check();
            return;
        }
        // The reply is the device's own answer to a sending of the command in flight.
        const int length = FrameRules::replyShape(head).length;
        const QList<QByteArray> answers = device.answersTo(expected.first().id);
        require(std::any_of(answers.cbegin(), answers.cend(), [&](const QByteArray &answer) {
            return answer.size() >= length && answer.left(length) == reply;
        }));
        require(expected.first().flag == head);
        expected.removeFirst();
        readAt = Never;
        sendStep();
        check();
    }

    void check() const
    {
        require(queue.size() == expected.size());
        require(expected.isEmpty() || queue.headFlag() == expected.first().flag);
    }

    Script &script;
    Device device;
    CommandQueue queue;
    QList<Command> expected;
    Micros now = 0;
    Micros sendAt = Never;
    Micros readAt = Never;
    int readInterval = ShortInterval;
    int lastId = 0;
    int givenUp = 0;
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
    Run run(script, factory);
    for (int steps = 0; steps < MaxSteps && !script.done(); ++steps)
        run.step();
    run.finish();
    return 0;
}
