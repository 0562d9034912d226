#ifndef TRANSPORTREADS_H
#define TRANSPORTREADS_H

#include <QByteArray>

// Notes every read tick of the transport and what it read, through the
// transport's read watch, so a test can wait for what the transport has actually
// read, or count its ticks, instead of guessing how long that takes on a busy
// machine. One instance at a time.
class TransportReads
{
public:
    TransportReads();
    ~TransportReads();

    void clear();
    // Read ticks since the last clear, empty ones included.
    int ticks() const;
    // Bytes read since the last clear, in order.
    QByteArray bytes() const;
    // Waits until the transport has read at least size bytes since the last clear.
    bool waitForBytes(int size, int timeoutMs) const;
    // Waits until it has run at least count read ticks since the last clear.
    bool waitForTicks(int count, int timeoutMs) const;
};

#endif // TRANSPORTREADS_H
