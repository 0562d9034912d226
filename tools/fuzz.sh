#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs each one
# for a bounded time (FUZZ_SECONDS, default 20; fuzz_transport five minutes unless
# FUZZ_SECONDS is given) from its committed seed corpus
# (and with the dictionary fuzz/corpus/<target>.dict where there is one).
# Usage: tools/fuzz.sh [target...]   (default: every target)
# A crash stops the script; its input is saved as build-fuzz/artifacts/<target>-crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi
# A unity build with line tables only, as in tools/sanitize.sh: what is fuzzed is the code,
# not its includes, and a crash's stack needs no more.
CC=clang-14 CXX=clang++-14 BUILD_DIR=build-fuzz BUILD_TARGETS="${targets[*]}" \
    tools/build.sh -DPANEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" -DCMAKE_UNITY_BUILD=ON
seconds=${FUZZ_SECONDS:-20}
# The transport, which reads what the device sends, is fuzzed longest; by time, so a
# slower target or a busy machine cannot stretch the check. A kilobyte of script holds
# a give-up and more. A FUZZ_SECONDS given bounds every target alike.
declare -A bounds=()
if [ -z "${FUZZ_SECONDS:-}" ]; then
    bounds[fuzz_transport]="-max_total_time=300 -max_len=1024"
fi
export ASAN_OPTIONS="abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    log=build-fuzz/$target.log
    mkdir -p "$corpus"
    # A dictionary beside the seeds gives the fuzzer the pieces its input is made of.
    dictionary=()
    if [ -f "fuzz/corpus/$target.dict" ]; then
        dictionary=("-dict=fuzz/corpus/$target.dict")
    fi
    read -r -a bound <<<"${bounds[$target]:--max_total_time=$seconds}"
    echo "== $target (${bound[*]})"
    # New inputs go to the build's corpus; the committed seeds are only read.
    if ! build-fuzz/fuzz/"$target" "${bound[@]}" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" "${dictionary[@]}" \
        "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
        grep -v "^#[0-9]" "$log" | tail -80
        echo "$target failed: see $log"
        exit 1
    fi
    grep "^stat::number_of_executed_units\|^stat::new_units_added" "$log"
done
