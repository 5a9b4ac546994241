#!/usr/bin/env bash
# Runs the real game for N frames of the running state (the main menu) and prints its frames per second,
# processor time per frame and peak resident memory. Each run gets a fresh generated data set, so no
# settings or saves of an earlier run take part.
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
