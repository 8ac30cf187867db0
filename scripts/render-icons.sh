#!/usr/bin/env bash
# Renders the 48 and 128 pixel launcher icons in data/icons from the application icon's SVG.
# Run it after changing src/assets/images/quorlen_icon.svg, and commit the pictures it makes.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v rsvg-convert >/dev/null; then
    echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2
    exit 1
fi
svg=src/assets/images/quorlen_icon.svg
for size in 48 128; do
    mkdir -p "data/icons/${size}x$size"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "data/icons/${size}x$size/quorlen-darts-scorer.png"
done
