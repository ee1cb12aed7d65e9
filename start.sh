#!/usr/bin/env bash
# Builds Gridmark and starts the desktop program.
# usage: ./start.sh [LEAGUE-FOLDER]   (default: ~/.local/share/Gridmark)
# A folder without a season gets the bundled sample league first.
set -euo pipefail
# The folder is taken as typed, before moving to the sources.
folder="$(realpath -m "${1:-${XDG_DATA_HOME:-$HOME/.local/share}/Gridmark}")"
cd "$(dirname "$0")"

tools/ensure-deps.sh cmake ninja-build g++ qt6-base-dev libfccp-dev ccache
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "There is no display to open the window on. Run it from a desktop session," >&2
    echo "or under a virtual display:  xvfb-run -a ./start.sh $*" >&2
    exit 1
fi
# A league folder without a season gets the sample league, so there is a
# living league to look at on the first start.
if ! ls "$folder"/PLYR_*.DB >/dev/null 2>&1; then
    build/release/cli/gridmark-cli sample "$folder"
fi
exec build/release/app/gridmark "$folder"
