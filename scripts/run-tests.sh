#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/run-tests.sh              the optimised build
#   scripts/run-tests.sh --sanitize   the same tests under ASan and UBSan
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize

# The leak check's settings and scripts/lsan.supp are built into the programs.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# The kept scripts (the suites "...Run", each the desktop program playing
# an activity headless) run in the optimised pass only: what they cost is
# llvmpipe drawing every frame, which the sanitizers do not look into, and
# the code they drive runs in process under the sanitizers in the round-trip
# tests. The program's own tests (options, signals, input scripts) run in both.
skip=()
[ "$preset" = sanitize ] && skip=(-E 'Run\.')

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)" "${skip[@]}"
