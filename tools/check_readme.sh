#!/usr/bin/env bash
# Tries the README's cheap commands as a newcomer would, on a fresh clone of this
# checkout's last commit, and fails on a wrong exit status or on a command that leaves
# `git status` unclean. The clone reuses this checkout's build/ (./test.sh builds it)
# through a symlink, and the fuzz targets run here in build-fuzz/ (tools/fuzz.sh builds
# them), so nothing is built twice. Also builds the two programs in a tiny parent project
# that adds this one with add_subdirectory, and checks what `cmake --install` puts under
# a prefix. CI runs it after ./test.sh, tools/sanitize.sh and tools/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fresh=$work/panel
git clone -q "$root" "$fresh"
ln -s "$root/build" "$fresh/build"

failures=0
fail() {
    echo "check_readme.sh: $*" >&2
    failures=$((failures + 1))
}

# The README must still show this command (or this part of one).
shown() {
    grep -qF -- "$1" "$fresh/README.md" || fail "the README no longer shows: $1"
}

# Runs a command from the root of the fresh clone and expects its exit status and a
# clean checkout afterwards. Its output is kept in $work/out.
expect() {
    local status=$1 command=$2 got=0
    (cd "$fresh" && bash -c "$command") >"$work/out" 2>&1 || got=$?
    if [ "$got" -ne "$status" ]; then
        fail "'$command' ended with $got, not $status:"
        tail -20 "$work/out" >&2
    fi
    local dirty
    dirty=$(git -C "$fresh" status --porcelain)
    if [ -n "$dirty" ]; then
        fail "'$command' left the checkout unclean:"
        echo "$dirty" >&2
        git -C "$fresh" checkout -q .
        git -C "$fresh" clean -fdq
    fi
}

# A command exactly as the README shows it.
expect_shown() {
    shown "$2"
    expect "$@"
}

# The panel is a window: without an X display run.sh says so in one line, whatever
# WAYLAND_DISPLAY says, before it installs or builds anything.
shown "./run.sh"
for without_x in "env -u DISPLAY -u WAYLAND_DISPLAY ./run.sh" "env -u DISPLAY WAYLAND_DISPLAY=wayland-0 ./run.sh"; do
    expect 1 "$without_x"
    if [ "$(wc -l <"$work/out")" -ne 1 ] || ! grep -qF "xvfb-run -a ./run.sh" "$work/out"; then
        fail "'$without_x' did not give the one-line hint:"
        cat "$work/out" >&2
    fi
done

expect_shown 0 "cd build && QT_QPA_PLATFORM=offscreen ctest -R tst_frames --output-on-failure"
expect_shown 0 "build/tests/tst_frames"
expect 0 "build/sim/devicesim --help"
expect_shown 0 "build/bench/bench_startup --help"
# Options may follow the programs.
shown "build/bench/bench_startup OLD_PROGRAM NEW_PROGRAM"
expect 0 "build/bench/bench_startup build/RX-726D-LP build/RX-726D-LP-earlier --runs 1"
grep -q "build/RX-726D-LP-earlier .* ms" "$work/out" || fail "bench_startup timed no start of the earlier build"

# The generators and lupdate reproduce the committed files.
for generator in gen_input_forms gen_form1 gen_output_forms make_images make_iconfont draw_dialog_icons; do
    expect_shown 0 "/usr/bin/python3 tools/$generator.py"
done
expect_shown 0 "lupdate -locations none -disable-heuristic sametext -disable-heuristic similartext -disable-heuristic number *.cpp *.h *.ui controls connect data -ts language/ch.ts language/en.ts"

# What an install puts under its prefix, from this build and from a parent project.
expected_install="bin/RX-726D-LP
bin/RX-726D-LP-earlier
share/applications/rx-726d-lp.desktop
share/icons/hicolor/128x128/apps/rx-726d-lp.png
share/icons/hicolor/256x256/apps/rx-726d-lp.png
share/icons/hicolor/48x48/apps/rx-726d-lp.png
share/icons/hicolor/64x64/apps/rx-726d-lp.png"
check_install() {
    local prefix=$1 found
    found=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    if [ "$found" != "$expected_install" ]; then
        fail "the install under $2 holds:"
        echo "$found" >&2
    fi
    desktop-file-validate "$prefix/share/applications/rx-726d-lp.desktop" || fail "the desktop entry is not valid"
}
shown "cmake --install build --prefix"
expect 0 "cmake --install build --prefix $work/prefix"
check_install "$work/prefix" "cmake --install build"

mkdir "$work/parent"
cat >"$work/parent/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(parent LANGUAGES CXX)
add_subdirectory("${PANEL_SOURCE}" panel)
EOF
if cmake -S "$work/parent" -B "$work/parent/build" -DPANEL_SOURCE="$fresh" >"$work/out" 2>&1 \
    && cmake --build "$work/parent/build" -j"$(nproc)" --target RX-726D-LP RX-726D-LP-earlier >>"$work/out" 2>&1 \
    && cmake --install "$work/parent/build" --prefix "$work/parent/prefix" >>"$work/out" 2>&1; then
    check_install "$work/parent/prefix" "a parent project"
else
    fail "a parent project that adds the panel with add_subdirectory does not build and install:"
    tail -20 "$work/out" >&2
fi

# The fuzz table names exactly the targets of fuzz/, and each runs (a second each).
named=$(grep -o '^| `fuzz_[a-z_]*`' "$root/README.md" | tr -d '|` ' | LC_ALL=C sort)
present=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//' | LC_ALL=C sort)
[ "$named" = "$present" ] || fail "the README's fuzz table names $(echo $named), fuzz/ holds $(echo $present)"
before=$(git status --porcelain)
# shellcheck disable=SC2086  # one argument per target
FUZZ_SECONDS=1 tools/fuzz.sh $named >"$work/out" 2>&1 || {
    fail "tools/fuzz.sh $(echo $named) failed:"
    tail -20 "$work/out" >&2
}
[ "$(git status --porcelain)" = "$before" ] || fail "tools/fuzz.sh changed the checkout"

if [ "$failures" -ne 0 ]; then
    echo "check_readme.sh: $failures check(s) failed" >&2
    exit 1
fi
echo "check_readme.sh: every command tried works and leaves the checkout clean"
