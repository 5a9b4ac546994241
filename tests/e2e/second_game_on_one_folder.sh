#!/usr/bin/env bash
# The game itself started on a program folder that another game holds (its lock file under a record lock, as a
# running game locks it): it ends at once with exit code 1 and says why on standard error, and the folder is
# as it was, its settings.dat and lock file included. Then, with the lock file a link that leads nowhere, the
# game says once that it cannot lock the folder and why, and leaves the link as it is.
set -u
game=$1
home=$(mktemp -d)
err=$(mktemp)
trap 'rm -rf "$home" "$err"' EXIT
fail() { echo "FAILED: $1"; exit 1; }
printf 'the players of the first game' >"$home/settings.dat"
printf 'left as it is' >"$home/game.lock"
before=$(cd "$home" && find . -printf '%p %s\n' | sort)
# The other game: a write lock on the whole lock file (fcntl, with struct flock as 64-bit Linux lays it out),
# held until its standard input ends.
coproc HOLDER {
    perl -MFcntl -e 'open(my $f, "+<", $ARGV[0]) or die "$!\n";
        my $whole = pack("s s x4 q q i x4", F_WRLCK, 0, 0, 0, 0);
        fcntl($f, F_SETLK, $whole) or die "$!\n";
        $| = 1; print "held\n"; my $end = <STDIN>;' "$home/game.lock"
}
read -r word <&"${HOLDER[0]}"
[ "$word" = held ] || fail "no lock could be taken on $home/game.lock to try"
# The time limit only catches a game that waits for ever; it is no speed goal.
QUINDLE_HOME=$home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" 2>"$err" >/dev/null
code=$?
exec {HOLDER[1]}>&-
wait "$HOLDER_PID"
stderr=$(cat "$err")
echo "exit code $code"
echo "$stderr"
[ "$code" -eq 1 ] || fail "the exit code is $code, not 1"
grep -qF "Quindle: The game is already running from the folder $home. Only one game at a time" <<<"$stderr" ||
    fail "no line on standard error says the game is already running from $home"
[ "$(cat "$home/settings.dat")" = 'the players of the first game' ] || fail "settings.dat changed"
[ "$(cat "$home/game.lock")" = 'left as it is' ] || fail "the lock file changed"
after=$(cd "$home" && find . -printf '%p %s\n' | sort)
[ "$before" = "$after" ] || fail "the folder changed: $after"

rm "$home/game.lock" "$home/settings.dat"
ln -s nowhere "$home/game.lock"
QUINDLE_HOME=$home SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 "$game" 2>"$err" >/dev/null
code=$?
echo "with game.lock a link that leads nowhere: exit code $code"
cat "$err"
said="Quindle: The game cannot make sure that it is the only one running from the folder $home: game.lock there is a symbolic link, and it is left as it is."
[ "$(grep -cF "$said" "$err")" -eq 1 ] || fail "standard error does not say once that the folder cannot be locked"
[ "$(readlink "$home/game.lock")" = nowhere ] || fail "the link was changed"
[ ! -e "$home/nowhere" ] || fail "something was made where the link leads"
exit 0
