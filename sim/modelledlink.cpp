/*
 * Keeps a numbered list in step with the core's queue, so each reply can be tied to the command at
 * its head. write and runUntil point the device at that head before the core may send. Every
 * outcome goes through handle, which checks the reply, applies it to the acknowledged state and
 * steps a read-out; on a give-up it hangs up and settles the state instead.
 */
#include "modelledlink.h"

#include "alldata.h"
#include "framerules.h"

namespace {
constexpr TransportCore::Micros ProbeWait = 200 * TransportCore::Ms;

// Everything a setting can change: the body and the block-5 values.
bool sameState(const DeviceModel &a, const DeviceModel &b)
{
    return a.body() == b.body() && a.systemValues() == b.systemValues();
}
} // namespace

ModelledLink::ModelledLink(ModelledDevice &device, int giveUpAfterTick)
    : device(device), acknowledged(device.model())
{
    core.setGiveUpAfterTick(giveUpAfterTick);
}

bool ModelledLink::connect(bool delayedSend)
{
    // A new link starts afresh, whatever the last one still had queued.
    queue.clear();
    // Probe frames count as command -1, apart from every numbered command.
    device.setCommand(-1);
    return core.probe(device, delayedSend, ProbeWait);
}

int ModelledLink::write(const QByteArray &flag, const QByteArray &data)
{
    const Command command{++written, flag, data};
    // Queued as the core queues it, before the core runs: a network line sends at once.
    const QList<Command> before = queue;
    // With two or more queued, the last waiting command is replaced by the new one when FrameRules
    // says it gives way; the head, in flight, is kept.
    if (queue.size() >= 2 && FrameRules::givesWay(queue.at(queue.size() - 2).data, queue.last().data, data))
        queue.last() = command;
    else
        queue.append(command);
    aimDevice();
    const TransportCore::Outcome outcome = core.write(flag, data, now(), device);
    // If the core did not give up but its count differs from this list, the list goes back to what
    // it was before this write.
    if (!outcome.gaveUp && core.queued() != queue.size())
        queue = before;
    handle(outcome);
    return command.number;
}

void ModelledLink::runUntil(const std::function<bool()> &done, Micros until)
{
    while (!done() && now() < until) {
        Micros next = until;
        for (const Micros at : {core.sendAt(), core.readAt()}) {
            if (at != TransportCore::Never)
                next = qMin(next, at);
        }
        // Advances to the earliest of until and the core's due timers, never backwards. For
        // example, with until 500, a send due at 120 and no read due, it goes to 120.
        device.advance(qMax(next, now()));
        if (core.sendAt() != TransportCore::Never && core.sendAt() <= now()) {
            aimDevice();
            core.sendDue(device);
        }
        if (core.readAt() != TransportCore::Never && core.readAt() <= now())
            handle(core.readDue(now(), device));
    }
}

void ModelledLink::startReadOut()
{
    readOutStep = 0;
    readOutEnd = TransportCore::Never;
    readOutAwaited = write(AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F));
}

// The frames written next belong to the command in flight.
void ModelledLink::aimDevice()
{
    if (!queue.isEmpty())
        device.setCommand(queue.first().number);
}

bool ModelledLink::deviceHoldsAcknowledged() const
{
    return heldAtGiveUps && sameState(device.model(), acknowledged);
}

void ModelledLink::settleGiveUp()
{
    DeviceModel tookInFlight = acknowledged;
    if (!queue.isEmpty())
        tookInFlight.answer(queue.first().data);
    // The flag stays true only if the device holds either the state without the in-flight frame or
    // the state with exactly that frame; from then on, its real state is the baseline.
    heldAtGiveUps = heldAtGiveUps && (sameState(device.model(), acknowledged) || sameState(device.model(), tookInFlight));
    acknowledged = device.model();
}

void ModelledLink::handle(const TransportCore::Outcome &outcome)
{
    if (outcome.gaveUp) {
        // The link closes; whatever was on it is gone.
        ++gaveUp;
        device.hangUp();
        settleGiveUp();
        queue.clear();
        return;
    }
    if (outcome.reply.isEmpty())
        return;
    const Command answered = queue.takeFirst();
    acknowledged.answer(answered.data);
    const int length = FrameRules::replyShape(answered.flag).length;
    bool right = false;
    // A reply is right when some answer the device gave to this command begins with it over
    // replyShape's length, and the core asked with this command's data.
    for (const QByteArray &answer : device.answersTo(answered.number))
        right = right || (answer.size() >= length && answer.left(length) == outcome.reply);
    right = right && outcome.asked == answered.data;
    wrong += right ? 0 : 1;
    if (replied)
        replied(answered.number, outcome.reply, right);
    if (readOutStep < 0 || answered.number != readOutAwaited)
        return;
    constexpr int LastBlock = 6;
    // Step 0 is the hello, and its answer writes block 1. The answer to block 6 makes step 7,
    // which ends the read-out.
    if (++readOutStep > LastBlock) {
        readOutStep = -1;
        readOutEnd = now();
        return;
    }
    readOutAwaited = write(AllData::BuildFlag(readOutStep, -2), AllData::BuildData(-2, readOutStep, -1));
}
