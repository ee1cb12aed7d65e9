#!/usr/bin/env bash
# Builds Gridmark and runs every test.
# usage: ./check.sh         the development build and its tests
#        ./check.sh all     also the build without Qt and the sanitizer build
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-deps.sh cmake ninja-build g++ qt6-base-dev libgtest-dev libfccp-dev ccache

presets=(dev)
if [ "${1:-}" = "all" ]; then
    presets=(nogui asan dev)
fi
for preset in "${presets[@]}"; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j2
done
