#!/usr/bin/env bash
# Plays the main site to its last unlock with the built-in player, once per seed, and checks the
# balance: each run ends at the last unlock within 45 to 120 minutes of game time, no stretch of more
# than 5 minutes passes without a purchase or something new on offer, and the runs end within 20% of
# each other. Writes each run's report, plot and summary to the output folder.
#
#   scripts/autoplay-balance.sh [-o FOLDER] [SEED...]      (default: seeds 1 2 3, folder build/balance)
set -euo pipefail
cd "$(dirname "$0")/.."

out=build/balance
if [[ "${1:-}" == "-o" ]]; then
  out="$2"
  shift 2
fi
seeds=("$@")
[[ ${#seeds[@]} -gt 0 ]] || seeds=(1 2 3)
program=build/release/app/woolwood
[[ -x "$program" ]] || program=build/ci/app/woolwood
[[ -x "$program" ]] || { echo "autoplay-balance: build the game first (make release)" >&2; exit 2; }
mkdir -p "$out"

seconds_of() {  # "54:21" -> 3261
  local m=${1%%:*} s=${1##*:}
  echo $((10#$m * 60 + 10#$s))
}

fail=0
ends=()
printf '%-6s %-14s %-10s %s\n' seed outcome "last unlock" "longest quiet stretch"
for seed in "${seeds[@]}"; do
  summary="$out/seed$seed.txt"
  "$program" --headless --autoplay --seed "$seed" --report "$out/seed$seed.csv" --plot "$out/seed$seed.svg" \
    >"$summary" 2>"$out/seed$seed.log"
  first=$(head -n 1 "$summary")
  quiet=$(sed -n 's/^longest stretch without a purchase or a new offer: \([0-9]*:[0-9]*\).*/\1/p' "$summary")
  if [[ "$first" =~ ^autoplay:\ last\ unlock\ at\ ([0-9]+:[0-9]+) ]]; then
    end=${BASH_REMATCH[1]}
    ends+=("$(seconds_of "$end")")
    printf '%-6s %-14s %-10s %s\n' "$seed" "last unlock" "$end" "$quiet"
    (($(seconds_of "$end") >= 45 * 60 && $(seconds_of "$end") <= 120 * 60)) || { echo "  seed $seed: outside 45 to 120 minutes"; fail=1; }
  else
    printf '%-6s %s\n' "$seed" "$first"
    fail=1
  fi
  (($(seconds_of "${quiet:-99:00}") <= 5 * 60)) || { echo "  seed $seed: more than 5 minutes without a purchase or an offer"; fail=1; }
done

if [[ ${#ends[@]} -gt 1 ]]; then
  low=${ends[0]} high=${ends[0]}
  for e in "${ends[@]}"; do
    ((e < low)) && low=$e
    ((e > high)) && high=$e
  done
  spread=$(((high - low) * 100 / low))
  echo "spread of the last unlocks: ${spread}% (at most 20%)"
  ((spread <= 20)) || fail=1
fi
echo "reports, plots and summaries in $out"
exit $fail
