#!/usr/bin/env bash
# Builds the tests, and the two programs they start, with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs the whole test suite there. Leaks
# that Qt, fontconfig and the graphics stack keep until exit are suppressed by
# tools/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# The benchmarks and the picture renderer are not run here: they are left out of the build.
# A unity build compiles Qt's headers once per batch of files, which takes 40% off the
# build; build/, built file by file, is the one that proves each file's own includes.
# clang builds the instrumented code in two thirds of g++'s time (build/ is g++'s), and
# line tables are all a report's stack needs.
tests=$(cd tests && ls tst_*.cpp | sed 's/\.cpp$//' | tr '\n' ' ')
CC=clang-14 CXX=clang++-14 BUILD_DIR=build-asan BUILD_TARGETS="$tests RX-726D-LP devicesim-bin" \
    tools/build.sh -DPANEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only \
    -DCMAKE_UNITY_BUILD=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
# The run looks for memory errors and undefined behaviour, which abort a test at
# once. Instrumented code runs a few times slower, so the tests run fewer at a
# time (SANITIZE_JOBS, default 2). A failed test fails the run: it is never run
# again until it passes.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"${SANITIZE_JOBS:-2}"
