#!/usr/bin/env python3
"""Tests of scripts/check_screens_reached.py on small trees written for each case."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(HERE), "check_screens_reached.py")

# The start-up registers the templates; one template places the bar.
BASE = {
    "apps/client/main.cpp": '#include "resources/templates/templates.h"\nint main() { RegisterAll(); }\n',
    "resources/templates/templates.h": "void RegisterAll();\n",
    "resources/templates/home.cpp": (
        '#include "ui/widgets/bar.h"\n'
        "namespace t {\nvoid RegisterAll() {\n  AddComponent<Bar>();\n}\n}  // namespace t\n"),
    "ui/widgets/bar.h": "namespace ui {\nclass Bar : public Base {\n public:\n  void Show();\n};\n}  // namespace ui\n",
    "ui/widgets/bar.cpp": '#include "ui/widgets/bar.h"\nvoid Bar::Show() { Fill fill; }\n',
    "ui/widgets/fill.h": "class Fill {\n  int x = 0;\n};\n",
}


def run_check(extra, listed=None):
    with tempfile.TemporaryDirectory() as root:
        files = dict(BASE)
        files.update(extra)
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        list_file = os.path.join(root, "unused.txt")
        with open(list_file, "w") as f:
            f.write("# classes nothing uses\n" + "".join(f"{name}  # why\n" for name in (listed or [])))
        return subprocess.run([sys.executable, CHECK, "--root", root, "--list-file", list_file],
                              capture_output=True, text=True)


class CheckScreensReachedTest(unittest.TestCase):
    def test_classes_reached_through_a_chain_of_uses_pass(self):
        # main -> RegisterAll (another file's function) -> Bar -> Bar::Show -> Fill
        result = run_check({})
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_class_only_tests_reach_fails(self):
        cases = {
            "only a test names it": {"ui/widgets/tests/gauge_test.cpp": "Gauge g;\n"},
            "only the tour names it": {"apps/tour/board.cpp": "void Board() { Gauge g; }\n"},
            "only its own file names it": {"ui/widgets/gauge.cpp": "void Gauge::Tick() { Gauge other; }\n"},
            "a comment or a text names it": {"ui/widgets/bar.cpp": (
                '#include "ui/widgets/bar.h"\n// a Gauge one day\nvoid Bar::Show() { Fill f; Log("Gauge"); }\n')},
            "an unreached class names it": {"ui/widgets/dial.h": "class Dial {\n  Gauge gauge;\n};\n"},
        }
        for name, extra in cases.items():
            with self.subTest(name):
                tree = {"ui/widgets/gauge.h": "class Gauge {\n public:\n  void Tick();\n};\n"}
                tree.update(extra)
                result = run_check(tree, listed=["Dial"] if "dial.h" in str(extra) else None)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("ui/widgets/gauge.h:1: Gauge is placed only by tests", result.stderr)

    def test_the_list_holds_only_classes_nothing_reaches(self):
        gauge = {"ui/widgets/gauge.h": "class Gauge {};\n"}
        self.assertEqual(run_check(gauge, listed=["Gauge"]).returncode, 0)
        reached = run_check(dict(gauge, **{"resources/templates/more.cpp": "void RegisterAll() { Gauge g; }\n"}),
                            listed=["Gauge"])
        self.assertEqual(reached.returncode, 1)
        self.assertIn("Gauge is placed by the client now", reached.stderr)
        gone = run_check({}, listed=["Gauge"])
        self.assertEqual(gone.returncode, 1)
        self.assertIn("Gauge is no screen class any more", gone.stderr)

    # A component the client's code names in many ways; `placing` says where
    # the client adds one.
    COMPONENT = {
        "platform/engine/scene.h": "class Component {\n public:\n  virtual ~Component();\n};\n",
        "ui/widgets/gauge.h": ("class Gauge : public Component {\n public:\n  static constexpr int kSize = 3;\n"
                               "  static Gauge& Attach(GameObject& o);\n  void Tick();\n};\n"),
        "ui/widgets/gauge.cpp": "Gauge& Gauge::Attach(GameObject& o) { return o.AddComponent<Gauge>(); }\n",
    }

    def test_a_component_counts_only_where_the_client_places_it(self):
        mentions = {
            "found among the children": "Gauge* g = o.GetComponentInChildren<Gauge>();",
            "a pointer and a cast": "Gauge* g = dynamic_cast<Gauge*>(c); std::vector<Gauge*> all;",
            "a weak reference": "WeakRef<Gauge> gauge;",
            "a constant": "int size = Gauge::kSize;",
            "a reference parameter": "auto show = [](const Gauge& g) { return &g; };",
        }
        for name, code in mentions.items():
            with self.subTest(name):
                tree = dict(self.COMPONENT, **{"ui/widgets/bar.cpp": f"void Bar::Show() {{ Fill f; {code} }}\n"})
                result = run_check(tree)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("ui/widgets/gauge.h:1: Gauge is placed only by tests", result.stderr)
        placements = {
            "added by a template": "o.AddComponent<Gauge>();",
            "added with a qualified name": "o.AddComponent<::ui::Gauge>();",
            "its own static code adds it": "Gauge::Attach(o);",
            "a template function adds it": "Row<Gauge>(o);",
            "a placed class derives from it": "o.AddComponent<BigGauge>();",
        }
        helpers = {
            "resources/templates/parts.h": "template <class T>\nT& Row(GameObject& o) {\n  return o.AddComponent<T>();\n}\n",
            "resources/templates/big_gauge.h": "class BigGauge final : public Gauge {\n  int more = 0;\n};\n",
        }
        for name, code in placements.items():
            with self.subTest(name):
                tree = dict(self.COMPONENT, **helpers)
                tree["ui/widgets/bar.cpp"] = f"void Bar::Show() {{ Fill f; {code} }}\n"
                result = run_check(tree)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_class_that_is_no_component_is_placed_where_it_is_made(self):
        made = {
            "made shared": "auto d = std::make_shared<const Dial>();",
            "a local by value": "Dial dial;",
            "a temporary": "Use(Dial{3});",
            "a list of values": "std::vector<Dial> dials;",
            "through an alias": "Dials dials;",
        }
        tree = {"ui/widgets/dial.h": "class Dial {\n  int turns = 0;\n};\nusing Dials = std::vector<Dial>;\n"}
        for name, code in made.items():
            with self.subTest(name):
                result = run_check(dict(tree, **{"ui/widgets/bar.cpp": f"void Bar::Show() {{ Fill f; {code} }}\n"}))
                self.assertEqual(result.returncode, 0, result.stderr)
        for name, code in {"a pointer": "Dial* d = nullptr;", "a reference": "const Dial& d = Find();"}.items():
            with self.subTest(name):
                result = run_check(dict(tree, **{"ui/widgets/bar.cpp": f"void Bar::Show() {{ Fill f; {code} }}\n"}))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn("Dial is placed only by tests", result.stderr)

    def test_a_template_registered_for_the_tour_is_not_the_clients(self):
        pages = ("void Pages(GameObject& o) { o.AddComponent<Gauge>(); }\n"
                 "void RegisterAll() {\n  registry.Register(\"UI/Tour/Pages\", Pages);\n}\n")
        tour = run_check(dict(self.COMPONENT, **{"resources/templates/scroll.cpp": pages}))
        self.assertEqual(tour.returncode, 1, tour.stdout)
        self.assertIn("Gauge is placed only by tests", tour.stderr)
        client = run_check(dict(self.COMPONENT, **{"resources/templates/scroll.cpp": pages.replace("Tour/", "")}))
        self.assertEqual(client.returncode, 0, client.stderr)

    def test_classes_outside_the_screen_folders_are_not_asked_for(self):
        result = run_check({"simulation/state.h": "class Unused {};\n"})
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
