// Preloaded into the panel by bench_startup (LD_PRELOAD), so the programs are
// timed as shipped. It prints the monotonic clock when the application object
// is made and when the first window is shown, and once that window has painted
// it prints the clock and the peak memory so far and ends the event loop.
#include "benchclock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
class FirstPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        if (!shown && event->type() == QEvent::Show && static_cast<QWidget *>(watched)->isWindow()) {
            shown = true;
            std::printf("show-ns %lld\n", BenchClock::monotonicNs());
        }
        if (!painted && event->type() == QEvent::Paint) {
            painted = true;
            // Queued: runs once the whole window is painted and flushed.
            QTimer::singleShot(0, [] {
                std::printf("first-paint-ns %lld\npeak-kb %ld\n", BenchClock::monotonicNs(), BenchClock::peakKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool shown = false;
    bool painted = false;
};

void installProbe()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    std::printf("app-ns %lld\n", BenchClock::monotonicNs());
    qApp->installEventFilter(new FirstPaint(qApp));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
