#include "simwire.h"

#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

SimWire::SimWire()
{
    m_clock.start();
    m_sender = new QTimer(this);
    m_sender->setSingleShot(true);
    m_sender->setTimerType(Qt::PreciseTimer);
    connect(m_sender, &QTimer::timeout, this, &SimWire::sendDue);
}

SimWire::~SimWire()
{
    closePty();
}

bool SimWire::openPty(QString *path)
{
    int master = -1;
    if (openpty(&master, &m_slave, nullptr, nullptr, nullptr) != 0)
        return false;
    // Raw: no echo, no line editing, no translation of bytes. The slave end stays
    // open here, so the master keeps working while the panel closes and reopens it.
    termios mode;
    tcgetattr(m_slave, &mode);
    cfmakeraw(&mode);
    tcsetattr(m_slave, TCSANOW, &mode);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    m_master = master;
    *path = QString::fromLocal8Bit(ttyname(m_slave));
    m_notifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { readPty(); });
    return true;
}

bool SimWire::readPty()
{
    char buffer[4096];
    const ssize_t n = ::read(m_master, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    emit received(QByteArray(buffer, static_cast<int>(n)), nowNs());
    return true;
}

void SimWire::readWaiting()
{
    while (m_master >= 0 && readPty()) {
    }
}

bool SimWire::listen(quint16 port)
{
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One panel at a time: a new connection replaces the old one.
        if (m_client)
            m_client->deleteLater();
        m_client = m_server->nextPendingConnection();
        connect(m_client, &QTcpSocket::readyRead, this, [this] { emit received(m_client->readAll(), nowNs()); });
    });
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 SimWire::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

void SimWire::send(const Piece &piece)
{
    m_outbox.append({piece, nowNs(), -1, 0});
    sendDue();
}

void SimWire::writeNow(const QByteArray &bytes)
{
    write(bytes);
}

// Each piece starts once it is due and the one before has gone out (and paused);
// paced, it then goes out a few bytes at a time: at each tick, the bytes whose
// last bit has left by then. Through an adapter's packets, only at its timer's ticks.
void SimWire::sendDue()
{
    const qint64 now = nowNs();
    const qint64 until = m_packetNs > 0 ? now / m_packetNs * m_packetNs : now;
    const auto waitFor = [&](qint64 at) {
        const qint64 next = m_packetNs > 0 ? (qMax(at, now) + m_packetNs - 1) / m_packetNs * m_packetNs : at;
        m_sender->start(static_cast<int>(qMax<qint64>(1, (next - now + MsNs - 1) / MsNs)));
    };
    while (!m_outbox.isEmpty()) {
        Outgoing &head = m_outbox.first();
        if (head.startNs < 0) {
            const qint64 start = qMax(qMax(head.piece.dueNs, head.handedNs), m_freeNs + head.piece.pauseNs);
            if (start > until) {
                waitFor(start);
                return;
            }
            head.startNs = start;
        }
        const int size = head.piece.bytes.size();
        const int due = m_byteNs == 0 ? size : static_cast<int>(qMin<qint64>(size, (until - head.startNs) / m_byteNs));
        write(head.piece.bytes.mid(head.written, due - head.written));
        head.written = due;
        if (due < size) {
            waitFor(now + 1);
            return;
        }
        m_freeNs = head.startNs + size * m_byteNs;
        m_outbox.removeFirst();
        --owed;
    }
}

void SimWire::write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_master >= 0) {
        const char *data = bytes.constData();
        qint64 left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(m_master, data, static_cast<size_t>(left));
            if (n <= 0)
                break;
            data += n;
            left -= n;
        }
    }
    if (m_client)
        m_client->write(bytes);
}

void SimWire::dropOutbox()
{
    owed -= m_outbox.size();
    m_outbox.clear();
}

void SimWire::vanish()
{
    dropOutbox();
    closePty();
    if (m_client)
        m_client->abort();
    if (m_server)
        m_server->close();
}

void SimWire::hangUp()
{
    dropOutbox();
    if (!m_client)
        return;
    // What was written goes out first; nothing is answered after.
    m_client->flush();
    m_client->abort();
    m_client->deleteLater();
    m_client = nullptr;
}

void SimWire::closePty()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = -1;
    m_slave = -1;
}
