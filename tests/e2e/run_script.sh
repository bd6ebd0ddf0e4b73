#!/usr/bin/env bash
# Runs one script headless on a fresh data folder, seeded with a save file when one is given:
#   run_script.sh GAME SCRIPT [SAVE]
# Screenshots land in the working directory; the data folder goes when the run ends.
set -euo pipefail
game="$1"
script="$2"
save="${3:-}"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [ -n "$save" ]; then cp "$save" "$dir/saveData.json"; fi
"$game" --headless --data-dir "$dir" --script "$script"
