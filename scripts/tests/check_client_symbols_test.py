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


def fake_nm(folder, lines):
    table = os.path.join(folder, "symbols.txt")
    with open(table, "w") as f:
        f.write("".join(f"0000000000001000 T {line}\n" for line in lines))
    nm = os.path.join(folder, "nm")
    with open(nm, "w") as f:
        f.write(f"#!/bin/sh\ncat '{table}'\n")
    os.chmod(nm, os.stat(nm).st_mode | stat.S_IEXEC)
    binary = os.path.join(folder, "binary")
    open(binary, "w").close()
    return nm, binary


class CheckClientSymbolsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.tmp.name, "repo")
        write_tree(self.root)

    def tearDown(self):
        self.tmp.cleanup()

    def run_check(self, lines, *flags):
        nm, binary = fake_nm(self.tmp.name, lines)
        return subprocess.run([sys.executable, CHECK, "--root", self.root, "--nm", nm, *flags, binary],
                              capture_output=True, text=True)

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
