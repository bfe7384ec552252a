#!/usr/bin/env bash
# Frame time of the whole site at 540x960 on Mesa's software renderer, pinned to two cores, with 0
# and 4 samples of multisampling: the window's frame benchmark (bench/GameWindowFrameBench.cpp).
#
#   scripts/frame-time.sh                      the release build's benchmark
#   scripts/frame-time.sh OLD_BENCH NEW_BENCH  several builds side by side, taking turns, so that a
#                                              busy machine slows each of them alike
#
# Environment: ROUNDS (default 5) turns per build and sample count, SECONDS_PER_RUN (default 2),
# CORES (default 0,1). Prints the median and the best wall time per frame and the process's CPU time
# per frame (the renderer's threads included) for each build and sample count.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${ROUNDS:-5}"
seconds="${SECONDS_PER_RUN:-2}"
cores="${CORES:-0,1}"
if [ "$#" -eq 0 ]; then
  set -- "$here/build/release/bench/woolwood_bench"
fi
for bench in "$@"; do
  if [ ! -x "$bench" ]; then
    echo "frame-time.sh: no benchmark program at $bench (build it: cmake --build --preset release --target woolwood_bench)" >&2
    exit 2
  fi
done

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
for round in $(seq "$rounds"); do
  for samples in 0 4; do
    for index in $(seq "$#"); do
      bench="${!index}"
      line="$(SDL_VIDEODRIVER=offscreen taskset -c "$cores" "$bench" \
        --benchmark_filter="GameWindowFrame.*/samples:$samples/" --benchmark_min_time="$seconds" \
        --benchmark_format=csv 2>/dev/null | grep '^"BM_' || true)"
      if [ -z "$line" ]; then
        echo "frame-time.sh: $bench gave no figure for $samples samples" >&2
        exit 1
      fi
      # CSV: name,iterations,real_time,cpu_time,time_unit,...
      echo "$index $samples $(echo "$line" | cut -d, -f3,4 | tr , ' ')" >>"$results"
    done
  done
done

python3 - "$results" "$@" <<'EOF'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
names = sys.argv[2:]
print("%-60s %7s %12s %10s %12s" % ("build", "samples", "median wall", "best wall", "median CPU"))
for index, name in enumerate(names, 1):
    for samples in ("0", "4"):
        wall = [float(r[2]) for r in rows if r[0] == str(index) and r[1] == samples]
        cpu = [float(r[3]) for r in rows if r[0] == str(index) and r[1] == samples]
        print("%-60s %7s %9.2f ms %7.2f ms %9.2f ms" % (name[-60:], samples, statistics.median(wall), min(wall),
                                                      statistics.median(cpu)))
EOF
