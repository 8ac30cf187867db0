# Checks shared by the packaging tests. Sourced, never run.
# shellcheck shell=bash

app=quorlen-darts-scorer
app_id=io.github.quorlen.darts_scorer
bindir=${QUORLEN_INSTALL_BINDIR:-bin}
moduledir=${QUORLEN_INSTALL_MODULEDIR:-lib/$app}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The files an installation consists of, relative to its prefix, sorted.
expected_files() {
    LC_ALL=C sort <<EOF
$bindir/$app
$moduledir/quorlen_speech.so
share/applications/$app.desktop
share/doc/$app/changelog.gz
share/doc/$app/copyright
share/icons/hicolor/48x48/apps/$app.png
share/icons/hicolor/128x128/apps/$app.png
share/icons/hicolor/256x256/apps/$app.png
share/icons/hicolor/scalable/apps/$app.svg
share/man/man6/$app.6.gz
share/metainfo/$app_id.metainfo.xml
EOF
}

# desktop-file-validate exits 0 on warnings and hints: any word from it is a failure.
validate_desktop_file() {
    local out
    out=$(desktop-file-validate "$1" 2>&1) || fail "desktop-file-validate $1: $out"
    [ -z "$out" ] || fail "desktop-file-validate $1: $out"
}

# Strict: an error, warning or info fails; pedantic hints are shown and fail too.
validate_appstream() {
    local out
    out=$(appstreamcli "$@" --no-net --strict --pedantic 2>&1) || fail "appstreamcli $*: $out"
    if grep -qE '^[EWIP]: ' <<<"$out"; then fail "appstreamcli $*: $out"; fi
}

desktop_key() {
    sed -n "s/^$2=//p" "$1"
}

# The fields of a gzipped Debian changelog: changelog_field FILE FIELD
changelog_field() {
    zcat "$1" | dpkg-parsechangelog -l - -S "$2"
}

# An installed tree under prefix $1 of version $2: exactly the expected files, each of the
# right kind, the launcher and metadata valid and pointing at the installed executable and icon.
check_installed_tree() {
    local prefix=$1 version=$2 actual
    actual=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
    diff -u <(expected_files) <(echo "$actual") >&2 || fail "files installed under $prefix differ"

    [ -x "$prefix/$bindir/$app" ] || fail "$bindir/$app is not executable"
    file -b "$prefix/$bindir/$app" | grep '^ELF .* executable' >/dev/null || fail "$bindir/$app is no ELF executable"
    file -b "$prefix/$moduledir/quorlen_speech.so" | grep '^ELF .* shared object' >/dev/null ||
        fail "$moduledir/quorlen_speech.so is no shared object"
    # The speech libraries are the module's alone: a scorer that never speaks never loads them.
    if readelf -d "$prefix/$bindir/$app" | grep -q 'TextToSpeech'; then
        fail "$bindir/$app links Qt TextToSpeech itself"
    fi

    local size
    for size in 48 128 256; do
        file -b "$prefix/share/icons/hicolor/${size}x$size/apps/$app.png" |
            grep -q "^PNG image data, $size x $size," || fail "the ${size}x$size icon is not a $size pixel PNG"
    done
    file -b "$prefix/share/icons/hicolor/scalable/apps/$app.svg" | grep SVG >/dev/null ||
        fail "the scalable icon is not an SVG"

    local desktop=$prefix/share/applications/$app.desktop
    validate_desktop_file "$desktop"
    [ "$(desktop_key "$desktop" Exec | cut -d' ' -f1)" = "$app" ] || fail "the launcher does not start $app"
    [ "$(desktop_key "$desktop" Icon)" = "$app" ] || fail "the launcher's icon is not the installed icon"
    validate_appstream validate-tree "$prefix"

    gzip -t "$prefix/share/man/man6/$app.6.gz" || fail "the manual page is not gzip-compressed"
    zcat "$prefix/share/man/man6/$app.6.gz" | sed -n 1p | grep '^\.TH QUORLEN-DARTS-SCORER 6 ' >/dev/null ||
        fail "the manual page is not page 6 of $app"
    grep -q '^License: MIT$' "$prefix/share/doc/$app/copyright" || fail "the copyright file names no licence"
    [ "$(changelog_field "$prefix/share/doc/$app/changelog.gz" Version)" = "$version" ] ||
        fail "the changelog's newest entry is not version $version"
}
