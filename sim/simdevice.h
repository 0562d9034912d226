#ifndef SIMDEVICE_H
#define SIMDEVICE_H

#include "devicemodel.h"
#include "replyfault.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QThread>

class QTimer;
class SimWire;

// The simulated device on a pseudo-terminal or on TCP (127.0.0.1 only). It lives
// in the thread that creates it and answers from that thread's event loop, so a
// test must keep its loop running (QSignalSpy::wait, QTRY_*) while it waits. Its
// end of the line runs in a thread of its own: the bytes leave when they are due
// however that loop is kept running.
//
//     SimDevice sim;
//     sim.startPty();                               // path(): "/dev/pts/N"
//     qputenv("PANEL_SERIAL_PORTS", sim.path().toLocal8Bit());
//     ... transport init(1) ...; sim.frames() holds every frame received.
class SimDevice : public QObject
{
    Q_OBJECT

public:
    explicit SimDevice(DeviceModel::Variant variant = DeviceModel::Subwoofer, QObject *parent = nullptr);
    ~SimDevice() override;

    // Opens a raw pseudo-terminal; with linkPath, also a symlink to it there.
    bool startPty(const QString &linkPath = QString());
    // Listens on 127.0.0.1 (port 0: any free port, see tcpPort()).
    bool startTcp(quint16 port = 0);
    QString path() const { return m_path; }
    bool ptyOpen() const;
    quint16 tcpPort() const { return m_tcpPort; }

    // The device's state: body, block-5 values, variant.
    DeviceModel &model() { return m_model; }

    // Every frame received, in order, also those it did not answer.
    QList<QByteArray> frames() const { return m_frames; }
    QStringList log() const; // the same, as hex lines
    void clearLog() { m_frames.clear(); }

    // Misbehaviour, for tests. Silence and lateness apply to the probe too, the
    // rest to replies to frames only. Whatever the device sends goes out in order:
    // a late or split reply holds back the ones behind it, as on a serial line.
    void setSilent(bool silent) { m_silent = silent; }
    // Every reply ms late; a resend sent meanwhile is answered too, after it.
    void setReplyDelay(int ms) { setReplyDelay(ms, ms); }
    // Each reply late by its own time between minMs and maxMs (both included),
    // drawn from a generator seeded with seedLatency (1 unless set), so a run
    // repeats. A reply due before the one ahead of it still waits for it.
    void setReplyDelay(int minMs, int maxMs)
    {
        m_latencyMinMs = minMs;
        m_latencyMaxMs = qMax(minMs, maxMs);
    }
    void seedLatency(quint32 seed) { m_latencyDraws.seed(seed); }
    // Everything leaves at the wire's pace, 115200 baud 8N1 (about 87 µs a byte),
    // a few bytes a millisecond, so a read may find a reply half arrived.
    void setWirePace(bool paced);
    // As through a USB serial adapter: everything leaves only at its timer's ticks,
    // every ms (0: as it comes).
    void setPacketTimer(int ms);
    // Each reply in two to four pieces, cut at places and after gaps of 1 to maxGapMs
    // drawn from a generator seeded with 1 (0: whole), so a run repeats.
    void setPieces(int maxGapMs) { m_pieceGapMs = maxGapMs; }
    // Each reply in two writes, the second pauseMs after the first has gone out
    // (0: in one write), cut after byte at (-1: in the middle).
    void setSplitReplies(int pauseMs, int at = -1)
    {
        m_splitMs = pauseMs;
        m_splitAt = at;
    }
    // Each reply in two writes, cut at a place and the second after a pause of minMs
    // to maxMs, both drawn from a generator seeded with 1 (0 and 0: whole), so a run
    // repeats.
    void setPauses(int minMs, int maxMs)
    {
        m_pauseMinMs = minMs;
        m_pauseMaxMs = qMax(minMs, maxMs);
    }
    // After every probe, the nth frame (1: the first; 0: none) never reaches the device,
    // as a frame whose check byte fails: it is neither taken, answered nor listed.
    void setLoseFrame(int nth) { m_loseFrame = nth; }
    void setStrayPrefix(const QByteArray &bytes) { m_stray = bytes; }
    // Replies of the right length, but every byte 0xEE.
    void setGarbage(bool garbage) { m_garbage = garbage; }
    // Each reply once more, ms after it (0: never).
    void setDuplicateReplies(int ms) { m_duplicateMs = ms; }
    // A whole parameter set, unasked, before each reply.
    void setUnaskedSets(bool unasked) { m_unaskedSets = unasked; }
    // This byte after each reply (-1: none).
    void setTrailingByte(int value) { m_trailing = value; }
    // Replies of one kind without their last drop bytes (0: whole).
    using ReplyKind = DeviceModel::ReplyKind;
    void setShortReplies(int drop, ReplyKind kind = ReplyKind::Any)
    {
        m_shortDrop = drop;
        m_shortKind = kind;
    }
    // After every probe, the first reply of one kind once damaged (None: never), the
    // place drawn from a generator seeded with 1: one fault each connect.
    void setDamageOnce(ReplyFault::Kind fault, ReplyKind kind = ReplyKind::Any)
    {
        m_damage = fault;
        m_damageKind = kind;
    }
    // Everything owed has gone out: no reply, or repeat of one, is still to be sent.
    bool allSent() const;
    // Takes in, before returning, every frame the panel has written to the
    // pseudo-terminal and the device has not read yet: what a closed link left on
    // the line acts now, not later.
    void takeInWaiting();
    // Closes the link as an unplugged device would.
    void vanish();
    // Closes the TCP connection as a device that drops its peer; it goes on
    // listening, so the panel can connect again.
    void hangUp();
    // Once ms pass without a frame after the last one (0: never), hangs up the
    // TCP connection, or closes the pseudo-terminal for good as vanish does.
    void setIdleHangUp(int ms);
    // Writes bytes as they are, answering nothing.
    void sendRaw(const QByteArray &bytes);

signals:
    void frameReceived(QByteArray frame);

private:
    void received(const QByteArray &bytes, qint64 atNs);
    void reply(QByteArray bytes, bool toFrame, qint64 arrivedNs);
    int latencyMs();
    // The gap before the next piece of a reply.
    qint64 pieceGapNs();
    // Sends bytes once dueNs (on the wire's clock) has come, pauseNs after
    // everything handed over before them has gone out.
    void sendLater(const QByteArray &bytes, qint64 dueNs, qint64 pauseNs = 0);
    // Sends bytes in two writes, cut after byte at, the second pauseMs after the first.
    void sendInTwo(const QByteArray &bytes, int at, int pauseMs, qint64 dueNs);
    template <typename F>
    void onWire(F f) const;

    DeviceModel m_model;
    QByteArray m_input;
    QList<QByteArray> m_frames;
    QString m_path;
    QString m_linkPath;
    quint16 m_tcpPort = 0;
    bool m_silent = false;
    int m_latencyMinMs = 0;
    int m_latencyMaxMs = 0;
    QRandomGenerator m_latencyDraws{1};
    int m_splitMs = 0;
    int m_splitAt = -1;
    int m_pauseMinMs = 0;
    int m_pauseMaxMs = 0;
    QRandomGenerator m_pauseDraws{1};
    int m_loseFrame = 0;
    int m_framesSinceProbe = 0;
    int m_pieceGapMs = 0;
    QRandomGenerator m_pieceDraws{1};
    QByteArray m_stray;
    bool m_garbage = false;
    int m_duplicateMs = 0;
    bool m_unaskedSets = false;
    int m_trailing = -1;
    int m_shortDrop = 0;
    ReplyKind m_shortKind = ReplyKind::Any;
    int m_repeatsDue = 0;
    ReplyFault::Kind m_damage = ReplyFault::Kind::None;
    ReplyKind m_damageKind = ReplyKind::Any;
    bool m_damageDue = false;
    QRandomGenerator m_damageDraws{1};
    QThread m_wireThread;
    SimWire *m_wire = nullptr;
    QTimer *m_idle = nullptr;
};

#endif // SIMDEVICE_H
