#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
# Usage: ./test.sh [cmake option...]   (the options configure build/)
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh "$@"
cd "${BUILD_DIR:-build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
