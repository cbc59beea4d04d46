// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <iosfwd>
#include <string>
#include <string_view>

#include "model/status.h"
#include "model/sundial.h"
#include "trace/tracesettings.h"

namespace umbrak {

struct TraceContext;

// The coordinate listing: when its settings carry a listing stream, the trace writes one line
// per point it would move or draw to (in millimetres) and a comment before each family of
// lines, into that stream. Lines end with CR LF and are in Windows-1252. Without a listing
// stream these write nothing.

// "// " and the text (UTF-8 here).
void ListComment(TraceContext& c, const std::string& text);
// The comment that names a family of lines ("Heures solaires"): the points that follow belong
// to it, on no line until ListLine names one.
void ListFamily(TraceContext& c, const std::string& name);
// The comment that names a line of the current family (" Heure 12", "Arc diurne s").
void ListLine(TraceContext& c, const std::string& label);
// Points that follow belong to no named family: they come without a comment of their own.
void ListUnnamedFamily(TraceContext& c);
// "     -12.3      45.6": x and y in millimetres, one decimal, each right-aligned in 10.
void ListPoint(TraceContext& c, int x, int y);
// "//    Angle:   45.0°": the direction of a line from the dial's y axis, from the difference
// of its first and last points; nothing when both differences are 0.
void ListAngle(TraceContext& c, int dx, int dy);

// The point line of ListPoint, without its line end.
std::string FormatListPoint(int x, int y);

// The header of the listing file, naming the dial's file, in French or English; `now` is the
// local date and time of the edition.
void WriteListingHeader(std::ostream& out, const Sundial& dial, bool english, const std::tm& now);

// The header, then the whole trace of `dial` in listing mode with `settings` (whose own listing
// stream is ignored); the failure says when the stream could not be written.
Status WriteListing(std::ostream& out, Sundial& dial, bool english, const std::tm& now,
                    const TraceSettings& settings);

// The listing's points as CSV for spreadsheets, in the listing's order: UTF-8, lines ending in
// CR LF, the header "family,line,x_mm,y_mm" then one row per point, the millimetres with one
// decimal and a point whatever the locale; a field holding a comma, a quote or a line break
// is quoted (RFC 4180). The failure says when the stream could not be written.
Status WriteListingCsv(std::ostream& out, Sundial& dial, const TraceSettings& settings);

// `field` as a CSV field: as it is, or between quotes with its quotes doubled.
std::string CsvField(std::string_view field);

} // namespace umbrak
