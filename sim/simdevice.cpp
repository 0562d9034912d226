#include "simdevice.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

SimDevice::SimDevice(DeviceModel::Variant variant, QObject *parent) : QObject(parent), m_model(variant)
{
    m_clock.start();
    m_sender = new QTimer(this);
    m_sender->setSingleShot(true);
    m_sender->setTimerType(Qt::PreciseTimer);
    connect(m_sender, &QTimer::timeout, this, &SimDevice::sendDue);
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (m_client)
            hangUp();
        else
            closePty();
    });
}

SimDevice::~SimDevice()
{
    closePty();
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).isSymLink())
        QFile::remove(m_linkPath);
}

bool SimDevice::startPty(const QString &linkPath)
{
    if (openpty(&m_master, &m_slave, nullptr, nullptr, nullptr) != 0)
        return false;
    // Raw: no echo, no line editing, no translation of bytes. The slave end stays
    // open here, so the master keeps working while the panel closes and reopens it.
    termios mode;
    tcgetattr(m_slave, &mode);
    cfmakeraw(&mode);
    tcsetattr(m_slave, TCSANOW, &mode);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(ttyname(m_slave));
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0)
            received(QByteArray(buffer, static_cast<int>(n)));
    });
    if (!linkPath.isEmpty()) {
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
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One panel at a time: a new connection replaces the old one.
        if (m_client)
            m_client->deleteLater();
        m_client = m_server->nextPendingConnection();
        connect(m_client, &QTcpSocket::readyRead, this, [this] { received(m_client->readAll()); });
    });
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 SimDevice::tcpPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

QStringList SimDevice::log() const
{
    QStringList lines;
    for (const QByteArray &frame : m_frames)
        lines << QString::fromLatin1(frame.toHex(' '));
    return lines;
}

void SimDevice::received(const QByteArray &bytes)
{
    m_input += bytes;
    for (;;) {
        const int length = DeviceModel::frameLength(m_input);
        if (length == 0)
            return;
        if (length < 0) {
            m_input.remove(0, 1);
            continue;
        }
        const QByteArray frame = m_input.left(length);
        m_input.remove(0, length);
        m_frames << frame;
        if (m_idle->interval() > 0)
            m_idle->start();
        emit frameReceived(frame);
        reply(m_model.answer(frame), frame.size() > 1);
    }
}

void SimDevice::reply(QByteArray bytes, bool toFrame)
{
    if (m_silent || bytes.isEmpty())
        return;
    if (!toFrame) {
        sendLater(bytes, m_delayMs);
        return;
    }
    if (DeviceModel::replyIs(bytes, m_shortKind))
        bytes.chop(m_shortDrop);
    if (m_garbage)
        bytes.fill('\xEE');
    if (m_trailing >= 0)
        bytes.append(static_cast<char>(m_trailing));
    bytes.prepend(m_stray);
    if (m_unaskedSets)
        sendLater(m_model.wholeSet(), m_delayMs);
    if (m_splitMs > 0) {
        const int at = m_splitAt >= 0 ? qMin(m_splitAt, bytes.size()) : bytes.size() / 2;
        sendLater(bytes.left(at), m_delayMs);
        sendLater(bytes.mid(at), m_delayMs + m_splitMs);
    } else {
        sendLater(bytes, m_delayMs);
    }
    if (m_duplicateMs > 0) {
        ++m_repeatsDue;
        QTimer::singleShot(m_delayMs + m_duplicateMs, this, [this, bytes] {
            --m_repeatsDue;
            sendLater(bytes, 0);
        });
    }
}

void SimDevice::sendLater(const QByteArray &bytes, int delayMs)
{
    m_outbox.append({bytes, m_clock.elapsed() + delayMs});
    sendDue();
}

void SimDevice::sendDue()
{
    while (!m_outbox.isEmpty() && m_outbox.first().dueMs <= m_clock.elapsed())
        sendRaw(m_outbox.takeFirst().bytes);
    if (!m_outbox.isEmpty())
        m_sender->start(static_cast<int>(m_outbox.first().dueMs - m_clock.elapsed()));
}

void SimDevice::sendRaw(const QByteArray &bytes)
{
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

void SimDevice::vanish()
{
    m_outbox.clear();
    closePty();
    if (m_client)
        m_client->abort();
    if (m_server)
        m_server->close();
}

void SimDevice::hangUp()
{
    m_outbox.clear();
    if (!m_client)
        return;
    // What was written goes out first; nothing is answered after.
    m_client->flush();
    m_client->abort();
    m_client->deleteLater();
    m_client = nullptr;
}

void SimDevice::setIdleHangUp(int ms)
{
    m_idle->stop();
    m_idle->setInterval(ms);
}

void SimDevice::closePty()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}
