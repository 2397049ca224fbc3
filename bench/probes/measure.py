#!/usr/bin/env python3
"""Rows of the performance table that need processes of their own: start-up, memory, frame time.

Usage: measure.py BIN_DIR [--repetitions N] [--frames N] [--only start,memory,frames]. Prints Markdown table rows in the
format of the benchmark programs: | id | what | median | lowest–highest | goal | holds | measured |.
Each row's value is the median over the repetitions of one ratio each, ours measured just before
its reference; exits 1 when a row misses its goal.
"""
import argparse
import concurrent.futures
import os
import statistics
import subprocess
import sys
import tempfile
import time

MIB = 1024 * 1024
missed = False


def fmt(r):
    return f"{r:.3f}" if r < 0.1 else f"{r:.2f}"


def row(ident, what, ratios, goal, limit, measured, unit="", median=None):
    """Prints a row from its ratios, a repetition each; `goal` is "≤" or "≥"."""
    global missed
    m = statistics.median(ratios) if median is None else median
    holds = m <= limit if goal == "≤" else m >= limit
    missed = missed or not holds
    print(f"| {ident} | {what} | {fmt(m)}{unit} | {fmt(min(ratios))}–{fmt(max(ratios))}{unit} | {goal} {limit:.2f}{unit} "
          f"| {'yes' if holds else '**no**'} | {measured} |", flush=True)


def run(command, cores=None):
    """Runs a probe and returns its standard output split into numbers."""
    pin = (lambda: os.sched_setaffinity(0, cores)) if cores else None
    out = subprocess.run(command, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                         preexec_fn=pin).stdout
    return [int(x) for x in out.split()]


def first_frame(command):
    """Seconds from just before the process is spawned to its first presented frame."""
    read, write = os.pipe()
    start = time.monotonic_ns()
    pid = os.posix_spawn(command[0], command, os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, write, 1), (os.POSIX_SPAWN_CLOSE, read)])
    os.close(write)
    with os.fdopen(read) as out:
        text = out.read()
    os.waitpid(pid, 0)
    return (int(text.split()[0]) - start) / 1e9


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bins")
    parser.add_argument("--repetitions", type=int, default=7)
    parser.add_argument("--frames", type=int, default=10000)
    parser.add_argument("--only", default="start,memory,frames",
                        help="the groups of rows to measure: start (6a, 6b), memory (5a, 5b), frames (9)")
    args = parser.parse_args()
    groups = set(args.only.split(","))
    reps = max(args.repetitions, 1)
    game = os.path.join(args.bins, "letterhunt_probe_game")
    bare = os.path.join(args.bins, "letterhunt_probe_minimal")
    title = os.path.join(args.bins, "letterhunt_probe_title")

    if "start" in groups:
        start_up(game, title, bare, reps)
    if "memory" in groups:
        memory(game, bare, reps)
    if "frames" in groups:
        frame_time(args.bins, game, reps, args.frames)
    return 1 if missed else 0


def start_up(game, title, bare, reps):
    # Start-up: ours, the fair reference, ours, the bare one, ... so that all see the same machine
    # and file cache. Processes are cheap, so three times the repetitions.
    for command in ([game, "start"], [title], [bare, "start"]):
        first_frame(command)  # warm the file cache
    ours, fair, fair_ratios, plain, bare_ratios = [], [], [], [], []
    for _ in range(3 * reps):
        o = first_frame([game, "start"])
        f = first_frame([title])
        o2 = first_frame([game, "start"])
        b = first_frame([bare, "start"])
        ours += [o, o2]
        fair.append(f)
        plain.append(b)
        fair_ratios.append(o / f)
        bare_ratios.append(o2 / b)
    o = statistics.median(ours)
    row("6a", "Start-up, fair: process start to first presented title frame (offscreen) / plain SDL2 + libpng "
        "program loading and presenting the same pictures, same window", fair_ratios, "≤", 0.90,
        f"{o * 1e3:.1f} ms vs {statistics.median(fair) * 1e3:.1f} ms, {len(fair_ratios)} rounds")
    row("6b", "Start-up, bare: the same / plain SDL2 program presenting an empty window", bare_ratios, "≤", 2.0,
        f"{o * 1e3:.1f} ms vs {statistics.median(plain) * 1e3:.1f} ms, {len(bare_ratios)} rounds")



def memory(game, bare, reps):
    # Memory is not timing: the repetitions run side by side, as many at once as there are cores.
    workers = max(1, len(os.sched_getaffinity(0)))
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        plays = [pool.submit(run, [game, "playthrough"]) for _ in range(reps)]
        idles = [pool.submit(run, [bare, "idle"]) for _ in range(reps)]
        swaps = [pool.submit(run, [game, "replacements"]) for _ in range(reps)]
        plays, idles, swaps = ([f.result() for f in fs] for fs in (plays, idles, swaps))
    # The reference holds what the game cannot do without at its peak: the pictures of the frame
    # on screen when its resident memory is highest, on top of an idle SDL process.
    ratios = [p[0] / (p[1] + i[0]) for p, i in zip(plays, idles)]
    peak = statistics.median(p[0] for p in plays)
    textures, images, level = plays[0][1], plays[0][2], plays[0][3]
    idle = statistics.median(i[0] for i in idles)
    row("5a", "Memory: peak resident, all ten levels played (offscreen) / the pictures of the scene on screen at "
        "that peak + idle SDL process", ratios, "≤", 1.25,
        f"{peak / MIB:.1f} MiB vs {textures / MIB:.1f} MiB ({images} images, level {level}) + {idle / MIB:.1f} MiB")
    grown = [(s[2] - s[0]) / MIB for s in swaps]
    s = swaps[0]
    row("5b", "Memory: resident after 1,000 scene replacements minus after 10", grown, "≤", 1.0,
        f"{s[0] / MIB:.1f} → {s[1] / MIB:.1f} (100) → {s[2] / MIB:.1f} MiB; {s[3]} textures cached", " MiB")



def frame_time(bins, game, reps, frames):
    # Frame time on two of the cores this run may use, whatever the table is pinned to, in a window
    # with the renderer the game picks for one: the game's session against a minimal SDL program
    # drawing what each frame of the same session draws (recorded once, untimed). Sessions are long,
    # so the table's frames are shared out over the rounds; a round's ratio is that of the two
    # sessions' 99th-percentile frame times.
    two = set(sorted(os.sched_getaffinity(0))[:2])
    frames = max(1000, frames // reps)
    record = os.path.join(bins, "letterhunt_probe_record")
    replay = os.path.join(bins, "letterhunt_probe_replay")
    with tempfile.TemporaryDirectory(prefix="letterhunt_frames_") as folder:
        run([record, folder, str(frames)])
        ours, plain = [], []
        for _ in range(reps):
            ours.append(run([game, "frames", str(frames), "window"], cores=two))
            plain.append(run([replay, folder], cores=two))
    ratios = [o[0] / p[0] for o, p in zip(ours, plain)]
    o99 = statistics.median(o[0] for o in ours)
    p99 = statistics.median(p[0] for p in plain)
    row("9", f"Frame time, slowest: 99th percentile over a {frames:,}-frame level session with effects, in a "
        "1024 x 768 window (the window's renderer), two cores / the same session drawn by a minimal SDL program",
        ratios, "≤", 1.10, f"{o99 / 1e6:.1f} ms vs {p99 / 1e6:.1f} ms (median frames "
        f"{statistics.median(o[1] for o in ours) / 1e6:.1f} vs {statistics.median(p[1] for p in plain) / 1e6:.1f} ms), "
        f"{len(ratios)} rounds")


if __name__ == "__main__":
    sys.exit(main())
