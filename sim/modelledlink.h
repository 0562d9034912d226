#ifndef MODELLEDLINK_H
#define MODELLEDLINK_H

#include "modelleddevice.h"
#include "transportcore.h"

#include <QByteArray>
#include <QList>

#include <functional>

// The panel's transport core and the simulated device on one modelled clock: the
// core's timers fire when due, commands are written when the caller says, and every
// reply passed on is checked against the device's own answers to the command it
// answers. It also keeps what the device holds if it took every command the panel
// took as acknowledged, and nothing else, to check against the device's own state.
// Drives the code that ships; only the clock and the line are modelled.
class ModelledLink
{
public:
    using Micros = TransportCore::Micros;

    explicit ModelledLink(ModelledDevice &device, int giveUpAfterTick = CommandQueue::GiveUpAfterTick);

    // Probes as a serial connect does (delayedSend) or a network one; false: the
    // device did not answer.
    bool connect(bool delayedSend = true);
    // A command written now, as a page writes it; returns its number.
    int write(const QByteArray &flag, const QByteArray &data);
    // Lets the clock run until done() holds or until has come.
    void runUntil(const std::function<bool()> &done, Micros until);
    // Starts a read-out as the main view writes it: the hello, then blocks 1..6, each
    // once the one before is answered. When its last reply came (Never: not yet).
    void startReadOut();
    Micros readOutDone() const { return readOutEnd; }

    Micros now() const { return device.time(); }
    int queued() const { return core.queued(); }
    // The link's own list agrees with the core's queue: as many commands, the same at its head.
    bool tracksQueue() const
    {
        return queue.size() == core.queued() && (queue.isEmpty() || queue.first().flag == core.headFlag());
    }

    // The device holds every value the panel took as acknowledged: it took every
    // command answered, and, where the link gave up, at most the frame then in flight.
    // Connect again only once everything is answered or given up.
    bool deviceHoldsAcknowledged() const;

    // Called for every reply passed on: the command it answers, and whether it is the
    // device's own answer to a sending of that command.
    std::function<void(int command, const QByteArray &reply, bool right)> replied;
    int gaveUp = 0;
    int wrong = 0;

private:
    struct Command
    {
        int number;
        QByteArray flag;
        QByteArray data;
    };

    void handle(const TransportCore::Outcome &outcome);
    void aimDevice();
    // After a give-up: the device took the frame in flight or not; from then on, what it
    // holds is what it is known to hold.
    void settleGiveUp();

    ModelledDevice &device;
    TransportCore core;
    // What the device holds if it took exactly the commands acknowledged; whether it
    // held that at every give-up.
    DeviceModel acknowledged;
    bool heldAtGiveUps = true;
    // The commands the core's queue holds, in its order: the last waiting one gives
    // way to one of its kind, as the queue does.
    QList<Command> queue;
    int written = 0;
    // The read-out under way: how many of its commands are answered, and the one awaited.
    int readOutStep = -1;
    int readOutAwaited = 0;
    Micros readOutEnd = TransportCore::Never;
};

#endif // MODELLEDLINK_H
