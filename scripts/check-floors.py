#!/usr/bin/env python3
"""Keeps game/'s floors (docs/floors.md): every #include "game/..." of a file in game/ reaches a folder on
its own floor or below, nothing below the level includes game/level/, and folders on one floor form no
circle (stations and actors may know each other). Usage: check-floors.py [PROJECT_ROOT]"""
import os
import re
import sys

# Low to high. A folder of game/ that is not listed here fails the check, so a new folder gets a floor.
FLOORS = [
    ["economy"],
    ["state"],
    ["products", "items"],
    ["app_start"],  # loads the item pool
    ["playfield"],  # the board: grid, pathfinding, camera_control, path_drawing, the play field
    ["stations", "actors"],
    ["level"],  # the packaging playfield and its scene, templates, input, truck area
    ["ui"],
    ["startup", "sim", "content", "reload"],
]
MAY_KNOW_EACH_OTHER = {frozenset(("stations", "actors"))}
LEVEL = "level"

FLOOR_OF = {folder: n for n, folders in enumerate(FLOORS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"(game/[^"]+)"')


def folder(path):
    """game/X/... -> X; None for a file directly in game/."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 else None


def unit(path):
    """The folder a circle is read between: game/X, and game/playfield/Y one level deeper."""
    parts = path.split("/")
    if parts[1] == "playfield" and len(parts) > 3:
        return "playfield/" + parts[2]
    return parts[1]


def game_files(root):
    for directory, folders, names in os.walk(os.path.join(root, "game")):
        folders.sort()
        for name in sorted(names):
            if name.endswith((".h", ".hpp", ".cpp")):
                yield os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/")


def circles(edges):
    """Folders that reach each other (Tarjan's strongly connected components), but the allowed pairs."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.add(w)
                if w == v:
                    break
            if len(component) > 1 and frozenset(component) not in MAY_KNOW_EACH_OTHER:
                found.append(sorted(component))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def check(root):
    problems, edges = [], {}
    for path in game_files(root):
        own = folder(path)
        if own not in FLOOR_OF:
            place = f"game/{own}/ is on no floor" if own else "a file of game/ belongs in a folder"
            problems.append(f"{path}: {place}; add it to the floor table here and in docs/floors.md")
            continue
        with open(os.path.join(root, path), errors="replace") as source:
            for line_no, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                other = folder(target)
                where = f"{path}:{line_no}: includes {target}"
                if other not in FLOOR_OF:
                    problems.append(f"{where}, a folder on no floor")
                    continue
                if other == LEVEL and FLOOR_OF[own] < FLOOR_OF[LEVEL]:
                    problems.append(f"{where}: below the level, ask for what it needs through an interface")
                elif FLOOR_OF[other] > FLOOR_OF[own]:
                    problems.append(f"{where}, which is above game/{own}/")
                if unit(path) != unit(target):
                    edges.setdefault(unit(path), set()).add(unit(target))
    for component in circles(edges):
        problems.append("circle among " + " <-> ".join(component))
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-floors: {len(problems)} problem(s); the floors are in docs/floors.md")
        return 1
    print(f"check-floors: game/ keeps its {len(FLOORS)} floors")
    return 0


if __name__ == "__main__":
    sys.exit(main())
