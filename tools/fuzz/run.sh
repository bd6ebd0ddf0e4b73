#!/usr/bin/env bash
# Builds the four parser fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each over its seed corpus, the given total number of seconds shared between them (default 60):
#
#   save_text        SaveTextFuzz        the save file's parser (saveData.json and its backup)
#   settings_file    SettingsFileFuzz    settings.json through the settings store's load
#   input_asset      InputAssetFuzz      the input action asset's JSON reader
#   script           ScriptParseFuzz     the --script parser
#
#   tools/fuzz/run.sh [SECONDS] [TARGET...]     e.g. tools/fuzz/run.sh 3600 save_text
# Each target keeps its corpus in build/fuzz/corpus/NAME, so later runs start from what earlier ones found;
# a crash leaves its input in build/fuzz/crash-NAME-*.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
shift || true
all=(save_text settings_file input_asset script)
targets=("${@:-${all[@]}}")
out=build/fuzz
jobs="${JOBS:-6}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLATCAST_FUZZ=ON \
    -DFLATCAST_TESTS=OFF -DFLATCAST_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$out" -j "$jobs" --target SaveTextFuzz SettingsFileFuzz InputAssetFuzz ScriptParseFuzz >/dev/null

nested() { # depth: an array nested that deep under a key no record has
    printf '{"Junk":'; head -c "$1" /dev/zero | tr '\0' '['; head -c "$1" /dev/zero | tr '\0' ']'; printf '}'
}
seed() { # target name text
    mkdir -p "$out/corpus/$1"
    printf '%s' "$3" > "$out/corpus/$1/$2"
}

seed save_text empty-object '{}'
seed save_text nulls '{"Player":null,"PostButtons":[null,{"ConfigIndex":1,"CooldownEndTimeTicks":639000000000000000}]}'
seed save_text wrong-kind '{"Monetization":{"LastTotals":[1,2,3]},"Stats":{"TotalSubs":"x"}}'
seed save_text player '{"Player":{"Position":{"x":1.5,"y":-0.05,"z":0},"ArrivedFurnitureNames":["Lamp","Window_1"]},"HasSeenTutorial":true}'
seed save_text video '{"VideoSession":{"IsActive":true,"StartTimeUtcTicks":9223372036854775807,"ElapsedTime":1e-45}}'
seed save_text truncated '{"Player":{"Position":{"x":1'
seed save_text deep-root "$(nested 30000)"
seed save_text deep-sub "{\"Player\":$(nested 20000)}"

seed settings_file typed '{"MusicVolume":{"float":0.5},"DR_DayIdx":{"int":3},"Profile_JoinedDate":{"string":"2026-12-26"}}'
seed settings_file bad-entries '{"MusicVolume":{"float":"loud"},"DR_DayIdx":{"int":1e40},"x":{"int":1,"float":2}}'
seed settings_file not-an-object '[1,2,3]'
seed settings_file deep "$(nested 30000)"

mkdir -p "$out/corpus/input_asset"
cp game/Input/PlayerControls.inputactions.json "$out/corpus/input_asset/player-controls"
seed input_asset minimal '{"maps":[{"name":"M","actions":[{"name":"A","type":"Button"}],"bindings":[{"path":"<Keyboard>/space","action":"A"}]}]}'
seed input_asset composite '{"maps":[{"name":"M","actions":[{"name":"Move","type":"Value"}],"bindings":[{"name":"WASD","path":"2DVector","action":"Move","isComposite":true},{"name":"up","path":"<Keyboard>/w","action":"Move","isPartOfComposite":true}]}],"controlSchemes":[{"name":"Keyboard","bindingGroup":"Keyboard","devices":[{"devicePath":"<Keyboard>","isOptional":false,"isOR":false}]}]}'
seed input_asset deep "$(nested 30000)"

mkdir -p "$out/corpus/script"
cp tests/e2e/scripts/*.script "$out/corpus/script/"
seed script every-verb $'wait 1.5\nframes 10\ntap 640 360\ntap PlayButton\npress 1 2\nrelease 1 2\nmove 3 4\ndrag 10 20 300 20\nkey space 0.5\ntype "hi"\nscreenshot a.png\nexpect-active A\nexpect-inactive B\nexpect-text C "t"\nexpect-shown D\nexpect-hidden E\nquit\n'

declare -A binary=([save_text]=SaveTextFuzz [settings_file]=SettingsFileFuzz [input_asset]=InputAssetFuzz
                   [script]=ScriptParseFuzz)
each=$(( seconds / ${#targets[@]} ))
(( each > 0 )) || each=1
for name in "${targets[@]}"; do
    echo "== $name: ${each}s"
    # 128 KB: room for nesting far deeper than any stack-hungry walk would survive.
    "$out/${binary[$name]}" -max_total_time="$each" -max_len=131072 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/crash-$name-" -print_final_stats=1 "$out/corpus/$name" 2>&1 | tail -n 4
done
