#!/usr/bin/env bash
# Runs that cannot do what they were asked end with a message and a non-zero exit: a script cut short
# by a run's limit, a window with no display, an option where a value belongs.
set -uo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$1"; exit 1; }
expect() { # expected-exit-code text-in-output command...
    local code="$1" text="$2"
    shift 2
    local out rc
    out=$("$@" 2>&1)
    rc=$?
    [ "$rc" -eq "$code" ] || fail "exit $rc, not $code, from: $* ($out)"
    grep -qF -- "$text" <<<"$out" || fail "no '$text' from: $* ($out)"
}

printf 'wait 10\nquit\n' >"$dir/long.script"
expect 1 "was cut short at line 1: --seconds ran out" \
    "$game" --headless --seconds 1 --data-dir "$dir/a" --script "$dir/long.script"
printf 'frames 2\nwait 700\n' >"$dir/forever.script"
expect 1 "was cut short at line 2: a scripted run stops after 600 s of game time" \
    "$game" --headless --frame-length 1 --data-dir "$dir/b" --script "$dir/forever.script"
printf 'frames 2\n' >"$dir/short.script"
expect 0 "" "$game" --headless --data-dir "$dir/c" --script "$dir/short.script"

mkdir -p "$dir/run"
expect 1 "No display was found" env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$dir/run" \
    timeout 60 "$game" --data-dir "$dir/d"

(cd "$dir" && expect 2 "--data-dir needs a folder, not the option '--headless'" "$game" --data-dir --headless)
test ! -e "$dir/--headless" || fail "an option was taken as a folder's name"
expect 2 "--frame-length needs a number of seconds from 0.0001 to 1" "$game" --headless --frame-length 1e-300
echo "every refused run said why"
