#!/usr/bin/env bash
# Builds the Debian package: a release build in build-package/ with Debian's hardening flags
# and the executable in /usr/games, then `cpack -G DEB`. Prints the path of the .deb it made.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"

dir=build-package
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQUORLEN_INSTALL_BINDIR=games \
    -DQUORLEN_BUILD_TESTS=OFF -DQUORLEN_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$jobs"
if [ ! -f "$dir/CPackConfig.cmake" ]; then
    echo "No executable to package yet (src/main.cpp is missing)" >&2
    exit 1
fi
rm -f "$dir"/*.deb
cpack -G DEB --config "$dir/CPackConfig.cmake" -B "$dir" >"$dir/cpack.log" 2>&1 ||
    { cat "$dir/cpack.log" >&2; exit 1; }
ls "$PWD/$dir"/*.deb
