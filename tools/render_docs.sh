#!/usr/bin/env bash
# Renders every tab and dialog of the panel in Chinese and English to docs/*.png
# (offscreen; the README shows them).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
rm -f docs/*.png
QT_QPA_PLATFORM=offscreen build/tools/docshots docs
ls docs/*.png
