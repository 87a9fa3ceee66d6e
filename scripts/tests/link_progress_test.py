#!/usr/bin/env python3
"""Tests of scripts/link_progress.sh, the launcher of link-time optimised
links: the job count comes from the environment, never from the link line."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LAUNCHER = os.path.join(os.path.dirname(HERE), "link_progress.sh")
# A stand-in linker that prints the arguments it was given, one a line.
LINKER = [sys.executable, "-c", "import sys; print('\\n'.join(sys.argv[1:])); sys.exit(int(sys.argv[-1]))"]


def link(jobs, *args):
    env = dict(os.environ)
    env.pop("TRELK_LTO_JOBS", None)
    if jobs is not None:
        env["TRELK_LTO_JOBS"] = jobs
    return subprocess.run(["bash", LAUNCHER, *LINKER, *args], capture_output=True, text=True, env=env)


class LinkProgressTest(unittest.TestCase):
    def test_the_environment_sets_the_code_generation_jobs(self):
        cases = [
            ("4", "-flto=4"),
            ("12", "-flto=12"),
            (None, "-flto=auto"),  # GCC's own choice
            ("", "-flto=auto"),
            ("0", "-flto=auto"),
            ("four", "-flto=auto"),
        ]
        for jobs, expected in cases:
            with self.subTest(jobs=jobs):
                result = link(jobs, "-O3", "-flto=auto", "-fno-fat-lto-objects", "a.o", "-o", "app", "0")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.split(),
                                 ["-O3", expected, "-fno-fat-lto-objects", "a.o", "-o", "app", "0"])

    def test_other_arguments_pass_as_they_are_and_the_links_status_is_kept(self):
        result = link("4", "-flto", "-Wl,--as-needed", "a file.o", "-o", "out dir/app", "3")
        self.assertEqual(result.returncode, 3)
        self.assertEqual(result.stdout.splitlines(), ["-flto", "-Wl,--as-needed", "a file.o", "-o", "out dir/app", "3"])


if __name__ == "__main__":
    unittest.main()
