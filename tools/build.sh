#!/usr/bin/env bash
# Configures and builds in build/ (or $BUILD_DIR), passing extra arguments to cmake.
# BUILD_TARGETS (space separated) builds only those targets; unset, everything.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" "$@" >/dev/null
# shellcheck disable=SC2086  # one --target followed by each target name
cmake --build "$build_dir" -j"$(nproc)" ${BUILD_TARGETS:+--target $BUILD_TARGETS}
