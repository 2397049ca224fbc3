#!/usr/bin/env python3
"""Holds docs/layers.dot to the build: every target of the game and its tools is a box (its
comment names it), every link between two of them an arrow, solid for a public link and dotted
for a private one, and no arrow stands for a link the build does not make. Test, benchmark and
fuzz targets are left out of the picture.
  usage: layers_graph_check.py SOURCE_ROOT"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
left_out = ("tests", "bench", "fuzz", "build")


def cmake_files():
    for path in sorted(root.rglob("*")):
        if path.name != "CMakeLists.txt" and path.suffix != ".cmake":
            continue
        parts = path.relative_to(root).parts
        if parts[0] in left_out or "tests" in parts[:-1]:
            continue
        yield path


def calls(text, command):
    """The argument lists of every call of `command`, comments removed."""
    text = re.sub(r"#[^\n]*", "", text)
    for match in re.finditer(r"\b%s\s*\(([^)]*)\)" % command, text):
        yield match.group(1).split()


targets, links = set(), {}
for path in cmake_files():
    text = path.read_text()
    for command in ("add_library", "add_executable"):
        for args in calls(text, command):
            if not args[0].endswith("_tests"):
                targets.add(args[0])
    for args in calls(text, "target_link_libraries"):
        if args[0].endswith("_tests"):
            continue
        scope = "PUBLIC"
        for word in args[1:]:
            if word in ("PUBLIC", "PRIVATE", "INTERFACE"):
                scope = word
            elif word.startswith("letterhunt_"):
                links[(args[0], word)] = scope

dot = (root / "docs" / "layers.dot").read_text()
box_of = {}
for name, comment in re.findall(r'^\s*(\w+)\s*\[comment="([^"]*)"', dot, re.M):
    for target in comment.split():
        box_of[target] = name
arrows = {}
for source, target, attributes in re.findall(r"^\s*(\w+)\s*->\s*(\w+)\s*(\[[^\]]*\])?\s*;", dot, re.M):
    arrows[(source, target)] = "PRIVATE" if "dotted" in attributes else "PUBLIC"

problems = []
for target in sorted(targets - box_of.keys()):
    problems.append(f"the target {target} has no box")
for target in sorted(box_of.keys() - targets):
    problems.append(f"the box {box_of[target]} names {target}, which the build does not make")
wanted = {}
for (source, target), scope in sorted(links.items()):
    if source not in box_of or target not in box_of or box_of[source] == box_of[target]:
        continue
    wanted[(box_of[source], box_of[target])] = scope
for (source, target), scope in sorted(wanted.items()):
    if (source, target) not in arrows:
        problems.append(f"no arrow {source} -> {target}")
    elif arrows[(source, target)] != scope:
        line = "dotted" if scope == "PRIVATE" else "solid"
        problems.append(f"the arrow {source} -> {target} should be {line} (a {scope} link)")
for source, target in sorted(arrows.keys() - wanted.keys()):
    problems.append(f"the arrow {source} -> {target} stands for no link")

for problem in problems:
    print(f"docs/layers.dot: {problem}")
if not problems:
    print(f"layers graph ok: {len(box_of)} targets, {len(arrows)} arrows")
sys.exit(1 if problems else 0)
