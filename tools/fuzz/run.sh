#!/usr/bin/env bash
# Builds the save-file parser fuzzer with clang and runs it for a while (default 60 s) over a seed
# corpus of good and broken files.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
out=build/fuzz
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. \
    tools/fuzz/SaveTextFuzz.cpp game/Data/SaveData.cpp -o "$out/save_text_fuzz"
# Seeds: a fresh record, a full one, and a few broken shapes.
printf '%s' '{}' > "$out/corpus/empty-object"
printf '%s' '{"Player":null,"PostButtons":[null,{"ConfigIndex":1,"CooldownEndTimeTicks":639000000000000000}]}' > "$out/corpus/nulls"
printf '%s' '{"Monetization":{"LastTotals":[1,2,3]},"Stats":{"TotalSubs":"x"}}' > "$out/corpus/wrong-kind"
printf '%s' '{"Player":{"Position":{"x":1.5,"y":-0.05,"z":0},"ArrivedFurnitureNames":["Lamp","Window_1"]},"HasSeenTutorial":true}' > "$out/corpus/player"
printf '%s' '{"VideoSession":{"IsActive":true,"StartTimeUtcTicks":9223372036854775807,"ElapsedTime":1e-45}}' > "$out/corpus/video"
printf '%s' '{"Player":{"Position":{"x":1' > "$out/corpus/truncated"
"$out/save_text_fuzz" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$out/corpus" 2>&1 | tail -n 12
