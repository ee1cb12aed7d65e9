#!/usr/bin/env bash
# Builds Gridmark and starts the desktop program.
# usage: ./start.sh [LEAGUE-FOLDER]   (default: ~/.local/share/Gridmark)
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-deps.sh cmake ninja-build g++ qt6-base-dev ccache
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
    echo "There is no display to open the window on. Run it from a desktop session," >&2
    echo "or under a virtual display:  xvfb-run -a ./start.sh $*" >&2
    exit 1
fi
exec build/release/app/gridmark "$@"
