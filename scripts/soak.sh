#!/usr/bin/env bash
# A long soak of the whole game, outside the default test run: HOURS of game time (default 3),
# headless, under AddressSanitizer and UndefinedBehaviorSanitizer, on a site where every room,
# sub-room, shelf and staff row is bought and nobody collects the cash.
#
#   scripts/soak.sh [HOURS]        SOAK_SPEED=F sets the pace (default 40 times real time)
#
# The full site is played up by the built-in player on a fresh save first (it stops at the last
# unlock), and exported next to the results. The soak then runs with --speed, so that the wall clock
# tells the game time (at the pace the run kept, from its summary): the script samples the process's
# resident memory every second and compares the figure after 10 minutes of game time with the last
# one, and prints the peak. It fails on any sanitizer report, on a
# run that does not end by itself, and on memory growing by more than 10%.
set -euo pipefail
cd "$(dirname "$0")/.."

hours=${1:-3}
speed=${SOAK_SPEED:-40}
seconds=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }')
out=${SOAK_OUT:-build/soak}
bin=build/debug/app/woolwood

cmake --preset debug >/dev/null
cmake --build --preset debug -j "${JOBS:-$(nproc)}" --target woolwood >/dev/null
rm -rf "$out"
mkdir -p "$out"

# A small quarantine: freed memory stays poisoned for a while, but the figure settles early.
export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "soak: playing a full site with the built-in player"
"$bin" --headless --autoplay --seed 1 --save-dir "$out/save" >"$out/autoplay.log" 2>&1
if ! grep -q "stopped: last unlock" "$out/autoplay.log"; then
  echo "soak: the built-in player did not buy the whole site; see $out/autoplay.log" >&2
  exit 1
fi
"$bin" --export-save "$out/full-site-save.json" --save-dir "$out/save" 2>/dev/null

echo "soak: $hours h of game time at $speed times real time (about $((seconds / speed)) s)"
"$bin" --headless --seconds "$seconds" --speed "$speed" --seed 2 --save-dir "$out/save" >"$out/soak.log" 2>&1 &
pid=$!
began=$(($(date +%s%N) / 1000000))
: >"$out/memory.tsv"  # wall milliseconds since the start, resident KiB
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && printf '%s\t%s\n' "$(($(date +%s%N) / 1000000 - began))" "$rss" >>"$out/memory.tsv"
  sleep 1
done
status=0
wait "$pid" || status=$?

reports=$(grep -cE "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$out/soak.log" || true)
summary=$(grep -E "^woolwood: [0-9]+ frames" "$out/soak.log" | tail -1 || true)
# The game second of each sample is its wall second times the pace the run kept: a sanitizer build
# may fall behind the asked pace, so the pace is taken from the summary's game and wall time.
pace=$(awk -v fallback="$speed" '/^woolwood: [0-9]+ frames/ {
    game = $4; gsub(/\(/, "", game); wall = $(NF - 4)
    if (wall > 0) kept = game * 1000 / wall }
  END { printf "%.3f", (kept > 0 ? kept : fallback) }' "$out/soak.log")
read -r early late < <(awk -v speed="$pace" -v mark=600 '
  { game = $1 / 1000 * speed; if (early == "" && game >= mark) early = $2; late = $2 }
  END { print (early == "" ? 0 : early), late }' "$out/memory.tsv")
growth=$(awk -v a="$early" -v b="$late" 'BEGIN { if (a > 0) printf "%.1f", (b - a) * 100 / a; else print "n/a" }')

echo "soak: exit code $status, $reports sanitizer reports"
echo "soak: ${summary:-no summary line}"
peak=$(awk '$2 > peak { peak = $2 } END { print peak + 0 }' "$out/memory.tsv")
echo "soak: pace kept ${pace} times real time (asked ${speed})"
echo "soak: resident memory after 10 game minutes ${early} KiB, at the end ${late} KiB (${growth}%), peak ${peak} KiB"
echo "soak: logs and samples in $out"
[ "$status" -eq 0 ] && [ "$reports" -eq 0 ] || exit 1
awk -v g="$growth" 'BEGIN { exit !(g != "n/a" && g <= 10) }' || { echo "soak: memory grew by more than 10%" >&2; exit 1; }
