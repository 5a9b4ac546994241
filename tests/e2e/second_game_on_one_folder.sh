#!/usr/bin/env bash
# The game itself started on a program folder that another game holds (its lock file locked by `flock`, as a
# running game locks it): it ends at once with exit code 1 and says why on standard error, and the folder is
# as it was, its settings.dat and lock file included.
set -u
game=$1
home=$(mktemp -d)
err=$(mktemp)
trap 'rm -rf "$home" "$err"' EXIT
printf 'the players of the first game' >"$home/settings.dat"
printf 'left as it is' >"$home/game.lock"
before=$(cd "$home" && find . -printf '%p %s\n' | sort)
# The time limit only catches a game that waits for ever; it is no speed goal.
QUINDLE_HOME=$home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy flock "$home/game.lock" \
    timeout 60 "$game" 2>"$err" >/dev/null
code=$?
stderr=$(cat "$err")
echo "exit code $code"
echo "$stderr"
fail() { echo "FAILED: $1"; exit 1; }
[ "$code" -eq 1 ] || fail "the exit code is $code, not 1"
grep -qF "Quindle: The game is already running from the folder $home. Only one game at a time" <<<"$stderr" ||
    fail "no line on standard error says the game is already running from $home"
[ "$(cat "$home/settings.dat")" = 'the players of the first game' ] || fail "settings.dat changed"
[ "$(cat "$home/game.lock")" = 'left as it is' ] || fail "the lock file changed"
after=$(cd "$home" && find . -printf '%p %s\n' | sort)
[ "$before" = "$after" ] || fail "the folder changed: $after"
exit 0
