#!/usr/bin/env python3
"""Tests of the layer rules: the configure step's refusals and table
(cmake/trelk.cmake) and scripts/check_layers.py, on the tiny repository in
layers_fixture/."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
FIXTURE = os.path.join(HERE, "layers_fixture")
CHECK = os.path.join(REPO, "scripts", "check_layers.py")
CMAKE = os.environ.get("CMAKE_COMMAND", "cmake")
GENERATOR = os.environ.get("CMAKE_GENERATOR", "Ninja")


def configure(source, build, fault=""):
    return subprocess.run(
        [CMAKE, "-S", source, "-B", build, "-G", GENERATOR, f"-DTRELK_CMAKE={REPO}/cmake/trelk.cmake",
         f"-DFIXTURE_FAULT={fault}"],
        capture_output=True, text=True)


def run_check(layers_path, root):
    return subprocess.run([sys.executable, CHECK, layers_path, "--root", root],
                          capture_output=True, text=True)


class FixtureBuild:
    """The fixture configured once: its exported table and a build folder."""
    tmp = None
    table = None

    @classmethod
    def get(cls):
        if cls.table is None:
            cls.tmp = tempfile.mkdtemp(prefix="trelk-layers-")
            result = configure(FIXTURE, os.path.join(cls.tmp, "build"))
            if result.returncode != 0:
                raise AssertionError("the clean fixture does not configure:\n" + result.stderr)
            with open(os.path.join(cls.tmp, "build", "trelk_layers.json")) as f:
                cls.table = json.load(f)
        return cls


def tearDownModule():
    if FixtureBuild.tmp:
        shutil.rmtree(FixtureBuild.tmp, ignore_errors=True)


class ConfigureTest(unittest.TestCase):
    def test_table_holds_tiers_edges_and_own_sources(self):
        table = FixtureBuild.get().table
        self.assertEqual(table["tiers"][:3], ["core", "battle", "platform"])
        libs = table["libraries"]
        self.assertEqual(libs["trelk_rules"]["tier"], "battle")
        self.assertEqual(libs["trelk_rules"]["deps"], ["trelk_core", "trelk_people_records"])
        self.assertEqual(libs["trelk_people_records"]["dir"], "people/records")
        # The nested records library is not swept into people; testing/ and
        # tests/ stay out of their library.
        self.assertEqual(libs["trelk_people"]["sources"], ["people/profile.cpp"])
        self.assertEqual(libs["trelk_people_records"]["sources"], ["people/records/records.cpp"])
        self.assertEqual(libs["trelk_core"]["sources"], ["core/text.cpp"])
        self.assertEqual(libs["trelk_rules"]["sources"], ["rules/board.cpp"])
        # A tier cut into layers names them lowest first; its libraries name theirs.
        self.assertEqual(table["layers"]["client"][:2], ["shell", "ui"])
        self.assertEqual((libs["trelk_pages"]["tier"], libs["trelk_pages"]["layer"]),
                         ("client", "screens"))
        self.assertEqual(libs["trelk_rules"]["layer"], "")

    def test_refusals(self):
        cases = [
            ("edge", "trelk_rules (tier battle) links trelk_backend (tier platform)"),
            ("package", "trelk_rules (tier battle) links CURL::libcurl, a package of the platform tier"),
            ("unknown", "trelk_rules links trelk_nowhere, which is no subsystem library"),
            ("no_tier", "trelk_rules: no TIER given"),
            ("layer_edge", "trelk_window (tier client, layer shell) links trelk_pages "
             "(tier client, layer screens)"),
            ("no_layer", "trelk_pages: no LAYER given (tier client: one of shell ui home"),
            ("unknown_layer", "trelk_pages: unknown LAYER attic (tier client: one of shell"),
            ("stray_layer", "trelk_rules: tier battle has no layers"),
        ]
        for fault, message in cases:
            with self.subTest(fault=fault), tempfile.TemporaryDirectory() as build:
                result = configure(FIXTURE, build, fault)
                self.assertNotEqual(result.returncode, 0, result.stdout)
                self.assertIn(message, " ".join(result.stderr.split()))


class CheckTest(unittest.TestCase):
    def setUp(self):
        self.table = json.loads(json.dumps(FixtureBuild.get().table))
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.root = os.path.join(tmp.name, "repo")
        shutil.copytree(FIXTURE, self.root)
        self.layers = os.path.join(tmp.name, "trelk_layers.json")

    def check(self):
        with open(self.layers, "w") as f:
            json.dump(self.table, f)
        return run_check(self.layers, self.root)

    def add_include(self, path, header):
        """Appends `#include "header"`, or `#include <...>` as given."""
        with open(os.path.join(self.root, path), "a") as f:
            f.write(f"#include {header}\n" if header.startswith("<") else f'#include "{header}"\n')

    def test_clean_fixture_passes(self):
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.count("\n"), 1, result.stdout)  # the summary alone

    def test_include_faults(self):
        cases = [
            # (file, include, expected problem)
            ("rules/board.h", "backend/io.h",
             'rules/board.h:5: trelk_rules includes "backend/io.h" of trelk_backend '
             "(tier platform): climbs from tier battle"),
            # A nested library is checked as itself, not as its parent folder.
            ("people/records/records.cpp", "people/profile.h",
             'people/records/records.cpp:2: trelk_people_records includes "people/profile.h" '
             "of trelk_people (tier online): climbs from tier core"),
            # Same tier or lower, but not linked.
            ("backend/io.cpp", "rules/board.h",
             'backend/io.cpp:7: trelk_backend includes "rules/board.h" of trelk_rules, '
             "which it does not link"),
            # Test code is held to what its tests link, too.
            ("rules/tests/board_test.cpp", "backend/io.h",
             'rules/tests/board_test.cpp:4: trelk_rules tests includes "backend/io.h" of '
             "trelk_backend (tier platform): climbs from tier battle"),
            ("rules/board.cpp", "core/testing/fake_clock.h",
             'rules/board.cpp:3: trelk_rules includes "core/testing/fake_clock.h", test '
             "support of trelk_core, in library code"),
            # Quoted includes also resolve beside the including file.
            ("rules/board.cpp", "../backend/io.h",
             'rules/board.cpp:3: trelk_rules includes "../backend/io.h" of trelk_backend '
             "(tier platform): climbs from tier battle"),
            # Within a tier, the layers keep their order.
            ("window/frame.h", "pages/page.h",
             'window/frame.h:4: trelk_window includes "pages/page.h" of trelk_pages '
             "(tier client, layer screens): climbs from tier client, layer shell"),
            ("core/text.cpp", "tools/helper.h",
             'core/text.cpp:3: trelk_core includes "tools/helper.h", which belongs to no library'),
            # Every library has the root on its include path, so angle brackets
            # reach the project's folders too; they are not looked up beside the
            # including file, and a system header is no library's.
            ("window/frame.h", "<pages/page.h>",
             "window/frame.h:4: trelk_window includes <pages/page.h> of trelk_pages "
             "(tier client, layer screens): climbs from tier client, layer shell"),
            ("rules/tests/board_test.cpp", "<backend/io.h>",
             "rules/tests/board_test.cpp:4: trelk_rules tests includes <backend/io.h> of "
             "trelk_backend (tier platform): climbs from tier battle"),
            ("pages/page.cpp", "<page.h>", None),
            ("rules/board.cpp", "<string>", None),
            # Beside the including file first, as the compiler looks: core's own
            # CMakeLists.txt, not the root's.
            ("core/text.cpp", "CMakeLists.txt", None),
        ]
        for path, header, expected in cases:
            with self.subTest(path=path, header=header):
                self.setUp()
                self.add_include(path, header)
                result = self.check()
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout)
                    continue
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.splitlines(), [expected])

    def test_testing_folder_with_a_library_of_its_own_stays_test_support(self):
        self.table["libraries"]["trelk_core_testing"] = {
            "tier": "core", "dir": "core/testing", "deps": ["trelk_core"], "test_deps": [],
            "packages": [], "sources": ["core/testing/fake_clock.cpp"]}
        self.table["libraries"]["trelk_rules"]["test_deps"].append("trelk_core_testing")
        self.assertEqual(self.check().returncode, 0)  # its tests link it
        self.table["libraries"]["trelk_rules"]["deps"].append("trelk_core_testing")
        self.add_include("rules/board.cpp", "core/testing/fake_clock.h")
        result = self.check()
        self.assertEqual(result.stdout.splitlines(), [
            'rules/board.cpp:3: trelk_rules includes "core/testing/fake_clock.h", test support '
            "of trelk_core_testing, in library code"])

    def test_link_faults(self):
        cases = [
            ("trelk_rules", "deps", "trelk_backend",
             "link trelk_rules (tier battle) -> trelk_backend (tier platform): a library links "
             "only libraries of its own or a lower tier and layer"),
            ("trelk_window", "deps", "trelk_pages",
             "link trelk_window (tier client, layer shell) -> trelk_pages (tier client, layer "
             "screens): a library links only libraries of its own or a lower tier and layer"),
            ("trelk_rules", "packages", "nlohmann_json::nlohmann_json",
             "link trelk_rules (tier battle) -> nlohmann_json::nlohmann_json: a package of the "
             "platform tier, linked below it"),
            ("trelk_core", "deps", "trelk_people_records",
             "link cycle: trelk_core -> trelk_people_records -> trelk_core"),
            ("trelk_core", "deps", "trelk_gone", "link trelk_core -> trelk_gone: trelk_gone is no "
             "subsystem library"),
        ]
        for lib, key, value, expected in cases:
            with self.subTest(lib=lib, value=value):
                self.setUp()
                self.table["libraries"][lib][key].append(value)
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stdout.splitlines())

    def test_layer_faults(self):
        cases = [
            ("trelk_pages", "attic", "trelk_pages: unknown layer 'attic' of tier client"),
            ("trelk_rules", "home", "trelk_rules: layer home in tier battle, which has no layers"),
        ]
        for lib, layer, expected in cases:
            with self.subTest(lib=lib, layer=layer):
                self.setUp()
                self.table["libraries"][lib]["layer"] = layer
                result = self.check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stdout.splitlines())


if __name__ == "__main__":
    unittest.main(verbosity=2)
