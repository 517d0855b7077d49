#!/usr/bin/env python3
"""The floor check over small made-up trees: what it lets through and what it reports."""
import importlib.util
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-floors.py")
module_spec = importlib.util.spec_from_file_location("check_floors", SCRIPT)
check_floors = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(check_floors)


class CheckFloorsTest(unittest.TestCase):
    def problems(self, files):
        """The check's report over a tree of {path: [included paths]}."""
        with tempfile.TemporaryDirectory() as root:
            for path, includes in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as out:
                    out.writelines(f'#include "{include}"\n' for include in includes)
            return check_floors.check(root)

    def test_includes_of_the_same_floor_or_below_pass(self):
        self.assertEqual(self.problems({
            "game/level/packaging_playfield.cpp": ["game/stations/station_level.h", "game/economy/a.h"],
            "game/stations/dock.cpp": ["game/actors/truck.h", "game/playfield/grid/grid_object.h"],
            "game/actors/truck.cpp": ["game/stations/dock.h"],  # stations and actors know each other
            "game/items/item_pool.cpp": ["game/products/product.h"],
            "game/ui/hud.cpp": ["game/level/playfield_hud.h"],
        }), [])

    def test_an_include_reaching_up_is_reported_with_its_file_and_line(self):
        cases = [
            ("game/economy/income.cpp", "game/state/current_game.h", "above game/economy/"),
            ("game/playfield/play_field.cpp", "game/actors/facing.h", "above game/playfield/"),
            ("game/level/hooks.cpp", "game/ui/ads/pacing.h", "above game/level/"),
            ("game/stations/dock.cpp", "game/level/packaging_playfield.h", "below the level"),
            ("game/actors/truck.cpp", "game/level/truck_area/truck_area.h", "below the level"),
        ]
        for path, include, says in cases:
            with self.subTest(path=path):
                problems = self.problems({path: ["game/economy/a.h", include]})
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(f"{path}:2: includes {include}", problems[0])
                self.assertIn(says, problems[0])

    def test_a_folder_without_a_floor_is_reported(self):
        problems = self.problems({"game/newfolder/a.cpp": [], "game/ui/b.cpp": ["game/elsewhere/c.h"]})
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("game/newfolder/ is on no floor", problems[0])
        self.assertIn("a folder on no floor", problems[1])

    def test_folders_of_one_floor_that_reach_each_other_are_a_circle(self):
        problems = self.problems({
            "game/items/a.cpp": ["game/products/b.h"],
            "game/products/b.cpp": ["game/items/a.h"],
            "game/playfield/grid/c.cpp": ["game/playfield/camera_control/d.h"],
            "game/playfield/camera_control/d.cpp": ["game/playfield/grid/c.h"],
        })
        self.assertEqual(problems, ["circle among items <-> products",
                                    "circle among playfield/camera_control <-> playfield/grid"])


if __name__ == "__main__":
    unittest.main()
