#!/usr/bin/env bash
# `cpack -G DEB` on the build tree gives a Debian package with the right control fields,
# the dependencies the executable needs at run time, and a complete installation under /usr.
# Usage: check_package.sh BUILD_DIR WORK_DIR PROJECT_VERSION
set -euo pipefail
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
build=$1
work=$2
version=$3

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
shopt -s nullglob
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "cpack made ${#debs[@]} .deb files, not one"
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "${app}_${version}_$arch.deb" ] || fail "unexpected file name $(basename "$deb")"

field() {
    dpkg-deb -f "$deb" "$1"
}
[ "$(field Package)" = "$app" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
field Maintainer | grep -E '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' >/dev/null || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
field Description | sed -n 1p | grep 'darts' >/dev/null || fail "the Description has no synopsis"
[ "$(field Description | wc -l)" -gt 2 ] || fail "the Description has no long description"
[ "$(field Description | sed -n 1p)" != "$(field Description | sed -n '2{s/^ *//;p}')" ] ||
    fail "the long description repeats the synopsis"

# Depends, one package name a line (alternatives split, versions dropped).
depends=$(field Depends | sed 's/[,|]/\n/g' | sed 's/(.*//; s/^ *//; s/ *$//' | sed '/^$/d' | sort -u)
for needed in libc6 libstdc++6 libqt6core6 libqt6widgets6 qt6-qpa-plugins fonts-roboto \
    fonts-material-design-icons-iconfont libqt6sql6-sqlite libqt6dbus6 libqt6texttospeech6 \
    qt6-speech-flite-plugin; do
    grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done

# Contents: the expected files under /usr, owned by root, executable only where they should be.
listing=$(dpkg-deb -c "$deb")
diff -u <(expected_files | sed 's|^|./usr/|') \
    <(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | LC_ALL=C sort) >&2 || fail "the package's files differ"
if awk '$2 != "root/root"' <<<"$listing" | grep . >/dev/null; then fail "files not owned by root/root"; fi
awk -v exe="./usr/$bindir/$app" '$1 !~ /^d/ {
        want = ($6 == exe) ? "-rwxr-xr-x" : "-rw-r--r--"
        if ($1 != want) { print $6 " has mode " $1; bad = 1 }
    } END { exit bad }' <<<"$listing" || fail "wrong file modes"

# Unpack into a scratch root and check the installation there.
root=$work/root
dpkg-deb -x "$deb" "$root"
check_installed_tree "$root/usr" "$version"
exe=$root/usr/$bindir/$app
[ "$(changelog_field "$root/usr/share/doc/$app/changelog.gz" Maintainer)" = "$(field Maintainer)" ] ||
    fail "the changelog and the control file name different maintainers"
file -b "$exe" | grep ', stripped' >/dev/null || fail "the packaged executable is not stripped"

# Each library the executable and the speech module link must resolve, and come from a package
# in Depends.
module=$root/usr/$moduledir/quorlen_speech.so
for binary in "$exe" "$module"; do
    libs=$(ldd "$binary")
    if grep -q 'not found' <<<"$libs"; then fail "unresolved libraries of $binary: $libs"; fi
    for lib in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        owners=$(dpkg -S "*/$lib" 2>/dev/null | cut -d: -f1 | tr ',' '\n' | sed 's/^ *//' | sort -u)
        [ -n "$owners" ] || fail "no installed package holds $lib"
        grep -qxF -f <(echo "$owners") <<<"$depends" || fail "$lib comes from ${owners//$'\n'/ }, which Depends lacks"
    done
done
echo "package $(basename "$deb") complete; Depends: $(field Depends)"
