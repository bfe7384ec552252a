#!/usr/bin/env bash
# Makes the README's pictures again: the program's own screenshots at 270x480, each on a fresh save
# in a scratch folder (the player's own save is never touched).
#
#   scripts/readme-pictures.sh [WOOLWOOD]     default: the release build's program
#
# Needs no screen: SDL's offscreen driver and Mesa's software renderer draw the frames.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$here/build/release/app/woolwood}"
if [ ! -x "$program" ]; then
  echo "readme-pictures.sh: no program at $program (build it: make release)" >&2
  exit 2
fi
images="$here/docs/images"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

shoot() {  # NAME SECONDS FLAGS...
  local name="$1" at="$2"
  shift 2
  local log="$scratch/$name.log"
  if ! SDL_VIDEODRIVER=offscreen "$program" --window 270x480 --screenshot "$images/$name.png" --at "$at" "$@" \
    >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
  echo "wrote docs/images/$name.png"
}

shoot intro 2 --save-dir "$scratch/intro"
shoot first-visit 30 --autoplay --seed 1
python3 "$here/scripts/full-site-save.py" "$scratch/full"
shoot full-site 40 --save-dir "$scratch/full"
shoot workshop 30 --scene Workshop --save-dir "$scratch/workshop"
