#!/usr/bin/env bash
# `cmake --install` into a fresh prefix gives a complete desktop installation.
# Usage: check_install.sh BUILD_DIR WORK_DIR PROJECT_VERSION
set -euo pipefail
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
build=$1
prefix=$2/prefix
version=$3

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
check_installed_tree "$prefix" "$version"
echo "installation under $prefix complete"
