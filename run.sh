#!/usr/bin/env bash
# Installs what is missing, builds, starts the simulated device on a pseudo-terminal
# and the panel pointed at it; stops the simulated device when the panel exits.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
link="$PWD/build/devicesim-pty"
build/sim/devicesim "$link" >build/devicesim.log 2>&1 &
sim_pid=$!
trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -L "$link" ] && break
    sleep 0.1
done
export PANEL_SERIAL_PORTS="$link"
build/RX-726D-LP "$@"
