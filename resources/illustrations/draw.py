#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the pictures of the dial type dialog as SVG, one per kind of dial.

The dials are computed, not sketched: hour lines, hour stones, hour curves and shadows come
from the sun's position at latitude 45 degrees, then are seen in a parallel projection from
above. The files keep to SVG Tiny 1.2, which Qt's renderer draws.

    python3 draw.py [FOLDER]      # writes polar, analemmatic, altitude and bifilar .svg
                                  # into FOLDER, by default this script's folder
"""
import math
import os
import sys
import textwrap

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
os.makedirs(OUT, exist_ok=True)

D = math.radians
LAT = D(45.0)

INK = "#33302b"        # outlines
HOUR = "#1f4e8c"       # hour lines and numerals
STYLE = "#a4512a"      # style (gnomon)
STYLE_DARK = "#7a3a1c"
SHADOW = "#4a4540"
STONE = "#efe6d0"
STONE_SIDE = "#cfc3a6"
STONE_DARK = "#b3a684"
SUN = "#f2b233"
SUN_RAY = "#e59a1a"


def f(v):
    s = f"{v:.1f}"
    return "0" if s in ("-0.0", "0.0") else (s[:-2] if s.endswith(".0") else s)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def sun_vector(H, dec, lat=LAT):
    """Direction of the sun (east, north, up) for hour angle H (positive in the afternoon)."""
    e = -math.cos(dec) * math.sin(H)
    n = math.sin(dec) * math.cos(lat) - math.cos(dec) * math.cos(H) * math.sin(lat)
    u = math.sin(dec) * math.sin(lat) + math.cos(dec) * math.cos(H) * math.cos(lat)
    return e, n, u


def sun(cx, cy, r, rays=10):
    out = [f'  <g stroke="{SUN_RAY}" stroke-width="2" stroke-linecap="round">']
    for i in range(rays):
        a = 2 * math.pi * i / rays
        out.append(f'    <line x1="{f(cx + 1.45 * r * math.cos(a))}" y1="{f(cy + 1.45 * r * math.sin(a))}" '
                   f'x2="{f(cx + 1.95 * r * math.cos(a))}" y2="{f(cy + 1.95 * r * math.sin(a))}"/>')
    out.append("  </g>")
    out.append(f'  <circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{SUN}" stroke="{SUN_RAY}" stroke-width="1.5"/>')
    return out


def header(w, h, comment):
    return ['<?xml version="1.0" encoding="UTF-8"?>',
            "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->",
            "<!-- " + "\n     ".join(textwrap.wrap(comment, 92)) + " -->",
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">']


def ray_to_square(x, y, dx, dy, half):
    """Distance from (x, y) along (dx, dy) to the square of half side `half` around 0."""
    ts = []
    if abs(dx) > 1e-9:
        ts.append(((half if dx > 0 else -half) - x) / dx)
    if abs(dy) > 1e-9:
        ts.append(((half if dy > 0 else -half) - y) / dy)
    return min(ts)


ROMAN = ["VI", "VII", "VIII", "IX", "X", "XI", "XII", "I", "II", "III", "IV", "V", "VI"]


# ---------------------------------------------------------------------------------------------
def slab(P, corners, z, thickness, depth, stroke=1.2):
    """A block with the top face `corners` (counter-clockwise, x east, y north) at height z:
    the sides that face the viewer, then the top. `depth` is the direction away from the
    viewer in the ground plane."""
    out = []
    n = len(corners)
    for i in range(n):
        (x1, y1), (x2, y2) = corners[i], corners[(i + 1) % n]
        nx, ny = y2 - y1, -(x2 - x1)  # outward normal of a counter-clockwise polygon
        facing = nx * depth[0] + ny * depth[1]
        if facing < 0:
            fill = STONE_SIDE if abs(nx) * abs(depth[0]) <= abs(ny) * abs(depth[1]) else STONE_DARK
            quad = [P(x1, y1, z), P(x2, y2, z), P(x2, y2, z - thickness), P(x1, y1, z - thickness)]
            out.append(f'  <polygon points="{pts(quad)}" fill="{fill}" stroke="{INK}" stroke-width="{stroke}" stroke-linejoin="round"/>')
    out.append(f'  <polygon points="{pts([P(x, y, z) for x, y in corners])}" fill="{STONE}" stroke="{INK}" stroke-width="{stroke}" stroke-linejoin="round"/>')
    return out


def polar(w=360, h=288):
    """A horizontal dial on a pedestal, seen from above the south-south-east: hour lines from
    the foot of the style, Roman numerals, a triangular style and its afternoon shadow."""
    alpha, elev = D(-28), D(36)
    k, hz = math.sin(elev), math.cos(elev)
    S = 1.0
    cx, cy = 186, 96
    depth = (math.sin(alpha), math.cos(alpha))

    def P(x, y, z=0.0):
        return (cx + S * (math.cos(alpha) * x - math.sin(alpha) * y),
                cy - S * (k * (math.sin(alpha) * x + math.cos(alpha) * y) + hz * z))

    out = header(w, h, "Dial with a polar style: a horizontal dial on a pedestal, its hour lines "
                       "drawn for latitude 45 degrees, the triangular style and its shadow at two "
                       "in the afternoon.")
    out += sun(40, 36, 14)

    # Pedestal: a square foot, a column, under the plate's centre.
    r, top, bottom = 30, -14, -150
    foot = 46
    out += slab(P, [(-foot, -foot), (foot, -foot), (foot, foot), (-foot, foot)], bottom, 16, depth)
    c_top, c_bot = P(0, 0, top), P(0, 0, bottom)
    rx, ry = S * r, S * r * k
    out.append("  <defs>")
    out.append('    <linearGradient id="column" x1="0" y1="0" x2="1" y2="0">')
    out.append(f'      <stop offset="0" stop-color="{STONE_SIDE}"/>')
    out.append(f'      <stop offset="0.4" stop-color="{STONE}"/>')
    out.append(f'      <stop offset="1" stop-color="{STONE_DARK}"/>')
    out.append("    </linearGradient>")
    out.append("  </defs>")
    out.append(f'  <path d="M{f(c_bot[0] - rx)},{f(c_bot[1])} A{f(rx)},{f(ry)} 0 0 0 {f(c_bot[0] + rx)},{f(c_bot[1])} '
               f'L{f(c_top[0] + rx)},{f(c_top[1])} L{f(c_top[0] - rx)},{f(c_top[1])} Z" '
               f'fill="url(#column)" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>')

    # Plate: a slab 12 thick.
    half = 100
    out += slab(P, [(-half, -half), (half, -half), (half, half), (-half, half)], 0, 12, depth, 1.4)

    # The face, drawn in plate units (x east, y south) through the plate's affine map.
    a_, b_ = S * math.cos(alpha), -S * k * math.sin(alpha)
    c_, d_ = S * math.sin(alpha), S * k * math.cos(alpha)
    out.append(f'  <g transform="matrix({a_:.4f} {b_:.4f} {c_:.4f} {d_:.4f} {f(cx)} {f(cy)})">')
    inner, band = 80, 92
    out.append(f'    <rect x="{-inner}" y="{-inner}" width="{2 * inner}" height="{2 * inner}" fill="none" stroke="{HOUR}" stroke-width="1.2"/>')
    out.append(f'    <rect x="{-band - 4}" y="{-band - 4}" width="{2 * band + 8}" height="{2 * band + 8}" fill="none" stroke="{HOUR}" stroke-width="0.8"/>')
    oy = 52  # foot of the style's edge (south of the centre, y down)
    lines, labels = [], []
    for i, hour in enumerate(range(6, 19)):
        H = D(15 * (hour - 12))
        th = math.atan2(math.sin(LAT) * math.sin(H), math.cos(H))  # from north toward east
        dx, dy = math.sin(th), -math.cos(th)
        t = ray_to_square(0, oy, dx, dy, inner)
        lines.append(f'      <line x1="0" y1="{oy}" x2="{f(dx * t)}" y2="{f(oy + dy * t)}"/>')
        t = ray_to_square(0, oy, dx, dy, band - 4)
        labels.append((dx * t, oy + dy * t, ROMAN[i]))
    out.append(f'    <g stroke="{HOUR}" stroke-width="1.3" stroke-linecap="round">')
    out += lines
    out.append("    </g>")
    out.append(f'    <g fill="{HOUR}" font-family="serif" font-size="12" font-weight="bold" text-anchor="middle">')
    for lx, ly, text in labels:
        out.append(f'      <text x="{f(lx)}" y="{f(ly + 4.2)}">{text}</text>')
    out.append("    </g>")
    out.append("  </g>")

    # Style: a triangle in the meridian plane, its edge rising to the north at the latitude.
    y0, y1 = -oy, 24           # foot of the edge and the back of the style (y north)
    height = (y1 - y0) * math.tan(LAT)
    # Its shadow at 2 pm in early summer: the shadow of the top falls on the 2 pm line.
    se, sn, su = sun_vector(D(30), D(18))
    tx, ty = -se * height / su, y1 - sn * height / su
    out.append(f'  <polygon points="{pts([P(0, y0), P(0, y1), P(tx, ty)])}" fill="{SHADOW}" fill-opacity="0.5"/>')
    th = 2.5
    back = [P(-th, y0), P(-th, y1), P(-th, y1, height)]
    front = [P(th, y0), P(th, y1), P(th, y1, height)]
    out.append(f'  <polygon points="{pts([front[0], front[2], back[2], back[0]])}" fill="{STYLE_DARK}" stroke="{INK}" stroke-width="1" stroke-linejoin="round"/>')
    out.append(f'  <polygon points="{pts(front)}" fill="{STYLE}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>')
    out.append("</svg>")
    return out


def declination(day):
    """Approximate declination of the sun on day `day` of the year (0 = 1 January)."""
    return D(-23.44) * math.cos(2 * math.pi * (day + 10) / 365)


MONTH_STARTS = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]


def person(out, foot, height_px):
    """A standing person, seen from the front, feet at `foot` (screen), `height_px` tall."""
    x, y = foot
    u = height_px / 10.0
    legs = "#3d4f6b"
    coat = "#b8483e"
    skin = "#e8c39e"
    out.append(f'  <g stroke="{INK}" stroke-width="1" stroke-linejoin="round">')
    out.append(f'    <polygon points="{pts([(x - 1.1 * u, y - 4.6 * u), (x - 0.15 * u, y - 4.6 * u), (x - 0.3 * u, y), (x - 1.0 * u, y)])}" fill="{legs}"/>')
    out.append(f'    <polygon points="{pts([(x + 0.15 * u, y - 4.6 * u), (x + 1.1 * u, y - 4.6 * u), (x + 1.0 * u, y), (x + 0.3 * u, y)])}" fill="{legs}"/>')
    out.append(f'    <path d="M{f(x - 1.5 * u)},{f(y - 4.4 * u)} L{f(x - 1.35 * u)},{f(y - 7.6 * u)} '
               f'Q{f(x)},{f(y - 8.3 * u)} {f(x + 1.35 * u)},{f(y - 7.6 * u)} L{f(x + 1.5 * u)},{f(y - 4.4 * u)} Z" fill="{coat}"/>')
    out.append(f'    <polygon points="{pts([(x - 1.35 * u, y - 7.5 * u), (x - 2.0 * u, y - 4.6 * u), (x - 1.6 * u, y - 4.5 * u), (x - 1.2 * u, y - 6.4 * u)])}" fill="{coat}"/>')
    out.append(f'    <polygon points="{pts([(x + 1.35 * u, y - 7.5 * u), (x + 2.0 * u, y - 4.6 * u), (x + 1.6 * u, y - 4.5 * u), (x + 1.2 * u, y - 6.4 * u)])}" fill="{coat}"/>')
    out.append(f'    <circle cx="{f(x)}" cy="{f(y - 8.9 * u)}" r="{f(1.05 * u)}" fill="{skin}"/>')
    out.append("  </g>")


def analemmatic(w=353, h=241):
    """A dial on a lawn, seen from above the south-south-east: the ellipse of hour stones,
    the date scale on the meridian and a person standing on today's date, whose shadow
    points at the hour."""
    alpha, elev = D(0), D(46)
    k, hz = math.sin(elev), math.cos(elev)
    S = 1.0
    cx, cy = 176, 144
    a = 118                          # semi-major axis, east-west
    b = a * math.sin(LAT)            # semi-minor axis, north-south

    def P(x, y, z=0.0):
        return (cx + S * (math.cos(alpha) * x - math.sin(alpha) * y),
                cy - S * (k * (math.sin(alpha) * x + math.cos(alpha) * y) + hz * z))

    out = header(w, h, "Analemmatic dial: the ellipse of hour stones on a lawn, drawn for "
                       "latitude 45 degrees, the date scale on the meridian and a person standing "
                       "on it, whose shadow points at ten in the morning.")
    out += sun(318, 30, 13)
    a_, b_ = S * math.cos(alpha), -S * k * math.sin(alpha)
    c_, d_ = S * math.sin(alpha), S * k * math.cos(alpha)
    out.append(f'  <g transform="matrix({a_:.4f} {b_:.4f} {c_:.4f} {d_:.4f} {f(cx)} {f(cy)})">')
    out.append(f'    <ellipse cx="0" cy="-8" rx="160" ry="124" fill="#d3e6bd" stroke="#7fa35a" stroke-width="2"/>')
    out.append(f'    <ellipse cx="0" cy="0" rx="{f(a)}" ry="{f(b)}" fill="none" stroke="{HOUR}" stroke-width="1.2" stroke-dasharray="5,4"/>')
    # date scale: from the winter solstice (south) to the summer solstice (north)
    ymax = a * math.tan(D(23.44)) * math.cos(LAT)
    out.append(f'    <rect x="-8" y="{f(-ymax - 5)}" width="16" height="{f(2 * ymax + 10)}" fill="{STONE}" stroke="{INK}" stroke-width="1.2"/>')
    out.append(f'    <g stroke="{HOUR}" stroke-width="1">')
    for day in MONTH_STARTS:
        yd = -a * math.tan(declination(day)) * math.cos(LAT)
        left = declination(day + 15) > declination(day)  # rising half of the year on the left
        x1, x2 = (-8, 0) if left else (0, 8)
        out.append(f'      <line x1="{x1}" y1="{f(yd)}" x2="{x2}" y2="{f(yd)}"/>')
    out.append("    </g>")
    # hour stones and numbers, 6 to 18
    out.append(f'    <g fill="#faf7ef" stroke="{INK}" stroke-width="1.2">')
    marks = []
    for hour in range(6, 19):
        H = D(15 * (hour - 12))
        x, y = a * math.sin(H), -b * math.cos(H)   # y down = south
        marks.append((hour, x, y))
        out.append(f'      <circle cx="{f(x)}" cy="{f(y)}" r="5.5"/>')
    out.append("    </g>")
    out.append(f'    <g fill="{HOUR}" font-family="sans-serif" font-size="15" font-weight="bold" text-anchor="middle">')
    for hour, x, y in marks:
        lx, ly = x * 1.0 + (x / a) * 17, y + (y / b) * 17
        out.append(f'      <text x="{f(lx)}" y="{f(ly + 5)}">{hour}</text>')
    out.append("    </g>")
    out.append("  </g>")

    # The person stands on the date and casts the shadow of ten in the morning.
    dec = D(-5)
    yd = a * math.tan(dec) * math.cos(LAT)       # y north
    tall = 88
    se, sn, su = sun_vector(D(-30), dec)
    gx, gy = -se / su, -sn / su                   # shadow per unit height, on the ground
    n = math.hypot(gx, gy)
    px, py = -gy / n, gx / n                      # across the shadow
    def G(t, half):
        return P(gx * tall * t + px * half, yd + gy * tall * t + py * half)
    body = [G(0, -4), G(0.55, -7.5), G(0.8, -7), G(0.8, 7), G(0.55, 7.5), G(0, 4)]
    out.append(f'  <polygon points="{pts(body)}" fill="{SHADOW}" fill-opacity="0.5"/>')
    hc = P(gx * tall * 0.89, yd + gy * tall * 0.89)
    out.append(f'  <ellipse cx="{f(hc[0])}" cy="{f(hc[1])}" rx="{f(S * 6.5)}" ry="{f(S * 6.5 * k)}" fill="{SHADOW}" fill-opacity="0.5"/>')
    person(out, P(0, yd), tall * S * hz)
    out.append("</svg>")
    return out


def cylinder_point(cx, top, R, kv, psi, depth):
    """Screen point on an upright cylinder: angle psi from the front, `depth` below the top."""
    return cx + R * math.sin(psi), top + depth + kv * R * math.cos(psi)


def altitude(w=265, h=248):
    """A shepherd's dial: an upright cylinder with its curves of hours, the months around it,
    a cap with a folding style turned towards the sun, and the shadow of the style's tip
    falling on the hour."""
    cx, R, kv = 112, 50, 0.28
    cap_top, cap_h = 44, 24
    top = cap_top + cap_h            # top of the body
    body_h = 168
    g = 40                           # style length, in the drawing's units
    scale_top = 16                   # month band above the scale
    out = header(w, h, "Altitude (shepherd's) dial: a cylinder with the curves of the hours for "
                       "latitude 45 degrees, the months around it, the cap with its folding style "
                       "and the shadow of the style's tip on eight in the morning.")
    out += sun(228, 34, 13)
    out.append("  <defs>")
    out.append('    <linearGradient id="wood" x1="0" y1="0" x2="1" y2="0">')
    out.append('      <stop offset="0" stop-color="#b98246"/>')
    out.append('      <stop offset="0.35" stop-color="#f1d9a8"/>')
    out.append('      <stop offset="1" stop-color="#a8723a"/>')
    out.append("    </linearGradient>")
    out.append('    <linearGradient id="cap" x1="0" y1="0" x2="1" y2="0">')
    out.append('      <stop offset="0" stop-color="#8a5a2b"/>')
    out.append('      <stop offset="0.35" stop-color="#c98f50"/>')
    out.append('      <stop offset="1" stop-color="#7a4c22"/>')
    out.append("    </linearGradient>")
    out.append("  </defs>")
    bottom = top + body_h
    # body
    out.append(f'  <path d="M{f(cx - R)},{f(top)} L{f(cx - R)},{f(bottom)} A{f(R)},{f(kv * R)} 0 0 0 {f(cx + R)},{f(bottom)} '
               f'L{f(cx + R)},{f(top)} Z" fill="url(#wood)" stroke="{INK}" stroke-width="1.4" stroke-linejoin="round"/>')
    # months: the front half shows the half year from the winter to the summer solstice
    def psi_of_day(day):
        return D(-90 + 180 * ((day - 355) % 365) / 182.5)
    out.append(f'  <g stroke="{INK}" stroke-width="0.7" stroke-opacity="0.6">')
    for day in MONTH_STARTS:
        psi = psi_of_day(day)
        if abs(psi) < D(89):
            x0, y0 = cylinder_point(cx, top, R, kv, psi, 2)
            x1, y1 = cylinder_point(cx, top, R, kv, psi, body_h - 4)
            out.append(f'    <line x1="{f(x0)}" y1="{f(y0)}" x2="{f(x1)}" y2="{f(y1)}"/>')
    out.append("  </g>")
    # month band
    out.append(f'  <path d="M{f(cx - R)},{f(top + scale_top)} A{f(R)},{f(kv * R)} 0 0 0 {f(cx + R)},{f(top + scale_top)}" fill="none" stroke="{INK}" stroke-width="0.9"/>')
    names = "JFMAMJJASOND"
    out.append(f'  <g fill="{INK}" font-family="serif" font-size="9" font-weight="bold" text-anchor="middle">')
    for m, day in enumerate(MONTH_STARTS):
        psi = psi_of_day(day + 15)
        if abs(psi) < D(75):
            x, y = cylinder_point(cx, top, R, kv, psi, scale_top - 4)
            out.append(f'    <text x="{f(x)}" y="{f(y)}">{names[m]}</text>')
    out.append("  </g>")
    # curves of the hours: shadow length of the style's tip under the style, by date
    limit = body_h - 6
    labels = ["XII", "XI I", "X II", "IX III", "VIII IV", "VII V", "VI VI"]
    out.append(f'  <g fill="none" stroke="{HOUR}" stroke-width="1.4" stroke-linejoin="round" stroke-linecap="round">')
    ends = []
    for i in range(7):
        H = D(15 * i)
        run = []
        for step in range(0, 181, 3):
            psi = D(-90 + step)
            day = 355 + (step / 180) * 182.5
            dec = declination(day)
            e, n, u = sun_vector(H, dec)
            if u <= 0.02:
                continue
            L = scale_top + g * math.sqrt(1 - u * u) / u
            if L > limit:
                continue
            run.append(cylinder_point(cx, top, R, kv, psi, L))
        if len(run) > 1:
            out.append(f'    <polyline points="{pts(run)}"/>')
            ends.append((run[-1], labels[i]))
    out.append("  </g>")
    out.append(f'  <g fill="{HOUR}" font-family="serif" font-size="9" font-weight="bold" text-anchor="start">')
    ends.sort(key=lambda e: e[0][1])
    last = -1e9
    for (x, y), text in ends:
        y = max(y + 3, last + 10.5)
        last = y
        out.append(f'    <text x="{f(cx + R + 6)}" y="{f(y)}">{text}</text>')
    out.append("  </g>")
    # the shadow of the style's tip at eight in the morning, early in May
    psi0 = D(40)
    day0 = 355 + (130 / 180) * 182.5
    e, n, u = sun_vector(D(-60), declination(day0))
    L0 = scale_top + g * math.sqrt(1 - u * u) / u
    sx, sy = cylinder_point(cx, top, R, kv, psi0, 0)
    ex, ey = cylinder_point(cx, top, R, kv, psi0, L0)
    tangent = math.cos(psi0)
    out.append(f'  <polygon points="{pts([(sx - 2.5 * tangent, sy), (sx + 2.5 * tangent, sy), (ex + 1, ey), (ex - 1, ey)])}" fill="{SHADOW}" fill-opacity="0.75"/>')
    # cap
    capR = R + 3
    out.append(f'  <path d="M{f(cx - capR)},{f(cap_top)} L{f(cx - capR)},{f(top)} A{f(capR)},{f(kv * capR)} 0 0 0 {f(cx + capR)},{f(top)} '
               f'L{f(cx + capR)},{f(cap_top)} Z" fill="url(#cap)" stroke="{INK}" stroke-width="1.4" stroke-linejoin="round"/>')
    out.append(f'  <ellipse cx="{f(cx)}" cy="{f(cap_top)}" rx="{f(capR)}" ry="{f(kv * capR)}" fill="#d9a466" stroke="{INK}" stroke-width="1.4"/>')
    # knob and cord loop
    out.append(f'  <path d="M{f(cx - 9)},{f(cap_top - 1)} Q{f(cx - 9)},{f(cap_top - 14)} {f(cx)},{f(cap_top - 15)} Q{f(cx + 9)},{f(cap_top - 14)} {f(cx + 9)},{f(cap_top - 1)} Z" fill="#c98f50" stroke="{INK}" stroke-width="1.2"/>')
    out.append(f'  <ellipse cx="{f(cx)}" cy="{f(cap_top - 24)}" rx="8" ry="10" fill="none" stroke="#6b4b2a" stroke-width="2.2"/>')
    # the style: a brass blade standing out from the cap, in a vertical plane, towards the sun
    root_top = cylinder_point(cx, top, capR, kv, psi0, -6)
    root_low = (root_top[0], root_top[1] + 12)
    reach = capR + g
    tip = (cx + reach * math.sin(psi0), top - 6 + kv * reach * math.cos(psi0))
    tip_low = (tip[0], tip[1] + 4)
    out.append(f'  <polygon points="{pts([root_top, tip, tip_low, root_low])}" fill="#d9b84a" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>')
    out.append("</svg>")
    return out


def bifilar(w=273, h=177):
    """A vertical dial with two wires, seen from above and to the right: the plate on the
    wall with its hour lines and solstice curves, a horizontal wire and a vertical wire held
    out from the wall, and their shadows crossing on the hour."""
    S = 92
    ox, oy = 160, 84                 # screen point of the wall's origin
    out_dx, out_dy = -0.36, 0.24     # screen shift of one unit out from the wall
    def P(x, z, y=0.0):
        return ox + S * (x + out_dx * y), oy - S * (z - out_dy * y)

    a_wire, b_wire = 0.42, 0.62      # distances of the horizontal and vertical wires
    zh, xv = 0.6, 0.0                # height of the horizontal wire, x of the vertical one
    hw, hh = 1.0, 0.7                # half width and half height of the plate

    def crossing(H, dec):
        e, n, u = sun_vector(H, dec)
        south = -n
        if south <= 0.02 or u <= 0:
            return None
        return xv - e * b_wire / south, zh - u * a_wire / south

    out = header(w, h, "Vertical bifilar dial on a south wall: the plate with its hour lines and "
                       "solstice curves for latitude 45 degrees, a horizontal and a vertical wire "
                       "held out from the wall, and their shadows crossing on two in the "
                       "afternoon.")
    # the wall: courses of stones, faint
    out.append(f'  <rect x="0" y="0" width="{w}" height="{h}" fill="#e3ddd2"/>')
    out.append('  <g stroke="#c9c0b1" stroke-width="1">')
    course = 22
    for row in range(h // course + 1):
        y = row * course + 11
        out.append(f'    <line x1="0" y1="{y}" x2="{w}" y2="{y}"/>')
        for col in range(-1, w // 40 + 1):
            x = col * 40 + (20 if row % 2 else 0) + 6
            out.append(f'    <line x1="{x}" y1="{y}" x2="{x}" y2="{y + course}"/>')
    out.append("  </g>")
    # the plate, its edge standing out from the wall
    corners = [P(-hw, hh), P(hw, hh), P(hw, -hh), P(-hw, -hh)]
    edge = [P(-hw, hh, 0.08), P(-hw, -hh, 0.08), P(hw, -hh, 0.08)]
    out.append(f'  <polygon points="{pts([corners[0], edge[0], edge[1], corners[3]])}" fill="{STONE_SIDE}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>')
    out.append(f'  <polygon points="{pts([corners[3], edge[1], edge[2], corners[2]])}" fill="{STONE_DARK}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>')
    out.append(f'  <polygon points="{pts(corners)}" fill="{STONE}" stroke="{INK}" stroke-width="1.4" stroke-linejoin="round"/>')

    def inside(p, margin=0.06):
        return abs(p[0]) <= hw - margin and abs(p[1]) <= hh - margin

    # hour lines between the solstices, and the solstice and equinox curves
    out.append(f'  <g fill="none" stroke="{HOUR}" stroke-width="1.3" stroke-linecap="round">')
    labels = []
    for hour in range(9, 16):
        H = D(15 * (hour - 12))
        run = [crossing(H, D(dec)) for dec in (-23.44, 23.44)]
        if None in run:
            continue
        p, q = run
        # clip to the plate
        seg = []
        for t in [i / 200 for i in range(201)]:
            pt = (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)
            if inside(pt):
                seg.append(pt)
        if len(seg) > 1:
            out.append(f'    <line x1="{f(P(*seg[0])[0])}" y1="{f(P(*seg[0])[1])}" x2="{f(P(*seg[-1])[0])}" y2="{f(P(*seg[-1])[1])}"/>')
            low = max(seg, key=lambda s: -s[1])
            labels.append((P(*low), hour))
    out.append("  </g>")
    out.append(f'  <g fill="none" stroke="{HOUR}" stroke-width="0.9" stroke-opacity="0.8">')
    for dec in (-23.44, 0, 23.44):
        run = []
        for step in range(-90, 91, 2):
            c = crossing(D(step), D(dec))
            if c and inside(c):
                run.append(P(*c))
        if len(run) > 1:
            out.append(f'    <polyline points="{pts(run)}"/>')
    out.append("  </g>")
    out.append(f'  <g fill="{HOUR}" font-family="sans-serif" font-size="9" font-weight="bold" text-anchor="middle">')
    for (x, y), hour in labels:
        out.append(f'    <text x="{f(x)}" y="{f(y + 10)}">{hour}</text>')
    out.append("  </g>")

    # shadows of the wires at 2 pm, some days after the spring equinox
    H, dec = D(30), D(8)
    cxp, czp = crossing(H, dec)
    out.append(f'  <g stroke="{SHADOW}" stroke-width="1.6" stroke-opacity="0.6" stroke-dasharray="6,3">')
    out.append(f'    <line x1="{f(P(-hw, czp)[0])}" y1="{f(P(-hw, czp)[1])}" x2="{f(P(hw, czp)[0])}" y2="{f(P(hw, czp)[1])}"/>')
    out.append(f'    <line x1="{f(P(cxp, hh)[0])}" y1="{f(P(cxp, hh)[1])}" x2="{f(P(cxp, -hh)[0])}" y2="{f(P(cxp, -hh)[1])}"/>')
    out.append("  </g>")
    cp = P(cxp, czp)
    out.append(f'  <circle cx="{f(cp[0])}" cy="{f(cp[1])}" r="3.2" fill="#d8402f" stroke="{INK}" stroke-width="0.8"/>')

    # the wires and the arms that hold them out from the wall
    rod = "#77726b"
    arms = [((x, zh), a_wire) for x in (-hw + 0.1, hw - 0.1)] + \
           [((xv, z), b_wire) for z in (hh - 0.1, -hh + 0.1)]
    for (x, z), dist in arms:
        p, q = P(x, z), P(x, z, dist)
        out.append(f'  <circle cx="{f(p[0])}" cy="{f(p[1])}" r="2.6" fill="{rod}" stroke="{INK}" stroke-width="0.7"/>')
        out.append(f'  <line x1="{f(p[0])}" y1="{f(p[1])}" x2="{f(q[0])}" y2="{f(q[1])}" stroke="{rod}" stroke-width="2.4" stroke-linecap="round"/>')
    out.append(f'  <g stroke="#1a1816" stroke-width="1.6" stroke-linecap="round">')
    p, q = P(-hw + 0.1, zh, a_wire), P(hw - 0.1, zh, a_wire)
    out.append(f'    <line x1="{f(p[0])}" y1="{f(p[1])}" x2="{f(q[0])}" y2="{f(q[1])}"/>')
    p, q = P(xv, hh - 0.1, b_wire), P(xv, -hh + 0.1, b_wire)
    out.append(f'    <line x1="{f(p[0])}" y1="{f(p[1])}" x2="{f(q[0])}" y2="{f(q[1])}"/>')
    out.append("  </g>")
    out += sun(20, 20, 8)
    out.append("</svg>")
    return out


if __name__ == "__main__":
    for name, fn in [("polar", polar), ("analemmatic", analemmatic), ("altitude", altitude),
                     ("bifilar", bifilar)]:
        with open(os.path.join(OUT, name + ".svg"), "w") as fh:
            fh.write("\n".join(fn()) + "\n")
