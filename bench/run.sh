#!/usr/bin/env bash
# Runs the benchmarks that have goals and prints each figure beside its goal:
# start to first paint, connect, memory and idle CPU, the chart's repaints, and
# the transport's read-out against a device that answers late at the wire's pace, and the
# link on a modelled clock through every fault it should survive.
#
#   bench/run.sh [BUILD_DIR]        (default: build; build the benchmarks first)
#   RUNS=10 IDLE_SECONDS=30 bench/run.sh
set -euo pipefail
build=${1:-build}
runs=${RUNS:-10}
idle=${IDLE_SECONDS:-30}

"$build/bench/bench_startup" --runs "$runs"
echo
"$build/bench/bench_session" --runs "$runs" --idle-seconds "$idle"
echo

# The chart on one core: the median over the runs of each run's mean time.
core=$(($(nproc) - 1))
echo "equaliser chart, one core (cpu $core), median of $runs runs of 100 repaints"
for _ in $(seq "$runs"); do
    QT_QPA_PLATFORM=offscreen taskset -c "$core" "$build/bench/bench_chartview" -iterations 100 -csv 2>/dev/null
done | tr -d '"' | awk -F, '{ print $1 "@" $2, $4 }' | sort -k1,1 -k2,2n | awk '
    function report(key, n) {
        split(key, part, "@")
        goal = part[2] != "670x210" ? "" : part[1] == "dragRepaint" ? 2 : 5
        value = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        printf "  %-12s %-9s %5.2f ms", part[1], part[2], value
        if (goal != "")
            printf "   goal <= %d ms   %s", goal, value <= goal ? "met" : "MISSED"
        printf "\n"
    }
    $1 != key { if (key != "") report(key, n); key = $1; n = 0 }
    { v[++n] = $2 }
    END { if (key != "") report(key, n) }'
echo

# The transport against the simulated device; its read-outs have goals.
"$build/bench/bench_transport"
echo

# The transport's core on a modelled clock, 2,000 read-outs a row.
"$build/bench/bench_linkmodel"
