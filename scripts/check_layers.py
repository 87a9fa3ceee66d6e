#!/usr/bin/env python3
"""Refuses include lines and link edges that break the library layers.

Reads the table that the configure step writes (<build>/trelk_layers.json:
each library's tier and, in a tier cut into layers, its layer; its folder, link
edges and packages) and every #include line of the libraries' folders, quoted
or in angle brackets (every library has the repository root on its include
path, so `#include <screens/...>` reaches a screen header as a quoted one does).
Tiers, and the layers within a tier, are ordered lowest first. Fails on:
  - a link edge to a library of a higher tier or layer, to an unknown library,
    or in a cycle; a platform-tier package linked below the platform tier;
  - an include of a header of a library that the including library does not
    link (directly or through its links), which covers every include that
    climbs to a higher library;
  - library code including test support (a tests/ or testing/ folder).
A folder's tests/ and testing/ files may also include what its tests link.

Usage: check_layers.py LAYERS_JSON [--root REPO]
"""

import argparse
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"(?P<quoted>[^"]+)"|<(?P<angled>[^>]+)>)')
EXTENSIONS = (".h", ".hpp", ".hh", ".inc", ".ipp", ".cpp", ".cc", ".cxx")
TEST_FOLDERS = ("tests", "testing")


class Layers:
    def __init__(self, table):
        self.tiers = table["tiers"]
        self.rank = {tier: i for i, tier in enumerate(self.tiers)}
        self.layers = table.get("layers", {})
        self.layer_rank = {tier: {layer: i for i, layer in enumerate(layers)}
                           for tier, layers in self.layers.items()}
        self.platform_packages = set(table.get("platform_packages", []))
        self.libs = table["libraries"]
        # Longest folder first, so that a nested library owns its own files.
        self.by_dir = sorted(self.libs, key=lambda lib: len(self.libs[lib]["dir"]), reverse=True)

    def tier_of(self, lib):
        return self.libs[lib]["tier"]

    def level(self, lib):
        """(tier rank, layer rank) of `lib`: the order a link or include may not climb."""
        tier = self.tier_of(lib)
        layer = self.libs[lib].get("layer", "")
        return (self.rank.get(tier, -1), self.layer_rank.get(tier, {}).get(layer, -1))

    def place(self, lib):
        """`lib`'s tier, and its layer where it has one, as the messages name them."""
        layer = self.libs[lib].get("layer", "")
        return f"tier {self.tier_of(lib)}" + (f", layer {layer}" if layer else "")

    def owner(self, path):
        """The library whose folder holds `path` (relative to the root), or None."""
        for lib in self.by_dir:
            folder = self.libs[lib]["dir"]
            if folder == "" or path.startswith(folder + "/"):
                return lib
        return None

    def closure(self, roots):
        seen = set()
        stack = [lib for lib in roots if lib in self.libs]
        while stack:
            lib = stack.pop()
            if lib in seen:
                continue
            seen.add(lib)
            stack.extend(dep for dep in self.libs[lib]["deps"] if dep in self.libs)
        return seen


def is_test_support(path):
    """True for a file in a tests/ or testing/ folder, or in a library that is one."""
    return any(part in TEST_FOLDERS for part in path.split("/")[:-1])


def check_links(layers):
    problems = []
    platform_rank = layers.rank.get("platform")
    for lib in layers.libs:
        entry = layers.libs[lib]
        tier = entry["tier"]
        if tier not in layers.rank:
            problems.append(f"{lib}: unknown tier {tier}")
            continue
        layer = entry.get("layer", "")
        tier_layers = layers.layers.get(tier)
        if tier_layers is not None and layer not in tier_layers:
            problems.append(f"{lib}: unknown layer {layer!r} of tier {tier}")
            continue
        if tier_layers is None and layer:
            problems.append(f"{lib}: layer {layer} in tier {tier}, which has no layers")
            continue
        for dep in entry["deps"]:
            if dep not in layers.libs:
                problems.append(f"link {lib} -> {dep}: {dep} is no subsystem library")
            elif layers.level(dep) > layers.level(lib):
                problems.append(f"link {lib} ({layers.place(lib)}) -> {dep} ({layers.place(dep)}): "
                                "a library links only libraries of its own or a lower tier "
                                "and layer")
        for package in entry.get("packages", []):
            if (package in layers.platform_packages and platform_rank is not None
                    and layers.rank[tier] < platform_rank):
                problems.append(f"link {lib} (tier {tier}) -> {package}: a package of the "
                                "platform tier, linked below it")
    problems.extend(find_cycles(layers))
    return problems


def find_cycles(layers):
    problems = []
    state = {}  # lib -> 1 while on the path, 2 when done

    def visit(lib, path):
        state[lib] = 1
        path.append(lib)
        for dep in layers.libs[lib]["deps"]:
            if dep not in layers.libs:
                continue
            if state.get(dep) == 1:
                cycle = path[path.index(dep):] + [dep]
                problems.append("link cycle: " + " -> ".join(cycle))
            elif dep not in state:
                visit(dep, path)
        path.pop()
        state[lib] = 2

    for lib in sorted(layers.libs):
        if lib not in state:
            visit(lib, [])
    return problems


def library_files(layers, root, lib):
    """Relative paths of the files that `lib` owns (not those of a nested library)."""
    base = os.path.join(root, layers.libs[lib]["dir"])
    for folder, dirs, files in os.walk(base):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(EXTENSIONS):
                continue
            rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if layers.owner(rel) == lib:
                yield rel


def resolve(root, includer, target, angled=False):
    """The included file relative to the root, or None when it is not in the tree.
    Looked up as the compiler does: a quoted one beside the including file, then
    from the root; one in angle brackets from the root only."""
    bases = (root,) if angled else (os.path.dirname(os.path.join(root, includer)), root)
    for base in bases:
        candidate = os.path.normpath(os.path.join(base, target))
        if os.path.isfile(candidate):
            rel = os.path.relpath(candidate, root).replace(os.sep, "/")
            if not rel.startswith("../"):
                return rel
    return None


def check_includes(layers, root):
    problems = []
    counts = {"files": 0, "includes": 0}
    allowed = {}
    for lib in layers.libs:
        entry = layers.libs[lib]
        allowed[lib, False] = layers.closure([lib])
        allowed[lib, True] = layers.closure([lib] + entry.get("test_deps", []))
    for lib in sorted(layers.libs):
        for path in library_files(layers, root, lib):
            counts["files"] += 1
            test_code = is_test_support(path)
            unit = f"{lib} tests" if test_code else lib
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                counts["includes"] += 1
                angled = match.group("angled") is not None
                header = match.group("angled") if angled else match.group("quoted")
                target = resolve(root, path, header, angled)
                if target is None:
                    continue  # a system or generated header
                shown = f"<{header}>" if angled else f"\"{header}\""
                where = f"{path}:{number}: {unit} includes {shown}"
                owner = layers.owner(target)
                if owner is None:
                    problems.append(f"{where}, which belongs to no library")
                    continue
                if is_test_support(target) and not test_code:
                    problems.append(f"{where}, test support of {owner}, in library code")
                    continue
                if owner in allowed[lib, test_code]:
                    continue
                if layers.level(owner) > layers.level(lib):
                    problems.append(f"{where} of {owner} ({layers.place(owner)}): climbs from "
                                    f"{layers.place(lib)}")
                else:
                    problems.append(f"{where} of {owner}, which it does not link")
    return problems, counts


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("layers", help="the trelk_layers.json that the configure step wrote")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the repository root (default: this script's repository)")
    args = parser.parse_args(argv)
    with open(args.layers, encoding="utf-8") as f:
        layers = Layers(json.load(f))
    problems = check_links(layers)
    include_problems, counts = check_includes(layers, args.root)
    problems.extend(include_problems)
    for problem in problems:
        print(problem)
    summary = (f"{len(layers.libs)} libraries, {counts['files']} files, "
               f"{counts['includes']} includes")
    if problems:
        print(f"check_layers: {len(problems)} problem(s) in {summary}", file=sys.stderr)
        return 1
    print(f"check_layers: layers hold ({summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
