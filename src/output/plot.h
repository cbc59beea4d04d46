// SPDX-License-Identifier: GPL-3.0-or-later
// True-scale drawings: the dial at 1:1 for the machines and programs of a dial maker (laser
// and vinyl cutters, CNC routers, CAD programs): the lines and texts the trace draws, measured
// in millimetres, each line family apart, on a sheet the size of the dial, as SVG, PDF or DXF
// (output/dxfplot.h); for the true-scale export of the File menu and the plot command.
//
// For a picture of the dial as its window shows it instead, measured in pixels, for the
// clipboard or an image file (PNG, SVG, PDF, EMF, WMF), see output/export.h.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/status.h"
#include "model/sundial.h"
#include "trace/surface.h"
#include "trace/tracesettings.h"

namespace umbrak {

enum class PlotFormat {
    Svg, // width and height in mm, viewBox the dial in mm, one named group per family
    Pdf, // one page of the dial's size
    Dxf, // model space in millimetres, one layer per family
};

// What the program says of a drawing format, wherever it lists them: the command-line tool's
// usage and messages, the filter of the true-scale export's file dialog.
struct PlotFormatInfo {
    PlotFormat format;
    std::string_view extension; // lower case, without the dot
    // Its name in the filter of the export's file dialog, in each language of the interface.
    std::string_view englishFilterName;
    std::string_view frenchFilterName;
};

// Every drawing format, once, in the order the program lists them.
std::span<const PlotFormatInfo> PlotFormats();

// The format whose extension `extension` is, with or without its dot, in any case; nothing
// for any other extension.
std::optional<PlotFormat> PlotFormatFromExtension(std::string_view extension);

// The filter of the true-scale export's file dialog in the windows' notation, in English or
// in French: "SVG drawings (*.svg)|*.svg|PDF documents (*.pdf)|*.pdf|...".
std::string PlotFileFilter(bool english);

// A point in millimetres, origin at the dial's centre, x to the right, y upwards (the axes of
// the coordinate listing).
struct PlotPoint {
    double x = 0;
    double y = 0;
};

// A line of one pen: joined segments, or the outline of a shape (closed, maybe filled).
struct PlotLine {
    std::vector<PlotPoint> points;
    bool closed = false;
    Colour colour = kBlack;
    double widthMm = kTrueSizeHairlineMm;
    PenStyle style = PenStyle::Solid;
    std::optional<Colour> fill;
};

// A line of text, upright or turned by `angleDegrees` anticlockwise about its anchor.
struct PlotText {
    std::string text; // UTF-8
    // A point of the baseline: its start, middle or end as `horizontal` says (kAlignLeft,
    // kAlignCenter or kAlignRight).
    PlotPoint anchor;
    unsigned horizontal = kAlignLeft;
    double angleDegrees = 0;
    double emMm = 0;  // the character (em) height
    double capMm = 0; // the height of a capital letter in that face
    Colour colour = kBlack;
    std::string face;
    bool bold = false;
    bool italic = false;
};

// The lines of one family, named after it, in its colour and width.
struct PlotLayer {
    std::string name;
    Colour colour = kBlack;
    double widthMm = kTrueSizeHairlineMm; // the family's width; a definite one for width 0
    std::vector<PlotLine> lines;
};

// The layer, or group, of the texts.
inline constexpr std::string_view kPlotTextLayer = "Textes";

struct PlotDrawing {
    double widthMm = 0;
    double heightMm = 0;
    // The seven families in the order of LineFamily, whether they drew anything or not.
    std::vector<PlotLayer> layers;
    // Every text, whatever its family: what a machine engraves rather than cuts.
    std::vector<PlotText> texts;
    // The layer the texts go to in a DXF drawing.
    std::string textLayer{kPlotTextLayer};
};

// The layer name of line family `family` (a LineFamily): "Heures", "Contour",
// "Heures_babyloniques", "Heures_italiques", "Demi-heures", "Arcs_diurnes", "Temps_moyen".
// Plain ASCII without blanks, so that every CAD program and cutter driver takes it.
std::string PlotLayerName(int family);
// The trace of `dial` with `settings` (the shadow is never drawn), gathered as a drawing. Needs
// a QGuiApplication, for the lettering's metrics.
PlotDrawing RecordDialPlot(Sundial& dial, const TraceSettings& settings);

// Writes the true-size drawing of `dial` in `format` to `out`. Fails when the dial has no
// surface or the drawing cannot be made or written; a failure may come after some bytes (write
// through WriteFileWhole to keep nothing of it).
Status WriteDialPlot(std::ostream& out, Sundial& dial, PlotFormat format,
                     const TraceSettings& settings);

// Writes the true-size drawing of `dial` to the file `path`, whole or not at all, in the format
// its extension names (.svg, .pdf, .dxf); fails for any other extension.
Status WriteDialPlotFile(const std::string& path, Sundial& dial, const TraceSettings& settings);

} // namespace umbrak
