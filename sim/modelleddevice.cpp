/*
 * Runs a copy of a DeviceModel against a line modelled in virtual microseconds, shaped by
 * Behaviour settings and a Draw source of numbers. write() puts a frame in transit to arrive after
 * its byte time; advance() moves the clock, answering frames and sending repeats in the order they
 * fall due. transmit() and deliver() lay each reply byte on `line` with its own arrival time in
 * `arrivals`, and readAll() hands out the bytes whose time has come. waitForBytes() steps from
 * event to event until a byte is readable or the timeout ends. damageOnce and loseFrameOnce aim
 * one-off faults at a command's nth answer or frame.
 */
#include "modelleddevice.h"

#include "alldata.h"

#include <algorithm>

ModelledDevice::ModelledDevice(const DeviceModel &model, const Behaviour &behaviour, Draw draw)
    : device(model), behaviour(behaviour), draw(std::move(draw))
{
}

void ModelledDevice::advance(Micros to)
{
    // Frames and repeats in the order they fall due, each sent behind what went before.
    for (;;) {
        // A frame wins a tie with a repeat.
        const Micros frameDue = inTransit.isEmpty() ? TransportCore::Never : inTransit.first().arrives;
        const Micros repeatDue = repeats.isEmpty() ? TransportCore::Never : repeats.first().due;
        const bool frameFirst = frameDue != TransportCore::Never && (repeatDue == TransportCore::Never || frameDue <= repeatDue);
        const Micros due = frameFirst ? frameDue : repeatDue;
        if (due == TransportCore::Never || due > to)
            break;
        // The clock is set to each event's time before it is handled, so the replies and later
        // writes count from it.
        now = due;
        if (frameFirst)
            answer(inTransit.takeFirst());
        else
            transmit(due, repeats.takeFirst().bytes, false);
    }
    now = to;
}

TransportCore::Micros ModelledDevice::nextEvent() const
{
    QVector<Micros> due;
    if (!inTransit.isEmpty())
        due << inTransit.first().arrives;
    if (!repeats.isEmpty())
        due << repeats.first().due;
    // The next unread byte's arrival counts too, so waitForBytes stops as soon as one becomes
    // readable.
    if (read < arrivals.size())
        due << arrivals.at(read);
    return due.isEmpty() ? TransportCore::Never : *std::min_element(due.cbegin(), due.cend());
}

QByteArray ModelledDevice::readAll(bool)
{
    const int from = read;
    // Bytes are taken in order up to the first that has not yet arrived.
    while (read < line.size() && arrivals.at(read) <= now)
        ++read;
    return line.mid(from, read - from);
}

void ModelledDevice::write(const QByteArray &frame)
{
    // Frames are counted per value of `current`, from 0.
    const int sending = framesWritten[current]++;
    for (int i = 0; i < lostFrames.size(); ++i) {
        if (lostFrames.at(i).reachedBy(current, sending)) {
            // A lost frame is removed once hit, so it strikes once and draws no answer.
            lostFrames.removeAt(i);
            return;
        }
    }
    // The frame crosses the wire a byte at a time, whatever the pace of the answers.
    inTransit.append({now + frame.size() * ByteTime, frame, current});
}

TransportCore::Micros ModelledDevice::waitForBytes(Micros timeout)
{
    const Micros from = now;
    const Micros until = now + timeout;
    while (read >= arrivals.size() || arrivals.at(read) > now) {
        const Micros next = nextEvent();
        // With nothing due before the timeout, the clock goes to its end and the full timeout is
        // returned.
        if (next == TransportCore::Never || next > until) {
            advance(until);
            break;
        }
        advance(next);
    }
    return now - from;
}

void ModelledDevice::hangUp()
{
    // Everything in flight is dropped; the model's state, the pending faults, the fixed latency
    // and the answer counts stay.
    inTransit.clear();
    repeats.clear();
    line.clear();
    arrivals.clear();
    read = 0;
    free = 0;
    packetFirst = -1;
}

void ModelledDevice::answer(const Frame &frame)
{
    const QByteArray reply = device.answer(frame.bytes);
    // A frame the model does not answer sends nothing.
    if (reply.isEmpty())
        return;
    const Micros ready = frame.arrives + latency();
    // The probe is answered plainly.
    if (frame.bytes.size() == 1) {
        transmit(ready, reply, false);
        return;
    }
    // A one-in-four draw on each answer flips silence on or off, so silent spells begin and end.
    if (behaviour.fallsSilent && draw(4) == 0)
        silent = !silent;
    if (silent)
        return;
    QList<QByteArray> &own = answers[frame.command];
    // The unaltered reply is recorded, and their count gives hit() the answer's index.
    own << reply;
    QByteArray sent = reply;
    if (DeviceModel::replyIs(sent, behaviour.shortKind))
        sent.chop(qMin(behaviour.shortBy, sent.size() - 1));
    const Once once = hit(frame.command);
    if (once.fault != Fault::None) {
        sent = ReplyFault::apply(once.fault, sent, draw, once.tailMax);
        // A fault that leaves nothing loses the answer.
        if (sent.isEmpty())
            return;
    }
    // ownStartBefore puts the reply's first two bytes out once more ahead of the full reply.
    sent = behaviour.before + (behaviour.ownStartBefore ? reply.left(2) : QByteArray()) + sent + behaviour.after;
    transmit(ready, sent, true);
    if (behaviour.repeatAfter > 0) {
        repeats.append({ready + behaviour.repeatAfter, sent});
        // A stable sort keeps repeats due at the same time in the order they were made.
        std::stable_sort(repeats.begin(), repeats.end(), [](const Repeat &a, const Repeat &b) { return a.due < b.due; });
    }
}

void ModelledDevice::damageOnce(Fault fault, int command, int sending, int tailMax)
{
    faults.append({fault, {command, sending}, tailMax});
}

void ModelledDevice::loseFrameOnce(int command, int sending)
{
    lostFrames.append({command, sending});
}

// The answer a fault is aimed at, or the first one after it should that never come.
ModelledDevice::Once ModelledDevice::hit(int command)
{
    // The index of the answer just recorded for this command.
    const int sending = answers.value(command).size() - 1;
    for (int i = 0; i < faults.size(); ++i) {
        if (faults.at(i).aim.reachedBy(command, sending))
            return faults.takeAt(i);
    }
    return Once();
}

TransportCore::Micros ModelledDevice::latency()
{
    if (behaviour.latencyPerAnswer)
        return spread(behaviour.latency, behaviour.latencySpread);
    // Drawn once and then kept for every answer; a negative value means not drawn yet.
    if (lineLatency < 0)
        lineLatency = spread(behaviour.latency, behaviour.latencySpread);
    return lineLatency;
}

TransportCore::Micros ModelledDevice::spread(Micros least, Micros upTo)
{
    // With upTo 0 the result is exactly `least`.
    return least + (upTo > 0 ? draw(int(upTo) + 1) : 0);
}

void ModelledDevice::transmit(Micros ready, const QByteArray &bytes, bool answer)
{
    // The time the line stands still before each byte: a pause, the gaps between pieces
    // (two falling on one byte make one, the longer).
    QVector<Micros> gapBefore(bytes.size(), 0);
    const auto gap = [&](Micros length) {
        // Gaps are only placed before byte 1 or later, never ahead of the first byte.
        const int at = 1 + draw(bytes.size() - 1);
        gapBefore[at] = qMax(gapBefore.at(at), length);
    };
    if (answer && bytes.size() > 1) {
        if (behaviour.pause + behaviour.pauseSpread > 0)
            gap(spread(behaviour.pause, behaviour.pauseSpread));
        if (behaviour.pieceGap > 0) {
            // One to three gaps, so the reply goes out in two to four pieces, each gap from 1 ms
            // up to pieceGap.
            for (int gaps = 1 + draw(3); gaps > 0; --gaps)
                gap(spread(TransportCore::Ms, behaviour.pieceGap - TransportCore::Ms));
        }
    }
    // A gap is the quiet between two bytes' arrivals, at least a byte's time.
    const Micros byteTime = behaviour.paced ? ByteTime : 0;
    // A reply starts no earlier than the end of what the line is still sending.
    Micros at = qMax(ready, free);
    for (int i = 0; i < bytes.size(); ++i) {
        // Paced, with no gaps, ready at 1000 and a free line: 3 bytes arrive at 1000 + 1, 2 and 3
        // byte times; unpaced they all arrive at 1000.
        at += qMax(gapBefore.at(i), byteTime);
        deliver(at);
    }
    line += bytes;
    // The next transmission queues behind the last byte.
    free = at;
}

void ModelledDevice::deliver(Micros t)
{
    const Micros timer = behaviour.packetTimer;
    if (timer == 0) {
        arrivals.append(t);
        return;
    }
    // A byte past the open packet's due time starts a new packet.
    if (packetFirst < 0 || t > packetDue) {
        packetFirst = arrivals.size();
        // Rounded up to the timer's next tick: with a 1000 us timer, 2300 becomes 3000.
        packetDue = (t + timer - 1) / timer * timer;
    }
    arrivals.append(packetDue);
    // A full packet goes at once.
    if (arrivals.size() - packetFirst == PacketBytes) {
        // A full packet is moved back to the time of its last byte.
        std::fill(arrivals.begin() + packetFirst, arrivals.end(), t);
        packetFirst = -1;
    }
}

// Writes `count` byte runs that look like reply starts (block tags, the effect-mode and set heads,
// a volume acknowledgement) at drawn places in the body or in system bytes 2..31.
void markReplyStarts(DeviceModel &device, int count, const ModelledDevice::Draw &draw)
{
    constexpr int SystemBytes = 30; // block 5's bytes 2..31
    QByteArray body = device.body();
    for (; count > 0; --count) {
        const int kind = draw(9);
        QByteArray start;
        if (kind < 6)
            start = QByteArray(1, 0x10) + char(kind + 1);
        else if (kind == 6)
            start = AllData::BuildFlag(1, 23, 4, 27);
        else if (kind == 7)
            start = AllData::BuildFlag(1, 24, 9, draw(8) + 1);
        else
            start = AllData::BuildFlag(1, 19, 2, 6);
        // Positions below BodySize fall in the body and the rest in the system bytes; each run
        // wraps within its own area.
        const int at = draw(AllData::BodySize + SystemBytes);
        for (int i = 0; i < start.size(); ++i) {
            const int value = static_cast<unsigned char>(start.at(i));
            if (at < AllData::BodySize)
                body[(at + i) % AllData::BodySize] = static_cast<char>(value);
            else
                device.setSystemValue(DeviceModel::SystemByte((at - AllData::BodySize + i) % SystemBytes + 2), value);
        }
    }
    device.setBody(body);
}

void sameEffectValues(DeviceModel &device)
{
    // The copy takes the effect-mode frame, so the device's own mode byte stays as it was.
    DeviceModel asked = device;
    // mid(4) skips the reply's first four bytes, so mode 4 takes the values that follow them.
    device.setEffectValues(4, asked.answer(AllData::BuildData(23, 27, 0)).mid(4));
}
