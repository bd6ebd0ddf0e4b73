#!/usr/bin/env bash
# What a player or another program may leave in the data folder cannot hang the game, exhaust its memory
# or make it write elsewhere: links, pipes and a link to an endless device under each data-file name.
# And a quit signal ends a run with its quit save on disk, headless and windowed.
set -euo pipefail
game="$1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "$1"; exit 1; }
# Each run is bounded, so a regression fails here instead of hanging the suite.
run() { timeout 60 "$game" --headless --frames 120 --data-dir "$1" >/dev/null 2>&1; }

# A link as the log: the file it points to keeps its bytes.
dir="$root/log-link"
mkdir -p "$dir"
echo "not a log" >"$dir/other.txt"
ln -s "$dir/other.txt" "$dir/flatcast.log"
run "$dir" || fail "a link as the log ended the run with code $?"
test "$(cat "$dir/other.txt")" = "not a log" || fail "the log wrote through its link"
test -f "$dir/flatcast.log" -a ! -L "$dir/flatcast.log" || fail "the log is not a file of its own"

# A pipe or a link to /dev/zero (which is only ever read) under one name, in a folder of its own.
planted_run() {
    local kind="$1" name="$2"
    local dir="$root/$kind-$name"
    mkdir -p "$dir"
    if [ "$kind" = fifo ]; then mkfifo "$dir/$name"; else ln -s /dev/zero "$dir/$name"; fi
    set +e
    run "$dir"
    local code=$?
    set -e
    test "$code" = 0 || fail "a $kind as $name ended the run with code $code (124: it hung)"
}
for name in flatcast.log settings.json saveData.json saveData.bak.json saveData.tmp store-standin.json; do
    planted_run fifo "$name"
done
grep -q "settings.json is not a regular file" "$root/fifo-settings.json/flatcast.log" ||
    fail "the settings pipe was not set aside with a log line"
test -p "$root/fifo-settings.json/settings.json.corrupt-1" || fail "the settings pipe is not kept aside"
# A link to /dev/zero reads without end: it must be refused at once.
for name in settings.json saveData.json store-standin.json; do
    planted_run zero "$name"
done
grep -q "store-standin.json is not a regular file; ignored it" "$root/zero-store-standin.json/flatcast.log" ||
    fail "the store's /dev/zero link was not ignored with a log line"

# SIGTERM once the game has loaded: the quit save is written before the process ends. The script's
# screenshot says the game is loaded; the save files are removed then, so only the quit save can bring
# the main file back (the first autosave is a minute of game time away).
quit_by_signal() {
    local what="$1"
    shift
    local dir="$root/signal-$what"
    mkdir -p "$dir"
    printf 'frames 3\ntap PlayButton\nwait 6\nscreenshot %s\nwait 500\n' "$dir/loaded.png" >"$dir/play.script"
    timeout 120 "$game" "$@" --data-dir "$dir" --script "$dir/play.script" >/dev/null 2>&1 &
    local pid=$!
    for _ in $(seq 1200); do
        test -s "$dir/loaded.png" && break
        kill -0 "$pid" 2>/dev/null || fail "the $what run ended before the game loaded"
        sleep 0.05
    done
    test -s "$dir/loaded.png" || fail "the $what run did not load the game in time"
    rm -f "$dir/saveData.json" "$dir/saveData.bak.json"
    kill -TERM "$pid"
    set +e
    wait "$pid"
    local code=$?
    set -e
    test "$code" != 124 || fail "the $what run did not end on SIGTERM"
    test -s "$dir/saveData.json" || fail "SIGTERM ended the $what run without its quit save"
    grep -q '"Player":' "$dir/saveData.json" || fail "the $what quit save is not a save record"
}
# Small frames keep a headless minute of game time longer than the test needs to react.
quit_by_signal headless --headless --frame-length 0.0005
quit_by_signal windowed
echo "hostile data-folder entries handled in $root"
