#!/usr/bin/env python3
"""Fails when a screen class is placed only by tests.

A screen class is a class declared at namespace scope in a header of the
screen folders (ui/, screens/, hud/, presentation/,
devtools/), outside tests/ and testing/. The client's own code is every
source file but tests, test support, the tour, the monkey, benchmarks and
fuzzers; a template registered under a "UI/Tour/" path is the tour's too.

The code is cut into its top-level definitions: a class (its body and its
members defined anywhere), a free function (every definition of the name),
or the rest of a file. The client's start-up is every definition in apps/
but the tour and the monkey. A reached definition reaches every function it
names, but a class only where it places one: adds it as a component
(`AddComponent<C>`), makes one (`new C`, `make_unique<C>`, `make_shared<C>`,
`Enqueue<C>`, `C(...)`, `C{...}`, a variable, member, parameter or return
value of type C, a container of them), derives from it, or calls its static
code (`C::F(`). A pointer, a reference, a cast, `GetComponent<C>` or a weak
reference only mentions a class: what it finds must be placed elsewhere.
Comments and string literals do not count.

The list file names the classes that nothing in the client places on
purpose, one a line with `#` comments. A class placed only by tests and not
listed fails; so does a listed class that is placed or no longer declared,
so the list only shrinks.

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
# A template registered for the tour: `Register("UI/Tour/...", ...)`.
TOUR_TEMPLATE = re.compile(r'\bRegister\s*\(\s*"UI/Tour/')
# Where a class name places one (see the module comment).
QUALIFIERS = re.compile(r"(?:(?:\w+\s*(?:<[^<>;{}()]*>)?\s*)?::\s*)+$")
# The call or type whose template argument the name is: `make_unique<` or
# `std::vector<const `.
TEMPLATE_ARGUMENT = re.compile(r"\b(\w+)\s*<(?:[^<>;{}()]*,)?\s*(?:const\s+)?$")
NEW = re.compile(r"\bnew\s+(?:const\s+)?$")
COMPONENT_MAKERS = {"AddComponent"}
# Calls that create what they are given, and types that hold values.
CREATORS = {"make_unique", "make_shared", "Enqueue"}
VALUE_MAKERS = {"vector", "optional", "array", "deque", "list", "variant", "pair", "tuple"}
POINTER = re.compile(r"\s*[*&]")
# After the name (and its template arguments): a construction, static code,
# or a variable, member, parameter or function of the type by value.
MADE_AFTER = re.compile(r"\s*(?:[({]|::\s*(?:~?\w+\s*\(|k[A-Z]\w*|(?P<member>\w+))|(?!const\b|volatile\b|final\b|override\b)[A-Za-z_]\w*\s*(?:[;={(,)\[:]|$))")
BASES = re.compile(r"(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\([^)]*\)\s*)?\w+(?:\s+final)?\s*:(?!:)([^{]*)$")
STATIC_CALL = re.compile(r"\s*::\s*\w+\s*\(")
ALIAS = re.compile(r"\busing\s+(\w+)\s*=([^;]*);")
# A function template, up to its body's brace: its parameters and name.
FUNCTION_TEMPLATE = re.compile(r"\btemplate\s*<([^<>]*(?:<[^<>]*>[^<>]*)*)>\s*((?:[^;{}()]|\([^;{}()]*\))*?)"
                               r"\b(\w+)\s*\([^;{}]*\)[^;{}()]*\{")
TEMPLATE_PARAMETER = re.compile(r"\b(?:class|typename)\s*(?:\.\.\.)?\s*(\w+)")
COMPONENT_BASE = "Component"



def client_files(root):
    for current, dirs, files in os.walk(root):
        rel = os.path.relpath(current, root)
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build")
                         and os.path.normpath(os.path.join(rel, d)) not in NOT_CLIENT)
        for name in sorted(files):
            path = os.path.normpath(os.path.join(rel, name))
            if name.endswith(SOURCES) and path not in NOT_CLIENT_FILES:
                yield path


def drop_tour_templates(text):
    """The text with each registration of a tour template blanked out."""
    out, at = [], 0
    for found in TOUR_TEMPLATE.finditer(text):
        if found.start() < at:
            continue
        i, depth = text.index("(", found.start()), 0
        while i < len(text):
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
            if depth == 0:
                break
        out.append(text[at:found.start()])
        out.append(re.sub(r"[^\n]", " ", text[found.start():i]))
        at = i
    out.append(text[at:])
    return "".join(out)


def skip_template_arguments(text, at):
    """The index past `<...>` at `at` (after blanks), or `at`."""
    i = at
    while i < len(text) and text[i] in " \t\n":
        i += 1
    if i >= len(text) or text[i] != "<":
        return at
    depth = 0
    while i < len(text):
        if text[i] == "<":
            depth += 1
        elif text[i] == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        elif text[i] in ";{}":
            return at
        i += 1
    return at


class Kinds:
    """What the scan knows of the names: classes, components, aliases, makers."""

    def __init__(self, classes, components, aliases, makers, members=None):
        self.classes = classes
        self.members = members or {}  # class -> the names it calls or declares as functions
        self.components = components
        self.aliases = aliases  # alias -> the classes and aliases its type names
        self.makers = makers  # function templates that place their template argument

    def expand(self, name, out):
        if name in self.classes:
            out.add(name)
        for other in self.aliases.get(name, ()):
            if other not in out and other != name:
                out.add(other)
                self.expand(other, out)


def placed(text, kinds, names=None):
    """The classes (or, given `names`, those of the names) that `text` places."""
    wanted = names if names is not None else kinds.classes.keys() | kinds.aliases.keys()
    found = set()
    for word in WORD.finditer(text):
        name = word.group(0)
        if name not in wanted or name in found:
            continue
        before = QUALIFIERS.sub("", text[max(0, word.start() - 300):word.start()])
        argument = TEMPLATE_ARGUMENT.search(before)
        maker = argument.group(1) if argument else None
        component = names is None and name in kinds.components
        after = skip_template_arguments(text, word.end())
        pointer = bool(POINTER.match(text, after))
        if maker in COMPONENT_MAKERS or maker in kinds.makers or maker in CREATORS:
            made = not pointer and (maker in COMPONENT_MAKERS or not component or maker in kinds.makers)
        elif names is not None:
            made = bool(NEW.search(before))  # a maker's own body: only what creates its argument
        elif component:
            # A component places itself in its static code (`C::Attach(...)`).
            made = bool(STATIC_CALL.match(text, after))
        else:
            made = not pointer and (maker in VALUE_MAKERS or bool(NEW.search(before))
                                    or bool(MADE_AFTER.match(text, after)))
        if made and not component:
            member = MADE_AFTER.match(text, skip_template_arguments(text, word.end()))
            if member and member.group("member") and member.group("member") not in kinds.members.get(name, ()):
                made = False  # a nested type or a field, not code
        if made:
            found.add(name)
    if names is not None:
        return found
    out = set()
    for name in found:
        kinds.expand(name, out)
    return {name for name in out if name in kinds.classes}


def find_makers(texts):
    """Function templates whose body places one of their type parameters
    (`AddComponent<T>`, `make_unique<T>`, another such template)."""
    templates = []
    for text in texts:
        for found in FUNCTION_TEMPLATE.finditer(text):
            parameters = set(TEMPLATE_PARAMETER.findall(found.group(1)))
            if not parameters:
                continue
            start, depth, i = found.end() - 1, 0, found.end() - 1
            while i < len(text):
                depth += {"{": 1, "}": -1}.get(text[i], 0)
                i += 1
                if depth == 0:
                    break
            templates.append((found.group(3), parameters, text[start:i]))
    makers = set()
    while True:
        kinds = Kinds({}, set(), {}, makers)
        more = {name for name, parameters, body in templates
                if name not in makers and placed(body, kinds, parameters)}
        if not more:
            return makers
        makers |= more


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
    """Screen classes (name -> where), the functions, the names each
    definition uses and the classes it places, and the start-up's definitions."""
    texts = {}
    for path in client_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            texts[path] = NOISE.sub(" ", drop_tour_templates(f.read()))

    screen_classes, classes = {}, {}  # class -> its base clause
    aliases = {}
    parsed = {}
    for path, text in texts.items():
        parsed[path] = chunks(text)
        screen = path.endswith(".h") and any(path.startswith(d + os.sep) for d in SCREEN_DIRS)
        for head, body in parsed[path]:
            found = CLASS_HEAD.search(head)
            if found and body and not ENUM_HEAD.search(head):
                bases = BASES.search(head)
                classes.setdefault(found.group(1), set()).update(WORD.findall(bases.group(1)) if bases else ())
                if screen:
                    line = texts[path].count("\n", 0, texts[path].find(body)) + 1
                    screen_classes.setdefault(found.group(1), f"{path}:{line}")
        for alias in ALIAS.finditer(text):
            # `using Piece = Creator::Piece` names Piece, not Creator.
            named = re.sub(r"\b\w+\s*(?:<[^<>;]*>)?\s*::", " ", alias.group(2))
            named = re.sub(r"\w+\s*[*&]", " ", named)  # a pointer places nothing
            aliases.setdefault(alias.group(1), set()).update(WORD.findall(named))

    # A component is a class that derives, through any chain, from the engine's.
    components, changed = set(), True
    while changed:
        changed = False
        for name, bases in classes.items():
            if name not in components and (COMPONENT_BASE in bases or bases & components):
                components.add(name)
                changed = True
    names = classes.keys() | aliases.keys()
    aliases = {a: {w for w in words if w in names} for a, words in aliases.items() if a not in classes}
    members = {}
    owned = []
    for path, items in parsed.items():
        for head, body in items:
            node = owner(head, classes) or ("file", path)
            owned.append((path, node, head, body))
            if node[0] == "class":
                members.setdefault(node[1], set()).update(re.findall(r"(\w+)\s*\(", head + " " + body))
    kinds = Kinds(classes, components, aliases, find_makers(texts.values()), members)

    uses, places, roots = {}, {}, set()
    functions = set()
    for path, node, head, body in owned:
        if node[0] == "function":
            functions.add(node[1])
        uses.setdefault(node, set()).update(WORD.findall(head + " " + body))
        made = places.setdefault(node, set())
        made.update(placed(head + " " + body, kinds))
        bases = BASES.search(head)
        if bases and not ENUM_HEAD.search(head):
            made.update(w for w in WORD.findall(bases.group(1)) if w in classes)
        if path.startswith(START_UP):
            roots.add(node)
    return screen_classes, functions, uses, places, roots


def reached(functions, uses, places, roots):
    """Every reached definition, with the one that reached it first."""
    parent = {node: None for node in roots}
    stack = list(roots)
    while stack:
        node = stack.pop()
        nexts = [("class", name) for name in sorted(places.get(node, ()))]
        nexts += [("function", word) for word in sorted(uses.get(node, ())) if word in functions]
        for other in nexts:
            if other not in parent:
                parent[other] = node
                stack.append(other)
    return parent


def chain(parent, node):
    out = []
    while node is not None:
        out.append(f"{node[0]} {node[1]}")
        node = parent[node]
    return " <- ".join(out)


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
    parser.add_argument("--print", action="store_true", help="print every screen class the client does not place")
    parser.add_argument("--why", metavar="CLASS", help="print the chain of definitions that places CLASS")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.root)

    screen_classes, functions, uses, places, roots = scan(root)
    parent = reached(functions, uses, places, roots)
    if args.why:
        node = ("class", args.why)
        print(chain(parent, node) if node in parent else f"{args.why} is not placed by the client")
        return 0
    reached_classes = {name for kind, name in parent if kind == "class"}
    unreached = sorted(c for c in screen_classes if c not in reached_classes)
    if args.print:
        for c in unreached:
            print(f"{c}  ({screen_classes[c]})")
        return 0

    listed = read_list(args.list_file)
    shown = os.path.relpath(args.list_file, root)
    problems = []
    for c in unreached:
        if c not in listed:
            problems.append(f"{screen_classes[c]}: {c} is placed only by tests: place it where the client uses it, "
                            f"or list it in {shown} with why nothing does")
    for c, number in sorted(listed.items()):
        if c not in screen_classes:
            problems.append(f"{shown}:{number}: {c} is no screen class any more")
        elif c in reached_classes:
            problems.append(f"{shown}:{number}: {c} is placed by the client now: take it off the list")
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(screen_classes)} screen classes, {len(unreached)} not placed by the client ({len(listed)} listed)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
