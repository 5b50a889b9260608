#!/usr/bin/env python3
"""Whole-process figures of the game against bench/reference/trivial_window, measured in turn in
the same run on a virtual display, one line per figure:
    name: game value, reference value, ratio (goal)
The reference is the least an SDL2 program does to show frames, so a ratio is what the game adds.
  start_window        launch to the first presented frame and out again (--frames 1), median
  start_headless      a headless street of one frame against the reference's one picture
  cpu_idle            CPU seconds per second, the street open and nothing touched
  cpu_drag            the same while the teddy is dragged about the street
  peak_memory_window  largest resident set of the idle window run
  peak_memory_picture largest resident set of a headless street with a picture
  instructions_headless  instructions of the headless start, from the processor's counters
                      (a line saying so where the machine has none)
usage: process_figures.py BUILD_DIR [--seconds S] [--runs N]
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SCENE = "2. OutsideScene"
# A thing of the street (the teddy on the bench) and how far it is dragged to and fro.
DRAG_FROM = (515, 395)
DRAG_SPAN = 300


def run(command, env, during=None):
    """Runs `command` to its end; returns wall seconds, CPU seconds and peak resident MB."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    helper = threading.Thread(target=during, args=(process,)) if during else None
    if helper:
        helper.start()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if helper:
        helper.join()
    if process.returncode != 0:
        raise RuntimeError(f"{command[0]} ended with status {process.returncode}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024


def instructions(command, env):
    """Instructions the run retires, from the processor's counters; None where they cannot be read."""
    if not shutil.which("perf"):
        return None
    out = subprocess.run(["perf", "stat", "-x", ",", "-e", "instructions", "--"] + command, env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in out.stderr.splitlines():
        fields = line.split(",")
        if len(fields) > 2 and fields[2].startswith("instructions") and fields[0].isdigit():
            return int(fields[0])
    return None


def start_display():
    """An Xvfb server of our own; returns the process and its DISPLAY."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number


def drag(env, seconds):
    """Presses on the teddy once the window shows, and drags it to and fro at 60 moves a second."""
    def during(process):
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^(Playtown|reference)$"],
                               env=env, capture_output=True, text=True, timeout=30)
        window = found.stdout.split()[0]
        x0, y0 = DRAG_FROM
        steps = ["mousemove", "--window", window, str(x0), str(y0), "mousedown", "1"]
        for i in range(int(seconds * 60)):
            phase = (i % 240) / 120
            x = x0 + int(DRAG_SPAN * (phase if phase <= 1 else 2 - phase))
            steps += ["sleep", "0.0166", "mousemove", "--window", window, str(x), str(y0 + (i % 30))]
        steps += ["mouseup", "1"]
        if process.poll() is None:
            subprocess.run(["xdotool"] + steps, env=env, capture_output=True)
    return during


def ratio_line(name, game, reference, unit, goal):
    print(f"{name}: {game:.3g} {unit}, reference {reference:.3g} {unit}, {game / reference:.2f}x ({goal})")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    seconds = float(sys.argv[sys.argv.index("--seconds") + 1]) if "--seconds" in sys.argv else 20
    runs = int(sys.argv[sys.argv.index("--runs") + 1]) if "--runs" in sys.argv else 5
    game = os.path.join(build, "playtown")
    reference = os.path.join(build, "trivial_window")
    missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    if missing:
        print(f"process figures: not measured ({' and '.join(missing)} missing)")
        return
    data = tempfile.mkdtemp(prefix="playtown-bench-")
    env = dict(os.environ, PLAYTOWN_DATA_DIR=data)
    env.pop("WAYLAND_DISPLAY", None)
    headless = dict(env)
    headless.pop("DISPLAY", None)
    picture = os.path.join(data, "street.png")
    server, display = start_display()
    try:
        env["DISPLAY"] = display
        frames = str(int(seconds * 60))
        window = [game, "--scene", SCENE]
        # One of each first, so the files the runs read are in memory.
        run(window + ["--frames", "1"], env)
        run([reference, "--frames", "1"], env)
        run([game, "--headless", "--scene", SCENE, "--frames", "1"], headless)

        pairs = [(run(window + ["--frames", "1"], env)[0], run([reference, "--frames", "1"], env)[0]) for _ in range(runs)]
        ratio_line("start_window", statistics.median(p[0] for p in pairs) * 1e3,
                   statistics.median(p[1] for p in pairs) * 1e3, "ms", "goal at most 1.5x")
        pairs = [(run([game, "--headless", "--scene", SCENE, "--frames", "1"], headless)[0],
                  run([reference, "--headless"], headless)[0]) for _ in range(runs)]
        ratio_line("start_headless", statistics.median(p[0] for p in pairs) * 1e3,
                   statistics.median(p[1] for p in pairs) * 1e3, "ms", "goal at most 2x")

        idle_game = run(window + ["--frames", frames], env)
        idle_reference = run([reference, "--frames", frames], env)
        ratio_line("cpu_idle", idle_game[1] / idle_game[0] * 100, idle_reference[1] / idle_reference[0] * 100,
                   "% of a core", f"{seconds:g} s at 60 Hz; goal at most 2x")
        drag_game = run(window + ["--frames", frames], env, drag(env, seconds))
        drag_reference = run([reference, "--frames", frames], env, drag(env, seconds))
        ratio_line("cpu_drag", drag_game[1] / drag_game[0] * 100, drag_reference[1] / drag_reference[0] * 100,
                   "% of a core", "goal at most 3x")
        print(f"peak_memory_window: {idle_game[2]:.0f} MB, reference {idle_reference[2]:.0f} MB, "
              f"{idle_game[2] - idle_reference[2]:+.0f} MB (goal at most +30 MB)")
        counted = [instructions([game, "--headless", "--scene", SCENE, "--frames", "1"], headless),
                   instructions([reference, "--headless"], headless)]
        if None in counted:
            print("instructions_headless: not measured (no hardware counters on this machine)")
        else:
            ratio_line("instructions_headless", counted[0] / 1e6, counted[1] / 1e6, "million", "measured once")
        shot = run([game, "--headless", "--scene", SCENE, "--frames", "1", "--screenshot", picture], headless)
        small = run([reference, "--headless"], headless)
        print(f"peak_memory_picture: {shot[2]:.0f} MB, reference {small[2]:.0f} MB, {shot[2] / small[2]:.2f}x "
              f"(goal at most 40 MB)")
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
