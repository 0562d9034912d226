#!/usr/bin/env bash
# Installs what is missing, builds, and starts the panel beside the simulated
# device (unless PANEL_SERIAL_PORTS already names the ports to use).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
build=${BUILD_DIR:-build}
if [[ -n "${PANEL_SERIAL_PORTS:-}" ]]; then
    exec "$build"/RX-726D-LP
fi
simdir=$(mktemp -d)
"$build"/sim/devicesim "$simdir/device" > "$simdir/frames.log" &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null; rm -rf "$simdir"' EXIT
for _ in $(seq 50); do
    [[ -e "$simdir/device" ]] && break
    sleep 0.1
done
echo "simulated device on $simdir/device (frames in $simdir/frames.log)"
PANEL_SERIAL_PORTS="$simdir/device" "$build"/RX-726D-LP
