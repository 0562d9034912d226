/*
 * Answers in the creating thread while a SimWire in its own thread owns the line. Bytes read there
 * come back through received, are cut into frames and answered by the DeviceModel. Each reply is
 * shaped by the misbehaviour settings, then handed to the wire with its due time by sendLater,
 * which only queues; onWire is for calls that must finish first.
 */
#include "simdevice.h"

#include "simwire.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

// Runs f in the wire's thread and returns once it has run.
template <typename F>
void SimDevice::onWire(F f) const
{
    // The caller blocks until f has run, so f may capture locals by reference; called from the
    // wire's own thread it would deadlock.
    QMetaObject::invokeMethod(m_wire, f, Qt::BlockingQueuedConnection);
}

SimDevice::SimDevice(DeviceModel::Variant variant, QObject *parent) : QObject(parent), m_model(variant)
{
    // Created without a parent so it can move to the other thread; it is deleted once that thread
    // finishes.
    m_wire = new SimWire;
    m_wire->moveToThread(&m_wireThread);
    connect(&m_wireThread, &QThread::finished, m_wire, &QObject::deleteLater);
    connect(m_wire, &SimWire::received, this, &SimDevice::received);
    m_wireThread.start();
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (m_tcpPort)
            hangUp();
        else
            onWire([wire = m_wire] { wire->closePty(); });
    });
}

SimDevice::~SimDevice()
{
    // The wire closes its end as it goes, with its thread.
    m_wireThread.quit();
    m_wireThread.wait();
    // A device started after this one may have taken the link over: it stays.
    const QFileInfo link(m_linkPath);
    if (!m_linkPath.isEmpty() && link.isSymLink() && link.symLinkTarget() == m_path)
        QFile::remove(m_linkPath);
}

bool SimDevice::startPty(const QString &linkPath)
{
    bool opened = false;
    onWire([this, &opened] { opened = m_wire->openPty(&m_path); });
    if (!opened)
        return false;
    if (!linkPath.isEmpty()) {
        // An older symlink there is replaced; any other file there makes the link fail and the
        // call return false, with the terminal left open.
        if (QFileInfo(linkPath).isSymLink())
            QFile::remove(linkPath);
        if (!QFile::link(m_path, linkPath))
            return false;
        m_linkPath = linkPath;
    }
    return true;
}

bool SimDevice::startTcp(quint16 port)
{
    bool listening = false;
    onWire([this, port, &listening] {
        listening = m_wire->listen(port);
        m_tcpPort = m_wire->port();
    });
    return listening;
}

bool SimDevice::ptyOpen() const
{
    return m_wire->ptyOpen();
}

QStringList SimDevice::log() const
{
    QStringList lines;
    for (const QByteArray &frame : m_frames)
        lines << QString::fromLatin1(frame.toHex(' '));
    return lines;
}

void SimDevice::setWirePace(bool paced)
{
    onWire([wire = m_wire, paced] { wire->setPaced(paced); });
}

void SimDevice::setPacketTimer(int ms)
{
    onWire([wire = m_wire, ms] { wire->setPacketTimer(ms); });
}

bool SimDevice::allSent() const
{
    // sendLater raises owed before queuing each piece; m_repeatsDue covers duplicates still
    // waiting on their timer.
    return m_wire->owed == 0 && m_repeatsDue == 0;
}

// Each frame counts as arrived when the read that completed it came in.
void SimDevice::received(const QByteArray &bytes, qint64 atNs)
{
    m_input += bytes;
    for (;;) {
        const int length = DeviceModel::frameLength(m_input);
        // A length of 0 means the frame is not complete yet. A negative length means the first
        // byte starts no frame, so it is dropped to resync.
        if (length == 0)
            return;
        if (length < 0) {
            m_input.remove(0, 1);
            continue;
        }
        const QByteArray frame = m_input.left(length);
        m_input.remove(0, length);
        const bool probe = frame.size() == 1;
        // A one-byte frame is a probe and restarts the count. With setLoseFrame(2), the second
        // frame after a probe is dropped unlogged and unanswered; 0 never matches, since frames
        // count from 1.
        m_framesSinceProbe = probe ? 0 : m_framesSinceProbe + 1;
        if (!probe && m_framesSinceProbe == m_loseFrame)
            continue;
        m_frames << frame;
        if (m_idle->interval() > 0)
            m_idle->start();
        emit frameReceived(frame);
        reply(m_model.answer(frame), !probe, atNs);
    }
}

qint64 SimDevice::pieceGapNs()
{
    return (1 + m_pieceDraws.bounded(m_pieceGapMs)) * SimWire::MsNs;
}

int SimDevice::latencyMs()
{
    if (m_latencyMinMs == m_latencyMaxMs)
        return m_latencyMinMs;
    return m_latencyDraws.bounded(m_latencyMinMs, m_latencyMaxMs + 1);
}

void SimDevice::reply(QByteArray bytes, bool toFrame, qint64 arrivedNs)
{
    if (m_silent || bytes.isEmpty())
        return;
    const qint64 dueNs = arrivedNs + latencyMs() * SimWire::MsNs;
    if (!toFrame) {
        // Each probe arms the one-time damage again, and the probe itself is answered plainly.
        m_damageDue = m_damage != ReplyFault::Kind::None;
        sendLater(bytes, dueNs);
        return;
    }
    if (DeviceModel::replyIs(bytes, m_shortKind))
        bytes.chop(m_shortDrop);
    // Damage is checked on the already shortened reply. Damage that empties it ends the reply
    // here, so no prefix, unasked set or repeat is sent.
    if (m_damageDue && DeviceModel::replyIs(bytes, m_damageKind)) {
        m_damageDue = false;
        bytes = ReplyFault::apply(m_damage, bytes, ReplyFault::drawsFrom(m_damageDraws));
        if (bytes.isEmpty())
            return;
    }
    if (m_garbage)
        bytes.fill('\xEE');
    if (m_trailing >= 0)
        bytes.append(static_cast<char>(m_trailing));
    bytes.prepend(m_stray);
    if (m_unaskedSets)
        sendLater(m_model.wholeSet(), dueNs);
    if (m_splitMs > 0) {
        sendInTwo(bytes, m_splitAt >= 0 ? qMin(m_splitAt, bytes.size()) : bytes.size() / 2, m_splitMs, dueNs);
    } else if (m_pauseMaxMs > 0 && bytes.size() > 1) {
        const int at = 1 + m_pauseDraws.bounded(bytes.size() - 1);
        sendInTwo(bytes, at, m_pauseDraws.bounded(m_pauseMinMs, m_pauseMaxMs + 1), dueNs);
    } else if (m_pieceGapMs > 0 && bytes.size() > 1) {
        QList<int> cuts;
        for (int pieces = 2 + m_pieceDraws.bounded(3); pieces > 1; --pieces)
            cuts << 1 + m_pieceDraws.bounded(bytes.size() - 1);
        std::sort(cuts.begin(), cuts.end());
        // Sorted and deduplicated so every piece is non-empty. For example, a 10-byte reply with
        // draws 7, 3, 7 gives cuts 3 and 7 and pieces of 3, 4 and 3 bytes, the first without a
        // gap.
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        int from = 0;
        for (const int cut : cuts) {
            sendLater(bytes.mid(from, cut - from), dueNs, from > 0 ? pieceGapNs() : 0);
            from = cut;
        }
        sendLater(bytes.mid(from), dueNs, pieceGapNs());
    } else {
        sendLater(bytes, dueNs);
    }
    if (m_duplicateMs > 0) {
        ++m_repeatsDue;
        const qint64 repeatNs = dueNs + m_duplicateMs * SimWire::MsNs;
        // The timer waits, in whole ms rounded down, until the repeat's time on the wire's clock.
        // repeatNs stays the due time, and the repeat goes as one write of the reply as shaped.
        const qint64 waitNs = qMax<qint64>(0, repeatNs - m_wire->nowNs());
        QTimer::singleShot(static_cast<int>(waitNs / SimWire::MsNs), this, [this, bytes, repeatNs] {
            sendLater(bytes, repeatNs);
            --m_repeatsDue;
        });
    }
}

void SimDevice::sendLater(const QByteArray &bytes, qint64 dueNs, qint64 pauseNs)
{
    // Counted before the queued call, so allSent turns false at once, not when the wire picks the
    // piece up.
    ++m_wire->owed;
    QMetaObject::invokeMethod(
        m_wire, [wire = m_wire, piece = SimWire::Piece{bytes, dueNs, pauseNs}] { wire->send(piece); },
        Qt::QueuedConnection);
}

void SimDevice::sendInTwo(const QByteArray &bytes, int at, int pauseMs, qint64 dueNs)
{
    sendLater(bytes.left(at), dueNs);
    sendLater(bytes.mid(at), dueNs, pauseMs * SimWire::MsNs);
}

void SimDevice::sendRaw(const QByteArray &bytes)
{
    onWire([wire = m_wire, bytes] { wire->writeNow(bytes); });
}

void SimDevice::takeInWaiting()
{
    onWire([wire = m_wire] { wire->readWaiting(); });
    // The wire's reads reach this thread as queued calls.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void SimDevice::vanish()
{
    onWire([wire = m_wire] { wire->vanish(); });
}

void SimDevice::hangUp()
{
    onWire([wire = m_wire] { wire->hangUp(); });
}

void SimDevice::setIdleHangUp(int ms)
{
    m_idle->stop();
    m_idle->setInterval(ms);
}
