#!/usr/bin/env bash
# The shop's two scripts on one fresh data folder, seeded with a save past the first-run tutorial: the
# first run buys and unlocks, the second finds it all still there. Screenshots stay in the folder when
# SHOP_SHOTS names a folder to copy them to.
set -euo pipefail
game="$1"
scripts="$2"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '{"HasSeenTutorial":true}' > "$dir/saveData.json"
cd "$dir"
LC_ALL=C "$game" --headless --data-dir "$dir" --script "$scripts/shop.script"
LC_ALL=C "$game" --headless --data-dir "$dir" --script "$scripts/shop-again.script"
if [ -n "${SHOP_SHOTS:-}" ]; then cp "$dir"/*.png "$SHOP_SHOTS"/; fi
echo "the shop kept everything across two runs in $dir"
