#!/usr/bin/env bash
# The overlay scripts on the real binary, each run in a fresh data folder seeded with a save that has seen
# the tutorial: overlay.script then overlay-again.script on one folder (nothing is claimed twice, also with
# settings.json lost between the two), and feedback.script against the loopback form server, whose
# recorded body must match byte for byte.
set -euo pipefail
game="$1"
server="$2"
scripts="$3"
version="$4"
dir=$(mktemp -d)
trap 'kill "${server_pid:-}" 2>/dev/null || true; rm -rf "$dir"' EXIT
seed() {
    mkdir -p "$1"
    printf '{"HasSeenTutorial": true}\n' > "$1/saveData.json"
}

seed "$dir/claims"
"$game" --headless --data-dir "$dir/claims" --script "$scripts/overlay.script"
"$game" --headless --data-dir "$dir/claims" --script "$scripts/overlay-again.script"

# The claims' marks lost after their save landed (as a kill between the two writes leaves them): the save
# holds the claims too, so the second run still finds them claimed and pays nothing again.
seed "$dir/marks-lost"
"$game" --headless --data-dir "$dir/marks-lost" --script "$scripts/overlay.script"
rm "$dir/marks-lost/settings.json"
"$game" --headless --data-dir "$dir/marks-lost" --script "$scripts/overlay-again.script"

seed "$dir/feedback"
"$server" "$dir/port" "$dir/body" 1 &
server_pid=$!
for _ in $(seq 100); do [ -s "$dir/port" ] && break; sleep 0.05; done
port=$(cat "$dir/port")
cat > "$dir/feedback/settings.json" <<JSON
{
  "Feedback.FormUrl": {"string": "http://127.0.0.1:$port/form"},
  "Feedback.ProbeUrl": {"string": "http://127.0.0.1:$port/probe"},
  "Device.UniqueId": {"string": "script-device"}
}
JSON
"$game" --headless --reachability lan --data-dir "$dir/feedback" --script "$scripts/feedback.script"
wait "$server_pid"
expected="entry.1973846239=Suggest+Feature&entry.1472348946=Hello+%26+goodbye+100%25&entry.1925597119=script-device&entry.763214455=$version"
body=$(cat "$dir/body")
[ "$body" = "$expected" ] || { echo "the form body was: $body"; exit 1; }
echo "overlay scripts played; the form body arrived as sent"
