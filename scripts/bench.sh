#!/usr/bin/env bash
# Runs every benchmark and prints a table of figures and ratios. Needs an X server for the
# window benchmarks: it starts its own Xvfb. Usage: scripts/bench.sh [runs]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}

QUORLEN_EXTRA_PACKAGES="time" bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUORLEN_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target bench quorlen-darts-scorer >/dev/null
bin=build-bench/bench
app=build-bench/src/quorlen-darts-scorer

display=:97
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "${stats:-}"' EXIT
sleep 1
export DISPLAY=$display
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

median() { sort -g | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

# One run (of a program, with its preferences' folder if given): wall microseconds and peak resident KiB. The peak comes from GNU time, the wall
# time from the shell's clock: GNU time gives it in hundredths of a second, a fifth of the
# empty window's whole run, which left the ratio in steps of 0.2.
stats=$(mktemp)
one_run() {
    local start end
    start=${EPOCHREALTIME/[^0-9]/}
    XDG_CONFIG_HOME=${2:-${XDG_CONFIG_HOME:-$HOME/.config}} \
        /usr/bin/time -f "%M" -o "$stats" "$1" >/dev/null 2>&1
    end=${EPOCHREALTIME/[^0-9]/}
    echo "$((end - start)) $(tail -n 1 "$stats")"
}

# The game screen starts with preferences of its own: none kept (English), or German kept.
config_en=$(mktemp -d); config_de=$(mktemp -d)
mkdir -p "$config_de/Quorlen"
printf '[General]\nlanguage=de\n' >"$config_de/Quorlen/Quorlen Darts Scorer.conf"
trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "${stats:-}"; rm -rf "$config_en" "$config_de"' EXIT
first_frame_en() { XDG_CONFIG_HOME=$config_en "$bin/bench_first_frame"; }
first_frame_de() { XDG_CONFIG_HOME=$config_de "$bin/bench_first_frame"; }

# Interleaved runs of the empty window, the window with one line of text and the game
# screen in English and in German. Each run starts on an idle display, as a person's start
# does: run back to back, a program waits for the X server to finish tearing down the one
# before it, and the empty window, run after the heavier game screen, was charged for that
# teardown.
app_t=(); app_m=(); de_t=(); de_m=(); base_t=(); base_m=(); text_t=(); text_m=()
first_frame_en >/dev/null 2>&1 || true   # warm the caches once
first_frame_de >/dev/null 2>&1 || true
"$bin/bench_empty_window" >/dev/null 2>&1 || true
"$bin/bench_text_window" >/dev/null 2>&1 || true
for _ in $(seq "$runs"); do
    sleep 0.5; read -r t m < <(one_run "$bin/bench_empty_window"); base_t+=("$t"); base_m+=("$m")
    sleep 0.5; read -r t m < <(one_run "$bin/bench_text_window"); text_t+=("$t"); text_m+=("$m")
    sleep 0.5; read -r t m < <(one_run "$bin/bench_first_frame" "$config_en"); app_t+=("$t"); app_m+=("$m")
    sleep 0.5; read -r t m < <(one_run "$bin/bench_first_frame" "$config_de"); de_t+=("$t"); de_m+=("$m")
done
at=$(printf '%s\n' "${app_t[@]}" | median); am=$(printf '%s\n' "${app_m[@]}" | median)
bt=$(printf '%s\n' "${base_t[@]}" | median); bm=$(printf '%s\n' "${base_m[@]}" | median)
tt=$(printf '%s\n' "${text_t[@]}" | median); tm=$(printf '%s\n' "${text_m[@]}" | median)
dt=$(printf '%s\n' "${de_t[@]}" | median); dm=$(printf '%s\n' "${de_m[@]}" | median)

row() {   # label, seconds in microseconds, peak in KiB
    printf '%-28s %10.3f %12.1f %9.2fx %9.2fx\n' "$1" "$(awk "BEGIN{print $2/1e6}")" \
        "$(awk "BEGIN{print $3/1024}")" "$(awk "BEGIN{print $2/$bt}")" "$(awk "BEGIN{print $3/$bm}")"
}
echo
echo "Start-up to the first painted frame, Xvfb 1280x800, $runs interleaved runs, medians"
printf '%-28s %10s %12s %10s %10s\n' "" "seconds" "peak MiB" "time" "memory"
row "empty QMainWindow" "$bt" "$bm"
row "one line of text" "$tt" "$tm"
row "Quorlen game screen" "$at" "$am"
row "Quorlen game screen, German" "$dt" "$dm"
echo "(targets for the game screen: 1.40x the empty window's time, 1.30x its memory;"
printf ' German against English: time %.3fx, memory %.3fx, target within 1.03x)\n' \
    "$(awk "BEGIN{print $dt/$at}")" "$(awk "BEGIN{print $dm/$am}")"

echo
echo "Response, key event to the end of painting"
echo "-- offscreen"
QT_QPA_PLATFORM=offscreen "$bin/bench_response"
echo "-- offscreen, the match kept in a match history"
QT_QPA_PLATFORM=offscreen "$bin/bench_response" --history
echo "-- offscreen, the caller on (a speaker that only counts)"
QT_QPA_PLATFORM=offscreen "$bin/bench_response" --caller
echo "-- Xvfb"
"$bin/bench_response"
echo "-- Xvfb, the caller on (a speaker that only counts)"
"$bin/bench_response" --caller
echo "-- Xvfb, the match kept in a match history"
"$bin/bench_response" --history

echo
echo "Response with the room board open on a second screen (1920x1080)"
echo "-- offscreen, two screens"
QT_QPA_PLATFORM=offscreen:configfile=$PWD/tests/data/two_screens.json "$bin/bench_response"
QT_QPA_PLATFORM=offscreen:configfile=$PWD/tests/data/two_screens.json "$bin/bench_response" --room-board
# Two X screens: Qt takes each as a screen of its own (under Xinerama it sees one).
echo "-- Xvfb, two screens"
Xvfb :96 -screen 0 1280x800x24 -screen 1 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb2_pid=$!
trap 'kill $xvfb_pid $xvfb2_pid 2>/dev/null || true; rm -f "${stats:-}"; rm -rf "$config_en" "$config_de"' EXIT
sleep 1
DISPLAY=:96 "$bin/bench_response"
DISPLAY=:96 "$bin/bench_response" --room-board
kill "$xvfb2_pid" 2>/dev/null || true

echo
echo "Match history: journal write per turn, history page, resume, file size (offscreen)"
QT_QPA_PLATFORM=offscreen "$bin/bench_journal"

echo
echo "Match history: CSV export of 100,000 matches while the window runs (offscreen)"
QT_QPA_PLATFORM=offscreen "$bin/bench_export"

echo
echo "Favourites: long lists in \"Load Favorite\", under Xvfb"
"$bin/bench_favorites"

echo
echo "Idle: CPU ticks of the running application over 10 seconds, nothing pending"
"$app" >/dev/null 2>&1 &
app_pid=$!
sleep 3
ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
before=$(ticks); sleep 10; after=$(ticks)
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
echo "ticks used: $((after - before)) (of $(( $(getconf CLK_TCK) * 10 )) per core)"
