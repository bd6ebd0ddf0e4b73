#!/usr/bin/env bash
# Fails when a tracked C++ file is not as the repository's .clang-format writes it, and names each one.
#   tools/check-format.sh          check (CI runs this)
#   tools/check-format.sh --fix    rewrite the drifting files in place
set -euo pipefail
cd "$(dirname "$0")/.."
fmt="${CLANG_FORMAT:-clang-format}"
if ! command -v "$fmt" >/dev/null; then
    echo "check-format: $fmt is missing (scripts/install-deps.sh installs it)" >&2
    exit 2
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || exit 0
if [ "${1:-}" = "--fix" ]; then
    "$fmt" --style=file -i "${files[@]}"
    exit 0
fi
# One run over every file; each violation is reported as "path:line:col: error: ...".
report=$("$fmt" --style=file --dry-run -Werror "${files[@]}" 2>&1 >/dev/null || true)
mapfile -t drift < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u)
if [ ${#drift[@]} -gt 0 ]; then
    echo "check-format: ${#drift[@]} of ${#files[@]} files differ from .clang-format (tools/check-format.sh --fix):" >&2
    printf '  %s\n' "${drift[@]}" >&2
    exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
