#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The true-scale drawings of umbrak-cli plot, read back by readers that are not ours: the DXF
by ezdxf, the SVG by the XML parser, the PDF by pdfinfo.

usage: plot_test.py UMBRAK-CLI
"""

import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

import ezdxf
from ezdxf import recover
from ezdxf.lldxf.const import VALID_DXF_LINEWEIGHTS

CLI = sys.argv[1] if len(sys.argv) > 1 else "umbrak-cli"

FAMILY_LAYERS = ["Heures", "Contour", "Heures_babyloniques", "Heures_italiques",
                 "Demi-heures", "Arcs_diurnes", "Temps_moyen"]

# Every family the dial type draws, so that the listing has points in most layers.
EVERY_FAMILY = ["ShowSolstices=true", "ShowHalfHours=true", "ShowBabylonian=true",
                "ShowItalic=true", "ShowEotSummer=true", "ShowEotWinter=true",
                "Arcs[1]=15/3", "Arcs[2]=1/8", "LineWidths[0]=5", "LineWidths[5]=3",
                "LineColors[5]=000000FF", "LineColors[4]=00FF0000"]

DIALS = {
    "vertical_south": ["Inclination=90.0", "Declination=0.0"] + EVERY_FAMILY,
    # A level dial whose axes are turned 35 degrees from the meridian.
    "horizontal_turned": ["Inclination=0.0", "Declination=35.0", "Width=4000",
                          "Height=6000"] + EVERY_FAMILY,
    "analemmatic": ["DialType=5", "Width=5000", "Height=3000"] + EVERY_FAMILY,
    "altitude": ["DialType=6", "Width=2000", "Height=3000"] + EVERY_FAMILY,
    "bifilar": ["DialType=7", "Latitude=48.8", "Width=3000", "Height=3000"] + EVERY_FAMILY,
    # Every family as thin as a pen can be.
    "hairlines": ["Inclination=90.0"] + [f for f in EVERY_FAMILY if not f.startswith("LineWidths")],
    # Every family in the same pen: the layers still come from the families, not the pens.
    "same_pens": ["Inclination=90.0"] + EVERY_FAMILY[:6] +
                 [f"LineColors[{k}]=00000000" for k in range(7)] +
                 [f"LineWidths[{k}]=2" for k in range(7)],
}

# The wires of this bifilar dial cross above it, and the cross that marks the point is drawn
# there: every other line lies on the dial.
MARKS_OFF_THE_DIAL = {"bifilar"}

TOLERANCE_MM = 0.05


def run(*args):
    done = subprocess.run([CLI, *args], capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError(f"umbrak-cli {' '.join(args)}: {done.returncode}\n{done.stderr}")
    return done.stdout


def listing_points(path):
    """The points of a coordinate listing, in mm: every line of two numbers."""
    points = []
    with open(path, encoding="cp1252") as listing:
        for line in listing:
            if line.lstrip().startswith("//"):
                continue
            fields = line.split()
            if len(fields) == 2:
                points.append((float(fields[0]), float(fields[1])))
    return points


def segment_distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def dxf_polylines(doc):
    """The points of every polyline of the model space, light or not, in mm."""
    lines = []
    for entity in doc.modelspace().query("LWPOLYLINE POLYLINE"):
        points = entity.get_points() if entity.dxftype() == "LWPOLYLINE" else entity.points()
        lines.append([(p[0], p[1]) for p in points])
    return lines


def dxf_segments(doc):
    segments = []
    for entity in doc.modelspace().query("LWPOLYLINE"):
        points = [(x, y) for x, y, *_ in entity.get_points()]
        if entity.closed:
            points.append(points[0])
        if len(points) == 1:
            points.append(points[0])
        segments.extend(zip(points, points[1:]))
    return segments


def pdf_trace(path):
    """The PDF's page as mupdf draws it: its XML trace."""
    return ElementTree.fromstring(subprocess.run(["mutool", "trace", path], capture_output=True,
                                                 text=True, check=True).stdout)


def pdf_stroke_widths(path):
    """The width of every stroke on the PDF's page, in mm, as mupdf draws it."""
    widths = []
    for stroke in pdf_trace(path).iter("stroke_path"):
        a, b, c, d = (float(v) for v in stroke.get("transform").split()[:4])
        points = float(stroke.get("linewidth")) * math.sqrt(abs(a * d - b * c))
        widths.append(points * 25.4 / 72)
    return widths


def pdf_stroke_bounds(path):
    """The page's width and height, and the box of every point of its strokes, in points
    from the page's top left corner."""
    trace = pdf_trace(path)
    _, _, width, height = (float(v) for v in trace.find("page").get("mediabox").split())
    xs, ys = [], []
    for stroke in trace.iter("stroke_path"):
        a, b, c, d, e, f = (float(v) for v in stroke.get("transform").split())
        for point in stroke:
            if point.get("x") is not None:
                x, y = float(point.get("x")), float(point.get("y"))
                xs.append(a * x + c * y + e)
                ys.append(b * x + d * y + f)
    return (width, height), (min(xs), min(ys), max(xs), max(ys))


class PlotTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.dials = {}
        cls.dumps = {}
        for name, fields in DIALS.items():
            dial = os.path.join(cls.folder.name, name + ".sol")
            run("new", dial, *fields)
            base = os.path.join(cls.folder.name, name)
            for extension in ("dxf", "svg", "pdf"):
                run("plot", dial, f"{base}.{extension}")
            run("listing", dial, base + ".txt")
            dump = dict(line.split("=", 1) for line in run("dump", dial).splitlines()
                        if "=" in line)
            size = (int(dump["Width"]) / 10, int(dump["Height"]) / 10)
            cls.dials[name] = (base, size)
            cls.dumps[name] = dump

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_every_listed_point_lies_on_a_polyline_of_the_dxf(self):
        for name, (base, (width, height)) in self.dials.items():
            with self.subTest(dial=name):
                points = listing_points(base + ".txt")
                self.assertGreater(len(points), 20)
                segments = dxf_segments(ezdxf.readfile(base + ".dxf"))
                self.assertTrue(segments)
                for p in points:
                    # A curve that reaches the dial in one point is listed there, but a line of
                    # no length is not drawn, and that point may lie far off the dial.
                    if abs(p[0]) > width / 2 or abs(p[1]) > height / 2:
                        continue
                    nearest = min(segment_distance(p, a, b) for a, b in segments)
                    self.assertLessEqual(nearest, TOLERANCE_MM, f"{name}: point {p}")

    def test_every_line_has_a_length_and_lies_on_the_dial(self):
        # A line of no length would draw nothing, yet a CAD program zooms out to it and a laser
        # goes there; the trace leaves some far off the dial.
        for name, (base, (width, height)) in self.dials.items():
            with self.subTest(dial=name):
                dxf_lines = dxf_polylines(ezdxf.readfile(base + ".dxf"))
                svg_lines = [[tuple(float(v) for v in p.split(",")) for p in e.get("points").split()]
                             for e in ElementTree.parse(base + ".svg").getroot().iter()
                             if e.get("points")]
                self.assertTrue(dxf_lines)
                self.assertTrue(svg_lines)
                for points in dxf_lines + svg_lines:
                    self.assertGreater(len(set(points)), 1, points)
                if name in MARKS_OFF_THE_DIAL:
                    continue
                for x, y in (p for points in dxf_lines for p in points):
                    self.assertLessEqual(abs(x), width / 2 + 1e-9, (x, y))
                    self.assertLessEqual(abs(y), height / 2 + 1e-9, (x, y))

    def test_dxf_is_in_millimetres_with_a_named_coloured_layer_per_family(self):
        for name, (base, _) in self.dials.items():
            with self.subTest(dial=name):
                doc = ezdxf.readfile(base + ".dxf")
                self.assertEqual(doc.header["$INSUNITS"], 4)
                layers = {layer.dxf.name: layer for layer in doc.layers}
                for layer in FAMILY_LAYERS + ["Textes"]:
                    self.assertIn(layer, layers)
                # The colours set on the dial (00BBGGRR) come back as the layers' true colours.
                if name != "same_pens":
                    self.assertEqual(layers["Arcs_diurnes"].rgb, (255, 0, 0))
                    self.assertEqual(layers["Demi-heures"].rgb, (0, 0, 255))
                used = {e.dxf.layer for e in doc.modelspace().query("LWPOLYLINE")}
                self.assertIn("Contour", used)
                self.assertTrue(used <= set(FAMILY_LAYERS), used)
                texts = doc.modelspace().query("TEXT")
                self.assertTrue(texts)
                for text in texts:
                    self.assertEqual(text.dxf.layer, "Textes")
                    # Heights are capital heights in mm: under the em of the lettering (14 mm)
                    # and over a good half of the em of the small font (3 mm).
                    self.assertGreater(text.dxf.height, 1.5)
                    self.assertLess(text.dxf.height, 14)
                # Hour numbers are in the dial's lettering: an em of 14 mm, whose capitals are
                # about seven tenths of it (0.69 to 0.72 in the sans faces it resolves to).
                numbers = [t for t in texts if t.dxf.text.isdigit()]
                self.assertTrue(numbers)
                for number in numbers:
                    self.assertGreater(number.dxf.height, 14 * 0.65)
                    self.assertLess(number.dxf.height, 14 * 0.75)

    def test_dxf_reads_back_with_nothing_to_mend(self):
        for name, (base, _) in self.dials.items():
            with self.subTest(dial=name):
                doc, recovered = recover.readfile(base + ".dxf")
                audited = doc.audit()
                for auditor in (recovered, audited):
                    self.assertFalse(auditor.has_errors, [e.message for e in auditor.errors])
                    self.assertFalse(auditor.has_fixes, [e.message for e in auditor.fixes])

    def test_dxf_black_is_colour_7_and_each_layer_weighs_as_its_family(self):
        for name, (base, _) in self.dials.items():
            with self.subTest(dial=name):
                doc = ezdxf.readfile(base + ".dxf")
                dump = self.dumps[name]
                for k, layer_name in enumerate(FAMILY_LAYERS):
                    layer = doc.layers.get(layer_name)
                    width = int(dump[f"LineWidths[{k}]"]) / 10 or 0.1
                    nearest = min(VALID_DXF_LINEWEIGHTS, key=lambda w: abs(w - width * 100))
                    self.assertEqual(layer.dxf.lineweight, nearest, layer_name)
                    if int(dump[f"LineColors[{k}]"], 16) & 0xFFFFFF == 0:
                        self.assertEqual(layer.dxf.color, 7, layer_name)
                        self.assertIsNone(layer.rgb, layer_name)
                black = [str(e) for e in doc.modelspace() if e.rgb == (0, 0, 0)]
                self.assertEqual(black, [])

    def test_each_family_has_its_own_layer_even_in_one_pen(self):
        for name in ("vertical_south", "same_pens"):
            with self.subTest(dial=name):
                base, _ = self.dials[name]
                used = {e.dxf.layer for e in ezdxf.readfile(base + ".dxf").modelspace()}
                self.assertEqual(used, set(FAMILY_LAYERS + ["Textes"]))

    def test_dashed_pens_keep_their_dashes(self):
        # The altitude dial marks the 10th and 20th of each month in dashes.
        base, _ = self.dials["altitude"]
        doc = ezdxf.readfile(base + ".dxf")
        dashed = [e for e in doc.modelspace().query("LWPOLYLINE")
                  if e.dxf.linetype == "DASHED"]
        self.assertTrue(dashed)
        self.assertEqual({e.dxf.layer for e in dashed}, {"Contour"})
        self.assertIn("DASHED", doc.linetypes)
        root = ElementTree.parse(base + ".svg").getroot()
        self.assertTrue([e for e in root.iter() if e.get("stroke-dasharray")])

    def test_svg_sheet_is_the_dial_in_millimetres(self):
        for name, (base, (width, height)) in self.dials.items():
            with self.subTest(dial=name):
                root = ElementTree.parse(base + ".svg").getroot()
                box = [float(v) for v in root.get("viewBox").split()]
                self.assertEqual(box, [0, 0, width, height])
                self.assertEqual(root.get("width"), f"{width:g}mm")
                self.assertEqual(root.get("height"), f"{height:g}mm")
                ns = {"svg": "http://www.w3.org/2000/svg"}
                groups = [g.get("id") for g in root.findall("svg:g", ns)]
                self.assertEqual(groups, FAMILY_LAYERS + ["Textes"])
                self.assertTrue(root.findall("svg:g/svg:text", ns))

    def test_a_line_of_width_0_is_a_tenth_of_a_millimetre_wide(self):
        # A pen of width 0 is the device's thinnest line on screen, but a machine, a CAD
        # program or a PDF reader needs a width: the same in every drawing.
        ns = {"svg": "http://www.w3.org/2000/svg"}
        for name, width in (("hairlines", 0.1), ("same_pens", 0.2)):
            with self.subTest(dial=name):
                base, _ = self.dials[name]
                root = ElementTree.parse(base + ".svg").getroot()
                strokes = [e.get("stroke-width") for layer in FAMILY_LAYERS
                           for e in root.findall(f"svg:g[@id='{layer}']/*", ns)
                           if e.get("stroke") != "none"]
                self.assertTrue(strokes)
                for stroke in strokes:
                    self.assertAlmostEqual(float(stroke), width)
                widths = pdf_stroke_widths(base + ".pdf")
                self.assertTrue(widths)
                for drawn in widths:
                    self.assertAlmostEqual(drawn, width, delta=0.002)
                # The template printed at true size: its lines, and the pages' frames.
                run("print", base + ".sol", base + "-print.pdf")
                printed = pdf_stroke_widths(base + "-print.pdf")
                self.assertTrue(printed)
                for drawn in printed:
                    self.assertGreaterEqual(drawn, 0.1 - 0.002)
                self.assertAlmostEqual(max(printed), width, delta=0.002)

    def test_each_date_arc_is_labelled_once(self):
        # Noon lies on these dials, where both halves of every arc start: one label per arc,
        # the two solstices each with their own "s".
        arcs = {"vertical_south": {"s": 2, "e": 1, "15/3": 1, "1/8": 1},
                "horizontal_turned": {"s": 2, "e": 1, "15/3": 1, "1/8": 1}}
        ns = {"svg": "http://www.w3.org/2000/svg"}
        for name, labels in arcs.items():
            with self.subTest(dial=name):
                base, _ = self.dials[name]
                root = ElementTree.parse(base + ".svg").getroot()
                texts = [(t.text, t.get("x"), t.get("y"))
                         for t in root.findall("svg:g[@id='Textes']/svg:text", ns)]
                for label, arcs_drawn in labels.items():
                    at = [t for t in texts if t[0] == label]
                    self.assertEqual(len(at), arcs_drawn, at)
                    self.assertEqual(len(set(at)), arcs_drawn, at)

    def test_pdf_page_is_the_dial(self):
        for name, (base, (width, height)) in self.dials.items():
            with self.subTest(dial=name):
                info = subprocess.run(["pdfinfo", base + ".pdf"], capture_output=True,
                                      text=True, check=True).stdout
                self.assertRegex(info, r"Pages:\s+1\n")
                found = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
                self.assertIsNotNone(found, info)
                points_per_mm = 72 / 25.4
                self.assertAlmostEqual(float(found.group(1)), width * points_per_mm, delta=1)
                self.assertAlmostEqual(float(found.group(2)), height * points_per_mm, delta=1)

    def test_pdf_page_holds_the_whole_dial_at_its_true_size(self):
        # 500 mm is 1417.32 points: a page of 1417 points would lose the outline's bottom edge.
        points_per_mm = 72 / 25.4
        for name, (base, (width, height)) in self.dials.items():
            with self.subTest(dial=name):
                (page_width, page_height), (left, top, right, bottom) = \
                    pdf_stroke_bounds(base + ".pdf")
                self.assertGreaterEqual(page_width, width * points_per_mm)
                self.assertGreaterEqual(page_height, height * points_per_mm)
                self.assertLess(page_width, width * points_per_mm + 1)
                self.assertLess(page_height, height * points_per_mm + 1)
                if name in MARKS_OFF_THE_DIAL:
                    continue
                # The outline runs along the dial's edges, all of them on the page.
                self.assertGreaterEqual(left, 0)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(right, page_width)
                self.assertLessEqual(bottom, page_height)
                self.assertAlmostEqual((right - left) / points_per_mm, width, delta=0.02)
                self.assertAlmostEqual((bottom - top) / points_per_mm, height, delta=0.02)

    def test_other_extensions_are_refused_and_leave_nothing(self):
        dial = os.path.join(self.folder.name, "horizontal.sol")
        out = os.path.join(self.folder.name, "drawing.png")
        done = subprocess.run([CLI, "plot", dial, out], capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
