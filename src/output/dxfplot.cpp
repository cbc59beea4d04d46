// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/dxfplot.h"

#include <QTemporaryDir>

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace umbrak {
namespace {

int Red(Colour c) {
    return static_cast<int>(c & 0xFF);
}
int Green(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// The DXF true colour 0xRRGGBB of a colour reference 00BBGGRR.
int TrueColour(Colour c) {
    return (Red(c) << 16) | (Green(c) << 8) | Blue(c);
}

// The nearest of the first nine indexed colours, for readers that ignore true colours. Index 7
// is black on a white sheet and white on a dark screen.
int IndexedColour(Colour c) {
    struct Entry {
        int index, r, g, b;
    };
    static constexpr std::array<Entry, 10> kEntries = {{{1, 255, 0, 0},
                                                        {2, 255, 255, 0},
                                                        {3, 0, 255, 0},
                                                        {4, 0, 255, 255},
                                                        {5, 0, 0, 255},
                                                        {6, 255, 0, 255},
                                                        {7, 0, 0, 0},
                                                        {7, 255, 255, 255},
                                                        {8, 128, 128, 128},
                                                        {9, 192, 192, 192}}};
    int best = 7;
    long bestDistance = -1;
    for (const Entry& e : kEntries) {
        const long dr = Red(c) - e.r;
        const long dg = Green(c) - e.g;
        const long db = Blue(c) - e.b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = e.index;
            bestDistance = distance;
        }
    }
    return best;
}

// A colour as DXF attributes give it: an indexed colour, and a true colour (-1 for none).
struct DxfColour {
    int index;
    int trueColour;
};

// Black is index 7 alone, which CAD programs show black on a white sheet and white on their
// dark screens: as a true colour it would stay black, and vanish on the screen.
DxfColour DxfColourOf(Colour c) {
    if (Red(c) == 0 && Green(c) == 0 && Blue(c) == 0) {
        return {7, -1};
    }
    return {IndexedColour(c), TrueColour(c)};
}

// The nearest lineweight a DXF reader takes, in hundredths of a millimetre.
int LineWeight(double widthMm) {
    static constexpr std::array<int, 24> kWeights = {0,  5,   9,   13,  15,  18,  20,  25,
                                                     30, 35,  40,  50,  53,  60,  70,  80,
                                                     90, 100, 106, 120, 140, 158, 200, 211};
    const double wanted = widthMm * 100;
    int best = kWeights[0];
    for (const int w : kWeights) {
        if (std::abs(w - wanted) < std::abs(best - wanted)) {
            best = w;
        }
    }
    return best;
}

// Text in the drawing's code page: what is not ASCII is written \U+XXXX, which every reader of
// this form understands.
std::string DxfText(const std::string& utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string result;
    for (const char32_t c : text.toUcs4()) {
        if (c >= 0x20 && c < 0x7F) {
            result += static_cast<char>(c);
        } else if (c >= 0x80 && c <= 0xFFFF) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(c));
            result += escape;
        } else {
            result += '?';
        }
    }
    return result;
}

constexpr const char* kTextStyle = "Standard";
constexpr const char* kDashed = "DASHED";
constexpr const char* kDotted = "DOT";

const char* LinetypeOf(PenStyle style) {
    return style == PenStyle::Dash ? kDashed : style == PenStyle::Dot ? kDotted : "BYLAYER";
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, const PlotDrawing& drawing) {
    dw.sectionTables();
    dxf.writeVPort(dw);

    dw.tableLinetypes(5);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    // The dotted and dashed pens of the trace (axes, month lines), in millimetres.
    double dashed[] = {3.0, -1.5};
    dxf.writeLinetype(dw, DL_LinetypeData(kDashed, "Dashed __ __ __", 0, 2, 4.5, dashed));
    double dotted[] = {0.5, -1.0};
    dxf.writeLinetype(dw, DL_LinetypeData(kDotted, "Dotted . . . .", 0, 2, 1.5, dotted));
    dw.tableEnd();

    dw.tableLayers(static_cast<int>(drawing.layers.size()) + 2);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, 0, "CONTINUOUS"));
    for (const PlotLayer& layer : drawing.layers) {
        const DxfColour colour = DxfColourOf(layer.colour);
        dxf.writeLayer(dw, DL_LayerData(layer.name, 0),
                       DL_Attributes("", colour.index, colour.trueColour, LineWeight(layer.widthMm),
                                     "CONTINUOUS"));
    }
    dxf.writeLayer(dw, DL_LayerData(drawing.textLayer, 0),
                   DL_Attributes("", 7, -1, 0, "CONTINUOUS"));
    dw.tableEnd();

    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData(kTextStyle, 0, 0.0, 1.0, 0.0, 0, 2.5, "arial.ttf", ""));
    dw.tableEnd();

    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 2.5, 0.625, 0.625, 0.625, 2.5);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, DL_WriterA& dw) {
    dw.sectionBlocks();
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();
}

// The attributes of `line` in layer `layer`: the layer's colour and width where the line's are
// the layer's own, its own otherwise; its dots or dashes.
DL_Attributes EntityAttributes(const std::string& layer, Colour layerColour, const PlotLine& line,
                               int layerWeight) {
    const int weight = LineWeight(line.widthMm);
    const int width = weight == layerWeight ? -1 : weight;
    if (line.colour == layerColour) {
        return DL_Attributes(layer, 256, -1, width, LinetypeOf(line.style));
    }
    const DxfColour colour = DxfColourOf(line.colour);
    return DL_Attributes(layer, colour.index, colour.trueColour, width, LinetypeOf(line.style));
}

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const PlotDrawing& drawing) {
    dw.sectionEntities();
    for (const PlotLayer& layer : drawing.layers) {
        const int layerWeight = LineWeight(layer.widthMm);
        for (const PlotLine& line : layer.lines) {
            if (line.points.size() < 2) {
                continue;
            }
            dxf.writePolyline(
                dw,
                DL_PolylineData(static_cast<int>(line.points.size()), 0, 0, line.closed ? 1 : 0),
                EntityAttributes(layer.name, layer.colour, line, layerWeight));
            for (const PlotPoint& p : line.points) {
                dxf.writeVertex(dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
            }
            dxf.writePolylineEnd(dw);
        }
    }
    const std::string& textLayer = drawing.textLayer;
    for (const PlotText& text : drawing.texts) {
        const DxfColour colour = DxfColourOf(text.colour);
        // Horizontal justification 0 left, 1 centre, 2 right; vertical 0 the baseline.
        const int horizontal = text.horizontal == kAlignCenter  ? 1
                               : text.horizontal == kAlignRight ? 2
                                                                : 0;
        dxf.writeText(dw,
                      DL_TextData(text.anchor.x, text.anchor.y, 0.0, text.anchor.x, text.anchor.y,
                                  0.0, text.capMm, 1.0, 0, horizontal, 0, DxfText(text.text),
                                  kTextStyle, text.angleDegrees * std::numbers::pi / 180),
                      DL_Attributes(textLayer, colour.index, colour.trueColour, -1, "BYLAYER"));
    }
    dw.sectionEnd();
}

// Lines of `text`, without their line ends.
std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(" \r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \r") - first + 1);
}

// `dxf` with the owner of each object of its OBJECTS section: the library writes dictionaries,
// layouts and the rest without one, and a reader that checks a drawing (AutoCAD's or ezdxf's
// audit) reports and mends each of them. An object is owned by the dictionary that lists it;
// the root dictionary, the section's first object, by none ("0").
std::string WithObjectOwners(const std::string& dxf) {
    const std::vector<std::string_view> lines = LinesOf(dxf);
    // Lines alternate a group code and its value; the section's objects start past its name.
    std::size_t start = lines.size();
    for (std::size_t i = 1; i + 1 < lines.size(); i += 2) {
        if (Trimmed(lines[i - 1]) == "2" && Trimmed(lines[i]) == "OBJECTS") {
            start = i + 1;
            break;
        }
    }
    std::map<std::string_view, std::string_view> owners;
    std::string_view root;
    std::string_view object;
    for (std::size_t i = start; i + 1 < lines.size(); i += 2) {
        const std::string_view code = Trimmed(lines[i]);
        const std::string_view value = Trimmed(lines[i + 1]);
        if (code == "5") {
            object = value;
            root = root.empty() ? value : root;
        } else if (code == "350" || code == "360") {
            owners.emplace(value, object);
        }
    }
    std::string result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        result.append(lines[i]).append("\n");
        const bool handle = i >= start && (i - start) % 2 == 1 && Trimmed(lines[i - 1]) == "5";
        if (handle && (i + 1 >= lines.size() || Trimmed(lines[i + 1]) != "330")) {
            const auto owner = owners.find(Trimmed(lines[i]));
            const std::string_view ownerHandle = owner != owners.end()       ? owner->second
                                                 : Trimmed(lines[i]) == root ? "0"
                                                                             : root;
            result.append("330\n").append(ownerHandle).append("\n");
        }
    }
    return result;
}

} // namespace

Status WriteDxfPlot(std::ostream& out, const PlotDrawing& drawing) {
    // The library writes to a file by name: it goes to a private folder of its own, and comes
    // back from there.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        return Status::Fail("no temporary folder for the DXF drawing: " +
                            folder.errorString().toStdString());
    }
    const std::string path = folder.filePath(QStringLiteral("plot.dxf")).toStdString();
    {
        DL_Dxf dxf;
        const std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
        if (dw == nullptr || dw->openFailed()) {
            return Status::Fail("the DXF drawing could not be started");
        }
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4); // millimetres
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1); // metric
        dw->dxfString(9, "$EXTMIN");
        dw->dxfReal(10, -drawing.widthMm / 2);
        dw->dxfReal(20, -drawing.heightMm / 2);
        dw->dxfReal(30, 0.0);
        dw->dxfString(9, "$EXTMAX");
        dw->dxfReal(10, drawing.widthMm / 2);
        dw->dxfReal(20, drawing.heightMm / 2);
        dw->dxfReal(30, 0.0);
        dw->sectionEnd();
        WriteTables(dxf, *dw, drawing);
        WriteBlocks(dxf, *dw);
        WriteEntities(dxf, *dw, drawing);
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        return Status::Fail("the DXF drawing could not be read back");
    }
    if (written.empty()) {
        return Status::Fail("the DXF drawing is empty");
    }
    const std::string bytes = WithObjectOwners(written);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return Status::Ok();
}

} // namespace umbrak
