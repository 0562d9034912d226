#ifndef SIMLINK_H
#define SIMLINK_H

#include <QByteArray>

class QSignalSpy;
class SimDevice;

// Drives the one transport object from the GUI thread of a test or benchmark.
namespace SimLink {

// Starts sim on a pseudo-terminal and points the serial scan at it alone.
bool openPty(SimDevice &sim);
// Starts sim on a pseudo-terminal and brings the serial link up to it.
bool startSerial(SimDevice &sim);
// Silences sim and queues one frame; true once sim has received it, unanswered.
bool sendUnanswered(SimDevice &sim, const QByteArray &flag, const QByteArray &data);
// Points the serial scan at sim's pseudo-terminal only and asks the transport
// for the serial link; returns the link status it reports (0: none in time).
int connectSerial(SimDevice &sim, int timeoutMs = 3000);
// Asks for the network link to 127.0.0.1 at sim's TCP port.
int connectNetwork(SimDevice &sim, int timeoutMs = 5000);
// Queues one command frame, as a page's CommunicationWrite does.
void write(const QByteArray &flag, const QByteArray &data);
// Closes the link and returns once the worker thread has done so.
void close();
// Returns once the worker thread has handled everything queued before.
void settle();
// Waits until spy holds count signals. Unlike QSignalSpy::wait it also counts
// what the worker thread emitted before the wait began.
bool waitFor(QSignalSpy &spy, int count, int timeoutMs);

} // namespace SimLink

#endif // SIMLINK_H
