#!/usr/bin/env python3
"""Fails when a screen class is reached only by tests.

A screen class is a class declared at namespace scope in a header of the
screen folders (ui/, screens/, hud/, presentation/,
devtools/), outside tests/ and testing/. The client's own code is every
source file but tests, test support, the tour, the monkey, benchmarks and
fuzzers.

The code is cut into its top-level definitions: a class (its body and its
members defined anywhere), a free function (every definition of the name),
or the rest of a file. A definition uses the classes and functions it names
(comments and string literals do not count). The client's start-up is every
definition in apps/ but the tour and the monkey; a class is reached when a
chain of uses leads to it from there.

The list file names the classes that nothing in the client uses on purpose,
one a line with `#` comments. A class reached only by tests and not listed
fails; so does a listed class that is reached or no longer declared, so the
list only shrinks.

Usage: check_screens_reached.py [--root REPO] [--list-file FILE] [--print]
"""

import argparse
import os
import re
import sys

SCREEN_DIRS = ("ui", "screens", "hud", "presentation", "devtools")
SKIPPED_DIRS = {".git", "build", "scripts", "bench", "fuzz", "tests", "testing"}
# What only the tour or the monkey use.
NOT_CLIENT = (os.path.join("apps", "tour"), os.path.join("apps", "monkey"))
NOT_CLIENT_FILES = {
    os.path.join("resources", "templates", "tour_templates.cpp"),
    os.path.join("resources", "templates", "widget_tour_templates.cpp"),
}
START_UP = "apps" + os.sep
SOURCES = (".h", ".cpp")

# String and character literals (raw strings too), line and block comments,
# preprocessor lines.
NOISE = re.compile(r'R"(\w*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*(?:.|\n)*?\*/'
                   r'|^[ \t]*#(?:[^\n]*\\\n)*[^\n]*', re.M)
WORD = re.compile(r"[A-Za-z_]\w*")
TRANSPARENT = re.compile(r'(?:\bnamespace(?:\s+[\w:]+)?|\bextern\s*)\s*$')
CLASS_HEAD = re.compile(r"(?:^|[\s;}])(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\([^)]*\)\s*)?(\w+)"
                        r"(?:\s+final)?\s*(?::(?!:)[^{]*)?$")
ENUM_HEAD = re.compile(r"\benum\b")
MEMBER_HEAD = re.compile(r"((?:\w+\s*(?:<[^<>()]*>)?\s*::\s*)+)~?(?:\w+|operator\s*[^\s(]+)\s*\(")
FREE_HEAD = re.compile(r"(?:operator\s*[^\s(]+|(\w+))\s*\(")


def client_files(root):
    for current, dirs, files in os.walk(root):
        rel = os.path.relpath(current, root)
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build")
                         and os.path.normpath(os.path.join(rel, d)) not in NOT_CLIENT)
        for name in sorted(files):
            path = os.path.normpath(os.path.join(rel, name))
            if name.endswith(SOURCES) and path not in NOT_CLIENT_FILES:
                yield path


def chunks(text):
    """(head, body) of each top-level definition; namespaces are seen through."""
    out = []
    depth_kinds = []  # for each open brace: True when it is a namespace's
    start = 0
    body_start = None
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "{":
            level = sum(1 for k in depth_kinds if not k)
            if level == 0 and TRANSPARENT.search(text[start:i]):
                depth_kinds.append(True)
                start = i + 1
            else:
                if level == 0:
                    body_start = i
                depth_kinds.append(False)
        elif c == "}":
            if depth_kinds:
                kind = depth_kinds.pop()
                if kind:
                    start = i + 1
                elif not any(not k for k in depth_kinds):
                    # A class ends at its `;`, a function at its brace.
                    end = i + 1
                    head = text[start:body_start]
                    if CLASS_HEAD.search(head) and not ENUM_HEAD.search(head):
                        semi = text.find(";", end)
                        end = semi + 1 if semi >= 0 else n
                    out.append((head, text[body_start:end]))
                    start = end
                    i = end - 1
        elif c == ";" and not any(not k for k in depth_kinds):
            out.append((text[start:i], ""))
            start = i + 1
        i += 1
    return out


def owner(head, classes):
    """('class', name), ('function', name) or None for the rest of a file."""
    found = CLASS_HEAD.search(head)
    if found and not ENUM_HEAD.search(head):
        return ("class", found.group(1))
    member = MEMBER_HEAD.search(head)
    if member:
        names = [re.sub(r"<.*", "", q).strip() for q in member.group(1).split("::") if q.strip()]
        for name in reversed(names):
            if name in classes:
                return ("class", name)
        return None
    free = FREE_HEAD.search(head)
    if free and free.group(1) and "=" not in head[:free.start()]:
        return ("function", free.group(1))
    return None


def scan(root):
    """Screen classes (name -> where) and the uses of each definition."""
    texts = {}
    for path in client_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            texts[path] = NOISE.sub(" ", f.read())

    screen_classes, all_classes = {}, set()
    parsed = {}
    for path, text in texts.items():
        parsed[path] = chunks(text)
        screen = path.endswith(".h") and any(path.startswith(d + os.sep) for d in SCREEN_DIRS)
        for head, body in parsed[path]:
            found = CLASS_HEAD.search(head)
            if found and body and not ENUM_HEAD.search(head):
                all_classes.add(found.group(1))
                if screen:
                    line = texts[path].count("\n", 0, texts[path].find(body)) + 1
                    screen_classes.setdefault(found.group(1), f"{path}:{line}")

    uses, roots = {}, set()
    functions = set()
    for path, items in parsed.items():
        for head, body in items:
            node = owner(head, all_classes) or ("file", path)
            if node[0] == "function":
                functions.add(node[1])
            uses.setdefault(node, set()).update(WORD.findall(head + " " + body))
            if path.startswith(START_UP):
                roots.add(node)
    return screen_classes, all_classes, functions, uses, roots


def reached_classes(all_classes, functions, uses, roots):
    seen, stack = set(), list(roots)
    while stack:
        node = stack.pop()
        if node in seen:
            continue
        seen.add(node)
        for word in uses.get(node, ()):
            if word in all_classes:
                stack.append(("class", word))
            if word in functions:
                stack.append(("function", word))
    return {name for kind, name in seen if kind == "class"}


def read_list(path):
    listed = {}
    if not os.path.isfile(path):
        return listed
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            name = line.split("#", 1)[0].strip()
            if name:
                listed[name] = number
    return listed


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--list-file", default=os.path.join(os.path.dirname(__file__), "unused_screen_classes.txt"))
    parser.add_argument("--print", action="store_true", help="print every screen class the client does not reach")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)

    screen_classes, all_classes, functions, uses, roots = scan(root)
    reached = reached_classes(all_classes, functions, uses, roots)
    unreached = sorted(c for c in screen_classes if c not in reached)
    if args.print:
        for c in unreached:
            print(f"{c}  ({screen_classes[c]})")
        return 0

    listed = read_list(args.list_file)
    shown = os.path.relpath(args.list_file, root)
    problems = []
    for c in unreached:
        if c not in listed:
            problems.append(f"{screen_classes[c]}: {c} is reached only by tests: place it where the client uses it, "
                            f"or list it in {shown} with why nothing does")
    for c, number in sorted(listed.items()):
        if c not in screen_classes:
            problems.append(f"{shown}:{number}: {c} is no screen class any more")
        elif c in reached:
            problems.append(f"{shown}:{number}: {c} is used by the client now: take it off the list")
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(screen_classes)} screen classes, {len(unreached)} not reached by the client ({len(listed)} listed)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
