// The transport's queue and reply acceptance as a whole, driven as the transport
// drives it, without its thread or timers: commands queued, send steps, frames going
// out to the simulated device's model, its answers read back in pieces of any size,
// resends and give-ups. The input is a script of those steps.
//
// The device misbehaves in every run, as the script says: its parameter values hold
// the start bytes of replies, the replies of one kind come short (or every reply
// does), replies may carry one byte more, and in some runs stray bytes come before
// the replies that are whole.
//
// Every reply passed on must equal, byte for byte, the first bytes of the device's
// own answer to the command in flight, stray bytes left out, and that answer must be
// long enough: a run the bytes cannot decide ends in a give-up, never in a wrong
// reply. The queue must hold exactly the commands queued (the last waiting one
// replaced by one of its kind) less those answered, until a give-up empties it.
#include "alldata.h"
#include "commandqueue.h"
#include "devicemodel.h"
#include "framerules.h"
#include "fuzzsupport.h"

#include <QList>

#include <algorithm>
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

class Run
{
public:
    Run(Script &script, const DeviceModel &factory)
        : script(script),
          shortKind(DeviceModel::ReplyKind(script.next() % 9)),
          drop(script.next() % 64 + 1),
          trailing(script.next() % 2 ? script.next() : -1),
          mixed(script.next() % 2),
          device(markedDevice(script, factory))
    {
    }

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

    // What the device sends for one frame: its answer, short if it is of the kind
    // cut, with the extra byte, behind stray bytes if it is whole. Strays before a
    // short answer would complete it, which no rule can tell from a whole one.
    QByteArray answer(const QByteArray &frame)
    {
        QByteArray bytes = device.answer(frame);
        if (bytes.isEmpty())
            return bytes;
        const bool cut = DeviceModel::replyIs(bytes, shortKind);
        if (cut)
            bytes.chop(drop);
        if (trailing >= 0)
            bytes.append(static_cast<char>(trailing));
        answers << bytes;
        if (mixed && !cut)
            bytes.prepend(script.take(script.next() % 8));
        return bytes;
    }

    // As the transport's timeSend: the frame in flight goes out, the device answers.
    void transmit()
    {
        if (!writeDue || queue.frame().isEmpty())
            return;
        writeDue = false;
        QByteArray stale;
        if (queue.firstSending()) {
            for (const QByteArray &sent : line)
                stale += sent;
            line.clear();
            cutRest = 0;
            answers.clear();
        }
        queue.sent(stale);
        if (dropping)
            return;
        const QByteArray sent = answer(queue.frame());
        if (!sent.isEmpty())
            line << sent;
    }

    // One read tick. What the device sent for one frame goes out at once, so a read
    // that cuts it is followed by one that brings the rest.
    void read(int count)
    {
        if (queue.frame().isEmpty())
            return;
        QByteArray bytes;
        int wanted = qMax(count, cutRest);
        cutRest = 0;
        while (wanted > 0 && !line.isEmpty()) {
            QByteArray &sent = line.first();
            bytes += sent.left(wanted);
            if (sent.size() > wanted) {
                sent.remove(0, wanted);
                cutRest = sent.size();
                break;
            }
            wanted -= sent.size();
            line.removeFirst();
        }
        const QByteArray head = queue.headFlag();
        const QByteArray reply = queue.read(bytes);
        if (reply.isEmpty()) {
            if (queue.resendDue())
                sendStep();
            return;
        }
        const int length = FrameRules::replyShape(head).length;
        require(std::any_of(answers.cbegin(), answers.cend(), [&](const QByteArray &answer) {
            return answer.size() >= length && answer.left(length) == reply;
        }));
        require(!expected.isEmpty() && expected.first().flag == head);
        expected.removeFirst();
        answers.clear();
        sendStep();
    }

    Script &script;
    const DeviceModel::ReplyKind shortKind;
    const int drop;
    const int trailing;
    const bool mixed;
    DeviceModel device;
    CommandQueue queue;
    QList<Command> expected;
    // What the device sent and is not read yet, in order, and its answers to the
    // frame in flight as it sent them, strays left out.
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
