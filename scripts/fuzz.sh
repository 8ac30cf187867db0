#!/usr/bin/env bash
# Fuzzes the favourites reader: builds the libFuzzer target with clang in build-fuzz/ and runs
# it for SECONDS (default 60) on a fresh copy of fuzz/corpus. Inputs that crash it, or make the
# reader break one of its promises, are saved in fuzz/crashes/; the test suite replays them.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi

bash scripts/install-deps.sh

# clang and its libFuzzer runtime, needed here only.
packages=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_preset_reader

# Work on a copy: what the fuzzer adds to its corpus is not meant for the repository.
work=build-fuzz/corpus
rm -rf "$work"
mkdir -p "$work" fuzz/crashes
cp fuzz/corpus/* "$work"/

status=0
build-fuzz/fuzz_preset_reader "$work" \
  -dict=fuzz/preset.dict \
  -max_total_time="$seconds" \
  -max_len=4096 \
  -timeout=10 \
  -print_final_stats=1 \
  -artifact_prefix=fuzz/crashes/ || status=$?

if [ "$status" -ne 0 ]; then
  echo "The fuzzer stopped on a failing input; it is in fuzz/crashes/." >&2
fi
exit "$status"
