#!/usr/bin/env bash
# A game kept by an earlier windowed version in SDL's per-user folder is copied into the one data folder
# and played there headless; a windowed run under Xvfb with the same HOME plays the same save.
set -euo pipefail
game="$1"
script="$2"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
unset FLATCAST_DATA_DIR XDG_DATA_HOME
earlier="$home/.local/share/Flatcast/flatcast"
folder="$home/.local/share/flatcast"
mkdir -p "$earlier"
cat >"$earlier/saveData.json" <<'JSON'
{"PayApp":{"WalletId":"shared@wloo","GrandTotal":1234.0,"IsWalletLinked":false},"HasSeenTutorial":true}
JSON
fail() { echo "$1"; exit 1; }

HOME="$home" "$game" --headless --script "$script" || fail "the headless run did not play the earlier save"
test -f "$folder/saveData.json" || fail "no save in $folder"
grep -q "copied from $earlier" "$folder/flatcast.log" || fail "the log does not say the game was copied"
test -f "$earlier/saveData.json" || fail "the earlier save was not kept"

if command -v xvfb-run >/dev/null; then
    # The display and D-Bus libraries a window loads keep allocations to the process's end, which a
    # sanitizer build would report as leaks; the game's own memory is checked by the headless runs.
    HOME="$home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script "$script" ||
        fail "the windowed run did not play the same save"
    grep -q "the game in $folder is used" "$folder/flatcast.log" || fail "the windowed run used another folder"
else
    echo "xvfb-run is missing: the windowed half was skipped"
fi
echo "one save in $folder for both backends"
