// Start to first paint of the shipped programs, timed from outside: each run
// launches the program with the probe preloaded, which prints the monotonic
// clock once the window has painted and ends it. Offscreen always; on X11 too
// when DISPLAY is set or Xvfb can be started.
//
//   bench_startup [--runs N] [program...]     (default: both builds, 10 runs;
//                                              options may also follow the programs)
#include "benchclock.h"
#include "benchdisplay.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using BenchClock::median;

namespace {
constexpr double GoalMs = 400;

// Milliseconds from the launch to the application object, to the window's
// show (the constructors ran between) and to the first paint.
struct Run
{
    double appMs = -1;
    double showMs = -1;
    double ms = -1;
    double peakMb = -1;
};

Run launch(const QString &program, const QProcessEnvironment &env, const QString &workDir)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long started = BenchClock::monotonicNs();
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
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times start to first paint of the panel's programs, interleaved,\n"
        "offscreen and on X11."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each program (default 10)."),
                                        QStringLiteral("n"), QStringLiteral("10"));
    parser.addOption(runsOption);
    parser.addPositionalArgument(QStringLiteral("program"),
                                 QStringLiteral("Programs to time (default: both builds of this tree)."),
                                 QStringLiteral("[program...]"));
    parser.process(app);
    bool whole = false;
    const int runs = parser.value(runsOption).toInt(&whole);
    if (!whole || runs < 1) {
        QTextStream(stderr) << "bench_startup: --runs takes a whole number of at least 1\n";
        return 2;
    }
    const QStringList args = parser.positionalArguments();
    QStringList programs{QStringLiteral(PANEL_PROGRAM), QStringLiteral(PANEL_EARLIER_PROGRAM)};
    if (!args.isEmpty()) {
        // The programs run in a directory of their own.
        programs.clear();
        for (const QString &program : args)
            programs << QFileInfo(program).absoluteFilePath();
    }

    // A directory of its own: no ini file (Chinese, as a first start), and a
    // single-instance channel that no running panel answers (it lives in the
    // runtime directory, or in TMPDIR where there is none).
    QTemporaryDir work;
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(FIRSTPAINT_PROBE));
    base.insert(QStringLiteral("TMPDIR"), work.path());
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), work.path());
    const BenchDisplays displays(base);

    QTextStream out(stdout);
    out << "start to first paint, whole process, median of " << runs << " (min..max); goal <= " << GoalMs
        << " ms\n";
    for (const auto &platform : displays.platforms()) {
        QVector<QVector<Run>> results(programs.size());
        // Interleaved, so a change in load hits every program alike.
        for (int run = 0; run < runs; ++run) {
            for (int p = 0; p < programs.size(); ++p) {
                const Run result = launch(programs.at(p), platform.second, work.path());
                if (result.ms >= 0)
                    results[p] << result;
            }
        }
        for (int p = 0; p < programs.size(); ++p) {
            // Programs named on the command line (say, an older build beside
            // this one) are shown by their path.
            const QString name = args.isEmpty() ? QDir(programs.at(p)).dirName() : args.at(p);
            QVector<double> total, app, shown, peak;
            for (const Run &run : results.at(p)) {
                total << run.ms;
                app << run.appMs;
                shown << run.showMs;
                peak << run.peakMb;
            }
            if (total.isEmpty()) {
                out << "  " << platform.first << "  " << name << ": no first paint\n";
                continue;
            }
            const auto range = std::minmax_element(total.begin(), total.end());
            const double ms = median(total);
            out << QString("  %1  %2  %3 ms (%4..%5)  %6   app object %7, window shown %8, painted +%9 ms;"
                           " peak memory %10 MB\n")
                       .arg(platform.first, -12)
                       .arg(name, args.isEmpty() ? -20 : -34)
                       .arg(ms, 6, 'f', 1)
                       .arg(*range.first, 0, 'f', 0)
                       .arg(*range.second, 0, 'f', 0)
                       .arg(ms <= GoalMs ? "met" : "MISSED")
                       .arg(median(app), 0, 'f', 0)
                       .arg(median(shown), 0, 'f', 0)
                       .arg(ms - median(shown), 0, 'f', 0)
                       .arg(median(peak), 0, 'f', 1);
        }
    }
    return 0;
}
