// Transport speed against the simulated device on a pseudo-terminal, beside the
// time the same bytes would need on the wire at 115200 baud (8N1: 10 bits a byte),
// and the read-out's time against a device that answers late at the wire's pace.
#include "alldata.h"
#include "benchclock.h"
#include "communicationthread.h"
#include "linkrelay.h"
#include "simdevice.h"
#include "simlink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {
constexpr double BytesPerSecond = 115200.0 / 10.0;
constexpr int Rounds = 5;
constexpr int Commands = 50;
constexpr int ReadOuts = 20;
// A read-out that takes longer has failed: the transport gives up after about 8 s.
constexpr int ReadOutWaitMs = 20000;

// The read-out's floor: seven exchanges, each answered at the first read tick, 80 ms
// after the send decision, taken once the line has been quiet for 20 ms, and handed
// over to the next request: 700 ms, and a few for the timers.
constexpr double FloorMs = 720;

// Read-out time at each lateness, and its goal: the floor for a device that
// answers at once, else within 1.5 x the time the transport took on this date.
struct Lateness
{
    const char *name;
    int minMs;
    int maxMs;
    double baselineMs; // 0: the goal is the floor
    const char *measured;
};
const Lateness Latenesses[] = {
    {"answered at once", 0, 0, 0, nullptr},
    {"60 to 100 ms late", 60, 100, 1126, "main, 2026-12-15"},
    {"0 to 150 ms late", 0, 150, 1209, "main, 2026-12-15"},
};

struct Command
{
    QByteArray flag;
    QByteArray data;
    QByteArray reply; // what the device answers
};

double wireMs(int bytes) { return 1000.0 * bytes / BytesPerSecond; }

int wireBytes(const QList<Command> &commands)
{
    int bytes = 0;
    for (const Command &command : commands)
        bytes += command.data.size() + command.reply.size();
    return bytes;
}

// Sends each command once the reply to the one before has come, at once, as the
// view's read-out does. Returns the milliseconds taken, or -1 when the transport
// gave up or passed on anything but the device's answer to the command.
double exchange(const QList<Command> &commands)
{
    LinkRelay link;
    QEventLoop loop;
    int answered = 0;
    bool right = true;
    QObject::connect(&link, &LinkRelay::ReadyRead, &loop, [&](const QByteArray &reply) {
        right = right && reply == commands.at(answered).reply;
        if (!right || ++answered == commands.size())
            loop.quit();
        else
            SimLink::write(commands.at(answered).flag, commands.at(answered).data);
    });
    QObject::connect(&link, &LinkRelay::CommunicationCheckout, &loop, &QEventLoop::quit);
    QTimer::singleShot(ReadOutWaitMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    SimLink::write(commands.first().flag, commands.first().data);
    loop.exec();
    return right && answered == commands.size() ? clock.nsecsElapsed() / 1e6 : -1;
}

// The link hello and the six block requests, with the device's answers.
QList<Command> readOut(SimDevice &sim)
{
    const QByteArray hello = AllData::BuildData(-1, 1, 0x7F);
    QList<Command> commands{{AllData::BuildFlag(1, -1, 0x7F), hello, sim.model().answer(hello)}};
    for (int n = 1; n <= 6; ++n)
        commands.append({AllData::BuildFlag(n, -2), AllData::BuildData(-2, n, -1), sim.model().blockReply(n)});
    return commands;
}

QString goal(const Lateness &lateness, double ms)
{
    const bool floor = lateness.baselineMs == 0;
    const double limit = floor ? FloorMs : 1.5 * lateness.baselineMs;
    const QString against = floor ? QString("%1 ms (the floor)").arg(FloorMs)
                                  : QString("1.5 x %1 ms (%2)").arg(lateness.baselineMs).arg(lateness.measured);
    return QString("goal <= %1   %2").arg(against, ms >= 0 && ms <= limit ? "met" : "MISSED");
}

// Read-outs at the wire's pace, each lateness drawn afresh per reply from the
// same seed in every run. The device's late answers to resends go out before the
// next read-out starts, whose first sending then finds them stale, as after a connect.
void readOutsAtLateness(SimDevice &sim, QTextStream &out)
{
    sim.setWirePace(true);
    out << QString("read-out at the wire's pace (hello + blocks 1..6, each sent when the one before is "
                   "answered), median of %1:\n")
               .arg(ReadOuts);
    const QList<Command> commands = readOut(sim);
    for (const Lateness &lateness : Latenesses) {
        sim.setReplyDelay(lateness.minMs, lateness.maxMs);
        sim.seedLatency(1);
        QVector<double> times;
        int failed = 0;
        for (int i = 0; i < ReadOuts; ++i) {
            const bool ready = QTest::qWaitFor([&sim] { return sim.allSent(); }, ReadOutWaitMs)
                               && (CommunicationThread::getInstance()->connected || SimLink::connectSerial(sim) == 2);
            if (!ready)
                break;
            const double ms = exchange(commands);
            if (ms < 0)
                ++failed;
            else
                times << ms;
        }
        const double ms = failed || times.size() < ReadOuts ? -1 : BenchClock::median(times);
        out << QString("  %1 %2 ms   %3   (%4 read-outs, %5 failed)\n")
                   .arg(QString(lateness.name) + ':', -19)
                   .arg(BenchClock::median(times), 6, 'f', 1)
                   .arg(goal(lateness, ms))
                   .arg(times.size() + failed)
                   .arg(failed);
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the transport against the simulated device on a pseudo-terminal: the\n"
        "connect, the read-out, commands answered at once, each beside the time its\n"
        "bytes need on the wire, and read-outs from a device that answers late."));
    parser.addHelpOption();
    parser.process(app);
    // A debug line for every frame and read would cost the transport time.
    QLoggingCategory::setFilterRules(QStringLiteral("panel*.debug=false"));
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
               .arg(BenchClock::median(connects), 0, 'f', 1)
               .arg(wireMs(3), 0, 'f', 2);

    SimLink::connectSerial(sim);
    const QList<Command> commands = readOut(sim);
    QVector<double> readOuts;
    for (int i = 0; i < Rounds; ++i)
        readOuts << exchange(commands);
    out << QString("hello + six block reads: %1 ms   wire floor %2 ms (%3 bytes)\n")
               .arg(BenchClock::median(readOuts), 0, 'f', 1)
               .arg(wireMs(wireBytes(commands)), 0, 'f', 2)
               .arg(wireBytes(commands));

    QList<Command> settings;
    for (int i = 0; i < Commands; ++i) {
        const QByteArray flag = AllData::BuildFlag(1, 19, 2, 6);
        settings.append({flag, AllData::BuildData(19, 2, 6, i % 81), flag});
    }
    const double ms = exchange(settings);
    out << QString("commands answered at once: %1 per second   wire floor %2 per second\n")
               .arg(1000.0 * Commands / ms, 0, 'f', 1)
               .arg(1000.0 * Commands / wireMs(wireBytes(settings)), 0, 'f', 0);

    readOutsAtLateness(sim, out);

    SimLink::close();
    CommunicationThread::getInstance()->shutdown();
    return 0;
}
