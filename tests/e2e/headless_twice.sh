#!/usr/bin/env bash
# Two headless runs of the real binary on one data folder, by option and by environment: both end
# cleanly and use that folder (the record itself across runs is checked by the e2e suite). A save file
# given as the second argument seeds the folder.
set -euo pipefail
game="$1"
save="${2:-}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [ -n "$save" ]; then cp "$save" "$dir/saveData.json"; fi
"$game" --headless --seconds 2 --data-dir "$dir" --screenshot "$dir/first.png"
test -s "$dir/flatcast.log" -o -f "$dir/flatcast.log" || { echo "the data folder was not used"; exit 1; }
test -s "$dir/first.png" || { echo "no screenshot from the headless run"; exit 1; }
# Headless frames are drawn only when a picture is asked for: the title compresses to tens of kilobytes,
# a frame never drawn to a few.
test "$(stat -c %s "$dir/first.png")" -gt 10000 || { echo "the screenshot is blank: the last frame was not drawn"; exit 1; }
FLATCAST_DATA_DIR="$dir" "$game" --headless --frames 30
if "$game" --headless --frames nope 2>/dev/null; then echo "a bad option was accepted"; exit 1; fi
# --size sets the headless picture; a bad size is refused like any bad option.
"$game" --headless --frames 3 --size 640x360 --data-dir "$dir" --screenshot "$dir/small.png"
size=$(od -An -tu1 -j16 -N8 "$dir/small.png" | awk '{print ($1*16777216+$2*65536+$3*256+$4) "x" ($5*16777216+$6*65536+$7*256+$8)}')
test "$size" = "640x360" || { echo "the --size 640x360 screenshot is $size"; exit 1; }
set +e
"$game" --headless --size 640 2>/dev/null
code=$?
set -e
test "$code" = 2 || { echo "a bad --size gave exit code $code, not 2"; exit 1; }
echo "headless runs ended cleanly in $dir"
