#!/usr/bin/env python3
"""Fails on an include that goes up the layer order.

Each folder of src/ and app/ belongs to a layer; a file may include headers of its own folder
and of the layers below its own, never of a layer above. The folders of one layer do not
include each other. The game's subsystems are layers of their own, in order, so no two of
them include each other both ways. The headless core (src/) never includes a window, GL or
browser API.

  check-includes.py [--root DIR]   (default: the repository this script is in)
"""
import argparse
import pathlib
import re
import sys

# Bottom first.
LAYERS = [
    ("what every layer uses", ["src/base"]),
    ("dates and cultures", ["src/dates"]),
    ("the services", ["src/services"]),
    ("the engine", ["src/engine"]),
    ("the UI widgets", ["src/widgets"]),
    ("the saved state", ["src/state"]),
    # The game's subsystems, each a layer of its own: a call up goes through an event or an
    # interface the lower folder declares.
    ("the energy", ["src/energy"]),
    ("the ride", ["src/ride"]),
    ("the menus", ["src/menus"]),
    ("the shops", ["src/shops"]),
    ("the adverts", ["src/adverts"]),
    ("UIManager, assembled from the subsystems' groups", ["src/uimanager"]),
    ("the scenes", ["src/scenes"]),
    ("what every front end shares", ["app/common"]),
    ("the front ends", ["app/headless", "app/render", "app/sound"]),
    ("the shells", ["app/desktop", "app/web"]),
    ("the entry point", ["app"]),  # app/main.cpp
]
CORE_FORBIDDEN = re.compile(r"#\s*include\s*[<\"](SDL|GL/|GLES|EGL/|emscripten)")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def folder_of(rel):
    """The layer folder a file lies in: src/X or app/X, or app for app's own files."""
    parts = rel.split("/")
    if len(parts) >= 3:
        return "/".join(parts[:2])
    return parts[0]


def layer_index():
    return {folder: (rank, name) for rank, (name, folders) in enumerate(LAYERS) for folder in folders}


def resolve(root, including, target):
    """The repository path an include names, or None when it is not one of ours."""
    for base in (including.parent, root / "src", root / "app"):
        candidate = base / target
        if candidate.is_file():
            return candidate.resolve().relative_to(root.resolve()).as_posix()
    return None


def check(root):
    layers = layer_index()
    problems = []
    files = sorted(p for top in ("src", "app") if (root / top).is_dir()
                   for p in (root / top).rglob("*") if p.suffix in (".h", ".cpp"))
    for path in files:
        rel = path.relative_to(root).as_posix()
        text = path.read_text(encoding="utf-8", errors="replace")
        mine = folder_of(rel)
        if mine not in layers:
            problems.append(f"{rel}: folder {mine} has no layer (add it to LAYERS)")
            continue
        rank, name = layers[mine]
        if rel.startswith("src/") and CORE_FORBIDDEN.search(text):
            problems.append(f"{rel}: the headless core includes a window, GL or browser API")
        for target in INCLUDE.findall(text):
            dep = resolve(root, path, target)
            if dep is None:
                continue
            theirs = folder_of(dep)
            if theirs == mine or theirs not in layers:
                continue
            their_rank, their_name = layers[theirs]
            if their_rank < rank:
                continue
            if their_rank > rank:
                problems.append(f"{rel} includes {target}: goes up from {name} to {their_name}")
            else:
                problems.append(f"{rel} includes {target}: {mine} and {theirs} are folders of "
                                f"one layer ({name}) and must not include each other")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = pathlib.Path(__file__).resolve().parent.parent
    parser.add_argument("--root", type=pathlib.Path, default=here)
    args = parser.parse_args()
    root = args.root.resolve()
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"check-includes: {len(problems)} include(s) against the layer order", file=sys.stderr)
        return 1
    print("check-includes: every include goes down the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
