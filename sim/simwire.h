#ifndef SIMWIRE_H
#define SIMWIRE_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>

#include <atomic>

class QSocketNotifier;
class QTcpServer;
class QTcpSocket;
class QTimer;

// The simulated device's end of the line: a pseudo-terminal or a TCP connection.
// It runs in a thread of its own (SimDevice starts it), so that when bytes arrive
// and when the answers leave does not depend on how the thread that owns the
// device waits: QTest::qWait and QTRY_* look at events only every 10 ms.
// Everything it sends leaves in order, one piece after the other, as on a serial line.
class SimWire : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MsNs = 1000000;
    // 115200 baud, 8N1: ten bits a byte.
    static constexpr qint64 ByteNs = 1000 * MsNs * 10 / 115200;

    // Bytes to send: not before dueNs (on this wire's clock), and pauseNs after the
    // piece before them has gone out.
    struct Piece
    {
        QByteArray bytes;
        qint64 dueNs = 0;
        qint64 pauseNs = 0;
    };

    SimWire();
    ~SimWire() override;

    // Nanoseconds on the clock that arrival times and due times are given in; any thread.
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }

    // The rest run in the wire's thread.
    bool openPty(QString *path);
    bool listen(quint16 port);
    quint16 port() const;
    bool ptyOpen() const { return m_master >= 0; }
    void send(const Piece &piece);
    // Writes bytes at once, before anything still to go out.
    void writeNow(const QByteArray &bytes);
    void setPaced(bool paced) { m_byteNs = paced ? ByteNs : 0; }
    // As a USB serial adapter passes them on: the bytes leave only at its timer's ticks,
    // every ms (0: as they come).
    void setPacketTimer(int ms) { m_packetNs = ms * MsNs; }
    void vanish();
    void hangUp();
    void closePty();
    // Reads everything the panel has written that is still waiting on the pseudo-terminal.
    void readWaiting();

    // Pieces handed to send() that have not all gone out yet; any thread. The
    // sender counts a piece before handing it over, the wire once it has gone.
    std::atomic<int> owed{0};

signals:
    // Bytes read from the panel, and when they were read.
    void received(QByteArray bytes, qint64 atNs);

private:
    struct Outgoing
    {
        Piece piece;
        qint64 handedNs;
        qint64 startNs;
        int written;
    };

    // One read of the pseudo-terminal; false when nothing was there.
    bool readPty();
    void sendDue();
    void dropOutbox();
    void write(const QByteArray &bytes);

    QElapsedTimer m_clock;
    std::atomic<int> m_master{-1};
    int m_slave = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTcpServer *m_server = nullptr;
    QTcpSocket *m_client = nullptr;
    QList<Outgoing> m_outbox;
    // When the last piece finished going out, how long one byte takes (0: unpaced), and
    // the adapter's timer (0: none).
    qint64 m_freeNs = 0;
    qint64 m_byteNs = 0;
    qint64 m_packetNs = 0;
    QTimer *m_sender = nullptr;
};

#endif // SIMWIRE_H
