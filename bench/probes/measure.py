#!/usr/bin/env python3
"""Rows of the performance table that need processes of their own: start-up and memory.

Usage: measure.py BIN_DIR. Prints Markdown table rows, like the benchmark programs do.
"""
import os
import statistics
import subprocess
import sys
import time

MIB = 1024 * 1024


def row(ident, what, value, goal, holds, measured, unit=""):
    shown = f"{value:.2f}{unit}" if value is not None else "n/a"
    print(f"| {ident} | {what} | {shown} | {goal} | {'yes' if holds else '**no**'} | {measured} |", flush=True)


def run(command):
    """Runs a probe and returns its standard output split into numbers."""
    out = subprocess.run(command, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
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
    bins = sys.argv[1]
    game = os.path.join(bins, "letterhunt_probe_game")
    plain = os.path.join(bins, "letterhunt_probe_minimal")

    # Start-up: both programs alternately, so that both see the same machine and file cache.
    first_frame([game, "start"]), first_frame([plain, "start"])  # warm the file cache
    ours, theirs = [], []
    for _ in range(15):
        ours.append(first_frame([game, "start"]))
        theirs.append(first_frame([plain, "start"]))
    o, t = statistics.median(ours), statistics.median(theirs)
    row("6", "Start-up: process start to first presented title frame (offscreen) / plain SDL program, same window",
        o / t, "≤ 1.50", o / t <= 1.5, f"{o * 1e3:.1f} ms vs {t * 1e3:.1f} ms")

    # Memory: the peak of a playthrough over what it has to hold.
    peak, textures, images = run([game, "playthrough"])
    idle = run([plain, "idle"])[0]
    ratio = peak / (textures + idle)
    row("5a", "Memory: peak resident, all ten levels played (offscreen) / decoded textures drawn + idle SDL process",
        ratio, "≤ 1.50", ratio <= 1.5,
        f"{peak / MIB:.1f} MiB vs {textures / MIB:.1f} MiB ({images} images) + {idle / MIB:.1f} MiB")

    after10, after100, after1000, cached = run([game, "replacements"])
    grown = (after1000 - after10) / MIB
    row("5b", "Memory: resident after 1,000 scene replacements minus after 10", grown, "≤ 1.00 MiB", grown <= 1.0,
        f"{after10 / MIB:.1f} → {after100 / MIB:.1f} (100) → {after1000 / MIB:.1f} MiB; {cached} textures cached",
        " MiB")


if __name__ == "__main__":
    main()
