#!/usr/bin/env bash
# The launcher and the AppStream metadata in data/: valid, and telling the same story as each
# other and as the build (name, id, version).
# Usage: check_data.sh SOURCE_DIR PROJECT_VERSION
set -euo pipefail
# shellcheck source=tests/packaging/common.sh
source "$(dirname "$0")/common.sh"
data=$1/data
version=$2

desktop=$data/$app.desktop
metainfo=$data/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no $desktop"
[ -f "$metainfo" ] || fail "no $metainfo"

validate_desktop_file "$desktop"
validate_appstream validate "$metainfo"

[ "$(desktop_key "$desktop" Name)" = "Quorlen Darts Scorer" ] || fail "the launcher's Name is not the window title"
desktop_key "$desktop" Categories | tr ';' '\n' | grep -x Game >/dev/null || fail "the launcher is not in the Game category"
[ "$(desktop_key "$desktop" Icon)" = "$app" ] || fail "the launcher's Icon is not $app"

xml_text() {
    sed -n "s|^ *<$1>\(.*\)</$1>\$|\1|p" "$metainfo"
}
[ "$(xml_text id)" = "$app_id" ] || fail "the metainfo id is not its file name, $app_id"
[ "$(xml_text name)" = "$(desktop_key "$desktop" Name)" ] || fail "the metainfo name differs from the launcher's"
# German and Dutch names and summaries, the same in both files.
localized_key() {
    awk -v key="$2[$3]" 'index($0, key "=") == 1 { print substr($0, length(key) + 2) }' "$1"
}
localized_xml() {
    sed -n "s|^ *<$1 xml:lang=\"$2\">\(.*\)</$1>\$|\1|p" "$metainfo"
}
for lang in de nl; do
    name=$(localized_key "$desktop" Name "$lang")
    comment=$(localized_key "$desktop" Comment "$lang")
    [ -n "$name" ] || fail "the launcher has no Name[$lang]"
    [ -n "$comment" ] || fail "the launcher has no Comment[$lang]"
    [ "$(localized_xml name "$lang")" = "$name" ] || fail "the metainfo's $lang name differs from the launcher's"
    [ "$(localized_xml summary "$lang")" = "$comment" ] || fail "the metainfo's $lang summary differs from the launcher's Comment"
done
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app.desktop"
grep -q "<binary>$app</binary>" "$metainfo" || fail "the metainfo does not provide the binary $app"
# The newest release comes first and must be the version being built.
newest=$(grep -m1 -o '<release version="[^"]*" date="[0-9-]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is '$newest', the build is $version"
echo "launcher and metadata valid"
