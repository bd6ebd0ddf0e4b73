#!/usr/bin/env bash
# The room-extras script, then its second run, over one fresh data folder seeded past the first-run
# tutorial: what the first run switched is there in the second.
set -euo pipefail
game="$1"
scripts="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '{"HasSeenTutorial": true}\n' > "$dir/saveData.json"
(cd "$dir" && "$game" --headless --data-dir "$dir" --script "$scripts/room-extras.script")
(cd "$dir" && "$game" --headless --data-dir "$dir" --script "$scripts/room-extras-again.script")
echo "the room's switches were kept across two runs in $dir"
