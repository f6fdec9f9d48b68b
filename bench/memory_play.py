#!/usr/bin/env python3
"""Resident memory of the real game in play, and what of it the software GL renderer adds.

Each run plays level 8's street fight with the bot (--autoplay, seed 1) for 20 s from a fresh
data folder (so the first frames probe the quality at high, then settle on what the renderer
manages), windowed on its own Xvfb at 1280x720; then windowed again on Mesa's no-op driver
(GALLIUM_NOOP=1: the GL objects are made and filled, nothing is compiled or drawn); then the
same headless. While a windowed game runs, its /proc/PID/smaps is read at every new high of its resident memory and each mapping put
under what holds it:

  LLVM code       the compiler library llvmpipe generates its rasterizer's code with
  driver code     the GL driver's other libraries (Mesa's dri/gallium, glapi)
  JIT code        anonymous executable pages: the shaders the rasterizer compiled
  heap            anonymous memory: the game's heap and the driver's (its copies of the GL
                  objects, its compiler's working memory, its threads' bins, its GL state)
  window images   shared memory the window's frames go to the X server through
  other files     the game's binary and every other library and file

The game's own log gives the resident memory with the GL context made (before the game's first
GL object), at exit (VmHWM: the peak), and the tally of what the game asked the driver to hold
(textures with mips, buffers, render targets; now and at its peak). Prints each run and the
medians, in MB of 1024 x 1024 bytes, and from them the game's own share: the no-op run's peak
less the driver's code, the window's images and the driver's copies of the textures and
buffers it filled (the render targets it never draws stay unresident).

  bench/memory_play.py [BINARY] [RUNS]   (default: the release build, 3 runs)

Run it on a core nobody else uses: MR_NO_PIN=1 taskset -c 11 bench/memory_play.py. Environment:
LP_NUM_THREADS (llvmpipe's rasterizer threads, 1 unless set) and GALLIUM_DRIVER=softpipe (Mesa's
rasterizer without LLVM; give DRAW_USE_LLVM=0 too) pass through to the game.
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SECONDS = 20
LEVEL = 8

DRIVER_LIBS = ("/dri/", "libgallium", "swrast", "libglapi", "libGLX_mesa",
                 "libEGL_mesa", "libxatracker", "libgbm")


def classify(smaps_text):
    """Resident KB of each holder in one smaps reading."""
    kinds = dict.fromkeys(("LLVM code", "driver code", "JIT code", "heap", "window images", "other files"), 0)
    kind = None
    for line in smaps_text.splitlines():
        head = line.split()
        if not head:
            continue
        if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
            perms = head[1]
            path = head[5] if len(head) > 5 else ""
            if "libLLVM" in path:
                kind = "LLVM code"
            elif any(lib in path for lib in DRIVER_LIBS):
                kind = "driver code"
            elif path.startswith("/SYSV") or path.startswith("/dev/shm") or "memfd:" in path:
                kind = "window images"
            elif path and not path.startswith("["):
                kind = "other files"
            elif "x" in perms:
                kind = "JIT code"
            else:
                kind = "heap"  # [heap], [stack], anonymous
        elif head[0] == "Rss:" and kind:
            kinds[kind] += int(head[1])
    return kinds


def read(path):
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def status_kb(text, key):
    m = re.search(rf"^{key}:\s+(\d+)", text, re.M)
    return int(m.group(1)) if m else 0


def fresh_data(work, name):
    data = os.path.join(work, name)
    os.makedirs(data)
    with open(os.path.join(data, "services.json"), "w") as f:
        f.write('{"offline": true}')
    return data


def logged_mb(log, pattern):
    m = re.search(pattern, log)
    return [float(x) for x in m.groups()] if m else None


def windowed_run(game, work, name, env):
    data = fresh_data(work, name)
    pidfile = os.path.join(work, f"{name}.pid")
    logfile = os.path.join(work, f"{name}.log")
    shot = os.path.join(work, f"{name}.png")
    cmd = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "sh", "-c",
           'echo $$ >"$0"; exec "$@"', pidfile, game, "--data-dir", data, "--level", str(LEVEL),
           "--autoplay", "--seed", "1", "--screenshot", shot, "--at", str(SECONDS)]
    with open(logfile, "w") as log:
        proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, env=env)
        pid, best, best_rss, best_at, start = None, None, 0, 0.0, time.monotonic()
        while proc.poll() is None:
            time.sleep(0.25)
            if pid is None:
                text = read(pidfile).strip()
                pid = int(text) if text else None
                continue
            rss = status_kb(read(f"/proc/{pid}/status"), "VmRSS")
            if rss > best_rss:
                smaps = read(f"/proc/{pid}/smaps")
                if smaps:
                    best, best_rss, best_at = classify(smaps), rss, time.monotonic() - start
    log = read(logfile)
    context = logged_mb(log, r"with the GL context: now ([\d.]+) MB")
    exit_ = logged_mb(log, r"at exit: now [\d.]+ MB, peak ([\d.]+) MB \(anonymous ([\d.]+) MB, "
                           r"files ([\d.]+) MB\)")
    gl = logged_mb(log, r"GL objects held: now ([\d.]+) MB, peak ([\d.]+) MB \(textures ([\d.]+) "
                        r"MB, buffers ([\d.]+) MB, render targets ([\d.]+) MB\)")
    quality = re.search(r"Graphics quality: (\w+)", log)
    if not (context and exit_ and gl and best):
        sys.exit(f"memory_play: the windowed run left no figures; its log:\n{log[-3000:]}")
    r = {"context": context[0], "peak": exit_[0], "anon at exit": exit_[1],
         "files at exit": exit_[2], "GL now": gl[0], "GL peak": gl[1],
         "GL peak textures": gl[2], "GL peak buffers": gl[3], "GL peak targets": gl[4],
         "sampled": best_rss / 1024, "sampled at s": best_at}
    r.update({f"sampled {k}": v / 1024 for k, v in best.items()})
    r["quality"] = quality.group(1) if quality else "?"
    return r


def headless_run(game, work, name):
    data = fresh_data(work, name)
    out = subprocess.run([game, "--headless", "--data-dir", data, "--level", str(LEVEL),
                          "--autoplay", "--seed", "1", "--seconds", str(SECONDS)],
                         capture_output=True, text=True)
    exit_ = logged_mb(out.stderr, r"at exit: now [\d.]+ MB, peak ([\d.]+) MB \(anonymous "
                                  r"([\d.]+) MB, files ([\d.]+) MB\)")
    if not exit_:
        sys.exit(f"memory_play: the headless run left no figures:\n{out.stderr[-3000:]}")
    return {"headless peak": exit_[0], "headless anon": exit_[1], "headless files": exit_[2]}


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else None
    runs = max(1, int(sys.argv[2])) if len(sys.argv) > 2 else 3
    if not game:
        build = subprocess.run([os.path.join(ROOT, "scripts", "build"), "release"],
                               capture_output=True, text=True, check=True).stdout.strip()
        game = os.path.join(build, "mech-rescue")
    if not os.access(game, os.X_OK):
        sys.exit(f"memory_play: no binary at {game}")
    if not shutil.which("xvfb-run"):
        sys.exit("memory_play: xvfb-run is not installed")
    os.environ.setdefault("LP_NUM_THREADS", "1")
    print(f"LP_NUM_THREADS={os.environ['LP_NUM_THREADS']}, "
          f"GALLIUM_DRIVER={os.environ.get('GALLIUM_DRIVER', '(default)')}, "
          f"load average {' '.join(read('/proc/loadavg').split()[:3])}")
    # The no-op driver wraps the default one (wrapped round softpipe, it crashes in Mesa).
    noop_env = {k: v for k, v in os.environ.items() if k not in ("GALLIUM_DRIVER", "DRAW_USE_LLVM")}
    noop_env["GALLIUM_NOOP"] = "1"
    results = []
    with tempfile.TemporaryDirectory() as work:
        for i in range(runs):
            r = windowed_run(game, work, f"w{i}", os.environ)
            noop = windowed_run(game, work, f"n{i}", noop_env)
            r.update({f"no-op {k}": v for k, v in noop.items()})
            r.update(headless_run(game, work, f"h{i}"))
            # What the game holds of its own: the no-op run's peak without the driver's code, the
            # window's images and the driver's copies of what the game filled.
            r["game's own share"] = (noop["peak"] - noop["sampled LLVM code"] -
                                     noop["sampled driver code"] - noop["sampled JIT code"] - noop["sampled window images"] -
                                     noop["GL peak textures"] - noop["GL peak buffers"])
            r["software renderer adds"] = r["peak"] - r["game's own share"]
            results.append(r)
            print(f"run {i + 1}: " + ", ".join(
                f"{k} {v:.1f}" if isinstance(v, float) else f"{k} {v}" for k, v in r.items()))
    print("medians (MB):")
    for key in results[0]:
        if isinstance(results[0][key], float):
            print(f"  {key:24} {statistics.median(r[key] for r in results):7.1f}")


if __name__ == "__main__":
    main()
