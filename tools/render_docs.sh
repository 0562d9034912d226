#!/usr/bin/env bash
# Renders every tab and dialog of the panel in Chinese and English to docs/*.png (the README
# shows them) on the X11 platform of a private Xvfb display, as an X desktop shows the panel.
# Only where no X server can start does it fall back to Qt's offscreen platform, whose fonts
# and sizes differ from the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
BUILD_TARGETS=docshots tools/build.sh
rm -f docs/*.png
# The pictures are the point here, not the debug lines.
export QT_LOGGING_RULES="panel*.debug=false"
# xvfb-run's own default screen, the one `xvfb-run -a ./run.sh` shows the panel on.
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")
if "${xvfb[@]}" true 2>/dev/null; then
    "${xvfb[@]}" build/tools/docshots -platform xcb docs
else
    echo "render_docs.sh: no X server can start here; rendering offscreen instead" >&2
    build/tools/docshots -platform offscreen docs
fi
ls docs/*.png
