// The transport's queue and reply acceptance as a whole, driven as the transport
// drives it, without its thread or timers: commands queued, send steps, frames going
// out to the simulated device's model, its answers read back in pieces of any size,
// resends and give-ups. The input is a script of those steps. In odd runs arbitrary
// bytes are also mixed into the reads.
//
// Every reply passed on must be whole and of the shape the command in flight waits
// for, and without mixed-in bytes it must be one the device gave to that command. The
// queue must hold exactly the commands queued (the last waiting one replaced by one
// of its kind) less those answered, until a give-up empties it.
#include "alldata.h"
#include "commandqueue.h"
#include "devicemodel.h"
#include "framerules.h"
#include "fuzzsupport.h"

#include <QList>

#include <cstdlib>

namespace {
void require(bool condition)
{
    if (!condition)
        abort();
}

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

class Run
{
public:
    Run(Script &script, const DeviceModel &device) : script(script), mixed(script.next() % 2), device(device) {}

    void step()
    {
        const int op = script.next();
        switch (op % 6) {
        case 0:
        case 1:
            queueCommand();
            break;
        case 2:
            transmit();
            break;
        case 3:
        case 4:
            // The send timer usually fires before the next read, not always.
            if (op & 0x80)
                transmit();
            read(script.next());
            break;
        default:
            // From now on the device answers nothing, or again answers.
            dropping = !dropping;
            break;
        }
        require(queue.size() == expected.size());
        require(expected.isEmpty() || queue.headFlag() == expected.first().flag);
    }

private:
    // As the transport's Write.
    void queueCommand()
    {
        const int choice = script.next();
        const Command next = command(choice, script.next());
        if (!queue.append(next.flag, next.data))
            return;
        if (expected.size() >= 2 && FrameRules::sameKind(expected.last().data, next.data))
            expected.removeLast();
        expected.append(next);
        sendStep();
    }

    void sendStep()
    {
        switch (queue.sendStep()) {
        case CommandQueue::Step::Idle:
            break;
        case CommandQueue::Step::Send:
            writeDue = true;
            break;
        case CommandQueue::Step::GiveUp:
            // The link closes; a new one starts with nothing on the line.
            require(queue.size() == 0);
            expected.clear();
            line.clear();
            cutRest = 0;
            writeDue = false;
            break;
        }
    }

    // As the transport's timeSend: the frame in flight goes out, the device answers.
    void transmit()
    {
        if (!writeDue || queue.frame().isEmpty())
            return;
        writeDue = false;
        QByteArray stale;
        if (queue.firstSending()) {
            for (const QByteArray &reply : line)
                stale += reply;
            line.clear();
            cutRest = 0;
            answers.clear();
        }
        queue.sent(stale);
        const QByteArray answer = device.answer(queue.frame());
        if (answer.isEmpty() || dropping)
            return;
        answers << answer;
        line << answer;
    }

    // One read tick. Without mixed-in bytes, a reply cut by a read is read whole by
    // the next one: a device sends a reply at once.
    void read(int count)
    {
        if (queue.frame().isEmpty())
            return;
        QByteArray bytes = mixed ? script.take(script.next() % 8) : QByteArray();
        int wanted = qMax(count, cutRest);
        cutRest = 0;
        while (wanted > 0 && !line.isEmpty()) {
            QByteArray &reply = line.first();
            bytes += reply.left(wanted);
            if (reply.size() > wanted) {
                reply.remove(0, wanted);
                cutRest = reply.size();
                break;
            }
            wanted -= reply.size();
            line.removeFirst();
        }
        if (mixed)
            bytes += script.take(script.next() % 4);
        const QByteArray head = queue.headFlag();
        const QByteArray reply = queue.read(bytes);
        if (reply.isEmpty()) {
            if (queue.resendDue())
                sendStep();
            return;
        }
        const FrameRules::ReplyShape shape = FrameRules::replyShape(head);
        require(reply.size() == shape.length && reply.startsWith(shape.start));
        require(mixed || answers.contains(reply));
        require(!expected.isEmpty() && expected.first().flag == head);
        expected.removeFirst();
        answers.clear();
        sendStep();
    }

    Script &script;
    const bool mixed;
    CommandQueue queue;
    DeviceModel device;
    QList<Command> expected;
    // The device's answers not yet read, in order, and its answers to the frame in flight.
    QList<QByteArray> line;
    QList<QByteArray> answers;
    int cutRest = 0;
    bool writeDue = false;
    bool dropping = false;
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Enough steps for a give-up (101 reads of one frame) and what follows it; a
    // longer script only makes each run dearer.
    constexpr int MaxSteps = 400;
    // Built once: its factory state takes a while to make.
    static const DeviceModel factory;
    Script script{data, size};
    Run run(script, factory);
    for (int steps = 0; steps < MaxSteps && !script.done(); ++steps)
        run.step();
    return 0;
}
