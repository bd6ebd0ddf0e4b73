#!/usr/bin/env python3
"""Finds include cycles in game/ so that none come back.

Two views of the same #include "..." lines (paths are from the repository root):

- between classes: X.h and X.cpp are one node, named game/Area/X; an edge A -> B means a file of A
  includes B.h. A class's other .cpp files (X.Part.cpp, or one without a header of its own, like
  XSteps.cpp) belong to X: the first header they include from their own folder. A cycle here is two classes that cannot be read, built or tested apart, even when
  forward declarations let it compile.
- between folders: every folder holding game code is one node (game/PC and game/PC/ShopApp are two);
  an edge means a file in one folder includes a file in the other.

Prints each cycle found (the strongly connected parts of each graph, with one path around each) and
exits 1 if there is any. Usage: tools/check-include-cycles.py [ROOT] [--graph]
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def collect(root, top):
    """Returns {class node: set of included class nodes}, both within top/."""
    edges = {}
    for folder, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                includes = INCLUDE.findall(f.read())
            stem = stem.split(".")[0]
            node = os.path.relpath(os.path.join(folder, stem), root)
            if not os.path.exists(os.path.join(folder, stem + ".h")):
                here = os.path.relpath(folder, root)
                node = next((os.path.splitext(i)[0] for i in includes if os.path.dirname(i) == here), node)
            targets = edges.setdefault(node, set())
            for inc in includes:
                if not inc.startswith(top + "/"):
                    continue
                target = os.path.splitext(inc)[0]
                if target != node:
                    targets.add(target)
    return edges


def strongly_connected(edges):
    """Tarjan's algorithm, iterative; returns the parts with more than one node."""
    index, low, on_stack, stack, parts = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1:
                    parts.append(sorted(part))
    return parts


def path_around(edges, part):
    """One cycle through the part's first node, found breadth-first inside the part."""
    members = set(part)
    start = part[0]
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for child in sorted(edges.get(node, ())):
            if child == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if child in members and child not in previous:
                previous[child] = node
                queue.append(child)
    return part


def report(kind, edges):
    parts = strongly_connected(edges)
    for part in parts:
        print(f"include cycle between {kind}: " + ", ".join(part))
        shown = set()
        for node in part:
            cycle = path_around(edges, [node] + [m for m in part if m != node])
            if frozenset(cycle) not in shown:
                shown.add(frozenset(cycle))
                print("    " + " -> ".join(cycle))
    return len(parts)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    classes = collect(root, "game")
    folders = {}
    for node, targets in classes.items():
        mine = os.path.dirname(node)
        folders.setdefault(mine, set()).update(
            os.path.dirname(t) for t in targets if os.path.dirname(t) != mine)
    if "--graph" in sys.argv:
        for node in sorted(folders):
            print(node, "->", " ".join(sorted(folders[node])))
    found = report("classes", classes) + report("folders", folders)
    if found:
        print(f"{found} include cycle(s) in game/")
        return 1
    print("no include cycle in game/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
