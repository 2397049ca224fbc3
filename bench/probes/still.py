#!/usr/bin/env python3
"""Idle rows of the performance table: CPU time per second of a still screen in a real window.

Usage: still.py BIN_DIR PROGRAM ASSETS [--repetitions N] [--seconds S]. Under a virtual X display
of its own (Xvfb), the game (PROGRAM, in a 1024 x 768 window in real time) shows the still title,
then a level where only the clock runs; the reference (letterhunt_probe_still) draws the same
pictures at the same places (from the game's own dump of each screen; the text aside), presents
them once and then only on an exposure, and, for the level, again every second as the clock
changes. Each side's CPU time (all its threads) is read
over S seconds once the screen has settled. Prints Markdown rows like the other measurements;
exits 1 when a row misses its goal.
"""
import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# A millisecond of CPU a second (0.1% of a core) is added to both sides: below it the reading is
# the noise of a process that sleeps, and a ratio of two such noises means nothing.
FLOOR = 1e-3
GOAL = 1.25
missed = False


def cpu_seconds(pid):
    """CPU time so far of every thread of `pid`, from the scheduler's own count (nanoseconds)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except OSError:
            pass
    return total / 1e9


def cpu_per_second(pid, seconds):
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / seconds


def window_of(name, env):
    out = subprocess.run(["xdotool", "search", "--sync", "--name", name], env=env, stdout=subprocess.PIPE,
                         text=True, timeout=60, check=True).stdout.split()
    return out[0]


def click(window, x, y, env):
    """A click at a design point (1024 x 768, origin bottom left) on the window."""
    subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(768 - y), "click", "1"], env=env,
                   check=True)


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def picture_lists(program, assets, folder):
    """The pictures the title and the level show, in drawing order at their places, from the
    game's own dump of each scene (headless): one list file each."""
    sprite = re.compile(r'dump \d+ (?:Sprite|MenuItem) "([^"]+)" .* opacity=(\d+) .* box=([-0-9.]+),([-0-9.]+),'
                        r'([-0-9.]+),([-0-9.]+)')
    lists = {}
    for name, steps in (("title", "wait 1\n"), ("level", "tap 482 229\nwait 1.5\ntap 509 458\nwait 3\n")):
        out = subprocess.run([program, "--headless", "--assets", assets], input=steps + "dump\n", text=True,
                             check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
        lines = []
        for m in sprite.finditer(out):
            file, opacity, x0, y0, x1, y1 = m.group(1), int(m.group(2)), *map(float, m.groups()[2:])
            if opacity > 0:
                lines.append(f"{file} {round(x0)} {round(768 - y1)} {round(x1 - x0)} {round(y1 - y0)}\n")
        if not lines:
            raise RuntimeError(f"no pictures in the {name}'s dump")
        lists[name] = os.path.join(folder, name + ".list")
        with open(lists[name], "w") as f:
            f.writelines(lines)
    return lists


def row(ident, what, ratios, measured):
    global missed
    m = statistics.median(ratios)
    holds = m <= GOAL
    missed = missed or not holds
    print(f"| {ident} | {what} | {m:.2f} | {min(ratios):.2f}–{max(ratios):.2f} | ≤ {GOAL:.2f} "
          f"| {'yes' if holds else '**no**'} | {measured} |", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bins")
    parser.add_argument("program")
    parser.add_argument("assets")
    parser.add_argument("--repetitions", type=int, default=7)
    parser.add_argument("--seconds", type=float, default=4)
    args = parser.parse_args()
    still = os.path.join(args.bins, "letterhunt_probe_still")
    with tempfile.TemporaryDirectory() as folder:
        lists = picture_lists(args.program, args.assets, folder)
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            display = f.readline().strip()
        env = dict(os.environ, DISPLAY=f":{display}")
        env.pop("SDL_VIDEODRIVER", None)
        title, level = [], []
        try:
            for _ in range(max(args.repetitions, 1)):
                trace = os.path.join(folder, "window.trace")
                game = subprocess.Popen([args.program, "--assets", args.assets, "--trace", trace], env=env,
                                        stderr=subprocess.DEVNULL)
                window = window_of("^Letterhunt$", env)
                time.sleep(2)
                game_title = cpu_per_second(game.pid, args.seconds)
                click(window, 482, 229, env)
                time.sleep(2)
                click(window, 509, 458, env)
                time.sleep(3)
                game_level = cpu_per_second(game.pid, args.seconds)
                stop(game)
                with open(trace) as f:
                    if "LevelScene3" not in f.read():
                        raise RuntimeError("the game did not open level 3")
                refs = []
                for screen, period in (("title", []), ("level", ["1000"])):
                    ref = subprocess.Popen([still, lists[screen], args.assets, *period], env=env,
                                           stderr=subprocess.DEVNULL)
                    window_of("^Letterhunt still$", env)
                    time.sleep(2)
                    refs.append(cpu_per_second(ref.pid, args.seconds))
                    stop(ref)
                title.append((game_title, refs[0]))
                level.append((game_level, refs[1]))
        finally:
            xvfb.terminate()
            xvfb.wait()

    def ms(pairs, side):
        return statistics.median(p[side] for p in pairs) * 1e3

    for ident, name, pairs in (("11a", "the still title", title),
                               ("11b", "a level with only the clock running", level)):
        ratios = [(g + FLOOR) / (r + FLOOR) for g, r in pairs]
        row(ident, f"Idle: CPU time a second on {name}, window under Xvfb / a minimal SDL program presenting "
            f"the same pictures once (and once a second for the clock), both + {FLOOR * 1e3:.0f} ms/s",
            ratios, f"{ms(pairs, 0):.2f} ms/s vs {ms(pairs, 1):.2f} ms/s, {len(pairs)} rounds")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
