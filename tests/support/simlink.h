#ifndef SIMLINK_H
#define SIMLINK_H

#include "simdevice.h"

// The simulated device on a pseudo-terminal (and, for up(2), on 127.0.0.1), with
// the program's one transport linked to it on request. The device answers from
// the test's event loop, so wait with QSignalSpy::wait or QTRY_* while it works.
// The destructor ends the transport's worker thread: one SimLink per test program.
class SimLink
{
public:
    explicit SimLink(DeviceModel::Variant variant = DeviceModel::Subwoofer);
    ~SimLink();

    // Links the transport: 1 serial, 2 network. True once the link is up.
    bool up(int tyle = 1);
    // Closes the link and waits until the transport has done so.
    void down();

    SimDevice device;
};

#endif // SIMLINK_H
