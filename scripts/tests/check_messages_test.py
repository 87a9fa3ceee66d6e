#!/usr/bin/env python3
"""Tests of scripts/check_messages.py on the small tree in messages_fixture/
(which passes as it stands) and on faults written into copies of it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
FIXTURE = os.path.join(HERE, "messages_fixture")
CHECK = os.path.join(REPO, "scripts", "check_messages.py")

NOT_IN = "is not in its {} table nor a protobuf::Transient"
OWN_COPY = "the members' types give the copy rule (use protobuf::Transient)"


def run_check(root):
    return subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)


class CheckMessagesTest(unittest.TestCase):
    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.root = os.path.join(tmp.name, "repo")
        shutil.copytree(FIXTURE, self.root)

    def edit(self, path, old, new):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = ""
        if os.path.exists(full):
            with open(full) as f:
                text = f.read()
        if old is None:
            text += new
        else:
            self.assertIn(old, text, f"{path} no longer holds the text a case replaces")
            text = text.replace(old, new, 1)
        with open(full, "w") as f:
            f.write(text)

    def test_fixture_passes(self):
        result = run_check(self.root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.splitlines(), [
            "check_messages: every member is in a field table or transient "
            "(5 message classes, 14 data members, 4 files)"])

    def test_faults(self):
        shapes, family, probe = "records/shapes.h", "battle/family.h", "records/tests/records_test.cpp"
        cases = [
            # (case, file, text replaced (None: appended), new text, expected findings)
            # The map key named by PB_MAP is no entry of its own.
            ("member missing from the table",
             shapes, "  PB_FIELDS(PB_FIELD(1, label), ", "  PB_FIELDS(",
             [f"records/shapes.h:27: Box (message) member label {NOT_IN.format('PB_FIELDS')}"]),
            # The second declarator of one declaration.
            ("second declarator", shapes, "PB_FIELD(3, b),", "",
             [f"records/shapes.h:28: Box (message) member b {NOT_IN.format('PB_FIELDS')}"]),
            ("brace-initialised member after a nested type", shapes, "PB_FIELD(5, d),", "",
             [f"records/shapes.h:30: Box (message) member d {NOT_IN.format('PB_FIELDS')}"]),
            ("new mutable member", shapes, "  Box() = default;\n",
             "  mutable std::vector<int32_t> scratch;\n  Box() = default;\n",
             [f"records/shapes.h:35: Box (message) member scratch {NOT_IN.format('PB_FIELDS')}"]),
            ("private member", shapes, "  void Grow();\n", "  void Grow();\n  int64_t maxX_ = 0;\n",
             [f"records/shapes.h:51: Box (message) member maxX_ {NOT_IN.format('PB_FIELDS')}"]),
            ("member after an operator's body", shapes, "r.a; }\n",
             "r.a; }\n  void (*onGrow)(Box&) = nullptr;\n",
             [f"records/shapes.h:42: Box (message) member onGrow {NOT_IN.format('PB_FIELDS')}"]),
            ("hand-written copy constructor", shapes, "  Box(const Box&) = default;\n",
             "  Box(const Box& o) : label(o.label) {}\n",
             [f"records/shapes.h:36: Box (message) declares its own copy constructor; {OWN_COPY}"]),
            ("hand-written move assignment", shapes, "  Box& operator=(Box&&) noexcept = default;\n",
             "  Box& operator=(Box&& o) noexcept;\n",
             [f"records/shapes.h:37: Box (message) declares its own move assignment; {OWN_COPY}"]),
            ("copy assignment by value", shapes, "  Box& operator=(Box&&) noexcept = default;\n",
             "  Box& operator=(Box o) { return *this; }\n",
             [f"records/shapes.h:37: Box (message) declares its own copy assignment; {OWN_COPY}"]),
            # A base member named in a subtype's table is still dropped.
            ("base member outside the base table", family,
             "PB_BASE_FIELDS(PB_FIELD(1, tickNum))\n", "PB_BASE_FIELDS()\n",
             [f"battle/family.h:16: Event (family base) member tickNum "
              f"{NOT_IN.format('PB_BASE_FIELDS')}"]),
            ("subtype member missing", family, "PB_FIELD(11, reason)", "PB_FIELD(12, steps)",
             [f"battle/family.h:28: MoveEvent (message) member reason {NOT_IN.format('PB_FIELDS')}"]),
            ("subtype copy constructor", family, "  void Apply() override { steps += 1; }\n",
             "  void Apply() override { steps += 1; }\n  MoveEvent(const MoveEvent&);\n",
             [f"battle/family.h:33: MoveEvent (message) declares its own copy constructor; "
              f"{OWN_COPY}"]),
            ("written-out table missing a member", family, "  int32_t number = 0;\n",
             "  int32_t number = 0;\n  int32_t extra = 0;\n",
             [f"battle/family.h:40: Fallback (message) member extra {NOT_IN.format('PB_FIELDS')}"]),
            # A bare Transient counts only where the file brings the name in.
            ("bare Transient without a using", probe, "using protobuf::Transient;\n", "\n",
             [f"records/tests/records_test.cpp:11: Probe (message) member seen "
              f"{NOT_IN.format('PB_FIELDS')}"]),
            ("message in an anonymous namespace of a test", probe, "  PB_FIELDS(PB_FIELD(1, value))",
             "  PB_FIELDS()", [f"records/tests/records_test.cpp:10: Probe (message) member value "
                               f"{NOT_IN.format('PB_FIELDS')}"]),
            ("subtype defined without its extern declaration", family,
             "PB_EXTERN_POLY(demo::battle::MoveEvent);\n", "",
             ["battle/family.cpp:5: demo::battle::MoveEvent is defined with PB_DEFINE_POLY but "
              "no header declares PB_EXTERN_POLY(demo::battle::MoveEvent)"]),
            # Comments, strings and preprocessor lines hold no members.
            ("commented-out member", shapes, "  Box() = default;\n",
             '  // int32_t old = 0;\n  /* int32_t older = 0; */\n#define STEP(x) int32_t x = 0;\n'
             '  Box() = default;\n', []),
            # Build folders and other fixture trees are not scanned.
            ("build folder", "build/dev/generated.h", None,
             "struct Gen : protobuf::Message<Gen> { int32_t lost = 0; };\n", []),
            ("nested fixture", "scripts/tests/other_fixture/a.h", None,
             "struct Gen : protobuf::Message<Gen> { int32_t lost = 0; };\n", []),
        ]
        for name, path, old, new, expected in cases:
            with self.subTest(name):
                self.setUp()
                self.edit(path, old, new)
                result = run_check(self.root)
                if not expected:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                    continue
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.splitlines(), expected)

    def test_every_finding_is_reported(self):
        self.edit("battle/family.h", None, """
namespace demo::battle {
class Loose
    : public ::protobuf::PolyMessage<Loose,
                                     Event> {
 public:
  int32_t kept = 0;
  int32_t lost = 0;
  Loose& operator=(const Loose&) { return *this; }
  PB_FIELDS(PB_FIELD(1, kept))
};
}  // namespace demo::battle
""")
        result = run_check(self.root)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(), [
            f"battle/family.h:59: Loose (message) member lost {NOT_IN.format('PB_FIELDS')}",
            f"battle/family.h:60: Loose (message) declares its own copy assignment; {OWN_COPY}"])
        self.assertIn("2 problem(s) in 6 message classes", result.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
