#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window, on the
# build's stand-in asset set. Extra arguments go to the game (see
# `build/default/host/game --help`; `--sample` shows the engine's sample
# scene instead).
# The game runs in the folder this script was started from, so relative
# names (--script, --settings, --record, --screenshot-dir) are the user's.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
(
  cd "$repo"
  ./scripts/install-deps.sh
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$(nproc)" --target game
)
exec "$repo/build/default/host/game" "$@"
