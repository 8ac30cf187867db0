#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12. Safe to run again:
# it only calls apt-get when a package is missing, and says nothing when all is present.
set -euo pipefail

packages=(
  build-essential cmake clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6sql6-sqlite
  qt6-base-private-dev
  libgl-dev libxkbcommon-dev libfontconfig-dev
  nlohmann-json3-dev
  qt6-speech-dev qt6-speech-flite-plugin
  fonts-roboto fonts-material-design-icons-iconfont
  xvfb xauth dbus
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev file
)
if [ "${QUORLEN_EXTRA_PACKAGES:-}" != "" ]; then
  # shellcheck disable=SC2206
  packages+=(${QUORLEN_EXTRA_PACKAGES})
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
