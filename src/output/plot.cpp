// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/plot.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSize>
#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <ostream>

#include "output/colours.h"
#include "output/dxfplot.h"
#include "output/export.h"
#include "output/formats.h"
#include "output/qpaintersurface.h"
#include "output/svgtext.h"
#include "trace/basicsurface.h"
#include "trace/tracedial.h"

namespace umbrak {
namespace {

// One entry per format; a new format is a new entry and a case in WriteDialPlot.
constexpr PlotFormatInfo kFormats[] = {
    {PlotFormat::Svg, "svg", "SVG drawings", "Dessins SVG"},
    {PlotFormat::Pdf, "pdf", "PDF documents", "Documents PDF"},
    {PlotFormat::Dxf, "dxf", "DXF drawings", "Dessins DXF"},
};

constexpr double kMmPerUnit = 0.1; // the trace's logical unit
constexpr int kFamilyCount = 7;
// Sides of the polygon an ellipse is drawn as.
constexpr int kEllipseSides = 72;

PlotPoint ToMm(Point p) {
    return {p.x * kMmPerUnit, p.y * kMmPerUnit};
}

// The width of a line of a pen `width` logical units wide.
double WidthMm(int width) {
    return width > 0 ? width * kMmPerUnit : kTrueSizeHairlineMm;
}

// Gathers what the trace draws, in millimetres, family by family.
class PlotSurface final : public BasicSurface {
public:
    explicit PlotSurface(PlotDrawing& drawing) : drawing_(drawing) {}

    void SetLineFamily(int family) override {
        if (family >= 0 && family < kFamilyCount) {
            family_ = family;
        }
    }

    void Rectangle(int left, int top, int right, int bottom) override {
        Shape({ToMm({left, top}), ToMm({right, top}), ToMm({right, bottom}), ToMm({left, bottom})});
    }

    void Ellipse(int left, int top, int right, int bottom) override {
        const double cx = (left + right) / 2.0 * kMmPerUnit;
        const double cy = (top + bottom) / 2.0 * kMmPerUnit;
        const double rx = std::abs(right - left) / 2.0 * kMmPerUnit;
        const double ry = std::abs(bottom - top) / 2.0 * kMmPerUnit;
        std::vector<PlotPoint> points;
        for (int i = 0; i < kEllipseSides; ++i) {
            const double a = 2 * std::numbers::pi * i / kEllipseSides;
            points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
        Shape(std::move(points));
    }

    void TextOut(int x, int y, const std::string& text) override {
        BasicSurface::MoveTo(x, y);
        open_ = false;
        if (text.empty()) {
            return;
        }
        const QFont font = Font();
        const QFontMetricsF metrics(font);
        const double angle = (GetFont().lfEscapement % 3600) / 10.0;
        // How far below the reference point the baseline lies, in logical units.
        double down = metrics.ascent();
        switch (GetTextAlign() & kAlignVerticalMask) {
        case kAlignBaseline:
            down = 0;
            break;
        case kAlignBottom:
            down = -metrics.descent();
            break;
        default:
            break;
        }
        const double radians = angle * std::numbers::pi / 180;
        PlotText t;
        t.text = text;
        t.anchor = {(x + down * std::sin(radians)) * kMmPerUnit,
                    (y - down * std::cos(radians)) * kMmPerUnit};
        t.horizontal = GetTextAlign() & kAlignHorizontalMask;
        t.angleDegrees = angle;
        t.emMm = font.pixelSize() * kMmPerUnit;
        t.capMm = metrics.capHeight() * kMmPerUnit;
        t.colour = GetTextColor();
        t.face = font.family().toStdString();
        t.bold = font.weight() >= QFont::DemiBold;
        t.italic = font.italic();
        drawing_.texts.push_back(std::move(t));
    }

    Size TextExtent(const std::string& text) const override {
        const QFontMetricsF metrics(Font());
        const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return {static_cast<int>(std::lround(metrics.horizontalAdvance(string))),
                static_cast<int>(std::lround(metrics.height()))};
    }

    // Lines broken at blanks to fit the box, each drawn from the box's left edge.
    int DrawTextWrapped(const Rect& box, const std::string& text, bool measureOnly) override {
        const QFontMetricsF metrics(Font());
        const QString all = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        const double width = std::abs(box.right - box.left);
        const double lineHeight = metrics.height();
        const int top = std::max(box.top, box.bottom); // y grows upwards
        int lines = 0;
        for (const QString& paragraph : all.split(QLatin1Char('\n'))) {
            QString line;
            const auto endLine = [&] {
                if (!measureOnly) {
                    const unsigned align = GetTextAlign();
                    SetTextAlign(kAlignLeft | kAlignTop);
                    TextOut(box.left, top - static_cast<int>(std::lround(lines * lineHeight)),
                            line.trimmed().toStdString());
                    SetTextAlign(align);
                }
                ++lines;
                line.clear();
            };
            for (const QString& word : paragraph.split(QLatin1Char(' '))) {
                const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
                if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                    endLine();
                    line = word;
                } else {
                    line = longer;
                }
            }
            endLine();
        }
        return static_cast<int>(std::lround(lines * lineHeight));
    }

    // Pictures stay in the window and on paper: a cutter has nothing to do with them.
    Status DrawPicture(const Rect&, const std::string&) override { return Status::Ok(); }

protected:
    void DrawLine(Point from, Point to) override {
        if (GetPen().style == PenStyle::Null) {
            return;
        }
        const PlotLine pen = PenLine();
        std::vector<PlotLine>& lines = drawing_.layers[static_cast<std::size_t>(family_)].lines;
        // A segment that starts where the last one of the same pen and family ended goes on.
        if (open_ && openFamily_ == family_ && lines.back().colour == pen.colour &&
            lines.back().widthMm == pen.widthMm && lines.back().style == pen.style &&
            openEnd_ == from) {
            lines.back().points.push_back(ToMm(to));
        } else {
            PlotLine line = pen;
            line.points = {ToMm(from), ToMm(to)};
            lines.push_back(std::move(line));
            open_ = true;
            openFamily_ = family_;
        }
        openEnd_ = to;
    }

private:
    PlotLine PenLine() const {
        PlotLine line;
        const Pen pen = GetPen();
        line.colour = pen.colour;
        line.widthMm = WidthMm(pen.width);
        line.style = pen.style;
        return line;
    }

    void Shape(std::vector<PlotPoint> points) {
        open_ = false;
        const Brush brush = GetBrush();
        PlotLine line = PenLine();
        if (GetPen().style == PenStyle::Null) {
            if (brush.style == BrushStyle::Clear) {
                return;
            }
            line.colour = brush.colour;
            line.widthMm = 0;
        }
        line.points = std::move(points);
        line.closed = true;
        if (brush.style == BrushStyle::Solid) {
            line.fill = brush.colour;
        }
        drawing_.layers[static_cast<std::size_t>(family_)].lines.push_back(std::move(line));
    }

    QFont Font() const {
        return FontFromLogFont(GetFont(), 1.0, QPainterSurface::kDefaultDialFontHeight);
    }

    PlotDrawing& drawing_;
    int family_ = kLineHours;
    // Whether the next segment may continue the last line of family openFamily_, which ended
    // at openEnd_.
    bool open_ = false;
    int openFamily_ = kLineHours;
    Point openEnd_;
};

// Whether every point of `line` is one point: the end of a curve that touches the dial in one
// point, or a shape of no size. A CAD program's extents, and a laser, would still go there,
// and it may lie far off the dial.
bool HasNoLength(const PlotLine& line) {
    return std::all_of(line.points.begin(), line.points.end(), [&](const PlotPoint& p) {
        return p.x == line.points.front().x && p.y == line.points.front().y;
    });
}

Status CheckDialSize(const Sundial& dial) {
    if (dial.Width <= 0 || dial.Height <= 0) {
        return Status::Fail("the dial has no surface (" + std::to_string(dial.Width) + " x " +
                            std::to_string(dial.Height) + " tenths of a millimetre)");
    }
    return Status::Ok();
}

TraceSettings WithoutShadow(TraceSettings settings) {
    settings.shadow = false;
    settings.listing = nullptr;
    return settings;
}

QString Number(double value) {
    // Hundredths of a millimetre are finer than any cutter; no "-0".
    const double rounded = std::round(value * 100) / 100;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'g', 12);
}

QString SvgColour(Colour colour) {
    return ResolveColour(colour).name(QColor::HexRgb);
}

QString DashArray(PenStyle style, double widthMm) {
    const double w = std::max(widthMm, kTrueSizeHairlineMm);
    if (style == PenStyle::Dot) {
        return Number(w) + QLatin1Char(' ') + Number(2 * w);
    }
    if (style == PenStyle::Dash) {
        return Number(6 * w) + QLatin1Char(' ') + Number(3 * w);
    }
    return {};
}

// The SVG drawing, written here rather than through QSvgGenerator: that one cannot give its
// groups names, and makes a group at every change of pen.
Status MakeSvg(std::ostream& out, const PlotDrawing& drawing, const std::string& title) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), Number(drawing.widthMm) + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("height"), Number(drawing.heightMm) + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 ") + Number(drawing.widthMm) +
                                                      QLatin1Char(' ') + Number(drawing.heightMm));
    xml.writeTextElement(QStringLiteral("title"), QString::fromStdString(title));
    // Dial coordinates (origin at the centre, y upwards) to the sheet's (from the top left).
    const double halfWidth = drawing.widthMm / 2;
    const double halfHeight = drawing.heightMm / 2;
    const auto x = [&](double v) { return Number(v + halfWidth); };
    const auto y = [&](double v) { return Number(halfHeight - v); };

    for (const PlotLayer& layer : drawing.layers) {
        xml.writeStartElement(QStringLiteral("g"));
        xml.writeAttribute(QStringLiteral("id"), QString::fromStdString(layer.name));
        xml.writeAttribute(QStringLiteral("stroke"), SvgColour(layer.colour));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
        xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
        xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        for (const PlotLine& line : layer.lines) {
            xml.writeStartElement(line.closed ? QStringLiteral("polygon")
                                              : QStringLiteral("polyline"));
            QString points;
            for (const PlotPoint& p : line.points) {
                if (!points.isEmpty()) {
                    points += QLatin1Char(' ');
                }
                points += x(p.x) + QLatin1Char(',') + y(p.y);
            }
            xml.writeAttribute(QStringLiteral("points"), points);
            if (line.colour != layer.colour) {
                xml.writeAttribute(QStringLiteral("stroke"), SvgColour(line.colour));
            }
            if (line.widthMm <= 0) {
                xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
            } else {
                xml.writeAttribute(QStringLiteral("stroke-width"), Number(line.widthMm));
            }
            if (const QString dashes = DashArray(line.style, line.widthMm); !dashes.isEmpty()) {
                xml.writeAttribute(QStringLiteral("stroke-dasharray"), dashes);
            }
            if (line.fill) {
                xml.writeAttribute(QStringLiteral("fill"), SvgColour(*line.fill));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"),
                       QString::fromUtf8(kPlotTextLayer.data(), kPlotTextLayer.size()));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
    for (const PlotText& text : drawing.texts) {
        WriteSvgText(xml, text, x(text.anchor.x), y(text.anchor.y), Number, true);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError()) {
        return Status::Fail("the SVG drawing could not be made");
    }
    out.write(bytes.constData(), bytes.size());
    return Status::Ok();
}

// The page of a PDF drawing of `mm`: Qt keeps a page size in whole points, rounded to the
// nearest, which would cut up to half a point off the dial; this one is rounded up.
QPageSize PdfPageSize(const QSizeF& mm) {
    constexpr double kPointsPerMm = 72 / 25.4;
    // A dial of a whole number of points stays that size, whatever the last bit of the product.
    constexpr double kSlack = 1e-6;
    const auto points = [&](double length) {
        return static_cast<int>(std::ceil(length * kPointsPerMm - kSlack));
    };
    return QPageSize(QSize(points(mm.width()), points(mm.height())), QString(),
                     QPageSize::ExactMatch);
}

// The PDF page is painted by the trace itself on the program's own painter surface, at a
// resolution fine enough that rounding to its dots stays within a hundredth of a millimetre.
// The dial keeps its true size at the centre of the page, which may be a little larger.
Status MakePdf(std::ostream& out, Sundial& dial, const TraceSettings& settings,
               const std::string& title) {
    constexpr int kDotsPerInch = 2400;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kDotsPerInch);
    const QSizeF mm(dial.Width * kMmPerUnit, dial.Height * kMmPerUnit);
    const QPageSize page = PdfPageSize(mm);
    pdf.setPageSize(page);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QString::fromStdString(title));
    pdf.setCreator(QStringLiteral("Umbrak"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return Status::Fail("the PDF page could not be started");
    }
    {
        const double dotsPerMm = kDotsPerInch / 25.4;
        QPainterSurface surface(painter, dotsPerMm);
        surface.SetThinnestLineMm(kTrueSizeHairlineMm);
        surface.SetMapMode(MapMode::LoMetric);
        // The centre of the page, which the surface's whole device units would miss by up to
        // half a dot: more than the page may have to spare round the dial.
        const QSizeF pageDots = QSizeF(page.sizePoints()) * (kDotsPerInch / 72.0);
        painter.translate(pageDots.width() / 2, pageDots.height() / 2);
        surface.SetWindowOrg(0, 0);
        surface.SetViewportOrg(0, 0);
        TraceDial(dial, surface, 0, 0, settings);
        surface.Flush();
    }
    if (!painter.end()) {
        return Status::Fail("the PDF page could not be finished");
    }
    out.write(bytes.constData(), bytes.size());
    return Status::Ok();
}

// The dial's file name, without its folder.
std::string TitleOf(const Sundial& dial) {
    const std::string path = dial.FileName.Utf8();
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void WriteSvgText(QXmlStreamWriter& xml, const PlotText& text, const QString& x, const QString& y,
                  QString (*number)(double), bool withColour) {
    xml.writeStartElement(QStringLiteral("text"));
    xml.writeAttribute(QStringLiteral("x"), x);
    xml.writeAttribute(QStringLiteral("y"), y);
    xml.writeAttribute(QStringLiteral("font-family"), QString::fromStdString(text.face));
    xml.writeAttribute(QStringLiteral("font-size"), number(text.emMm));
    if (text.bold) {
        xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    }
    if (text.italic) {
        xml.writeAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
    }
    if (withColour) {
        xml.writeAttribute(QStringLiteral("fill"), SvgColour(text.colour));
    }
    if (text.horizontal != kAlignLeft) {
        xml.writeAttribute(QStringLiteral("text-anchor"), text.horizontal == kAlignCenter
                                                              ? QStringLiteral("middle")
                                                              : QStringLiteral("end"));
    }
    if (text.angleDegrees != 0) {
        // SVG turns clockwise, its y axis pointing down.
        xml.writeAttribute(QStringLiteral("transform"),
                           QStringLiteral("rotate(") + number(-text.angleDegrees) +
                               QLatin1Char(' ') + x + QLatin1Char(' ') + y + QLatin1Char(')'));
    }
    xml.writeCharacters(QString::fromStdString(text.text));
    xml.writeEndElement();
}

std::span<const PlotFormatInfo> PlotFormats() {
    return kFormats;
}

std::optional<PlotFormat> PlotFormatFromExtension(std::string_view extension) {
    const PlotFormatInfo* info = FindByExtension(kFormats, extension);
    return info == nullptr ? std::nullopt : std::optional(info->format);
}

std::string PlotFileFilter(bool english) {
    std::vector<std::string> entries;
    for (const PlotFormatInfo& info : kFormats) {
        entries.push_back(
            FilterEntry(english ? info.englishFilterName : info.frenchFilterName, info.extension));
    }
    return JoinList(entries, "|", "|");
}

std::string PlotLayerName(int family) {
    static constexpr std::array<const char*, kFamilyCount> kNames = {
        "Heures",      "Contour",      "Heures_babyloniques", "Heures_italiques",
        "Demi-heures", "Arcs_diurnes", "Temps_moyen",
    };
    if (family < 0 || family >= kFamilyCount) {
        return {};
    }
    return kNames[static_cast<std::size_t>(family)];
}

PlotDrawing RecordDialPlot(Sundial& dial, const TraceSettings& settings) {
    PlotDrawing drawing;
    drawing.widthMm = dial.Width * kMmPerUnit;
    drawing.heightMm = dial.Height * kMmPerUnit;
    for (int k = 0; k < kFamilyCount; ++k) {
        drawing.layers.push_back(
            {PlotLayerName(k), dial.LineColors[k], WidthMm(dial.LineWidths[k]), {}});
    }
    PlotSurface surface(drawing);
    surface.SetMapMode(MapMode::LoMetric);
    TraceDial(dial, surface, 0, 0, WithoutShadow(settings));
    for (PlotLayer& layer : drawing.layers) {
        std::erase_if(layer.lines, HasNoLength);
    }
    return drawing;
}

Status WriteDialPlot(std::ostream& out, Sundial& dial, PlotFormat format,
                     const TraceSettings& settings) {
    const Status sized = CheckDialSize(dial);
    if (!sized) {
        return sized;
    }
    Status made = Status::Ok();
    switch (format) {
    case PlotFormat::Svg:
        made = MakeSvg(out, RecordDialPlot(dial, settings), TitleOf(dial));
        break;
    case PlotFormat::Pdf:
        made = MakePdf(out, dial, WithoutShadow(settings), TitleOf(dial));
        break;
    case PlotFormat::Dxf:
        made = WriteDxfPlot(out, RecordDialPlot(dial, settings));
        break;
    }
    if (!made) {
        return made;
    }
    if (!out) {
        return Status::Fail("the drawing could not be written");
    }
    return Status::Ok();
}

Status WriteDialPlotFile(const std::string& path, Sundial& dial, const TraceSettings& settings) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    const std::optional<PlotFormat> format =
        dot == std::string::npos || (slash != std::string::npos && dot < slash)
            ? std::nullopt
            : PlotFormatFromExtension(std::string_view(path).substr(dot));
    if (!format) {
        return Status::Fail(path + ": a true-scale drawing is written as " +
                            JoinList(ExtensionsOf(kFormats, "."), ", ", " or "));
    }
    return WriteFileWhole(
        path, [&](std::ostream& out) { return WriteDialPlot(out, dial, *format, settings); });
}

} // namespace umbrak
