#!/usr/bin/env bash
# Two headless runs of the game over one fresh data folder, seeded with a save file: the first script plays
# and quits, the second starts from what the first left behind. Screenshots land in the working folder.
# Usage: two_runs.sh GAME SAVE_FIXTURE SCRIPT1 SCRIPT2
set -euo pipefail
game="$1"
fixture="$2"
first="$3"
second="$4"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$fixture" "$dir/saveData.json"
"$game" --headless --data-dir "$dir" --script "$first"
"$game" --headless --data-dir "$dir" --script "$second"
