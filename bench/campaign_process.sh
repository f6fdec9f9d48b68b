#!/usr/bin/env bash
# The headless campaign as a whole process: the binary with the bot (--autoplay --seed 1) from a
# fresh data folder each run, from process start through the last mission (level 16) complete.
# A first run finds the game time the campaign takes (the bot's "level complete" line after it
# chose level 16); each timed run then plays exactly that long. Prints the wall time of each run
# and the median's game seconds per wall second.
#   bench/campaign_process.sh [BINARY] [RUNS]     (default: the release build, 5 runs)
# Run it on cores nobody else uses: taskset -c 13 bench/campaign_process.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-}"
runs="${2:-5}"
if [[ -z "$game" ]]; then game="$("$root/scripts/build" release)/mech-rescue"; fi
[[ -x "$game" ]] || { echo "campaign_process: no binary at $game" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fresh() { rm -rf "$work/data" && mkdir -p "$work/data"; }
fresh
"$game" --headless --autoplay --seed 1 --seconds 2400 --data-dir "$work/data" 2>"$work/log" || true
# The log's [t=S] is seconds of play since start; the headless frame is 1/60 s.
campaign=$(awk '/AutoPilot: choosing level 16/ {last = 1}
                last && /AutoPilot: level complete/ {sub(/^\[t=/, ""); sub(/\].*/, ""); print; exit}' \
           "$work/log")
[[ -n "$campaign" ]] || { echo "campaign_process: the bot did not complete level 16" >&2; exit 1; }
echo "the campaign takes $campaign s of play"
walls=()
for ((i = 1; i <= runs; ++i)); do
  fresh
  start=$(date +%s.%N)
  "$game" --headless --autoplay --seed 1 --seconds "$campaign" --data-dir "$work/data" \
    2>/dev/null >/dev/null
  wall=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN {print b - a}')
  walls+=("$wall")
  printf 'run %d: %.2f s\n' "$i" "$wall"
done
median=$(printf '%s\n' "${walls[@]}" | sort -g | awk '{a[NR] = $1} END {print (a[int((NR + 1) / 2)] + a[int(NR / 2) + 1]) / 2}')
awk -v c="$campaign" -v m="$median" \
  'BEGIN {printf "median %.2f s wall: %.1f game seconds per wall second\n", m, c / m}'
