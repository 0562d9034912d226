#!/usr/bin/env bash
# Tries the cheap commands of the README and of the pages it links to (CONTRIBUTING.md,
# bench/README.md, fuzz/README.md) as a newcomer would, each where that page shows it, in
# this working tree as it is (on CI a clean checkout, so the commit), and fails on a wrong
# exit status or on a command that changes the tree. Everything it runs reads this tree: its
# pages, its build/ (brought up to date first, a no-op after ./test.sh) and build-fuzz/
# (tools/fuzz.sh builds it). Also builds the two programs in a tiny parent project that adds this one
# with add_subdirectory and the checks on, and checks what `cmake --install` puts under a
# prefix and that ctest lists the tests where CONTRIBUTING.md says.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

changed=$(git status --porcelain | wc -l)
echo "check_readme.sh: checking the working tree $root at $(git rev-parse --short HEAD)," \
    "with $changed uncommitted change(s)"
tools/build.sh >"$work/out" 2>&1 || {
    tail -20 "$work/out" >&2
    echo "check_readme.sh: build/ does not build" >&2
    exit 1
}

failures=0
fail() {
    echo "check_readme.sh: $*" >&2
    failures=$((failures + 1))
}

# The page must still show this command (or this part of one).
shown() {
    grep -qF -- "$2" "$1" || fail "$1 no longer shows: $2"
}

# The tree beyond the last commit, contents included: a command that changes any
# file git sees changes this.
tree_state() {
    {
        git status --porcelain --untracked-files=all
        git diff HEAD --binary
        git ls-files -z --others --exclude-standard | xargs -0 -r sha1sum
    } | sha1sum
}

# Runs a command from the root of the tree and expects its exit status and the tree
# unchanged afterwards. Its output is kept in $work/out.
expect() {
    local status=$1 command=$2 got=0 before
    before=$(tree_state)
    bash -c "$command" >"$work/out" 2>&1 || got=$?
    if [ "$got" -ne "$status" ]; then
        fail "'$command' ended with $got, not $status:"
        tail -20 "$work/out" >&2
    fi
    if [ "$(tree_state)" != "$before" ]; then
        fail "'$command' changed the working tree:"
        git status --short >&2
    fi
}

# A command exactly as the page shows it: expect_shown PAGE STATUS COMMAND.
expect_shown() {
    shown "$1" "$3"
    expect "$2" "$3"
}

# The panel is a window: without an X display run.sh says so in one line, whatever
# WAYLAND_DISPLAY says, before it installs or builds anything.
shown README.md "./run.sh"
for without_x in "env -u DISPLAY -u WAYLAND_DISPLAY ./run.sh" "env -u DISPLAY WAYLAND_DISPLAY=wayland-0 ./run.sh"; do
    expect 1 "$without_x"
    if [ "$(wc -l <"$work/out")" -ne 1 ] || ! grep -qF "xvfb-run -a ./run.sh" "$work/out"; then
        fail "'$without_x' did not give the one-line hint:"
        cat "$work/out" >&2
    fi
done

expect_shown README.md 0 "cd build && QT_QPA_PLATFORM=offscreen ctest -R tst_frames --output-on-failure"
expect_shown README.md 0 "QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='panel*.debug=false' build/tests/tst_frames"
expect_shown README.md 0 "build/sim/devicesim --help"
expect_shown bench/README.md 0 "build/bench/bench_startup --help"
# Options may follow the programs.
shown bench/README.md "build/bench/bench_startup OLD_PROGRAM NEW_PROGRAM"
expect 0 "build/bench/bench_startup build/RX-726D-LP build/RX-726D-LP-earlier --runs 1"
grep -q "build/RX-726D-LP-earlier .* ms" "$work/out" || fail "bench_startup timed no start of the earlier build"

# The fuzz table names exactly the targets of fuzz/, and each runs (a second each). Before
# the generators, whose rewritten files would make build-fuzz/ build them again.
named=$(grep -o '^| `fuzz_[a-z_]*`' fuzz/README.md | tr -d '|` ' | LC_ALL=C sort)
present=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//' | LC_ALL=C sort)
[ "$named" = "$present" ] || fail "the fuzz table of fuzz/README.md names $(echo $named), fuzz/ holds $(echo $present)"
expect 0 "FUZZ_SECONDS=1 tools/fuzz.sh $(echo $named)"

# The generators and lupdate reproduce the files of the tree.
for generator in gen_input_forms gen_form1 gen_output_forms make_images make_iconfont draw_dialog_icons; do
    expect_shown CONTRIBUTING.md 0 "/usr/bin/python3 tools/$generator.py"
done
expect_shown CONTRIBUTING.md 0 "lupdate -locations none -disable-heuristic sametext -disable-heuristic similartext -disable-heuristic number *.cpp *.h *.ui controls connect data -ts language/ch.ts language/en.ts"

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
shown README.md "cmake --install build --prefix"
shown README.md "--strip"
expect 0 "cmake --install build --prefix $work/prefix --strip"
check_install "$work/prefix" "cmake --install build --strip"

# A parent project with the checks on: the programs install as on their own, and ctest
# lists the tests in the panel's build folder, as CONTRIBUTING.md says.
mkdir "$work/parent"
cat >"$work/parent/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.16)
project(parent LANGUAGES CXX)
add_subdirectory("${PANEL_SOURCE}" panel)
EOF
shown CONTRIBUTING.md "-DPANEL_CHECKS=ON"
shown CONTRIBUTING.md "<parent build>/panel"
before=$(tree_state)
# A unity build: what this checks is the wiring of add_subdirectory, and build/ has proved the includes.
if cmake -S "$work/parent" -B "$work/parent/build" -DPANEL_SOURCE="$root" -DPANEL_CHECKS=ON \
    -DCMAKE_UNITY_BUILD=ON >"$work/out" 2>&1 \
    && cmake --build "$work/parent/build" -j"$(nproc)" --target RX-726D-LP RX-726D-LP-earlier >>"$work/out" 2>&1 \
    && cmake --install "$work/parent/build" --prefix "$work/parent/prefix" >>"$work/out" 2>&1; then
    check_install "$work/parent/prefix" "a parent project"
    if ! (cd "$work/parent/build/panel" && ctest -N) >"$work/out" 2>&1 || ! grep -q "Test *#[0-9]*: tst_frames$" "$work/out"; then
        fail "ctest in the parent project's <parent build>/panel does not list tst_frames:"
        tail -20 "$work/out" >&2
    fi
else
    fail "a parent project that adds the panel with add_subdirectory does not build and install:"
    tail -20 "$work/out" >&2
fi
[ "$(tree_state)" = "$before" ] || fail "building the panel from a parent project changed the working tree"

if [ "$failures" -ne 0 ]; then
    echo "check_readme.sh: $failures check(s) failed" >&2
    exit 1
fi
echo "check_readme.sh: every command tried works and leaves the working tree as it was"
