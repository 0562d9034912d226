// Start to first paint of the shipped programs, timed from outside: each run
// launches the program with the probe preloaded, which prints the monotonic
// clock once the window has painted and ends it. Offscreen always; on X11 too
// when DISPLAY is set or Xvfb can be started.
//
//   bench_startup [--runs N] [program...]     (default: both builds, 10 runs)
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
constexpr double GoalMs = 400;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Milliseconds from the launch to the application object, to the window's
// show (the constructors ran between) and to the first paint.
struct Run
{
    double appMs = -1;
    double showMs = -1;
    double ms = -1;
    double peakMb = -1;
};

// One launch: from fork to the probe's line, on the given platform.
Run launch(const QString &program, const QProcessEnvironment &env, const QString &workDir)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long started = monotonicNs();
    process.start(program, QStringList());
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    Run run;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        const double ms = (words.value(1).toLongLong() - started) / 1e6;
        if (words.value(0) == "app-ns")
            run.appMs = ms;
        else if (words.value(0) == "show-ns")
            run.showMs = ms;
        else if (words.value(0) == "first-paint-ns")
            run.ms = ms;
        else if (words.value(0) == "peak-kb")
            run.peakMb = words.value(1).toLong() / 1024.0;
    }
    return run;
}

// An X server of our own when none is given: Xvfb picks a free display and
// writes its number to our end of its standard output.
QString startXvfb(QProcess &xvfb)
{
    const QString path = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (path.isEmpty())
        return QString();
    xvfb.start(path, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(5000))
        return QString();
    while (!xvfb.canReadLine()) {
        if (!xvfb.waitForReadyRead(5000))
            return QString();
    }
    return QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 10;
    if (args.value(0) == QLatin1String("--runs")) {
        runs = qMax(1, args.value(1).toInt());
        args = args.mid(2);
    }
    const QStringList programs = args.isEmpty() ? QStringList{QStringLiteral(PANEL_PROGRAM),
                                                              QStringLiteral(PANEL_EARLIER_PROGRAM)}
                                                : args;

    // A directory of its own: no ini file (Chinese, as a first start), and a
    // single-instance channel that no running panel answers.
    QTemporaryDir work;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FIRSTPAINT_PROBE));
    base.insert(QStringLiteral("TMPDIR"), work.path());

    QProcess xvfb;
    QString display = base.value(QStringLiteral("DISPLAY"));
    if (display.isEmpty())
        display = startXvfb(xvfb);

    QList<QPair<QString, QProcessEnvironment>> platforms;
    QProcessEnvironment offscreen = base;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    platforms.append({QStringLiteral("offscreen"), offscreen});
    if (!display.isEmpty()) {
        QProcessEnvironment x11 = base;
        x11.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        x11.insert(QStringLiteral("DISPLAY"), display);
        platforms.append({QStringLiteral("X11 ") + display + (xvfb.state() == QProcess::Running ? " (Xvfb)" : ""), x11});
    }

    QTextStream out(stdout);
    out << "start to first paint, whole process, median of " << runs << " (min..max); goal <= " << GoalMs
        << " ms\n";
    for (const auto &platform : platforms) {
        QVector<QVector<double>> times(programs.size()), apps(programs.size()), shows(programs.size()),
            peaks(programs.size());
        // Interleaved, so a change in load hits every program alike.
        for (int run = 0; run < runs; ++run) {
            for (int p = 0; p < programs.size(); ++p) {
                const Run result = launch(programs.at(p), platform.second, work.path());
                if (result.ms < 0)
                    continue;
                times[p] << result.ms;
                apps[p] << result.appMs;
                shows[p] << result.showMs;
                peaks[p] << result.peakMb;
            }
        }
        for (int p = 0; p < programs.size(); ++p) {
            // Programs named on the command line (say, an older build beside
            // this one) are shown by their path.
            const QString name = args.isEmpty() ? QDir(programs.at(p)).dirName() : programs.at(p);
            if (times.at(p).isEmpty()) {
                out << "  " << platform.first << "  " << name << ": no first paint\n";
                continue;
            }
            const auto range = std::minmax_element(times.at(p).begin(), times.at(p).end());
            const double ms = median(times.at(p));
            out << QString("  %1  %2  %3 ms (%4..%5)  %6   app object %7, window built %8, painted +%9 ms;"
                           " peak memory %10 MB\n")
                       .arg(platform.first, -16)
                       .arg(name, -20)
                       .arg(ms, 6, 'f', 1)
                       .arg(*range.first, 0, 'f', 0)
                       .arg(*range.second, 0, 'f', 0)
                       .arg(ms <= GoalMs ? "met" : "MISSED")
                       .arg(median(apps.at(p)), 0, 'f', 0)
                       .arg(median(shows.at(p)), 0, 'f', 0)
                       .arg(ms - median(shows.at(p)), 0, 'f', 0)
                       .arg(median(peaks.at(p)), 0, 'f', 1);
        }
    }
    if (xvfb.state() == QProcess::Running) {
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }
    return 0;
}
