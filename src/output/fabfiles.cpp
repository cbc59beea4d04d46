// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/fabfiles.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <ostream>
#include <sstream>

#include "fab/stl.h"
#include "model/dialkind.h"
#include "output/dxfplot.h"
#include "output/export.h"
#include "output/svgtext.h"

namespace umbrak {
namespace {

// The cutter's colours, as laser cutters' drivers commonly take them: red cuts, blue scores.
constexpr const char* kCutColour = "#FF0000";
constexpr const char* kScoreColour = "#0000FF";
constexpr const char* kTextColour = "#000000";
constexpr const char* kMarkColour = "#00A000";
// The same as colour references (00BBGGRR) for the DXF layers.
constexpr Colour kCutRef = 0x000000FF;
constexpr Colour kScoreRef = 0x00FF0000;
constexpr Colour kMarkRef = 0x0000A000;
// A hairline: the width laser drivers take for a vector line rather than an area to engrave.
constexpr double kHairlineMm = 0.025;

// The box starts inverted, left and bottom at the largest double and right and top at the lowest,
// so the first Add sets all four sides; until then left > right, which is what Empty tests.
struct Box {
    double left = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    double top = std::numeric_limits<double>::lowest();

    void Add(Vec2 p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    bool Empty() const { return left > right; }
};

// The box of the sheet's lines.
Box BoxOf(const FabSheet& sheet) {
    Box box;
    // Texts are not in the loop, so they never widen the box.
    for (const auto* layer : {&sheet.cut, &sheet.score, &sheet.marks}) {
        for (const SheetLine& line : *layer) {
            for (const Vec2 p : line.points) {
                box.Add(p);
            }
        }
    }
    // A sheet with no lines gets a box of no size at the origin instead of one of infinite
    // negative size, so the SVG header and DXF extents come out as zeros.
    if (box.Empty()) {
        box.Add({0, 0});
    }
    return box;
}

QString Number(double value) {
    // Thousandths of a millimetre keep a shift of the gap exact to the listing's tenths.
    const double rounded = std::round(value * 1000) / 1000;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 12);
}

// A group that Inkscape shows as a layer of `name`.
void StartLayer(QXmlStreamWriter& xml, std::string_view name) {
    // A string_view need not end in a null, so its size is passed along.
    const QString id = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("inkscape:groupmode"), QStringLiteral("layer"));
    xml.writeAttribute(QStringLiteral("inkscape:label"), id);
}

// The lines of a layer: the sheet's y upwards becomes SVG's downwards by a change of sign, so
// that a point's numbers stay its millimetres in the sheet's frame.
void WriteLineLayer(QXmlStreamWriter& xml, std::string_view name, const char* colour,
                    const std::vector<SheetLine>& lines) {
    StartLayer(xml, name);
    xml.writeAttribute(QStringLiteral("stroke"), QLatin1String(colour));
    // Stroke, width and fill set on the group are inherited by every line inside it.
    xml.writeAttribute(QStringLiteral("stroke-width"), Number(kHairlineMm));
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    for (const SheetLine& line : lines) {
        xml.writeStartElement(line.closed ? QStringLiteral("polygon") : QStringLiteral("polyline"));
        // Inkscape draws a 0.025 mm line too faint to see at any usual zoom; as a hairline it
        // shows one pixel wide and stays the thinnest line its laser extensions send. Other
        // readers ignore the property and keep the width.
        xml.writeAttribute(QStringLiteral("style"), QStringLiteral("-inkscape-stroke:hairline"));
        QStringList points;
        for (const Vec2 p : line.points) {
            // A sheet point (10, 5) is written "10,-5".
            points.append(Number(p.x) + QLatin1Char(',') + Number(-p.y));
        }
        xml.writeAttribute(QStringLiteral("points"), points.join(QLatin1Char(' ')));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void WriteText(QXmlStreamWriter& xml, const PlotText& text) {
    // The anchor's y is negated just as the lines' are, and Number is passed so the text's own
    // numbers are rounded the same way.
    WriteSvgText(xml, text, Number(text.anchor.x), Number(-text.anchor.y), Number, false);
}

void WriteSvgHeader(QXmlStreamWriter& xml, const Box& box, const std::string& title) {
    const double width = box.right - box.left;
    const double height = box.top - box.bottom;
    // The svg element is left open here; WriteSheetSvg closes it after the layers.
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeNamespace(QStringLiteral("http://www.inkscape.org/namespaces/inkscape"),
                       QStringLiteral("inkscape"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), Number(width) + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("height"), Number(height) + QStringLiteral("mm"));
    // With y flipped, the top of the box is the smallest SVG y. A box from -50 to 50 across and
    // -30 to 30 up gives "-50 -30 100 60" with width 100mm and height 60mm, so one user unit is
    // one millimetre.
    xml.writeAttribute(
        QStringLiteral("viewBox"),
        QStringList{Number(box.left), Number(-box.top), Number(width), Number(height)}.join(
            QLatin1Char(' ')));
    xml.writeTextElement(QStringLiteral("title"), QString::fromStdString(title));
}

PlotLayer DxfLayer(std::string_view name, Colour colour, const std::vector<SheetLine>& lines) {
    // The DXF layer keeps the sheet's y upwards; only the SVG flips it.
    PlotLayer layer{std::string(name), colour, kHairlineMm, {}};
    for (const SheetLine& line : lines) {
        PlotLine plotLine;
        plotLine.closed = line.closed;
        plotLine.colour = colour;
        plotLine.widthMm = kHairlineMm;
        for (const Vec2 p : line.points) {
            plotLine.points.push_back({p.x, p.y});
        }
        layer.lines.push_back(std::move(plotLine));
    }
    return layer;
}

// The dial's kind in words.
std::string KindName(const Sundial& dial, bool english) {
    switch (dial.DialType) {
    case kDialAnalemmatic:
        return english ? "analemmatic dial" : "cadran analemmatique";
    case kDialAltitude:
        return english ? "altitude dial" : "cadran de hauteur";
    case kDialBifilar:
        return english ? "bifilar vertical dial" : "cadran vertical bifilaire";
    default:
        // Any other kind that has a pole is reported as a plane dial with a straight style.
        if (DialKindOf(dial.DialType).hasPole) {
            return english ? "plane dial with a straight style" : "cadran plan à style droit";
        }
        return english ? "dial of no set kind" : "cadran de type indéterminé";
    }
}

// The plate's size in words, with the noon gap it includes.
std::string PlateSizeLine(const FabSheet& plate, const GnomonParts& parts, bool english) {
    // Only the cut layer counts, so the size is that of the outline after the noon gap opened it;
    // score lines and marks do not enlarge it.
    const Box box = BoxOf(FabSheet{plate.cut, {}, {}, {}});
    std::ostringstream line;
    line << (english ? "Dial plate: " : "Plaque du cadran : ")
         << Number(box.right - box.left).toStdString() << " x "
         << Number(box.top - box.bottom).toStdString() << " mm";
    // A gap of no thickness adds nothing to the line.
    if (parts.gap.thickness > 0) {
        line << (english ? " (noon gap of " : " (écart de midi de ")
             << Number(parts.gap.thickness).toStdString()
             << (english ? " mm included)" : " mm compris)");
    }
    return line.str();
}

std::string NotesText(const Sundial& dial, const std::string& name, const FabSheet& plate,
                      const GnomonParts& parts, const FabOptions& options,
                      const std::vector<std::string>& files) {
    const bool english = options.english;
    std::string text = (english ? "Making pack of " : "Fichiers de fabrication de ") + name + " (" +
                       KindName(dial, english) + ")\n\n" + PlateSizeLine(plate, parts, english) +
                       "\n\n";
    for (const std::string& note : parts.notes) {
        text += note + "\n";
    }
    text += english ? "\nFiles:\n" : "\nFichiers :\n";
    for (const std::string& file : files) {
        text += "  " + file + "\n";
    }
    return text;
}

Status MakeDirectory(const std::string& directory) {
    std::error_code error;
    // The error_code overloads report instead of throwing; a missing path makes is_directory and
    // exists false, so it goes on to be made.
    if (std::filesystem::is_directory(directory, error)) {
        return Status::Ok();
    }
    // A path that exists but is not a folder is refused with ENOTDIR rather than overwritten.
    if (std::filesystem::exists(directory, error)) {
        return Status::Fail(directory + ": this is a file, not a folder", ENOTDIR);
    }
    std::filesystem::create_directories(directory, error);
    if (error) {
        return Status::Fail(directory + ": the folder cannot be made: " + error.message(),
                            error.value());
    }
    return Status::Ok();
}

// Writes the pack's files one after the other, each whole or not at all.
class PackWriter {
public:
    PackWriter(std::string directory, std::vector<std::string>* written)
        : directory_(std::move(directory)), written_(written) {}

    // Failures that do not already name the path get it prefixed, so each message says which file
    // failed. Only files that succeeded are added to `written`.
    Status Write(const std::string& name, const StreamWriter& write) {
        const std::string path = (std::filesystem::path(directory_) / name).string();
        const Status status = WriteFileWhole(path, write);
        if (!status && status.message().find(path) == std::string::npos) {
            return Status::Fail(path + ": " + status.message(), status.error());
        }
        if (status && written_ != nullptr) {
            written_->push_back(path);
        }
        return status;
    }

    Status Sheet(const std::string& stem, const FabSheet& sheet, const std::string& title) {
        // The DXF is tried only when the SVG was written, so a failing sheet stops at its first
        // file.
        const Status svg = Write(
            stem + ".svg", [&](std::ostream& out) { return WriteSheetSvg(out, sheet, title); });
        if (!svg) {
            return svg;
        }
        return Write(stem + ".dxf", [&](std::ostream& out) { return WriteSheetDxf(out, sheet); });
    }

private:
    std::string directory_;
    std::vector<std::string>* written_;
};

std::string PartStem(const std::string& name, const GnomonParts& parts, std::size_t i) {
    // The first part is always named "gnomon" whatever its own name; later parts use theirs, such
    // as "name-" followed by the part's name.
    return name + "-" + (i == 0 ? std::string("gnomon") : parts.parts[i].name);
}

Status WriteSheets(PackWriter& pack, const std::string& name, const FabSheet& plate,
                   const GnomonParts& parts) {
    Status status = pack.Sheet(name + "-plate", plate, name);
    // The loop stops at the first sheet that fails and returns that status.
    for (std::size_t i = 0; status && i < parts.parts.size(); ++i) {
        status = pack.Sheet(PartStem(name, parts, i), PartSheet(parts.parts[i]),
                            name + " - " + parts.parts[i].title);
    }
    return status;
}

} // namespace

Status WriteSheetSvg(std::ostream& out, const FabSheet& sheet, const std::string& title) {
    // The whole drawing is built in memory first, so nothing reaches `out` when the XML writer
    // reports an error.
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    WriteSvgHeader(xml, BoxOf(sheet), title);
    WriteLineLayer(xml, kCutLayer, kCutColour, sheet.cut);
    WriteLineLayer(xml, kScoreLayer, kScoreColour, sheet.score);
    // The text layer fills its glyphs and draws no outline; each text is written by WriteText
    // inside it.
    StartLayer(xml, kTextLayer);
    xml.writeAttribute(QStringLiteral("fill"), QLatin1String(kTextColour));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
    for (const PlotText& text : sheet.texts) {
        WriteText(xml, text);
    }
    xml.writeEndElement();
    // Marks come last, so in the SVG they are painted over the cut, score and text layers.
    WriteLineLayer(xml, kMarkLayer, kMarkColour, sheet.marks);
    // Closes the svg element opened by WriteSvgHeader.
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError()) {
        return Status::Fail("the SVG drawing could not be made");
    }
    out.write(bytes.constData(), bytes.size());
    return out ? Status::Ok() : Status::Fail("the SVG drawing could not be written");
}

Status WriteSheetDxf(std::ostream& out, const FabSheet& sheet) {
    PlotDrawing drawing;
    // The drawing's extents are centred on its origin: they reach as far as the farthest line.
    const Box box = BoxOf(sheet);
    drawing.widthMm = 2 * std::max(std::abs(box.left), std::abs(box.right));
    drawing.heightMm = 2 * std::max(std::abs(box.bottom), std::abs(box.top));
    drawing.layers = {DxfLayer(kCutLayer, kCutRef, sheet.cut),
                      DxfLayer(kScoreLayer, kScoreRef, sheet.score),
                      DxfLayer(kMarkLayer, kMarkRef, sheet.marks)};
    drawing.texts = sheet.texts;
    drawing.textLayer = std::string(kTextLayer);
    const Status made = WriteDxfPlot(out, drawing);
    // WriteDxfPlot can report success while the stream has failed, so the stream is checked as
    // well.
    if (made && !out) {
        return Status::Fail("the DXF drawing could not be written");
    }
    return made;
}

std::string FabricationName(const Sundial& dial) {
    std::string name = DialDisplayName(dial.FileName.Utf8());
    // A dot at the very start, as in ".dial", is not taken for an extension, so such a name is
    // kept whole.
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    // A name left empty falls back to "dial".
    return name.empty() ? "dial" : name;
}

std::vector<std::string> FabricationFileNames(const std::string& name, const GnomonParts& parts) {
    // The order matches the writing order of WriteFabricationFiles: plate, parts, the STL when
    // there are solids, then the notes.
    std::vector<std::string> names = {name + "-plate.svg", name + "-plate.dxf"};
    for (std::size_t i = 0; i < parts.parts.size(); ++i) {
        names.push_back(PartStem(name, parts, i) + ".svg");
        names.push_back(PartStem(name, parts, i) + ".dxf");
    }
    // This condition matches the one in WriteFabricationFiles, so the list and the files written
    // agree.
    if (!parts.solids.empty()) { // no solid, no STL: an empty mesh is no part to print
        names.push_back(name + "-gnomon.stl");
    }
    names.push_back(name + "-fabrication.txt");
    return names;
}

std::vector<std::string> FabricationFileNames(const Sundial& dial, const FabOptions& options) {
    // The parts are made afresh from the dial and options, as WriteFabricationFiles makes them.
    return FabricationFileNames(FabricationName(dial), MakeGnomonParts(dial, options));
}

Status WriteFabricationFiles(const std::string& directory, Sundial& dial,
                             const TraceSettings& settings, const FabOptions& options,
                             std::vector<std::string>* written) {
    // A dial without a positive width and height fails before any folder is made.
    if (dial.Width <= 0 || dial.Height <= 0) {
        return Status::Fail("the dial has no surface");
    }
    if (const Status made = MakeDirectory(directory); !made) {
        return made;
    }
    const std::string name = FabricationName(dial);
    const GnomonParts parts = MakeGnomonParts(dial, options);
    // The plate is built from the dial's traced drawing, opened by the gap of the same parts that
    // give the part sheets.
    const FabSheet plate = PlateSheet(RecordDialPlot(dial, settings), dial, parts);
    PackWriter pack(directory, written);
    Status status = WriteSheets(pack, name, plate, parts);
    if (status && !parts.solids.empty()) {
        status = pack.Write(name + "-gnomon.stl", [&](std::ostream& out) {
            return WriteBinaryStl(out, Triangulate(parts.solids), name);
        });
    }
    if (status) {
        // The file list comes from the names, not from `written`, so it includes the notes file
        // itself even though that is written only next.
        const std::string notes =
            NotesText(dial, name, plate, parts, options, FabricationFileNames(name, parts));
        status = pack.Write(name + "-fabrication.txt", [&](std::ostream& out) {
            out << notes;
            // A failed stream after writing the notes turns into a failure, which PackWriter
            // prefixes with the path.
            return out ? Status::Ok() : Status::Fail("the notes could not be written");
        });
    }
    return status;
}

} // namespace umbrak
