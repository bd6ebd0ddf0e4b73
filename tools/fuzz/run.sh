#!/usr/bin/env bash
# Builds the parser fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each over its seed corpus, the given total number of seconds shared between them (default 120):
#
#   save_text        SaveTextFuzz        the save file's parser (saveData.json and its backup)
#   settings_file    SettingsFileFuzz    settings.json through the settings store's load
#   input_asset      InputAssetFuzz      the input action asset's JSON reader
#   script           ScriptParseFuzz     the --script parser
#   store_memory     StoreMemoryFuzz     store-standin.json, the stand-in store's memory
#   command_line     OptionsFuzz         the command line's options
#   url_checks       UrlCheckFuzz        the address checks of the HTTP client and of the browser opener
#   daily_ticks      DailyTicksFuzz      the daily reward's stored claim time ("DR_LastTicks")
#
#   tools/fuzz/run.sh [SECONDS] [TARGET...]     e.g. tools/fuzz/run.sh 3600 save_text
# Each target keeps its corpus in build/fuzz/corpus/NAME, so later runs start from what earlier ones found;
# a crash leaves its input in build/fuzz/crash-NAME-*.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-120}"
shift || true
all=(save_text settings_file input_asset script store_memory command_line url_checks daily_ticks)
targets=("${@:-${all[@]}}")
out=build/fuzz
jobs="${JOBS:-6}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLATCAST_FUZZ=ON \
    -DFLATCAST_TESTS=OFF -DFLATCAST_BENCH=OFF "${launcher[@]}" >/dev/null
declare -A binary=([save_text]=SaveTextFuzz [settings_file]=SettingsFileFuzz [input_asset]=InputAssetFuzz
                   [script]=ScriptParseFuzz [store_memory]=StoreMemoryFuzz [command_line]=OptionsFuzz
                   [url_checks]=UrlCheckFuzz [daily_ticks]=DailyTicksFuzz)
build=()
for name in "${targets[@]}"; do build+=("${binary[$name]}"); done
cmake --build "$out" -j "$jobs" --target "${build[@]}" >/dev/null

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

seed store_memory written '{"next":3,"open":[{"product":"5k_dc","transaction":"T1"},{"product":"230k_dc","transaction":"T2"}]}'
seed store_memory empty-open '{"next":1,"open":[]}'
seed store_memory odd-entries '{"next":-5,"open":[{"product":"","transaction":"T"},{"product":1},null,"x"]}'
seed store_memory big-next '{"next":9223372036854775807,"open":[{"product":"18k_dc","transaction":"\u00e9\ud83d\ude00"}]}'
seed store_memory deep "$(nested 30000)"

seed_args() { # target name arguments...: the arguments as the fuzzer splits them, at NUL
    mkdir -p "$out/corpus/$1"
    local file="$out/corpus/$1/$2"
    shift 2
    printf '%s\0' "$@" > "$file"
}
seed_args command_line headless --headless --seconds 5 --frames 300 --frame-length 0.02
seed_args command_line windowed --size 1920x1080 --fullscreen --no-mouse-touch --data-dir /tmp/x
seed_args command_line services --ads fail-show --store late:2.5 --reachability carrier --demo
seed_args command_line broken --size 0x99999 --seconds nan --frames 1e300 --store unavailable: --data-dir --help

seed url_checks https 'https://docs.example/forms/u/0/d/e/x/formResponse?usp=pp_url'
seed url_checks loopback 'http://127.0.0.1:8080/probe'
seed url_checks loopback6 'http://[::1]:9/form'
seed url_checks userinfo 'https://user:pass@host.example:443/#frag'
seed url_checks odd 'HTTPS://ex%41mple.example/%zz path?\x7f'
seed url_checks other 'file:///etc/passwd javascript:alert(1) http://localhost.evil.example/'

seed daily_ticks today '638772480000000000'
seed daily_ticks max '3155378975999999999'
seed daily_ticks over '3155378976000000000'
seed daily_ticks signs '-1 +5 0x10 1e18 007'

mkdir -p "$out/corpus/script"
cp tests/e2e/scripts/*.script "$out/corpus/script/"
seed script every-verb $'wait 1.5\nframes 10\ntap 640 360\ntap PlayButton\npress 1 2\nrelease 1 2\nmove 3 4\ndrag 10 20 300 20\nkey space 0.5\ntype "hi"\nscreenshot a.png\nexpect-active A\nexpect-inactive B\nexpect-text C "t"\nexpect-shown D\nexpect-hidden E\nquit\n'

each=$(( seconds / ${#targets[@]} ))
(( each > 0 )) || each=1
for name in "${targets[@]}"; do
    echo "== $name: ${each}s"
    # 128 KB: room for nesting far deeper than any stack-hungry walk would survive.
    "$out/${binary[$name]}" -max_total_time="$each" -max_len=131072 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/crash-$name-" -print_final_stats=1 "$out/corpus/$name" 2>&1 | tail -n 4
done
