#!/usr/bin/env python3
"""Tests of scripts/check_client_symbols.py on a tiny tree and a stand-in for
nm that prints a fixed symbol table."""

import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(HERE), "check_client_symbols.py")

TREE = {
    "net/rooms/testing/rig.h": """
        #pragma once
        namespace rooms::testing_support {
        class Rig final : public Base {
         public:
          struct Inner {
          };
        };
        class Declared;
        }  // namespace rooms::testing_support
        struct TopLevelFixture {
        };
        """,
    "shell/game_screens.h": """
        class RecordingLoginDialog final : public ILoginDialog {
        };
        class OfflineStore final : public IStore {
        };
        class LoginDialog final : public ILoginDialog {
        };
        """,
    "platform/services/dialogs.h": """
        class OfflineNativeDialogService final : public INativeDialogService {
        };
        """,
    "shell/tests/helpers.h": """
        class RecordingHomeScreens {
        };
        """,
}


def write_tree(root):
    for rel, text in TREE.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(textwrap.dedent(text))


def write_table(path, lines):
    with open(path + ".symbols", "w") as f:
        f.write("".join(f"0000000000001000 T {line}\n" for line in lines))


def fake_tools(folder, lines, libraries=None):
    """An nm that prints FILE.symbols for FILE, and an ldd that lists the
    given shared libraries (name -> symbols; None for one the loader misses)."""
    libraries = libraries or {}
    binary = os.path.join(folder, "binary")
    open(binary, "w").close()
    write_table(binary, lines)
    listing = []
    for name, symbols in libraries.items():
        path = os.path.join(folder, name)
        if symbols is None:
            listing.append(f"\t{name} => not found")
            continue
        open(path, "w").close()
        write_table(path, symbols)
        listing.append(f"\t{name} => {path} (0x00007f0000000000)")
    listing.append("\tlibc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (0x00007f0000000000)")
    with open(os.path.join(folder, "ldd.txt"), "w") as f:
        f.write("\n".join(listing) + "\n")
    nm = os.path.join(folder, "nm")
    with open(nm, "w") as f:
        f.write('#!/bin/sh\ncat "$2.symbols"\n')
    ldd = os.path.join(folder, "ldd")
    with open(ldd, "w") as f:
        f.write(f"#!/bin/sh\ncat '{folder}/ldd.txt'\n")
    for tool in (nm, ldd):
        os.chmod(tool, os.stat(tool).st_mode | stat.S_IEXEC)
    return nm, ldd, binary


class CheckClientSymbolsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "repo")
        write_tree(self.root)

    def tearDown(self):
        self.tmp.cleanup()

    def run_check(self, lines, *flags, libraries=None):
        nm, ldd, binary = fake_tools(self.tmp.name, lines, libraries)
        return subprocess.run([sys.executable, CHECK, "--root", self.root, "--nm", nm, "--ldd", ldd, *flags,
                               binary], capture_output=True, text=True)

    def test_the_names_come_from_testing_folders_and_stand_in_screens(self):
        out = subprocess.run([sys.executable, CHECK, "--root", self.root, "--list"],
                             capture_output=True, text=True, check=True).stdout
        names = {line.split("\t")[0] for line in out.splitlines()}
        self.assertEqual(names, {"rooms::testing_support::Rig", "TopLevelFixture", "RecordingLoginDialog"})

    def test_a_symbol_naming_a_forbidden_class_fails_the_binary(self):
        cases = [
            "rooms::testing_support::Rig::Run()",
            "vtable for RecordingLoginDialog",
            "typeinfo for rooms::testing_support::Rig",
            "std::vector<TopLevelFixture, std::allocator<TopLevelFixture> >::~vector()",
            "void std::_Destroy<rooms::testing_support::Rig::Inner*>(rooms::testing_support::Rig::Inner*)",
        ]
        for symbol in cases:
            with self.subTest(symbol=symbol):
                result = self.run_check(["main", symbol])
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(symbol, result.stderr)

    def test_look_alike_names_pass(self):
        result = self.run_check([
            "main",
            "other::Rig::Run()",  # same class name in another namespace
            "OfflineStore::Buy()",  # a platform-like offline service, not a screen
            "OfflineNativeDialogService::Show()",  # the platform's own
            "LoginDialog::Init()",
            "RecordingLoginDialogs::Make()",  # a longer name
            "RecordingHomeScreens::Show()",  # declared in a test, not a testing library
        ])
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_projects_shared_libraries_are_scanned_with_the_binary(self):
        result = self.run_check(["main"], libraries={"libtrelk_shell.so": ["vtable for RecordingLoginDialog"]})
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("RecordingLoginDialog", result.stderr)
        self.assertEqual(self.run_check(["main"], libraries={"libtrelk_shell.so": ["LoginDialog::Init()"]})
                         .returncode, 0)
        # A library the loader cannot find would hide what it links.
        result = self.run_check(["main"], libraries={"libtrelk_shell.so": None})
        self.assertEqual(result.returncode, 1)
        self.assertIn("libtrelk_shell.so", result.stderr)

    def test_expect_fails_when_the_scan_finds_nothing(self):
        self.assertEqual(self.run_check(["main"], "--expect").returncode, 1)
        self.assertEqual(self.run_check(["main", "vtable for TopLevelFixture"], "--expect").returncode, 0)

    def test_the_still_linked_list_only_shrinks(self):
        listed = os.path.join(self.tmp.name, "left.txt")
        with open(listed, "w") as f:
            f.write("# replaced next\nRecordingLoginDialog\n")
        # A listed name passes; an unlisted one beside it still fails.
        self.assertEqual(self.run_check(["vtable for RecordingLoginDialog"], "--still-linked", listed).returncode, 0)
        result = self.run_check(["vtable for RecordingLoginDialog", "vtable for TopLevelFixture"],
                                "--still-linked", listed)
        self.assertEqual(result.returncode, 1)
        self.assertIn("TopLevelFixture", result.stderr)
        # A listed name no longer linked must leave the list.
        result = self.run_check(["main"], "--still-linked", listed)
        self.assertEqual(result.returncode, 1)
        self.assertIn("drop it", result.stderr)

    def test_a_missing_binary_fails(self):
        result = subprocess.run([sys.executable, CHECK, "--root", self.root, os.path.join(self.tmp.name, "none")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("not built", result.stderr)


if __name__ == "__main__":
    unittest.main()
