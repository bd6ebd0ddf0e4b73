#!/usr/bin/env bash
# A new player's first two runs on one fresh data folder: the first plays the whole tutorial, from the
# intro to the computer, and leaves it marked as seen in the save; the second has no tutorial.
#   tutorial_twice.sh GAME SCRIPTS_DIR
set -euo pipefail
game="$1"
scripts="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$game" --headless --data-dir "$dir" --script "$scripts/tutorial-first.script"
grep -q '"HasSeenTutorial":true' "$dir/saveData.json" || { echo "the tutorial was not marked as seen"; exit 1; }
"$game" --headless --data-dir "$dir" --script "$scripts/tutorial-again.script"
