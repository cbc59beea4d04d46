#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The making packs of umbrak-cli fab, read back by readers that are not ours: the DXF sheets by
ezdxf, the STL by admesh.

usage: fab_test.py UMBRAK-CLI
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import ezdxf
from ezdxf import recover

CLI = sys.argv[1] if len(sys.argv) > 1 else "umbrak-cli"
ADMESH = "/usr/bin/admesh"

# The sheets' layers and their indexed colours: red cuts, blue scores, texts black (7), green
# marks.
LAYERS = {"CUT": 1, "SCORE": 5, "TEXT": 7, "MARK": 3}

# Each dial, its fields, and the options of fab.
DIALS = {
    "vertical_declining": (["Inclination=90.0", "Declination=35.0", "Width=4000", "Height=6000",
                            "ShowHalfHours=true", "ShowSolstices=true"], ["--thickness", "6"]),
    "horizontal": (["Inclination=0.0", "Declination=0.0"], []),
    "analemmatic": (["DialType=5", "Width=5000", "Height=3000"], ["--date-scale-apart"]),
    "altitude": (["DialType=6", "Width=2000", "Height=3000"], []),
    "bifilar": (["DialType=7", "Latitude=48.8", "Width=3000", "Height=3000"], ["--english"]),
}


# The altitude dial's blade turns with the sun over the plate: nothing on the plate marks it.
PLATES_WITHOUT_MARKS = {"altitude"}


def run(*args):
    done = subprocess.run([CLI, *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"umbrak-cli {' '.join(args)}: {done.returncode}\n{done.stderr}")
    return done.stdout


class FabTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.packs = {}
        for name, (fields, options) in DIALS.items():
            dial = os.path.join(cls.folder.name, name + ".sol")
            run("new", dial, *fields)
            out = os.path.join(cls.folder.name, name + "-pack")
            cls.packs[name] = (out, run("fab", dial, out, *options).splitlines())

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_prints_each_file_it_wrote_and_writes_nothing_else(self):
        for name, (out, printed) in self.packs.items():
            with self.subTest(dial=name):
                self.assertEqual(sorted(os.path.basename(p) for p in printed),
                                 sorted(os.listdir(out)))
                for suffix in ("-plate.svg", "-plate.dxf", "-gnomon.svg", "-gnomon.dxf",
                               "-gnomon.stl", "-fabrication.txt"):
                    self.assertIn(os.path.join(out, name + suffix), printed)
        out, printed = self.packs["analemmatic"]
        self.assertIn(os.path.join(out, "analemmatic-date-scale.dxf"), printed)

    def test_the_notes_are_in_the_language_asked_for(self):
        for name, start in (("bifilar", "Making pack of bifilar"),
                            ("horizontal", "Fichiers de fabrication de horizontal")):
            with self.subTest(dial=name):
                out, _ = self.packs[name]
                with open(os.path.join(out, name + "-fabrication.txt"), encoding="utf-8") as notes:
                    self.assertTrue(notes.read().startswith(start))

    def test_dxf_sheets_have_the_cutter_layers(self):
        for name, (out, printed) in self.packs.items():
            for path in (p for p in printed if p.endswith(".dxf")):
                with self.subTest(file=os.path.basename(path)):
                    doc = ezdxf.readfile(path)
                    self.assertEqual(doc.header["$INSUNITS"], 4)
                    for layer, colour in LAYERS.items():
                        self.assertEqual(doc.layers.get(layer).dxf.color, colour, layer)
                    used = {}
                    for entity in doc.modelspace():
                        self.assertIn(entity.dxftype(), ("LWPOLYLINE", "TEXT"))
                        used.setdefault(entity.dxf.layer, []).append(entity)
                    self.assertTrue(used.get("CUT"), "CUT")
                    for cut in used["CUT"]:
                        self.assertTrue(cut.closed)
                    if path.endswith("-plate.dxf"):
                        # The plate: its lines, its lettering, where the gnomon stands.
                        for layer in LAYERS:
                            if layer != "MARK" or name not in PLATES_WITHOUT_MARKS:
                                self.assertTrue(used.get(layer), layer)
                    for line in doc.modelspace().query("LWPOLYLINE"):
                        points = [(x, y) for x, y, *_ in line.get_points()]
                        self.assertGreater(len(set(points)), 1, points)

    def test_dxf_reads_back_with_nothing_to_mend(self):
        for name, (out, printed) in self.packs.items():
            for path in (p for p in printed if p.endswith(".dxf")):
                with self.subTest(file=os.path.basename(path)):
                    doc, recovered = recover.readfile(path)
                    audited = doc.audit()
                    for auditor in (recovered, audited):
                        self.assertFalse(auditor.has_errors, [e.message for e in auditor.errors])
                        self.assertFalse(auditor.has_fixes, [e.message for e in auditor.fixes])

    @unittest.skipUnless(os.path.exists(ADMESH), "admesh is not installed")
    def test_stl_is_a_closed_mesh_with_nothing_to_fix(self):
        # admesh's summary: what it had to mend in the mesh; all of it none.
        mended = ["Degenerate facets", "Edges fixed", "Facets removed", "Facets added",
                  "Facets reversed", "Backwards edges", "Normals fixed"]
        for name, (out, _) in self.packs.items():
            with self.subTest(dial=name):
                report = subprocess.run([ADMESH, os.path.join(out, name + "-gnomon.stl")],
                                        capture_output=True, text=True, check=True, timeout=60,
                                        stdin=subprocess.DEVNULL).stdout
                for line in mended:
                    found = re.search(re.escape(line) + r"\s*:\s*(\d+)", report)
                    self.assertIsNotNone(found, f"{line}\n{report}")
                    self.assertEqual(int(found.group(1)), 0, f"{line}\n{report}")
                facets = re.search(r"Number of facets\s*:\s*(\d+)", report)
                self.assertGreater(int(facets.group(1)), 3, report)
                disconnected = re.search(r"Total disconnected facets\s*:\s*(\d+)\s+(\d+)", report)
                self.assertEqual(disconnected.groups(), ("0", "0"), report)

    def test_bad_arguments_are_refused_and_write_nothing(self):
        dial = os.path.join(self.folder.name, "horizontal.sol")
        out = os.path.join(self.folder.name, "refused")
        for args in (["--thickness", "50.5"], ["--thickness", "-1"], ["--thickness", "abc"],
                     ["--thickness"], ["--thick", "3"], ["extra"]):
            with self.subTest(args=args):
                done = subprocess.run([CLI, "fab", dial, out, *args], capture_output=True,
                                      text=True)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn("umbrak-cli fab DIAL.sol OUTDIR", done.stderr)
                self.assertEqual(done.stdout, "")
                self.assertFalse(os.path.exists(out))

    def test_a_folder_that_is_a_file_fails_and_replaces_the_pack_alone(self):
        dial = os.path.join(self.folder.name, "horizontal.sol")
        blocked = os.path.join(self.folder.name, "blocked")
        with open(blocked, "w", encoding="utf-8") as f:
            f.write("x")
        done = subprocess.run([CLI, "fab", dial, blocked], capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("blocked", done.stderr)
        # A second run over a pack replaces the pack's files and leaves the others.
        out = os.path.join(self.folder.name, "again")
        shutil.copytree(self.packs["horizontal"][0], out)
        mine = os.path.join(out, "mine.txt")
        with open(mine, "w", encoding="utf-8") as f:
            f.write("mine")
        plate = os.path.join(out, "horizontal-plate.svg")
        with open(plate, "w", encoding="utf-8") as f:
            f.write("old")
        run("fab", dial, out)
        with open(mine, encoding="utf-8") as f:
            self.assertEqual(f.read(), "mine")
        with open(plate, encoding="utf-8") as f:
            self.assertTrue(f.read().startswith("<?xml"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
