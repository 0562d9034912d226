#ifndef BENCHCLOCK_H
#define BENCHCLOCK_H

// Clock, memory and statistics shared by the benchmarks and the probe they preload.
#include <QByteArray>
#include <QFile>
#include <QVector>

#include <algorithm>
#include <ctime>

namespace BenchClock {

// CLOCK_MONOTONIC is one clock for every process: a child's reading can be
// compared with the parent's.
inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Peak resident memory of this process so far (VmHWM), in kB.
inline long peakKb()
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

inline double median(QVector<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// The value fraction of the way through the sorted values (nearest rank); -1 for none.
inline double percentile(QVector<double> values, double fraction)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(qMin(values.size() - 1, int(fraction * values.size())));
}

} // namespace BenchClock

#endif // BENCHCLOCK_H
