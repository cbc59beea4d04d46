// SPDX-License-Identifier: GPL-3.0-or-later
// The making pack of a dial: what a maker needs to build it in a workshop. The dial plate and
// each flat part of its gnomon at 1:1, as SVG and DXF sheets whose layers a laser cutter, a
// plotter or a CAD program tells apart (cut through, score, engrave the texts, mark the
// points); the gnomon as an STL solid for a 3D printer; and a text file of notes that says
// what to make and how to put it together.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "fab/parts.h"
#include "model/status.h"
#include "model/sundial.h"
#include "output/plot.h"
#include "trace/tracesettings.h"

namespace umbrak {

// The layers of a sheet, as the groups of its SVG drawing and the layers of its DXF drawing:
// the outline to cut through, the lines to score or engrave, the texts, and the points and
// footprints to mark.
inline constexpr std::string_view kCutLayer = "CUT";
inline constexpr std::string_view kScoreLayer = "SCORE";
inline constexpr std::string_view kTextLayer = "TEXT";
inline constexpr std::string_view kMarkLayer = "MARK";

// A line of a sheet, in millimetres (y upwards).
struct SheetLine {
    std::vector<Vec2> points;
    bool closed = false;
};

// A sheet to cut: its lines layer by layer, and its texts, in millimetres in the frame of what
// is cut (the dial's frame for the plate, the part's for a part).
struct FabSheet {
    std::vector<SheetLine> cut;
    std::vector<SheetLine> score;
    std::vector<SheetLine> marks;
    std::vector<PlotText> texts;
};

// How close two lines may be (mm) and still be one for the cutter: the score lines keep one of
// them. Finer than the listing's tenth of a millimetre, coarser than its rounding errors.
inline constexpr double kSheetToleranceMm = 0.01;

// The score lines of `lines` once each, inside `outline` (closed lines): a stretch of a line
// that runs within kSheetToleranceMm of a stretch already kept, or of the outline, is left
// out, in either direction, and so is any part outside the outline; what remains of a line is
// joined again into runs. No line of no length is kept.
std::vector<SheetLine> MergeScoreLines(const std::vector<SheetLine>& lines,
                                       const std::vector<SheetLine>& outline);

// The dial plate: the dial rectangle as the outline to cut, every line of `trace` to score,
// its texts, and the gnomon's footprints and marked points from `parts`, all moved apart by
// the noon gap `parts.gap` (a thickness of 0 leaves every line as the trace drew it).
FabSheet PlateSheet(const PlotDrawing& trace, const Sundial& dial, const GnomonParts& parts);

// A flat part as it is cut: `part.count` copies of it side by side, 10 mm apart.
FabSheet PartSheet(const FlatPart& part);

// The sheet as an SVG drawing in millimetres, one group (an Inkscape layer) per layer, titled
// `title`; or as a DXF drawing, one layer each.
Status WriteSheetSvg(std::ostream& out, const FabSheet& sheet, const std::string& title);
Status WriteSheetDxf(std::ostream& out, const FabSheet& sheet);

// The name the pack's files start with: the dial file's name without its folders and its
// extension.
std::string FabricationName(const Sundial& dial);

// The names of the pack's files for a dial named `name` with `parts`, in the order they are
// written.
std::vector<std::string> FabricationFileNames(const std::string& name, const GnomonParts& parts);

// The same for `dial` made with `options`.
std::vector<std::string> FabricationFileNames(const Sundial& dial, const FabOptions& options);

// Writes the making pack of `dial`, traced with `settings` and made as `options` say, into the
// folder `directory` (made when missing): the plate and each part as SVG and DXF, the gnomon
// as STL, the notes as UTF-8 text. Each file is written whole or not at all, and replaces a
// file of its name; nothing else in the folder is touched. `written`, when given, receives
// the path of each file written, in order. Stops at the first failure, whose message names
// the file or the folder.
Status WriteFabricationFiles(const std::string& directory, Sundial& dial,
                             const TraceSettings& settings, const FabOptions& options,
                             std::vector<std::string>* written);

} // namespace umbrak
