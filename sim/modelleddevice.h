#ifndef MODELLEDDEVICE_H
#define MODELLEDDEVICE_H

#include "devicemodel.h"
#include "replyfault.h"
#include "transportcore.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVector>

// The simulated device on a modelled clock and serial line, for the transport's fuzz
// target, the link model bench and the timing tests: it takes each frame once it has
// crossed the wire, answers it after a latency, and its answers reach the panel in
// order, one byte every ByteTime or each at once. It misbehaves on request, in the
// same way every time or once. Its draws come from the caller, so a fuzz script or a
// seeded generator decides them and a run repeats.
class ModelledDevice : public TransportCore::Port
{
public:
    using Micros = TransportCore::Micros;
    // 115200 baud, a start bit, eight data bits and a stop bit.
    static constexpr Micros ByteTime = 87;
    using Draw = ReplyFault::Draw;
    using Fault = ReplyFault::Kind;

    struct Behaviour
    {
        // Each answer this late, plus a draw of up to spread; drawn for every answer,
        // or once for the whole line.
        Micros latency = 0;
        Micros latencySpread = 0;
        bool latencyPerAnswer = true;
        bool paced = true;
        // Through a USB serial adapter: the bytes reach the panel in packets, one every
        // packetTimer (0: each as it comes), or at once when PacketBytes have gathered.
        Micros packetTimer = 0;
        // Every answer in pieces: one to three gaps inside it, each 1 ms up to pieceGap
        // from one byte's arrival to the next (0: whole).
        Micros pieceGap = 0;
        // Misbehaviour in every answer to a frame (the probe is answered plainly).
        QByteArray before;
        bool ownStartBefore = false; // the answer's own first two bytes before it
        QByteArray after;
        Micros repeatAfter = 0;      // every answer once more, this long after it
        Micros pause = 0; // inside every answer, plus a draw of up to pauseSpread (0 and 0: none)
        Micros pauseSpread = 0;
        int shortBy = 0; // answers of shortKind this many bytes short
        DeviceModel::ReplyKind shortKind = DeviceModel::ReplyKind::Any;
        // Falls silent for a while: one frame in four, drawn, toggles whether it answers.
        bool fallsSilent = false;
    };
    // A USB full-speed packet carries 62 bytes of data.
    static constexpr int PacketBytes = 62;

    ModelledDevice(const DeviceModel &model, const Behaviour &behaviour, Draw draw);

    // The frames written from now on belong to this command.
    void setCommand(int command) { current = command; }
    // Once: the fault hits the answer to sending (0: the first) of command, or, should
    // that sending not be made, the next answer after it. LoseTail loses 1 to tailMax
    // bytes. Each call adds one such fault; an answer takes one at most.
    void damageOnce(Fault fault, int command, int sending, int tailMax = 1);
    // Once: that sending of command (0: the first), or the next frame written should it
    // not be made, never reaches the device, as a frame whose check byte fails: the
    // device neither takes it nor answers it.
    void loseFrameOnce(int command, int sending);
    // The clock, which the device keeps: it moves on to now, and frames that have
    // crossed the wire by then are answered.
    Micros time() const { return now; }
    void advance(Micros now);
    // When something next happens on the line (TransportCore::Never: nothing will).
    Micros nextEvent() const;
    // Everything that has reached the panel by now and was not read yet.
    QByteArray readAll(bool tick) override;
    // A frame leaves the panel now.
    void write(const QByteArray &frame) override;
    // Lets the clock run until bytes reach the panel, or timeout has passed.
    Micros waitForBytes(Micros timeout) override;
    // The device's own answers to the sendings of a command, before any misbehaviour.
    QList<QByteArray> answersTo(int command) const { return answers.value(command); }
    // The line closes: nothing on it or on its way arrives any more.
    void hangUp();

    DeviceModel &model() { return device; }
    const DeviceModel &model() const { return device; }

private:
    struct Frame
    {
        Micros arrives;
        QByteArray bytes;
        int command;
    };
    struct Repeat
    {
        Micros due;
        QByteArray bytes;
    };

    // A sending of a command, or the first one after it that is made.
    struct Aim
    {
        int command = 0;
        int sending = 0;
        bool reachedBy(int madeCommand, int madeSending) const
        {
            return madeCommand > command || (madeCommand == command && madeSending >= sending);
        }
    };
    struct Once
    {
        Fault fault = Fault::None;
        Aim aim;
        int tailMax = 1;
    };

    void answer(const Frame &frame);
    // The fault aimed at this answer to command, if any, taken off the list.
    Once hit(int command);
    Micros latency();
    // least, plus a draw of up to upTo more.
    Micros spread(Micros least, Micros upTo);
    // Sends bytes once ready has come, after everything sent before; an answer pauses
    // and comes in pieces as the behaviour says.
    void transmit(Micros ready, const QByteArray &bytes, bool answer);
    // A byte that has crossed the wire at t reaches the panel then, or with the
    // adapter's packet.
    void deliver(Micros t);

    DeviceModel device;
    const Behaviour behaviour;
    Draw draw;
    bool silent = false;
    Micros now = 0;
    Micros lineLatency = -1;
    int current = 0;
    QList<Once> faults;
    QList<Aim> lostFrames;
    QHash<int, int> framesWritten; // by command
    QList<Frame> inTransit;
    QList<Repeat> repeats;
    // Every byte sent on this line, when it reaches the panel, and how many were read.
    QByteArray line;
    QVector<Micros> arrivals;
    int read = 0;
    Micros free = 0;
    // The adapter's packet being gathered: its first byte in arrivals (-1: none) and
    // when it goes.
    int packetFirst = -1;
    Micros packetDue = 0;
    QHash<int, QList<QByteArray>> answers;
};

// Writes reply starts into a device's values: into the body, which blocks 1, 2, 3 and
// 6 and the whole set carry, or into block 5's bytes. count starts, each drawn.
void markReplyStarts(DeviceModel &device, int count, const ModelledDevice::Draw &draw);
// Gives effect mode 4 mode 0's values: both modes answer with the same bytes.
void sameEffectValues(DeviceModel &device);

#endif // MODELLEDDEVICE_H
