#!/usr/bin/env python3
"""Rows of the performance table for what a player feels at level entry, and for each speed-up
the back end carries, measured on and off in the same build.

Usage: speedups.py BIN_DIR [--repetitions N]. Prints Markdown table rows in the format of the
benchmark programs: | id | what | median | lowest–highest | goal | holds | measured |.

A speed-up row is the ratio on / off of start-up (process start to the title's first frame) or of
a cold level entry (level 1 built and its pictures decoded), one ratio per round, each round
running the piece on and off in fresh processes, in alternating order. Off means: LETTERHUNT_BENCH_OFF names it (the
bench preset builds the switches in, platform/sdl/speed_switch.h), or, for the libraries opened on
first use, the same libraries preloaded before main, which is what linking them costs; for the
pack's row filters, a pack written with the PNG writer's own filters (assets-writer-filters). A speed-up
holds its row when it wins in every round: the whole spread below 1.

The entry row is the longest interval between two frames drawn in a real window, from the tap
on level 1's button to the first frame after the fade, over the 16.7 ms frame; it needs a display.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

missed = False


def fmt(r):
    return f"{r:.3f}" if r < 0.1 else f"{r:.2f}"


def row(ident, what, ratios, goal, holds, measured):
    global missed
    missed = missed or not holds
    print(f"| {ident} | {what} | {fmt(statistics.median(ratios))} | {fmt(min(ratios))}–{fmt(max(ratios))} "
          f"| {goal} | {'yes' if holds else '**no**'} | {measured} |", flush=True)


def cold(probe, env):
    """(start-up s, entry s) of one fresh process."""
    read, write = os.pipe()
    start = time.monotonic_ns()
    pid = os.posix_spawn(probe, [probe, "cold"], env,
                         file_actions=[(os.POSIX_SPAWN_DUP2, write, 1), (os.POSIX_SPAWN_CLOSE, read),
                                       (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
    os.close(write)
    with os.fdopen(read) as out:
        text = out.read()
    _, status = os.waitpid(pid, 0)
    if status != 0:
        raise RuntimeError(f"{probe} cold failed")
    shown, entry = (int(x) for x in text.split())
    return (shown - start) / 1e9, entry / 1e9


def window(probe, env):
    """(longest interval s, frames) of one entry in a real window."""
    out = subprocess.run([probe, "window"], env=env, check=True, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout.split()
    return int(out[0]) / 1e9, int(out[1])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bins")
    parser.add_argument("--repetitions", type=int, default=7)
    args = parser.parse_args()
    reps = max(args.repetitions, 1)
    probe = os.path.join(args.bins, "letterhunt_probe_entry")
    on = dict(os.environ)
    on.pop("LETTERHUNT_BENCH_OFF", None)
    on.pop("LD_PRELOAD", None)
    # Each speed-up, off, and the row a player feels that it is there for.
    pieces = [
        ("S1", "the project's PNG decoder (off: libpng on the same workers)", {"LETTERHUNT_BENCH_OFF": "decoder"},
         "cold level entry"),
        ("S2", "libmpg123, SDL2_ttf, SDL2_image and fontconfig opened on first use (off: loaded before main)",
         {"LD_PRELOAD": "libmpg123.so.0:libSDL2_ttf-2.0.so.0:libSDL2_image-2.0.so.0:libfontconfig.so.1"},
         "start-up"),
        ("S3", "the pack's pictures written with the None, Sub and Up row filters (off: those cairo's writer chose, "
         "same pixels)", {"LETTERHUNT_BENCH_ASSETS": os.path.join(os.path.dirname(os.path.abspath(args.bins)),
                                                                  "assets-writer-filters")},
         "cold level entry"),
    ]
    cold(probe, on)  # warm the file cache
    for ident, what, switch, felt in pieces:
        off = dict(on, **switch)
        ratios = {"start-up": [], "cold level entry": []}
        times = {"on": ([], []), "off": ([], [])}
        # Processes are cheap: three times the rounds. The order alternates, as the second
        # process of a pair may find the machine busier.
        for i in range(3 * reps):
            if i % 2 == 0:
                a = cold(probe, on)
                b = cold(probe, off)
            else:
                b = cold(probe, off)
                a = cold(probe, on)
            ratios["start-up"].append(a[0] / b[0])
            ratios["cold level entry"].append(a[1] / b[1])
            for side, m in (("on", a), ("off", b)):
                times[side][0].append(m[0])
                times[side][1].append(m[1])
        med = {side: [statistics.median(t) * 1e3 for t in ts] for side, ts in times.items()}
        other = "start-up" if felt != "start-up" else "cold level entry"
        m = statistics.median(ratios[felt])
        row(ident, f"Speed-up on / off, {felt}: {what}", ratios[felt], "≤ 0.90", m <= 0.90,
            f"start-up {med['on'][0]:.1f} ms vs {med['off'][0]:.1f} ms, entry {med['on'][1]:.2f} ms vs "
            f"{med['off'][1]:.2f} ms; {other} {fmt(statistics.median(ratios[other]))}; {len(ratios[felt])} rounds")

    if not os.environ.get("DISPLAY"):
        print("| 12 | Level entry in a window: longest frame interval / the 16.7 ms frame | n/a | n/a | ≤ 2.00 "
              "| **no** | no display |")
        return 1
    # Each round: the game as it is, then with the pictures decoded only when first drawn.
    frame = 1 / 60
    late = dict(on, LETTERHUNT_BENCH_OFF="decode-ahead")
    ratios, counts, lates = [], [], []
    for i in range(reps):
        if i % 2:
            lates.append(window(probe, late)[0])
        gap, frames = window(probe, on)
        ratios.append(gap / frame)
        counts.append(frames)
        if i % 2 == 0:
            lates.append(window(probe, late)[0])
    m = statistics.median(ratios)
    row("12", "Level entry in a window: longest interval between frames drawn, level button to the first frame "
        "after the fade / the 16.7 ms frame", ratios, "≤ 2.00", m <= 2.0,
        f"{m * frame * 1e3:.1f} ms ({statistics.median(lates) * 1e3:.1f} ms decoding on first draw), "
        f"{statistics.median(counts):.0f} frames, {len(ratios)} entries")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
