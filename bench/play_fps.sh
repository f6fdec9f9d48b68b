#!/usr/bin/env bash
# Frames per second of the real game, windowed on Mesa's software GL at 1280x720, for each
# graphics preset: the binary plays the street fight of level 8 with the bot (--autoplay,
# seed 1) uncapped, and the rate is taken between the dumps at 15 s and 35 s of play. Each run
# also reports the draw calls of its last frame.
#   bench/play_fps.sh [BINARY]        (default: the release build of ./scripts/build release)
# LP_NUM_THREADS sets llvmpipe's rasterizer threads (4 unless set); the figures depend on it and
# on how busy the machine is, so state both with them.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-}"
if [[ -z "$game" ]]; then game="$("$root/scripts/build" release)/mech-rescue"; fi
[[ -x "$game" ]] || { echo "play_fps: no binary at $game" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "play_fps: xvfb-run is not installed" >&2; exit 1; }
export LP_NUM_THREADS="${LP_NUM_THREADS:-4}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "LP_NUM_THREADS=$LP_NUM_THREADS, load average $(cut -d' ' -f1-3 /proc/loadavg)"
for quality in 0 1 2; do
  data="$work/data$quality"
  mkdir -p "$data"
  echo '{"offline": true}' >"$data/services.json"
  # The frame cap is read when the window opens, so it is saved by a first, headless run.
  printf 'pref FrameRateCap int 0\npref ConsentValue int 2\npref playingForTheFirstTime int 1\n' \
    >"$work/setup.txt"
  printf 'pref graphicsQuality int %d\n' "$quality" >>"$work/setup.txt"
  "$game" --headless --data-dir "$data" --script "$work/setup.txt" --seconds 0.1 >/dev/null 2>&1
  printf 'wait 15\ndump\nwait 20\ndump\nquit\n' >"$work/play.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --script "$work/play.txt" \
    --dump "$work/d$quality.json" --autoplay --seed 1 --level 8 >/dev/null 2>&1 || true
  python3 - "$work/d$quality.1.json" "$work/d$quality.2.json" <<'PY'
import json, sys
a, b = (json.load(open(f)) for f in sys.argv[1:3])
fps = (b["frame"] - a["frame"]) / (b["time"] - a["time"])
r = b["render"]
print(f'{r.get("quality", "?"):>6}: {fps:5.1f} frames per second, {r["drawCalls"]} draw calls'
      f' (passes: {", ".join(r.get("passes", []))})')
PY
done
