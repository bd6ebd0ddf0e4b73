#!/usr/bin/env bash
# Two headless runs on one data folder: the second must find the first one's save and keep it.
set -euo pipefail
game="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --seconds 2 --data-dir "$dir"
test -s "$dir/saveData.json" || { echo "no save file after the first run"; exit 1; }
first=$(cat "$dir/saveData.json")
FLATCAST_DATA_DIR="$dir" "$game" --headless --seconds 2
test -s "$dir/saveData.json" || { echo "no save file after the second run"; exit 1; }
test -s "$dir/saveData.bak.json" || { echo "the second run's save kept no backup"; exit 1; }
second=$(cat "$dir/saveData.json")
[ "$first" = "$second" ] || { echo "the record changed between runs:"; echo "$first"; echo "$second"; exit 1; }
echo "record kept across runs"
