#!/usr/bin/env python3
"""Refuses a binary that carries test doubles of the screens.

The names come from the tree itself:
  - every class or struct declared at namespace scope in a testing/ header
    (the testing libraries' fixtures, rigs and recording implementations);
  - every class outside testing/ folders whose name says it records or stands
    in for a screen (Recording..., Offline..., StandIn... ending in Ui, Dialog,
    Screens, Presentation, Hud, World, Display, Console, Popup, Indication,
    UIService or Sessions). The platform's offline services (platform/) and
    the offline backend (devtools/mock/) are not screens and are left out.

A name counts as linked when a symbol of the binary, or of a project shared
library it loads, names it: one of its members, its vtable or type info, or a
template instantiated over it.

Usage:
  check_client_symbols.py --root REPO BINARY          fails on any name found
  check_client_symbols.py --root REPO --expect BINARY fails when none is found
  check_client_symbols.py --root REPO --list          prints the names
  --still-linked FILE  names (one a line, # comments) the client is known to
                       link until their real screens replace them: reported,
                       not refused; a listed name no longer linked fails, so
                       the list only shrinks
"""

import argparse
import os
import re
import subprocess
import sys

DECLARATION = re.compile(r"^(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s+)?(\w+)(?:\s+final)?\s*(?::(?!:)|\{|$)")
NAMESPACE_OPEN = re.compile(r"^namespace\s+([\w:]+)\s*\{")
NAMESPACE_CLOSE = re.compile(r"^\}\s*//\s*namespace")
STAND_IN = re.compile(
    r"^(?:Recording|Offline|StandIn)\w*"
    r"(?:Ui|UI|Dialog|Dialogs|Screens|Presentation|Hud|World|Display|Console|Popup|Indication|UIService|Sessions)$")
# Every byte that cannot be part of an identifier, as a space.
NON_WORD = bytes(b if chr(b).isascii() and (chr(b).isalnum() or chr(b) == "_") else 32 for b in range(256))
SKIPPED_DIRS = {"build", "scripts", ".git", "fuzz", "bench"}
# Offline services of the platform and the offline backend: not screens.
KEPT_DIRS = ("platform", os.path.join("devtools", "mock"))


def headers(root):
    for current, dirs, files in os.walk(root):
        rel = os.path.relpath(current, root)
        if rel == ".":
            dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build")]
        for name in files:
            if name.endswith(".h"):
                yield os.path.join(rel, name)


def declarations(path):
    """(qualified name, line) of each class defined at namespace scope."""
    spaces = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            opened = NAMESPACE_OPEN.match(line)
            if opened:
                spaces.append(opened.group(1))
                continue
            if NAMESPACE_CLOSE.match(line) and spaces:
                spaces.pop()
                continue
            declared = DECLARATION.match(line)
            if declared and not line.rstrip().endswith(";"):
                yield "::".join(spaces + [declared.group(1)]), number


def forbidden_names(root):
    """Qualified name -> where it is declared."""
    names = {}
    for rel in headers(root):
        parts = rel.split(os.sep)
        in_testing = "testing" in parts[:-1]
        if "tests" in parts[:-1]:
            continue
        kept = any(rel.startswith(d + os.sep) for d in KEPT_DIRS)
        for name, line in declarations(os.path.join(root, rel)):
            if in_testing or (not kept and STAND_IN.match(name.rsplit("::", 1)[-1])):
                names.setdefault(name, f"{rel}:{line}")
    return names


def own_libraries(binary, ldd):
    """The project's shared libraries the binary loads, as the loader finds them."""
    out = subprocess.run([ldd, binary], capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        # "libtrelk_x.so => /path/libtrelk_x.so (0x...)"
        name, arrow, rest = line.strip().partition(" => ")
        if arrow and name.startswith("libtrelk_"):
            path = rest.rsplit(" (", 1)[0]
            if not os.path.isfile(path):
                raise RuntimeError(f"{binary}: {name} not found by the loader")
            found.append(path)
    return found


def symbols(binary, nm, ldd):
    lines = []
    for path in [binary] + own_libraries(binary, ldd):
        out = subprocess.run([nm, "-C", path], check=True, capture_output=True, text=True).stdout
        lines.extend(out.splitlines())
    return lines


def found_names(names, lines):
    """Qualified name -> first symbol that names it."""
    text = "\n".join(lines)
    # The words of the whole table first: only names whose last component is
    # one of them are looked for, each as a whole qualified name.
    words = {w.decode() for w in set(text.encode().translate(NON_WORD).split())}
    hits = {}
    for name in sorted(names):
        if name.rsplit("::", 1)[-1] not in words:
            continue
        for found in re.finditer(re.escape(name), text):
            start, end = found.span()
            before = text[start - 1] if start > 0 else " "
            after = text[end] if end < len(text) else " "
            # Neither a longer name nor the same name in another scope.
            if before.isalnum() or before in "_:" or after.isalnum() or after == "_":
                continue
            line_start = text.rfind("\n", 0, start) + 1
            line_end = text.find("\n", end)
            hits[name] = text[line_start:line_end if line_end >= 0 else len(text)].split(" ", 2)[-1]
            break
    return hits


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("binary", nargs="?")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--expect", action="store_true", help="the binary must carry at least one name")
    parser.add_argument("--list", action="store_true", help="print the forbidden names and stop")
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--ldd", default="ldd")
    parser.add_argument("--still-linked", help="names known to be linked until replaced")
    args = parser.parse_args(argv)

    names = forbidden_names(os.path.abspath(args.root))
    if args.list:
        for name, where in sorted(names.items()):
            print(f"{name}\t{where}")
        return 0
    if not args.binary:
        parser.error("a binary is needed")
    if not names:
        print("no test doubles declared in the tree: the scan has nothing to look for", file=sys.stderr)
        return 1
    if not os.path.isfile(args.binary):
        print(f"{args.binary}: not built", file=sys.stderr)
        return 1
    try:
        table = symbols(args.binary, args.nm, args.ldd)
    except RuntimeError as error:
        print(error, file=sys.stderr)
        return 1
    hits = found_names(names, table)
    if args.expect:
        if not hits:
            print(f"{args.binary}: none of {len(names)} test doubles found; the scan misses them", file=sys.stderr)
            return 1
        print(f"{args.binary}: {len(hits)} of {len(names)} test doubles found, as expected")
        return 0
    known = set()
    if args.still_linked:
        with open(args.still_linked, encoding="utf-8") as f:
            known = {line.split("#", 1)[0].strip() for line in f} - {""}
    failed = False
    for name, symbol in sorted(hits.items()):
        if name in known:
            print(f"{args.binary}: still links {name} (declared {names[name]}), listed in {args.still_linked}")
            continue
        print(f"{args.binary}: links {name} (declared {names[name]}): {symbol}", file=sys.stderr)
        failed = True
    for name in sorted(known - set(hits)):
        print(f"{args.binary}: no longer links {name}: drop it from {args.still_linked}", file=sys.stderr)
        failed = True
    if failed:
        return 1
    if hits:
        print(f"{args.binary}: {len(hits)} listed stand-ins still linked, no other test double")
        return 0
    print(f"{args.binary}: none of {len(names)} test doubles linked")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
