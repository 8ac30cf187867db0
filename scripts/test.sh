#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite twice: once in
# build/ (warnings as errors) and once in build-asan/ under AddressSanitizer and
# UndefinedBehaviorSanitizer. Any failure or sanitizer report fails the run, and so does a C++
# file that clang-format would change (checked first).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# Every C++ file as .clang-format writes it, before any time goes into building.
echo "== formatting"
unformatted=()
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "Not formatted by clang-format (run clang-format -i on them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    export XDG_RUNTIME_DIR="$PWD/$dir/xdg-runtime"
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

echo "== build/: all tests"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLEN_WERROR=ON
# The benchmarks are not run here, but they must keep building with the code they measure.
echo "== build/: the benchmarks build"
cmake --build build -j"$jobs" --target bench

if [ "${QUORLEN_SKIP_SANITIZERS:-0}" != "1" ]; then
    echo "== build-asan/: all tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORLEN_SANITIZE=ON -DQUORLEN_WERROR=ON \
        -DQUORLEN_BUILD_BENCH=OFF
fi
