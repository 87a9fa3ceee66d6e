#!/usr/bin/env python3
"""Refuses message members that the format would silently drop.

Scans the headers and .cpp files under the root (not build folders, hidden
folders or *_fixture folders) for message classes: classes deriving from
protobuf::Message<X>, protobuf::PolyMessage<X, B> or protobuf::PolyBase<X>.
Fails on:
  - a data member at the top level of the class body that is neither named
    in the class's field table (PB_FIELDS for plain messages and subtypes,
    PB_BASE_FIELDS for family bases) nor a protobuf::Transient<...> (a member
    kept out of the format, whose copy rule is part of its type);
  - a copy or move constructor or assignment of the class's own that is not
    "= default": copying and moving come from the members' types alone;
  - a family subtype defined with PB_DEFINE_POLY(M) that no header declares
    PB_EXTERN_POLY(M) for: every unit that makes one would instantiate its
    virtual table and overrides again.

Usage: check_messages.py [--root REPO]
"""

import argparse
import os
import re
import sys

EXTENSIONS = (".h", ".hpp", ".hh", ".inc", ".ipp", ".cpp", ".cc", ".cxx")

HEAD = re.compile(r"\b(?:class|struct)\s+(?:alignas\s*\([^)]*\)\s*)?([A-Za-z_]\w*)"
                  r"(?:\s+final)?\s*:(?!:)")
MESSAGE_BASE = re.compile(r"(?<![\w:])(?:(?:::)?protobuf\s*::\s*)?(Message|PolyMessage|PolyBase)\s*<")
TABLE_ENTRY = re.compile(r"\bPB_(?:FIELD|MAP)\s*\(\s*[^,()]+,\s*([A-Za-z_]\w*)")
FIELD_ENTRY = re.compile(r"\b(?:Field|MapField)\s*<[^,<>]+,\s*&\s*(?:[\w<>]+\s*::\s*)*([A-Za-z_]\w*)")
TRANSIENT = re.compile(r"^(?:::)?(?:protobuf\s*::\s*)?Transient\s*<")
QUALIFIED_TRANSIENT = re.compile(r"^(?:::)?protobuf\s*::\s*Transient\s*<")
TRANSIENT_USING = re.compile(r"\busing\s+(?:::)?protobuf\s*::\s*Transient\s*;"
                             r"|\busing\s+namespace\s+(?:::)?protobuf\s*;")
TRANSIENT_ALIAS = re.compile(r"\busing\s+([A-Za-z_]\w*)\s*=\s*(?:typename\s+)?"
                             r"((?:::)?(?:protobuf\s*::\s*)?Transient\s*<)")
ACCESS = re.compile(r"^(?:public|protected|private)\s*:(?!:)")
MACRO_CALL = re.compile(r"^[A-Z][A-Z0-9_]*\s*\(")
ATTRIBUTE = re.compile(r"^\[\[.*?\]\]\s*", re.S)
IDENT = re.compile(r"[A-Za-z_]\w*")
# Leading words of declarations that are no data member.
SKIPPED_WORDS = {"using", "typedef", "static", "friend", "enum", "template", "static_assert",
                 "class", "struct", "union", "virtual", "explicit", "operator", "namespace"}
# Words that may lead a data member's declaration without being its type.
SPECIFIERS = ("mutable", "const", "volatile", "inline", "constexpr")
CLOSE = {"(": ")", "[": "]", "{": "}"}
DEFINE_POLY = re.compile(r"\bPB_DEFINE_POLY\s*\(\s*((?:::)?[\w:]+?)\s*\)")
EXTERN_POLY = re.compile(r"\bPB_EXTERN_POLY\s*\(\s*((?:::)?[\w:]+?)\s*\)")
HEADERS = (".h", ".hpp", ".hh", ".inc", ".ipp")


def strip_code(text):
    """The text with comments, string and character literals and preprocessor
    lines blanked (newlines kept, so offsets and line numbers stay)."""
    out = list(text)
    i, n = 0, len(text)
    line_start = True

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if line_start and c in " \t":
            i += 1
            continue
        if line_start and c == "#":
            j = i
            while j < n:
                if text[j] == "\n" and text[j - 1] != "\\":
                    break
                j += 1
            blank(i, j)
            i = j
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            j = n if end < 0 else end + len(m.group(1)) + 2
            blank(i + 1, j - 1)
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1  # a digit separator
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            blank(i + 1, min(j, n))
            i = j + 1
        else:
            i += 1
    return "".join(out)


def matching(code, i):
    """The index of the bracket closing the one at i (or len(code))."""
    stack = [CLOSE[code[i]]]
    j = i + 1
    while j < len(code) and stack:
        c = code[j]
        if c in CLOSE:
            stack.append(CLOSE[c])
        elif c in ")]}":
            if c == stack[-1]:
                stack.pop()
        j += 1
    return j - 1


def split_top(text, separators):
    """Pieces of `text` split at the separators found outside brackets and
    template argument lists."""
    pieces, depth, angle, start = [], 0, 0, 0
    prev = ""
    for k, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and c == "<" and (prev.isalnum() or prev == "_") and angle >= 0:
            angle += 1
        elif depth == 0 and c == ">" and angle > 0:
            angle -= 1
        elif depth == 0 and angle == 0 and c in separators:
            pieces.append((start, text[start:k]))
            start = k + 1
        if not c.isspace():
            prev = c
    pieces.append((start, text[start:]))
    return pieces


def top_level_index(text, chars):
    """The first index of one of `chars` outside brackets and template
    argument lists, or -1."""
    depth, angle, prev = 0, 0, ""
    for k, c in enumerate(text):
        if depth == 0 and angle == 0 and c in chars:
            # "::" is no bit-field colon
            if c == ":" and (text[k + 1:k + 2] == ":" or prev == ":"):
                prev = c
                continue
            return k
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and c == "<" and (prev.isalnum() or prev == "_"):
            angle += 1
        elif depth == 0 and c == ">" and angle > 0:
            angle -= 1
        if not c.isspace():
            prev = c
    return -1


class Declaration:
    def __init__(self, offset, text, body=None):
        self.offset = offset  # of the first character of text, in the file
        self.text = text      # up to the ";" or the body's "{"
        self.body = body      # the function, macro or nested type body, if any


def declarations(code, start, end):
    """The declarations at the top level of the class body code[start:end]."""
    decls = []
    i = start
    while i < end:
        while i < end and code[i].isspace():
            i += 1
        if i >= end:
            break
        rest = code[i:end]
        m = ACCESS.match(rest)
        if m:
            i += m.end()
            continue
        if MACRO_CALL.match(rest):
            # A macro call (PB_FIELDS, ...): its own declarations, no ";" needed.
            close = matching(code, code.index("(", i))
            decls.append(Declaration(i, code[i:close + 1], body=""))
            i = close + 1
            if code[i:i + 1] == ";":
                i += 1
            continue
        j = i
        while j < end:
            c = code[j]
            if c == ";":
                decls.append(Declaration(i, code[i:j]))
                i = j + 1
                break
            if c in "([":
                j = matching(code, j) + 1
                continue
            if c == "{":
                close = matching(code, j)
                head = code[i:j]
                if is_body_head(head):
                    decls.append(Declaration(i, head, body=code[j + 1:close]))
                    i = close + 1
                    # A nested type's declarators follow its body.
                    if code[i:i + 1] == ";":
                        i += 1
                    break
                j = close + 1  # a brace initialiser
                continue
            j += 1
        else:
            if code[i:end].strip():
                decls.append(Declaration(i, code[i:end]))
            i = end
    return decls


def is_body_head(head):
    """True when the "{" after `head` opens a function or a nested type's body,
    not a member's brace initialiser."""
    h = ATTRIBUTE.sub("", head.strip())
    first = IDENT.match(h)
    if first and first.group(0) in ("class", "struct", "union", "enum", "namespace"):
        return True
    if not h or h.endswith(")") or re.search(r"\boperator\b", h):
        return True
    if top_level_index(h, "=") >= 0:
        return False
    # A function with trailing words (const, noexcept, override, ->), or a
    # constructor's initialiser list.
    return top_level_index(h, "(") >= 0


def message_classes(code):
    """(class name, base kind, body start, body end) for each message class
    head in `code`; the kind is "Message", "PolyMessage" or "PolyBase"."""
    found = []
    for m in HEAD.finditer(code):
        brace = m.end()
        while brace < len(code) and code[brace] not in "{;":
            if code[brace] in "([":
                brace = matching(code, brace)
            brace += 1
        if brace >= len(code) or code[brace] != "{":
            continue
        bases = code[m.end():brace]
        kinds = [b.group(1) for b in MESSAGE_BASE.finditer(bases)
                 if top_level_angle_depth(bases, b.start()) == 0]
        if not kinds:
            continue
        found.append((m.group(1), kinds[0], brace + 1, matching(code, brace)))
    return found


def top_level_angle_depth(text, pos):
    depth = 0
    for c in text[:pos]:
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
    return depth


def normalise(text):
    return " ".join(text.split())


def table_names(decls, macro, function):
    """The members named by the class's field table: its macro's entries, or
    the Field<N, &C::member> entries of a table function written out."""
    names = set()
    for d in decls:
        if re.match(r"%s\s*\(" % macro, d.text):
            names.update(TABLE_ENTRY.findall(d.text))
        elif d.body and re.search(r"\b%s\s*\(\s*\)" % function, d.text):
            names.update(FIELD_ENTRY.findall(d.body))
    return names


def copy_or_move(text, cls):
    """The kind of special member `text` declares of class `cls`, or None."""
    t = normalise(ATTRIBUTE.sub("", text.strip()))
    t = re.sub(r"^(?:(?:explicit|constexpr|inline|virtual)(?:\s*\(.*?\))?\s+)+", "", t)
    m = re.match(r"(?:%s\s*&\s*|auto\s+)?operator\s*=\s*\(" % cls, t) or \
        re.match(r"%s\s*\(" % cls, t)
    if not m:
        return None
    close = matching(t, m.end() - 1)
    params = split_top(t[m.end():close], ",")
    if len(params) != 1:
        return None
    p = normalise(params[0][1])
    p = re.sub(r"\s*=.*$", "", p)
    own = r"(?:const\s+)?(?:volatile\s+)?%s(?:\s*<[^()]*>)?" % cls
    is_assign = "operator" in t.split("(")[0]
    if re.fullmatch(own + r"\s*&&\s*\w*", p):
        return "move assignment" if is_assign else "move constructor"
    if re.fullmatch(own + r"\s*&\s*\w*", p) or (is_assign and re.fullmatch(own + r"\s+\w+", p)):
        return "copy assignment" if is_assign else "copy constructor"
    return None


def member_names(text):
    """(relative offset, name, type) of each declarator of a data member
    declaration, or [] when `text` declares no data member."""
    stripped = ATTRIBUTE.sub("", text)
    lead = len(text) - len(stripped)
    words = stripped.split()
    if not words:
        return []
    first = IDENT.match(stripped)
    if first is None or first.group(0) in SKIPPED_WORDS or stripped.lstrip().startswith("~"):
        return []
    if re.search(r"\boperator\b", stripped):
        return []
    if re.fullmatch(r"\s*[A-Z][A-Z0-9_]*\s*", stripped):
        return []  # a macro that expands to declarations
    # The declarators end where an initialiser or a bit-field width starts.
    cut = top_level_index(stripped, "={:")
    head = stripped if cut < 0 else stripped[:cut]
    if top_level_index(head, "(") >= 0 and not re.search(r"\(\s*[*&]", head):
        return []  # a function (or constructor) declaration
    pieces = split_top(stripped, ",")
    result = []
    type_text = None
    for start, piece in pieces:
        c = top_level_index(piece, "={:")
        decl = piece if c < 0 else piece[:c]
        decl = re.sub(r"\[[^\]]*\]\s*$", "", decl.rstrip())
        pointer = re.search(r"\(\s*[*&]\s*([A-Za-z_]\w*)\s*\)", decl)  # (*name)(args)
        names = [pointer] if pointer else list(IDENT.finditer(decl))
        if not names:
            continue
        name = names[-1]
        if type_text is None:
            type_text = decl[:name.start()].strip()
            for word in SPECIFIERS:
                type_text = re.sub(r"\b%s\b" % word, "", type_text)
            type_text = normalise(type_text).rstrip("*& ")
        group = 1 if pointer else 0
        result.append((lead + start + name.start(group), name.group(group), type_text))
    return result


class Checker:
    def __init__(self, root):
        self.root = root
        self.problems = []
        self.counts = {"files": 0, "messages": 0, "members": 0}
        self.defined_polys = []  # (path, line, name)
        self.extern_polys = set()

    def files(self):
        for folder, dirs, names in os.walk(self.root):
            rel_folder = os.path.relpath(folder, self.root)
            dirs[:] = sorted(d for d in dirs if not (
                d.startswith(".") or d.endswith("_fixture")
                or (rel_folder == "." and (d == "build" or d.startswith("build-")))))
            for name in sorted(names):
                if name.endswith(EXTENSIONS):
                    path = os.path.join(folder, name)
                    yield os.path.relpath(path, self.root).replace(os.sep, "/")

    def run(self):
        for path in self.files():
            with open(os.path.join(self.root, path), encoding="utf-8", errors="replace") as f:
                self.check_file(path, f.read())
        for path, line, name in self.defined_polys:
            if name not in self.extern_polys:
                self.problems.append(
                    f"{path}:{line}: {name} is defined with PB_DEFINE_POLY but no header declares "
                    f"PB_EXTERN_POLY({name})")
        return self.problems

    def check_file(self, path, text):
        code = strip_code(text)
        classes = message_classes(code)
        self.counts["files"] += 1
        for m in DEFINE_POLY.finditer(code):
            self.defined_polys.append((path, code.count("\n", 0, m.start()) + 1,
                                       m.group(1).lstrip(":")))
        if path.endswith(HEADERS):
            self.extern_polys.update(m.group(1).lstrip(":") for m in EXTERN_POLY.finditer(code))
        if not classes:
            return
        bare_transient = bool(TRANSIENT_USING.search(code))
        aliases = {m.group(1) for m in TRANSIENT_ALIAS.finditer(code)
                   if bare_transient or QUALIFIED_TRANSIENT.match(m.group(2))}

        def is_transient(type_text):
            if QUALIFIED_TRANSIENT.match(type_text):
                return True
            if TRANSIENT.match(type_text):
                return bare_transient
            base = re.match(r"^(?:typename\s+)?([A-Za-z_]\w*)\b", type_text)
            return bool(base) and base.group(1) in aliases

        def line_of(offset):
            return code.count("\n", 0, offset) + 1

        for name, kind, start, end in classes:
            self.counts["messages"] += 1
            decls = declarations(code, start, end)
            base = kind == "PolyBase"
            macro = "PB_BASE_FIELDS" if base else "PB_FIELDS"
            table = table_names(decls, macro, "BaseFields" if base else "Fields")
            where = f"{name} ({'family base' if base else 'message'})"
            for d in decls:
                special = copy_or_move(d.text, name)
                if special:
                    if d.body is not None or not re.search(r"=\s*default\s*$", d.text):
                        self.problems.append(
                            f"{path}:{line_of(d.offset)}: {where} declares its own {special}; "
                            "the members' types give the copy rule (use protobuf::Transient)")
                    continue
                if d.body is not None:
                    continue
                for offset, member, type_text in member_names(d.text):
                    self.counts["members"] += 1
                    if member in table or is_transient(type_text):
                        continue
                    self.problems.append(
                        f"{path}:{line_of(d.offset + offset)}: {where} member {member} is not in "
                        f"its {macro} table nor a protobuf::Transient")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the repository root (default: this script's repository)")
    args = parser.parse_args(argv)
    checker = Checker(args.root)
    problems = checker.run()
    for problem in problems:
        print(problem)
    c = checker.counts
    summary = f"{c['messages']} message classes, {c['members']} data members, {c['files']} files"
    if problems:
        print(f"check_messages: {len(problems)} problem(s) in {summary}", file=sys.stderr)
        return 1
    print(f"check_messages: every member is in a field table or transient ({summary})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
