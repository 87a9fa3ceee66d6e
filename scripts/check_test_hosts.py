#!/usr/bin/env python3
"""Refuses a test that connects to a server by a name only the hosts file knows.

A machine without /etc/hosts resolves no "localhost": a test connecting there
passes on one machine and fails on another. The tests reach their loopback
servers by address (net/testing/loopback_host.h: kLoopbackHost), and the test
certificates' own name (kTestServerName) travels as the TLS server name only.

Scans the .h and .cpp files of every tests/ and testing/ folder under the root
(not build folders or hidden folders) and the folders fuzz/ and bench/, for a
host setting given a literal: an assignment to a member or variable whose name
ends in "host" or "Host" (`config.host = "..."`, `battleHost = "..."`) or a
`Redirect("...", port)`. Fails on such a literal that names the machine itself
through the hosts file ("localhost", "*.localhost", "localhost.localdomain",
"ip6-localhost", "ip6-loopback"). Addresses, and names no resolver knows
(a test's "no-such-host.invalid"), pass.

Usage: check_test_hosts.py [--root REPO]
"""

import argparse
import os
import re
import sys

EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
TEST_FOLDERS = ("tests", "testing")
TOP_FOLDERS = ("fuzz", "bench")
SETTING = re.compile(r'\b\w*(?:host|Host)\s*=\s*"([^"]*)"|\bRedirect\s*\(\s*"([^"]*)"')
LOCAL_NAMES = {"localhost", "localhost.localdomain", "ip6-localhost", "ip6-loopback"}


def names_the_machine(name):
    name = name.lower().rstrip(".")
    return name in LOCAL_NAMES or name.endswith(".localhost")


def test_files(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        parts = [] if rel == "." else rel.split(os.sep)
        dirs[:] = [d for d in dirs if not d.startswith(".") and not (not parts and d == "build")]
        if not (set(parts) & set(TEST_FOLDERS) or (parts and parts[0] in TOP_FOLDERS)):
            continue
        for f in sorted(files):
            if f.endswith(EXTENSIONS):
                yield os.path.join(folder, f)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args(argv)
    faults = []
    scanned = 0
    for path in test_files(args.root):
        scanned += 1
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                for match in SETTING.finditer(line):
                    name = match.group(1) if match.group(1) is not None else match.group(2)
                    if names_the_machine(name):
                        faults.append(f"{os.path.relpath(path, args.root)}:{number}: connects to \"{name}\", "
                                      "a name only the hosts file knows: use the loopback address "
                                      "(net::testing::UseLoopbackHost)")
    for fault in faults:
        print(fault)
    if scanned == 0:
        print("no test files under " + args.root)
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
