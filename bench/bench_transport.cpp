// Transport speed against the simulated device on a pseudo-terminal, beside the
// time the same bytes would need on the wire at 115200 baud (8N1: 10 bits a byte).
#include "alldata.h"
#include "communicationthread.h"
#include "linkrelay.h"
#include "simdevice.h"
#include "simlink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTextStream>

#include <algorithm>

namespace {
constexpr double BytesPerSecond = 115200.0 / 10.0;
constexpr int Rounds = 5;
constexpr int Commands = 50;

double wireMs(int bytes) { return 1000.0 * bytes / BytesPerSecond; }

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Sends each frame once the previous one is answered, as the read-out does.
// Returns the milliseconds taken and adds the bytes moved both ways to wire.
double exchange(const QList<QPair<QByteArray, QByteArray>> &commands, int *wire)
{
    LinkRelay link;
    QSignalSpy replies(&link, &LinkRelay::ReadyRead);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < commands.size(); ++i) {
        SimLink::write(commands.at(i).first, commands.at(i).second);
        if (!SimLink::waitFor(replies, i + 1, 3000))
            return -1;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    *wire = 0;
    for (int i = 0; i < commands.size(); ++i)
        *wire += commands.at(i).second.size() + replies.at(i).first().toByteArray().size();
    return ms;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    SimDevice sim;
    if (!sim.startPty()) {
        out << "no pseudo-terminal\n";
        return 1;
    }

    QVector<double> connects;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (SimLink::connectSerial(sim) != 2) {
            out << "connect failed\n";
            return 1;
        }
        connects << clock.nsecsElapsed() / 1e6;
        SimLink::close();
    }
    out << QString("connect (probe 1 byte, answer 2): %1 ms   wire floor %2 ms\n")
               .arg(median(connects), 0, 'f', 1)
               .arg(wireMs(3), 0, 'f', 2);

    SimLink::connectSerial(sim);
    QList<QPair<QByteArray, QByteArray>> readOut{{AllData::BuildFlag(1, -1, 0x7F), AllData::BuildData(-1, 1, 0x7F)}};
    for (int n = 1; n <= 6; ++n)
        readOut.append({AllData::BuildFlag(n, -2), AllData::BuildData(-2, n, -1)});
    QVector<double> readOuts;
    int wire = 0;
    for (int i = 0; i < Rounds; ++i)
        readOuts << exchange(readOut, &wire);
    out << QString("hello + six block reads: %1 ms   wire floor %2 ms (%3 bytes)\n")
               .arg(median(readOuts), 0, 'f', 1)
               .arg(wireMs(wire), 0, 'f', 2)
               .arg(wire);

    QList<QPair<QByteArray, QByteArray>> settings;
    for (int i = 0; i < Commands; ++i)
        settings.append({AllData::BuildFlag(1, 19, 2, 6), AllData::BuildData(19, 2, 6, i % 81)});
    const double ms = exchange(settings, &wire);
    out << QString("commands answered at once: %1 per second   wire floor %2 per second\n")
               .arg(1000.0 * Commands / ms, 0, 'f', 1)
               .arg(1000.0 * Commands / wireMs(wire), 0, 'f', 0);

    SimLink::close();
    CommunicationThread::getInstance()->shutdown();
    return 0;
}
