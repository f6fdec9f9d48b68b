#!/usr/bin/env python3
"""Cold start of the windowed game: process start to the first frame of the main menu on screen.

Starts its own virtual display (Xvfb, 1280x720x24), prepares a data folder as a returning
player's (consent given, first start over, services offline, and the graphics quality the
game's own frame-time probe chose in that earlier session), then runs the binary RUNS times
and takes, for each run, the time from the process' spawn to its log line that the first frame
of "GamePlay" (the main menu) was shown, at which point the run is ended. Prints every run and
the median and p90 in seconds.

    bench/cold_start.py [BINARY] [RUNS] [--unsettled]    (default: the release build, 20 runs)

--unsettled leaves the quality unchosen, as before the probe's first verdict: every measured
start then draws its first frames at the high preset while the probe times them.

Run it on cores nobody else uses (`taskset -c 13,14 bench/cold_start.py`): the figure is a
wall time and follows the machine's load.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

MARKER = b'First frame of "GamePlay" shown'
QUALITY = b"Graphics quality: "


def settle_quality(game, data, env):
    """Runs the menu until the probe has chosen the graphics quality and saved it; returns the
    log line that says which."""
    p = subprocess.Popen([game, "--data-dir", data], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE)
    chosen = None
    for line in p.stderr:
        if QUALITY in line:
            chosen = line.decode(errors="replace").strip()
            break
    p.kill()
    p.wait()
    if chosen is None:
        sys.exit("cold_start: the graphics quality was never chosen")
    return chosen


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = [a for a in sys.argv[1:] if a != "--unsettled"]
    settled = "--unsettled" not in sys.argv[1:]
    game = args[0] if len(args) > 0 else None
    runs = int(args[1]) if len(args) > 1 else 20
    if not game:
        build = subprocess.run([os.path.join(root, "scripts", "build"), "release"],
                               check=True, stdout=subprocess.PIPE, text=True).stdout.strip()
        game = os.path.join(build, "mech-rescue")
    if shutil.which("Xvfb") is None:
        sys.exit("cold_start: Xvfb is not installed")
    work = tempfile.mkdtemp()
    display = ":%d" % (200 + os.getpid() % 500)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)  # the display is up well within this
        env = dict(os.environ, DISPLAY=display)
        data = os.path.join(work, "data")
        os.makedirs(data)
        with open(os.path.join(data, "services.json"), "w") as f:
            f.write('{"offline": true}')
        setup = os.path.join(work, "setup.txt")
        with open(setup, "w") as f:
            f.write("pref ConsentValue int 2\npref playingForTheFirstTime int 1\n")
        subprocess.run([game, "--headless", "--data-dir", data, "--script", setup,
                        "--seconds", "0.1"], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        if settled:
            print("returning player: " + settle_quality(game, data, env))
        figures = []
        for i in range(runs + 1):  # the first run warms the disk cache and is not counted
            start = time.monotonic()
            p = subprocess.Popen([game, "--data-dir", data, "--seconds", "20"], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            shown = None
            for line in p.stderr:
                if MARKER in line:
                    shown = time.monotonic() - start
                    break
            p.kill()
            p.wait()
            if shown is None:
                sys.exit("cold_start: the main menu was never shown")
            if i > 0:
                figures.append(shown)
                print("run %2d: %.3f s" % (i, shown))
        figures.sort()
        median = (figures[(runs - 1) // 2] + figures[runs // 2]) / 2
        p90 = figures[min(runs - 1, int(0.9 * runs))]
        print("cold start to the main menu's first frame: median %.3f s, p90 %.3f s (%d runs%s)"
              % (median, p90, runs, "" if settled else ", quality unsettled"))
    finally:
        xvfb.kill()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
