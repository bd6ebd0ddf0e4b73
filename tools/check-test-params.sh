#!/usr/bin/env bash
# Fails when a test parameter prints as a byte dump ("GetParam() = 72-byte object <6E-D6 ...>"): such a
# type needs a PrintTo beside its test, so that names and failures show the case.
set -euo pipefail
list=$("$1" --gtest_list_tests)
if dumps=$(grep 'byte object <' <<<"$list"); then
    echo "test parameters without a PrintTo:" >&2
    echo "$dumps" >&2
    exit 1
fi
echo "every test parameter prints by name"
