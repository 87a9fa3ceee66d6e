#!/usr/bin/env python3
"""Tests of scripts/check_test_hosts.py on small trees written for each case."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(HERE), "check_test_hosts.py")


def run_check(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        return subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)


class CheckTestHostsTest(unittest.TestCase):
    def test_host_settings(self):
        # (where, line, refused)
        cases = [
            ("net/tests/a_test.cpp", 'config.host = "localhost";', True),
            ("shell/tests/b_test.cpp", '  net.host="LOCALHOST";', True),
            ("net/testing/rig.cpp", 'build.battleNetConfig.host = "ip6-localhost";', True),
            ("net/tests/c_test.cpp", 'o.redirectHost = "game.localhost";', True),
            ("net/tests/d_test.cpp", 'config.Redirect("localhost", 9000);', True),
            ("fuzz/road.cpp", 'net.host = "localhost";', True),
            ("net/tests/e_test.cpp", 'config.host = "127.0.0.1";', False),
            ("net/tests/f_test.cpp", 'config.host = "::1";', False),
            ("net/tests/g_test.cpp", 'config.host = "no-such-host.invalid";', False),
            # The certificates' name as the TLS name, and code outside the tests.
            ("net/tests/h_test.cpp", 'config.tlsServerName = "localhost";', False),
            ("net/transport/network_config.h", 'std::string host = "localhost";', False),
        ]
        for where, line, refused in cases:
            with self.subTest(where=where, line=line):
                # Each tree has one clean test file besides, so that it is never empty.
                result = run_check({where: line + "\n", "x/tests/clean_test.cpp": "int x;\n"})
                self.assertEqual(result.returncode, 1 if refused else 0, result.stdout)
                if refused:
                    self.assertIn(where + ":1: connects to", result.stdout)

    def test_a_tree_without_tests_is_an_error(self):
        result = run_check({"net/transport/a.cpp": 'host = "127.0.0.1";\n'})
        self.assertEqual(result.returncode, 1)
        self.assertIn("no test files", result.stdout)


if __name__ == "__main__":
    unittest.main()
