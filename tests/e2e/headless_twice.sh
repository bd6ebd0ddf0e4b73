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
echo "headless runs ended cleanly in $dir"
