#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
# Extra arguments go to the game (see `build/default/host/game --help`);
# until the game's shell is in, the window shows the engine's sample scene.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target game
exec ./build/default/host/game --assets "$PWD/host/sample/assets" "$@"
