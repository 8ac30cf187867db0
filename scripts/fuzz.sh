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

# clang and its libFuzzer runtime are needed here only.
QUORLEN_EXTRA_PACKAGES="clang-14 libclang-rt-14-dev" bash scripts/install-deps.sh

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
