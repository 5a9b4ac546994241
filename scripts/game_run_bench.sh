#!/usr/bin/env bash
# Runs the real game from the process's start: N frames of the title screen, then (through the main menu, as
# a player goes) N frames of the free-play street, and prints the start-up, the frames per second and the
# processor time per frame of each, and the peak resident memory on the title screen and in the street. Each
# run gets a fresh generated data set with one player, so no settings or saves of an earlier run take part.
#
#   scripts/game_run_bench.sh [BUILD_DIR] [FRAMES] [xvfb|dummy]
#
# BUILD_DIR defaults to build/release (configure it with -DCMAKE_BUILD_TYPE=Release); "xvfb" (the default)
# shows the game in a 1024 x 768 Xvfb screen, "dummy" runs it without a display (nothing is shown or paced).
set -euo pipefail
build="${1:-build/release}"
frames="${2:-600}"
display="${3:-xvfb}"
for program in game_run_bench quindle-mkdata; do
    [ -x "$build/$program" ] || { echo "$build/$program is missing: cmake --build $build --target $program" >&2; exit 2; }
done
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
"$build/quindle-mkdata" "$home" >/dev/null
export QUINDLE_HOME="$home" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
case "$display" in
    xvfb) xvfb-run -a -s "-screen 0 1024x768x24" "$build/game_run_bench" "$frames" ;;
    dummy) SDL_VIDEODRIVER=dummy "$build/game_run_bench" "$frames" ;;
    *) echo "unknown display: $display (xvfb or dummy)" >&2; exit 2 ;;
esac
