// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts that the parameters dialog shows about a dial: the style's geometry, the rows of
// the date arc list, the legal-time caption, the style length of an altitude dial, and the
// ready-made mottos. All are UTF-8.

#include <array>
#include <string>
#include <string_view>

#include "model/sundial.h"

namespace umbrak {

// Number of date arc slots of a dial, and of rows of the list that shows them.
inline constexpr int kArcSlotCount = 18;

// From this distance between the style's tip and the pole (tenths of a millimetre, 3 m) on,
// the polar style is taken as parallel to the plane and no geometry is given.
inline constexpr double kFarPoleLimit = 30000.0;

// The style's geometry in floating point: GP the sub-style length and PS the polar style's
// length (tenths of a millimetre), alpha the sub-style line against the vertical axis and beta
// the polar style against the sub-style line (degrees). `farPole` when PS reaches
// kFarPoleLimit; `hasAngles` when GP is not 0.
struct StyleGeometry {
    double gp = 0;
    double ps = 0;
    double alpha = 0;
    double beta = 0;
    bool farPole = false;
    bool hasAngles = false;
};

// The geometry of the dial as stored and last drawn (see StyleGeometryLabels).
StyleGeometry StyleGeometryOf(const Sundial& dial);

// The Style page's information labels. Each is empty when it has nothing to say.
struct StyleGeometryTexts {
    std::string pole;          // PoleLb
    std::string style;         // StyleLb: length of the polar style PS
    std::string subStyle;      // SousStyleLb: length of the sub-style line GP
    std::string subStyleAngle; // AngleSaLbl: sub-style line against the vertical axis
    std::string styleAngle;    // AnglessLbl: polar style against the sub-style line
};

// The labels for the dial as stored and last drawn: G = (StyleFootX, StyleFootY) the foot of
// the straight style, g = StyleLength its height, P = (PoleX, PoleY) the pole where the polar
// style through the tip S meets the plane. Lengths are written in millimetres, angles in
// degrees, with `decimalSeparator`. A pole 3 m or more from the tip gives only a sentence in
// `pole`; a pole on the foot (GP = 0) gives no angles. In French, or in English when `english`.
StyleGeometryTexts StyleGeometryLabels(const Sundial& dial, std::string_view decimalSeparator,
                                       bool english = false);

// The row of the date arc list for slot n (1..18) holding (day, month): the day and the month
// right-aligned in two characters (blank when 0) around "/", then, for a date, the
// sun's declination of that day from SunTable in degrees with a point and 3 decimals in 8
// characters, then "°". An empty slot, or a date the table does not hold (30 February),
// leaves the 8 characters blank. The row's text does not depend on n.
std::string FormatArcRow(int n, int day, int month);

// The caption of the legal-hours check box for a zone offset: "Heure légale   TU +1 h. ",
// "Heure légale   TU -3 h. 30 min."; in English "Legal time   UT +1 h. ".
std::string LegalTimeCaption(int timeZoneHours, int timeZoneMinutes, bool english = false);

// The information label of an altitude dial of height `heightTenths` at `latitudeDeg`:
// "Longueur du style: 159,9 mm"; in English "Length of the style: 159.9 mm".
std::string AltitudeStyleLengthText(int heightTenths, double latitudeDeg,
                                    std::string_view decimalSeparator, bool english = false);

// The Windows-1252 bytes of a motto as the record keeps it: the first 255 characters of the
// UTF-8 text, each character the code page cannot hold written "?".
std::string MottoBytes(std::string_view utf8);

// The ready-made mottos offered by the motto field, in French, Latin, English and last the
// last group; three empty entries separate the groups.
inline constexpr int kReadyMottoCount = 56;
const std::array<std::string_view, kReadyMottoCount>& ReadyMottos();

} // namespace umbrak
