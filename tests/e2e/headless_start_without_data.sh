#!/usr/bin/env bash
# The game itself started headless in an empty program folder: it ends at once with a non-zero exit code and
# its message on standard error, and leaves nothing but its saves folder, its empty lock file (and its log) behind.
set -u
game=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
start=$(date +%s%N)
# The time limit only catches a game that waits for ever; it is no speed goal.
QUINDLE_HOME=$home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" 2>"$home/stderr.txt" >/dev/null
code=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
echo "exit code $code after $elapsed ms"
cat "$home/stderr.txt"
fail() { echo "FAILED: $1"; exit 1; }
[ "$code" -eq 1 ] || fail "the exit code is $code, not 1"
grep -q "The game cannot start: text_list.dat, .*back01.jpg are found neither in data.grp nor in the program folder $home\. data.grp is missing\." "$home/stderr.txt" ||
    fail "no line on standard error says which files are missing and where"
[ ! -e "$home/settings.dat" ] || fail "a failed start wrote settings.dat"
exit 0
