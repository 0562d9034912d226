#!/usr/bin/env bash
# Installs what is missing, builds the panel and the simulated device, starts the simulated
# device on a pseudo-terminal and the panel pointed at it; stops the simulated device when
# the panel exits. The panel runs in build/, so its language file stays out of the checkout,
# and writes its debug lines and messages to build/panel.log. While a panel runs, a second
# start only hands over to it.
set -euo pipefail
cd "$(dirname "$0")"

no_display() {
    echo "run.sh: $1; the panel is a window: start it from a desktop session, or try it headless with: xvfb-run -a ./run.sh" >&2
    exit 1
}
# The panel runs on X11 (xcb), under Wayland through XWayland: only an X display will do.
[ -n "${DISPLAY:-}" ] || no_display "no X display (DISPLAY is not set)"
tools/install-deps.sh
xdpyinfo >/dev/null 2>&1 || no_display "the X display $DISPLAY does not answer"

# devicesim is the library the tests link; devicesim-bin is the program build/sim/devicesim.
BUILD_TARGETS="RX-726D-LP devicesim-bin" tools/build.sh

# A running panel holds its single-instance lock (qsingleapplication.cpp) in Qt's runtime
# directory for as long as it runs, and a new start only hands over to it. Decided here,
# before anything of the running session (its link, its logs, its simulated device) is
# touched; the panel says in one line on stderr that it handed over.
runtime_dir=${XDG_RUNTIME_DIR:-${TMPDIR:-/tmp}/runtime-$(id -un)}
panel_lock="$runtime_dir/solenRX-726D-LP-$(id -u).lock"
if [ -e "$panel_lock" ] && ! flock -n "$panel_lock" true 2>/dev/null; then
    cd build
    exec ./RX-726D-LP "$@"
fi

link="$PWD/build/devicesim-pty"
# A link left by a killed run would pass for a started device.
rm -f "$link"
build/sim/devicesim "$link" >build/devicesim.log 2>&1 &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
# Wait for the link, or for the simulated device to end without one.
for _ in $(seq 300); do
    [ -L "$link" ] && break
    kill -0 "$sim_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -L "$link" ]; then
    echo "run.sh: the simulated device did not start; its messages are in build/devicesim.log" >&2
    exit 1
fi
export PANEL_SERIAL_PORTS="$link"
cd build
status=0
./RX-726D-LP "$@" 2>panel.log || status=$?
# The panel's own one-line notices, such as a start without the single-instance channel,
# are meant for whoever started it, not only for the log.
grep '^RX-726D-LP: ' panel.log >&2 || true
# Qt ends the panel with status 1 once its X display has gone, as when Ctrl-C under
# xvfb-run stops the X server too: a normal stop, not a failure of the panel.
if [ "$status" -eq 1 ] && ! xdpyinfo >/dev/null 2>&1; then
    echo "run.sh: the X display $DISPLAY went away, and the panel with it" >&2
    exit 0
fi
[ "$status" -eq 0 ] || echo "run.sh: the panel ended with status $status; its messages are in build/panel.log" >&2
exit "$status"
