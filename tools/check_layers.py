#!/usr/bin/env python3
"""Holds the sources to layers.txt: fails on an #include that climbs a floor or reaches sideways,
on a folder that layers.txt does not name, on include cycles between the folders of engine/, on
tests that include more than their folder's library links, and on a README layout table that
disagrees with layers.txt.

usage: check_layers.py [--root DIR]   (default: the checkout this script is in)
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
# Whole libraries below the layered ones; a layered folder names them like any other.
WHOLE = ("engine", "platform")
LAYERED = ("service_kit", "game")


def read_layers(root, problems):
    uses = {}
    with open(os.path.join(root, "layers.txt"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, colon, rest = line.partition(":")
            name = name.strip()
            if not colon or not name:
                problems.append(f"layers.txt:{number}: expected 'folder: the folders it uses'")
                continue
            if name in uses:
                problems.append(f"layers.txt:{number}: {name} is named twice")
            uses[name] = rest.split()
    for name in WHOLE:
        if name not in uses:
            problems.append(f"layers.txt: {name} has no line")
    for name, used in uses.items():
        for u in used:
            if u not in uses:
                problems.append(f"layers.txt: {name} uses {u}, which has no line of its own")
    return uses


def closure(uses, problems):
    """Every folder each folder may include, itself among them; a cycle in layers.txt is reported."""
    allowed = {}
    state = {}

    def visit(name, path):
        if state.get(name) == "done":
            return allowed[name]
        if state.get(name) == "open":
            problems.append("layers.txt: a cycle: " + " -> ".join(path + [name]))
            return {name}
        state[name] = "open"
        seen = {name}
        for u in uses.get(name, []):
            seen |= visit(u, path + [name])
        state[name] = "done"
        allowed[name] = seen
        return seen

    for name in uses:
        visit(name, [])
    return allowed


def floors(uses):
    """1 + the highest floor a folder uses in its own tree; whole libraries sit at 0."""
    result = {}

    def floor(name):
        if name not in result:
            result[name] = 0  # guards a cycle, reported elsewhere
            tree = name.split("/")[0]
            below = [floor(u) for u in uses.get(name, []) if u.split("/")[0] == tree and u != name]
            result[name] = 0 if name in WHOLE else 1 + max(below, default=0)
        return result[name]

    for name in uses:
        floor(name)
    return result


def unit_of(path):
    """The layers.txt entry a repository path belongs to; None outside the layered trees."""
    parts = path.split("/")
    if parts[0] in WHOLE:
        return parts[0]
    if parts[0] in LAYERED:
        return parts[0] + "/" + parts[1] if len(parts) > 2 else parts[0]
    return None


def sources(root, top):
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def resolve(root, path, included, search):
    """The repository path a quoted include names: beside the file first, then each search folder."""
    for base in [os.path.dirname(path)] + search:
        candidate = os.path.normpath(os.path.join(base, included)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def strongly_connected(edges):
    index, low, stack, on, groups, counter = {}, {}, [], set(), [], [0]
    nodes = sorted({a for a, _ in edges} | {b for _, b in edges})
    out = defaultdict(list)
    for a, b in edges:
        out[a].append(b)

    def connect(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in out[v]:
            if w not in index:
                connect(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in nodes:
        if v not in index:
            connect(v)
    return groups


def check_sources(root, uses, allowed, problems):
    edges = defaultdict(int)
    engine_edges = defaultdict(int)
    for top in WHOLE + LAYERED:
        for path in sources(root, top):
            unit = unit_of(path)
            if unit not in uses:
                problems.append(f"{path}: {unit}/ has no line in layers.txt")
                continue
            for included in includes(root, path):
                target = resolve(root, path, included, ["."])
                if target is None:
                    continue
                to = unit_of(target)
                if to is None:
                    problems.append(f"{path}: includes {target}, outside the libraries")
                    continue
                if to != unit:
                    edges[(unit, to)] += 1
                    if to not in allowed.get(unit, {unit}):
                        problems.append(f"{path}: {unit} may not include {target} ({to}); "
                                        f"layers.txt lets it use {' '.join(uses[unit]) or 'nothing'}")
                elif unit == "engine":
                    a, b = path.split("/"), target.split("/")
                    if len(a) > 2 and len(b) > 2 and a[1] != b[1]:
                        engine_edges[(a[0] + "/" + a[1], b[0] + "/" + b[1])] += 1
    for group in strongly_connected(engine_edges) + strongly_connected(edges):
        problems.append("include cycle between " + ", ".join(group))


def check_tests(root, uses, allowed, problems):
    """A test binary links its folder's library: a test may reach, also through the test helpers it
    includes, only what that library may."""
    memo = {}

    def reached(path):
        # The library headers a test-side file reaches, directly or through other test-side files.
        if path in memo:
            return memo[path]
        memo[path] = set()
        found = set()
        for included in includes(root, path):
            target = resolve(root, path, included, ["tests", "."])
            if target is None:
                continue
            if target.startswith("tests/"):
                found |= reached(target)
            elif unit_of(target) is not None:
                found.add(target)
        memo[path] = found
        return found

    for path in sources(root, "tests"):
        parts = path.split("/")
        if len(parts) < 3 or parts[1] not in WHOLE + LAYERED:
            continue  # the shared helpers and the executable's tests
        if parts[1] in LAYERED and len(parts) < 4:
            problems.append(f"{path}: a test sits in the folder of what it tests, tests/{parts[1]}/<folder>/")
            continue
        unit = parts[1] if parts[1] in WHOLE else parts[1] + "/" + parts[2]
        if unit not in uses:
            problems.append(f"{path}: {unit} has no line in layers.txt")
            continue
        for target in sorted(reached(path)):
            to = unit_of(target)
            if to not in allowed[unit]:
                problems.append(f"{path}: the tests of {unit} link only what it may use, not {target} ({to})")


def check_readme(root, uses, floor_of, problems):
    """The README's layout table: one row per layered folder with its floor and what it uses."""
    rows = {}
    with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) < 4 or not line.lstrip().startswith("|"):
                continue
            name = cells[0].strip("`/ ")
            if unit_of(name + "/x") in uses and name.split("/")[0] in LAYERED:
                rows[name] = (cells[1], re.findall(r"`([^`]+)`", cells[-1]))
    for name in sorted(uses):
        if name.split("/")[0] not in LAYERED:
            continue
        if name not in rows:
            problems.append(f"README.md: the layout table has no row for `{name}/`")
            continue
        floor, used = rows[name]
        if floor != str(floor_of[name]):
            problems.append(f"README.md: `{name}/` sits on floor {floor_of[name]}, the table says {floor}")
        if sorted(u.strip("/") for u in used) != sorted(uses[name]):
            problems.append(f"README.md: `{name}/` uses {' '.join(uses[name])}, the table says {' '.join(used)}")
    for name in sorted(set(rows) - set(uses)):
        problems.append(f"README.md: the layout table names `{name}/`, which layers.txt does not")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    problems = []
    uses = read_layers(args.root, problems)
    allowed = closure(uses, problems)
    floor_of = floors(uses)
    if not problems:
        check_sources(args.root, uses, allowed, problems)
        check_tests(args.root, uses, allowed, problems)
        check_readme(args.root, uses, floor_of, problems)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f"check_layers: {len(problems)} problems", file=sys.stderr)
        return 1
    print("check_layers: every include keeps to layers.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
