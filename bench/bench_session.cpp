// The running panel against the simulated device, as the operator meets it:
// connect click to block 6 in the store and to the "设备连接完成！" message, the
// peak memory once every tab has been shown, and the CPU the idle panel uses,
// linked and not.
//
//   bench_session [--runs N] [--idle-seconds S]     (default: 10 runs, 30 s)
//
// Each round is a process of its own: this program runs itself with --round,
// which starts the panel through RunPanel, as the shipped programs do, and
// drives it from an event filter. The simulated device is its own program on a
// pseudo-terminal, which the panel finds through PANEL_SERIAL_PORTS.
#include "benchclock.h"
#include "benchdisplay.h"

#include "communicationthread.h"
#include "startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

using BenchClock::median;
using BenchClock::monotonicNs;

namespace {
// The probe, then the read-out at its floor (seven exchanges, each taken once the line
// has been quiet for 20 ms: 720 ms), then the message.
constexpr double ConnectGoalMs = 780;
constexpr double MemoryGoalMb = 80;
// Idle goal: nothing; a few timer wake-ups of the platform are tolerated.
constexpr double IdleToleranceMsPer30s = 20;
// Idle is measured from this long after the last thing the bench did.
constexpr int SettleMs = 2000;
// An operator clicks a window that has finished painting: the first paint event
// comes while the rest of the window is still being painted and flushed.
constexpr int ClickAfterPaintMs = 500;

const char RoundOption[] = "--round";

// ---- one round, inside the panel's process ----------------------------------

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

QWidget *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("MainWindow"))
            return widget;
    }
    return nullptr;
}

class Driver : public QObject
{
public:
    explicit Driver(int idleSeconds) : QObject(qApp), idleSeconds(idleSeconds)
    {
        // Made before the main view exists, so this queued slot runs just
        // before the view's own: the moment the GUI thread takes the block.
        connect(CommunicationThread::getInstance(), &CommunicationThread::ReadyRead, this,
                [this](const QByteArray &reply) {
                    if (!block6Ns && reply.size() > 1 && reply.at(0) == 0x10 && reply.at(1) == 6)
                        block6Ns = monotonicNs();
                },
                Qt::QueuedConnection);
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        if (!painted) {
            painted = true;
            QTimer::singleShot(0, this, &Driver::firstPaint);
        } else if (clickNs && !messageNs && static_cast<QWidget *>(watched)->window()->inherits("PromptDialog")) {
            messageNs = monotonicNs();
            auto *dialog = static_cast<QDialog *>(static_cast<QWidget *>(watched)->window());
            QTimer::singleShot(0, this, [this, dialog] { answer(dialog); });
        }
        return false;
    }

private:
    void firstPaint()
    {
        if (idleSeconds <= 0) {
            QTimer::singleShot(ClickAfterPaintMs, this, &Driver::clickConnect);
            return;
        }
        measureIdle([this](double ms) {
            idleUnlinkedMs = ms;
            clickConnect();
        });
    }

    void clickConnect()
    {
        QWidget *window = mainWindow();
        auto *button = window ? window->findChild<QPushButton *>(QStringLiteral("pushButton_conn")) : nullptr;
        if (!button) {
            finish(QStringLiteral("no connect button"));
            return;
        }
        clickNs = monotonicNs();
        button->click();
    }

    void answer(QDialog *dialog)
    {
        QStringList texts;
        for (QLabel *label : dialog->findChildren<QLabel *>())
            texts << label->text();
        dialog->done(1);
        if (!texts.join(' ').contains(QStringLiteral("设备连接完成"))) {
            finish(QStringLiteral("message: ") + texts.join(' '));
            return;
        }
        QTimer::singleShot(0, this, &Driver::visitTabs);
    }

    // Once the message's own event loop has ended: every tab shown and painted.
    void visitTabs()
    {
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(10, this, &Driver::visitTabs);
            return;
        }
        QWidget *window = mainWindow();
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        for (int index = 0; index < tabs->count(); ++index) {
            tabs->setCurrentIndex(index);
            window->repaint();
        }
        peakKb = BenchClock::peakKb();
        if (idleSeconds <= 0) {
            finish(QString());
            return;
        }
        measureIdle([this](double ms) {
            idleLinkedMs = ms;
            finish(QString());
        });
    }

    // CPU time over idleSeconds, after letting what was queued settle.
    template <class Then>
    void measureIdle(Then then)
    {
        QTimer::singleShot(SettleMs, this, [this, then] {
            const double before = cpuMs();
            QTimer::singleShot(idleSeconds * 1000, this, [before, then] { then(cpuMs() - before); });
        });
    }

    void finish(const QString &failure)
    {
        if (!failure.isEmpty())
            std::printf("failed %s\n", qPrintable(failure));
        std::printf("block6-ms %.1f\nmessage-ms %.1f\npeak-kb %ld\nidle-unlinked-ms %.1f\nidle-linked-ms %.1f\n",
                    block6Ns ? (block6Ns - clickNs) / 1e6 : -1.0, messageNs ? (messageNs - clickNs) / 1e6 : -1.0,
                    peakKb, idleUnlinkedMs, idleLinkedMs);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    int idleSeconds;
    bool painted = false;
    long long clickNs = 0;
    long long block6Ns = 0;
    long long messageNs = 0;
    long peakKb = -1;
    double idleUnlinkedMs = -1;
    double idleLinkedMs = -1;
};

int idleSecondsOfRound = -1;

// Runs while the panel's application object is made, before its window.
void installDriver()
{
    if (idleSecondsOfRound >= 0)
        new Driver(idleSecondsOfRound);
}
Q_COREAPP_STARTUP_FUNCTION(installDriver)

// ---- the rounds, from the parent ---------------------------------------------

struct Round
{
    QMap<QString, double> values;
    QString failure;
};

// One round with a fresh simulated device; idleSeconds 0 measures the connect only.
Round runRound(const QString &self, QProcessEnvironment env, const QString &work, int idleSeconds)
{
    const QString link = work + QStringLiteral("/device-pty");
    QFile::remove(link);
    QProcess device;
    device.setStandardOutputFile(QProcess::nullDevice());
    device.start(QStringLiteral(DEVICESIM_PROGRAM), {link});
    for (int wait = 0; wait < 500 && !QFileInfo::exists(link); ++wait)
        QThread::msleep(10);
    Round round;
    if (!QFileInfo::exists(link)) {
        round.failure = QStringLiteral("simulated device did not start");
        return round;
    }

    env.insert(QString::fromLatin1(CommunicationThread::PortsVariable), link);
    QProcess panel;
    panel.setProcessEnvironment(env);
    panel.setWorkingDirectory(work);
    panel.setStandardErrorFile(QProcess::nullDevice());
    panel.start(self, {QString::fromLatin1(RoundOption), QString::number(idleSeconds)});
    if (!panel.waitForFinished(30000 + 2 * (idleSeconds * 1000 + SettleMs))) {
        panel.kill();
        panel.waitForFinished();
        round.failure = QStringLiteral("panel did not finish");
    }
    for (const QByteArray &line : panel.readAllStandardOutput().split('\n')) {
        const int blank = line.indexOf(' ');
        if (line.startsWith("failed "))
            round.failure = QString::fromUtf8(line.mid(7));
        else if (blank > 0)
            round.values.insert(QString::fromLatin1(line.left(blank)), line.mid(blank + 1).toDouble());
    }
    device.terminate();
    device.waitForFinished(3000);
    return round;
}

QString figure(const QVector<double> &values, double goal, const char *unit)
{
    const double middle = median(values);
    const auto range = std::minmax_element(values.begin(), values.end());
    return QString("%1 %2 (%3..%4)   goal <= %5 %2   %6")
        .arg(middle, 7, 'f', 1)
        .arg(QLatin1String(unit))
        .arg(*range.first, 0, 'f', 1)
        .arg(*range.second, 0, 'f', 1)
        .arg(goal)
        .arg(middle <= goal ? "met" : "MISSED");
}

int runAll(int runs, int idleSeconds)
{
    QTemporaryDir work;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    // A single-instance channel of its own (in the runtime directory, or in
    // TMPDIR where there is none); no ini file, so Chinese.
    base.insert(QStringLiteral("TMPDIR"), work.path());
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
    const BenchDisplays displays(base);
    const QString self = QCoreApplication::applicationFilePath();

    QTextStream out(stdout);
    out << "connect and memory against the simulated device, median of " << runs << " (min..max)\n";
    for (const auto &platform : displays.platforms()) {
        QVector<double> block6, message, peak;
        for (int run = 0; run < runs; ++run) {
            const Round round = runRound(self, platform.second, work.path(), 0);
            if (!round.failure.isEmpty()) {
                out << "  " << platform.first << ": round failed: " << round.failure << "\n";
                continue;
            }
            block6 << round.values.value(QStringLiteral("block6-ms"));
            message << round.values.value(QStringLiteral("message-ms"));
            peak << round.values.value(QStringLiteral("peak-kb")) / 1024.0;
        }
        if (block6.isEmpty())
            continue;
        out << "  " << platform.first << "\n";
        out << "    connect click -> block 6 in the store       " << figure(block6, ConnectGoalMs, "ms") << "\n";
        out << "    connect click -> message shown              " << figure(message, ConnectGoalMs, "ms") << "\n";
        out << "    peak memory, connected, all tabs visited    " << figure(peak, MemoryGoalMb, "MB") << "\n";
    }
    out.flush();

    if (idleSeconds > 0) {
        // On the last platform: X11 where there is one.
        const auto platform = displays.platforms().last();
        const Round round = runRound(self, platform.second, work.path(), idleSeconds);
        const double goal = IdleToleranceMsPer30s * idleSeconds / 30;
        out << "idle CPU of the whole process over " << idleSeconds << " s, " << platform.first
            << " (goal: nothing, <= " << goal << " ms of timer wake-ups)\n";
        if (!round.failure.isEmpty()) {
            out << "  round failed: " << round.failure << "\n";
            return 1;
        }
        for (const char *key : {"idle-unlinked-ms", "idle-linked-ms"}) {
            const double ms = round.values.value(QLatin1String(key));
            out << QString("  %1 %2 ms   %3\n")
                       .arg(QLatin1String(key) == QLatin1String("idle-linked-ms") ? "connected:    " : "not connected:")
                       .arg(ms, 6, 'f', 1)
                       .arg(ms <= goal ? "met" : "MISSED");
        }
    }
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], RoundOption) == 0) {
        idleSecondsOfRound = QByteArray(argv[2]).toInt();
        return RunPanel(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the panel against the simulated device, each round a process of its own:\n"
        "connect click to block 6 and to the message, the peak memory once every tab\n"
        "has been shown, and the CPU the idle panel uses, connected and not."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Rounds on each display (default 10)."),
                                        QStringLiteral("n"), QStringLiteral("10"));
    const QCommandLineOption idleOption(QStringLiteral("idle-seconds"),
                                        QStringLiteral("Seconds of each idle wait; 0 leaves the idle round out "
                                                       "(default 30)."),
                                        QStringLiteral("s"), QStringLiteral("30"));
    parser.addOptions({runsOption, idleOption});
    parser.process(app);
    return runAll(qMax(1, parser.value(runsOption).toInt()), qMax(0, parser.value(idleOption).toInt()));
}
