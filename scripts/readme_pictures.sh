#!/usr/bin/env bash
# Makes the README's two pictures, docs/street.png and docs/map.png, from the renders of the legibility test:
# runs that test in the given build folder, then shrinks its pictures of the running street and of the map.
#
#   scripts/readme_pictures.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build/release; it must hold quindle_tests.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
[ -x "$build/quindle_tests" ] || { echo "$build/quindle_tests is missing: cmake --build $build --target quindle_tests" >&2; exit 2; }
(cd "$build" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./quindle_tests --gtest_filter='LegibilityE2ETest.*' >/dev/null)
shots="$build/e2e_screenshots"
for pair in "legible_street.png:street.png" "legible_map.png:map.png"; do
    from="$shots/${pair%%:*}"
    to="docs/${pair##*:}"
    [ -f "$from" ] || { echo "the test did not write $from" >&2; exit 1; }
    convert "$from" -resize 400x300 -strip -colors 128 "$to"
    echo "$to"
done
