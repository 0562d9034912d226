// Preloaded into the panel by bench_startup (LD_PRELOAD), so the programs are
// timed as shipped. It prints the monotonic clock when the application object
// is made and when the first window is shown, and once that window has painted
// it prints the clock and the peak memory so far and ends the event loop.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// VmHWM from /proc/self/status, in kB.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!shown && event->type() == QEvent::Show && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            shown = true;
            std::printf("show-ns %lld\n", monotonicNs());
        }
        if (!seen && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen = true;
            // Queued: runs once the whole window is painted and flushed.
            QTimer::singleShot(0, [] {
                std::printf("first-paint-ns %lld\npeak-kb %ld\n", monotonicNs(), peakKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool shown = false;
    bool seen = false;
};

void installProbe()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    std::printf("app-ns %lld\n", monotonicNs());
    qApp->installEventFilter(new FirstPaint(qApp));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
