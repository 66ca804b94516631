#!/usr/bin/env bash
# scripts/run builds the program target alone, in release, then starts it in
# the data folder it was given.
set -euo pipefail
root=$1
out=$(VITAPLENA_DRY_RUN=1 "$root/scripts/run" /tmp/vitaplena-datos)
expected="$root/scripts/setup
$root/scripts/build $root/build/release Release vitaplena
mkdir -p /tmp/vitaplena-datos
cd /tmp/vitaplena-datos
$root/build/release/app/vitaplena"
if [ "$out" != "$expected" ]; then
    echo "scripts/run would run:"
    echo "$out"
    echo "expected:"
    echo "$expected"
    exit 1
fi
# scripts/test still builds everything: it names no target.
if grep -E 'scripts/build.*(--target|Debug [a-z])' "$root/scripts/test"; then
    echo "scripts/test must build every target"
    exit 1
fi
# scripts/test (and so .ci/run) also compiles every file optimised and on its
# own, apart from scripts/run's folder and outside the unity build the
# sanitizers' build uses; the test files there are only checked, not linked.
if ! grep -qxF 'CMAKE_OPTIONS=-DVITAPLENA_TESTS_CHECKED_ONLY=ON "$root/scripts/build" "$root/build/ci-release" Release' \
    "$root/scripts/test"; then
    echo "scripts/test must compile every target in release in build/ci-release"
    exit 1
fi
# The tests run under the sanitizers, so that undefined behaviour fails CI.
if ! grep -qF 'CMAKE_OPTIONS=-DVITAPLENA_SANITIZE=ON "$root/scripts/build" "$root/build/test" Debug' \
    "$root/scripts/test"; then
    echo "scripts/test must build the tests under the sanitizers"
    exit 1
fi
echo "scripts/run builds only the program"
