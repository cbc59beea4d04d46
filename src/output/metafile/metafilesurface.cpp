// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/metafile/metafilesurface.h"

#include <QChar>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include <uemf.h>

#include "output/colours.h"
#include "output/picture.h"
#include "output/qpaintersurface.h"

namespace umbrak {
namespace {

// A polyline is cut into records of at most this many points, which every reader takes.
constexpr std::size_t kMaxPolylinePoints = 8000;

// Cuts the segment (ax, ay)-(bx, by) to the square |x| <= limit, |y| <= limit (Liang and
// Barsky's clipping); false when no part of it lies inside.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, double limit) {
    // The segment is the set of points a + t·(b − a) for t from 0 to 1. For each side, p is how
    // fast the coordinate moves out across that side and q is how far inside the side point a
    // lies. A side the segment enters (p < 0) raises t0, and a side it leaves (p > 0) lowers t1.
    // For example, with limit 10, a = (−20, 0) and b = (0, 0), the left side gives t = −10 / −20 =
    // 0.5, so a becomes (−10, 0).
    const double dx = bx - ax;
    const double dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax + limit, limit - ax, ay + limit, limit - ay};
    double t0 = 0;
    double t1 = 1;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false; // parallel to this side and outside it
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) {
            return false;
        }
    }
    // The new start is kept aside until b is moved, because bx and by are computed from the
    // original ax and ay.
    const double x0 = ax + t0 * dx;
    const double y0 = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = x0;
    ay = y0;
    return true;
}

MetafileColour MetafileColourOf(Colour colour) {
    return ColourReference(ResolveColour(colour));
}

// A size in logical units scaled to metafile units, its sign kept, never rounded to 0.
int ScaledSize(int logical, double unitsPerLogical, int limit) {
    // A size of 0 stays 0, so a font width of 0 keeps its meaning. Any other size gets at least
    // one unit: −12 at 0.04 units each rounds to 0, is raised to 1, and gives −1.
    if (logical == 0) {
        return 0;
    }
    // The magnitude is clamped to the form's coordinate limit, so a huge logical size cannot
    // overflow the int.
    const double magnitude =
        std::clamp(std::round(std::fabs(static_cast<double>(logical)) * unitsPerLogical), 1.0,
                   static_cast<double>(limit));
    return (logical < 0 ? -1 : 1) * static_cast<int>(magnitude);
}

// `image` as a bitmap of the metafile forms; empty when it could not be made.
MetafileBitmap MakeBitmap(const QImage& image) {
    // The formats' bitmaps have no transparency: the picture is laid on white first.
    QImage flat(image.size(), QImage::Format_RGBA8888);
    // The image is drawn over a white fill with QPainter's default blending, so partly transparent
    // pixels become their blend with white.
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    MetafileBitmap bitmap;
    char* pixels = nullptr;
    std::uint32_t bytes = 0;
    PU_RGBQUAD colourTable = nullptr;
    int colours = 0;
    // A return of 0 from RGBA_to_DIB counts as success. The pixels become 24-bit colour with no
    // colour table, and their rows are inverted. On failure the bitmap keeps no pixels, and the
    // caller treats that as the failure.
    if (RGBA_to_DIB(&pixels, &bytes, &colourTable, &colours,
                    reinterpret_cast<const char*>(flat.constBits()), flat.width(), flat.height(),
                    static_cast<int>(flat.bytesPerLine()), U_BCBM_COLOR24, U_CT_NO,
                    U_ROW_ORDER_INVERT) == 0 &&
        pixels != nullptr) {
        bitmap.width = flat.width();
        bitmap.height = flat.height();
        bitmap.pixels.assign(pixels, bytes);
    }
    // Both buffers from libUEMF are freed on every path. The pixels have already been copied into
    // the bitmap.
    std::free(pixels);
    std::free(colourTable);
    return bitmap;
}

} // namespace

// Logical units start at picture.dpi / 25.4 device pixels each on both axes (25.4 millimetres to
// the inch), which is about 3.78 at 96 dpi.
MetafileSurface::MetafileSurface(const MetafilePicture& picture, const MetafileForm& form,
                                 std::unique_ptr<MetafileRecords> records)
    : BasicSurface(Mapping(picture.dpi / 25.4, picture.dpi / 25.4)), picture_(picture), form_(form),
      records_(std::move(records)) {
    // An out-of-range size is rejected before the records are started, and the surface is left
    // failed, so Finish reports this reason.
    if (picture.width < 1 || picture.height < 1 || picture.width > form.maxPictureSide ||
        picture.height > form.maxPictureSide) {
        Fail(std::string(form.name) + " is from 1 to " + std::to_string(form.maxPictureSide) +
             " pixels on a side");
        return;
    }
    if (const Status started = records_->Start(picture); !started) {
        Fail(started.message());
    }
}

MetafileSurface::~MetafileSurface() = default;

void MetafileSurface::Fail(const std::string& reason) {
    // Only the first failure is kept. Later failures are often its consequences and would hide the
    // cause.
    if (failure_.empty()) {
        failure_ = reason;
    }
}

// A record that cannot be made does not stop the drawing. It only sets the failure that Finish
// reports.
void MetafileSurface::Recorded(bool made, const char* what) {
    if (!made) {
        Fail(std::string(what) + " could not be recorded");
    }
}

// A second Finish fails. FlushLines runs before finished_ is set because it records nothing once
// the surface is finished.
Status MetafileSurface::Finish(std::ostream& out) {
    if (finished_) {
        return Status::Fail("the metafile was finished already");
    }
    FlushLines();
    finished_ = true;
    std::string bytes;
    const bool ended = records_->End(bytes);
    // A failure from the drawing is reported ahead of End's own result. The bytes are written only
    // when both succeed.
    if (failed()) {
        return Status::Fail("the metafile could not be made: " + failure_);
    }
    if (!ended) {
        return Status::Fail("the metafile could not be finished");
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        return Status::Fail("the metafile could not be written");
    }
    return Status::Ok();
}

// ---- Coordinates ---------------------------------------------------------------------------

double MetafileSurface::UnitsX(int x) const {
    // These coordinates are unrounded metafile units, a device pixel times unitsPerPixel. Callers
    // clip or clamp them before rounding.
    return mapping().DeviceX(x) * form_.unitsPerPixel;
}

double MetafileSurface::UnitsY(int y) const {
    return mapping().DeviceY(y) * form_.unitsPerPixel;
}

// The value is clamped before rounding, so a coordinate beyond the limit lands exactly on the
// limit and the cast to int cannot overflow.
int MetafileSurface::Clamp(double units) const {
    const double limit = form_.coordinateLimit;
    return static_cast<int>(std::lround(std::clamp(units, -limit, limit)));
}

Rect MetafileSurface::UnitsBox(int left, int top, int right, int bottom) const {
    const int x1 = Clamp(UnitsX(left));
    const int x2 = Clamp(UnitsX(right));
    const int y1 = Clamp(UnitsY(top));
    const int y2 = Clamp(UnitsY(bottom));
    // A mapping with a negative scale flips an axis. The box is therefore put in order so that
    // left ≤ right and top ≤ bottom.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// ---- State ---------------------------------------------------------------------------------

MetafilePen MetafileSurface::CurrentPen() const {
    const Pen pen = GetPen();
    if (pen.style == PenStyle::Null) {
        return {PenStyle::Null, 0, 0};
    }
    // Under one pixel, the thinnest line, as on the screen.
    const double pixels = pen.width * std::fabs(mapping().ScaleX());
    // A width of 0 is the thinnest line. For example, a width of 1 at a scale of 0.5 covers half a
    // pixel and becomes 0, while at a scale of 3.78 it becomes ScaledSize(1, 3.78 ×
    // unitsPerPixel).
    const int width =
        pixels < 1.0 ? 0
                     : ScaledSize(pen.width, std::fabs(mapping().ScaleX()) * form_.unitsPerPixel,
                                  form_.coordinateLimit);
    return {pen.style, std::abs(width), MetafileColourOf(pen.colour)};
}

MetafileBrush MetafileSurface::CurrentBrush() const {
    const Brush brush = GetBrush();
    if (brush.style == BrushStyle::Clear) {
        return {BrushStyle::Clear, 0};
    }
    return {BrushStyle::Solid, MetafileColourOf(brush.colour)};
}

void MetafileSurface::SyncPen(const MetafilePen& pen, PenMode mode) {
    // A pen, mode, brush or text setting is recorded only when it differs from the last one
    // recorded, so a run of shapes with the same pen adds one pen record. The remembered value is
    // updated even when recording fails, because that failure is already kept.
    if (recordedPen_ != pen) {
        Recorded(records_->RecordPen(pen), "a pen");
        recordedPen_ = pen;
    }
    if (recordedPenMode_ != mode) {
        Recorded(records_->RecordPenMode(mode), "the pen mode");
        recordedPenMode_ = mode;
    }
}

void MetafileSurface::SyncBrush(const MetafileBrush& brush) {
    if (recordedBrush_ != brush) {
        Recorded(records_->RecordBrush(brush), "a brush");
        recordedBrush_ = brush;
    }
}

void MetafileSurface::SyncText(const LogFont& logFont, unsigned align) {
    // Font() is fetched here only for its family, which names the face in the recorded font.
    const ResolvedFont& font = Font();
    // The font at its mapped size, in metafile units; a height of 0 is the default height
    // the QPainter surface gives it.
    LogFont device = logFont;
    const double unitsX = std::fabs(mapping().ScaleX()) * form_.unitsPerPixel;
    const double unitsY = std::fabs(mapping().ScaleY()) * form_.unitsPerPixel;
    const int defaultHeight = mapping().mode() == MapMode::Text
                                  ? QPainterSurface::kDefaultPixelFontHeight
                                  : QPainterSurface::kDefaultDialFontHeight;
    // A height of 0 becomes −defaultHeight, a negative height being the character height in the
    // LOGFONT convention, and is then scaled by the vertical units per logical unit.
    device.lfHeight = ScaledSize(logFont.lfHeight != 0 ? logFont.lfHeight : -defaultHeight, unitsY,
                                 form_.coordinateLimit);
    device.lfWidth = ScaledSize(logFont.lfWidth, unitsX, form_.coordinateLimit);
    // Escapement and orientation are in tenths of a degree. The remainder keeps them within one
    // turn with their sign, so 4500 becomes 900.
    device.lfEscapement = logFont.lfEscapement % 3600;
    device.lfOrientation = logFont.lfOrientation % 3600;
    // The whole LOGFONT is compared byte for byte. An empty recordedFont_ forces the first text to
    // record a font.
    if (!recordedFont_ || std::memcmp(&*recordedFont_, &device, sizeof(LogFont)) != 0) {
        // The face the text was measured with: the named one, or the usual one of its family.
        Recorded(records_->RecordFont(device, font.font.family().toStdString()), "a font");
        recordedFont_ = device;
    }
    if (recordedAlign_ != align) {
        Recorded(records_->RecordTextAlign(align), "the text alignment");
        recordedAlign_ = align;
    }
    const MetafileColour colour = MetafileColourOf(GetTextColor());
    if (recordedTextColour_ != colour) {
        Recorded(records_->RecordTextColour(colour), "the text colour");
        recordedTextColour_ = colour;
    }
    if (recordedTransparent_ != BackgroundTransparent()) {
        Recorded(records_->RecordBackgroundTransparent(BackgroundTransparent()),
                 "the background mode");
        recordedTransparent_ = BackgroundTransparent();
    }
}

// ---- Lines and shapes ----------------------------------------------------------------------

void MetafileSurface::FlushLines() {
    // A polyline needs two points, so a lone pending point is dropped. Nothing is recorded once
    // the surface is finished.
    if (polyline_.size() >= 2 && !finished_) {
        SyncPen(polylinePen_, polylineMode_);
        Recorded(records_->RecordPolyline(polyline_), "a line");
    }
    // The pending points are cleared in every case. polylinePen_ and polylineMode_ are kept for
    // the next run.
    polyline_.clear();
}

void MetafileSurface::DrawLine(Point from, Point to) {
    if (finished_ || GetPen().style == PenStyle::Null) {
        return;
    }
    double ax = UnitsX(from.x);
    double ay = UnitsY(from.y);
    double bx = UnitsX(to.x);
    double by = UnitsY(to.y);
    // When the segment lies wholly outside the limit, the pending polyline is flushed, so that the
    // next visible segment starts a new one instead of joining across the gap.
    if (!ClipSegment(ax, ay, bx, by, form_.coordinateLimit)) {
        FlushLines();
        return;
    }
    const Point a{static_cast<int>(std::lround(ax)), static_cast<int>(std::lround(ay))};
    const Point b{static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by))};
    const MetafilePen pen = CurrentPen();
    const PenMode mode = GetPenMode();
    // A segment continues the pending polyline only with the same pen and mode and from its last
    // point. A chain (0,0)-(10,0)-(10,10) becomes one polyline of three points.
    if (!polyline_.empty() &&
        (pen != polylinePen_ || mode != polylineMode_ || polyline_.back() != a)) {
        FlushLines();
    }
    if (polyline_.empty()) {
        polylinePen_ = pen;
        polylineMode_ = mode;
        polyline_.push_back(a);
    }
    // A segment that rounds to no length adds no repeated point.
    if (b != polyline_.back()) {
        polyline_.push_back(b);
    }
    // At the point limit the polyline is recorded, and its last point starts the next one, so the
    // line stays continuous across the two records.
    if (polyline_.size() >= kMaxPolylinePoints) {
        const Point last = polyline_.back();
        FlushLines();
        polyline_.push_back(last);
    }
}

void MetafileSurface::DrawShape(ShapeRecord record, const char* what, const Rect& box) {
    // Pending lines are recorded first, so that records keep the order of drawing.
    FlushLines();
    // With a null pen and a clear brush a shape draws nothing, so no state or shape is recorded.
    if (finished_ || (GetPen().style == PenStyle::Null && GetBrush().style == BrushStyle::Clear)) {
        return;
    }
    SyncPen(CurrentPen(), GetPenMode());
    SyncBrush(CurrentBrush());
    // The shape's record is called through the member pointer with the box in ordered, clamped
    // units.
    Recorded((*records_.*record)(UnitsBox(box.left, box.top, box.right, box.bottom)), what);
}

void MetafileSurface::Rectangle(int left, int top, int right, int bottom) {
    DrawShape(&MetafileRecords::RecordRectangle, "a rectangle", {left, top, right, bottom});
}

void MetafileSurface::Ellipse(int left, int top, int right, int bottom) {
    DrawShape(&MetafileRecords::RecordEllipse, "an ellipse", {left, top, right, bottom});
}

// ---- Text ----------------------------------------------------------------------------------

const MetafileSurface::ResolvedFont& MetafileSurface::Font() const {
    // The resolved font and its metrics are rebuilt only when the LOGFONT bytes or the vertical
    // scale change. Otherwise the cached one is returned.
    const LogFont logFont = GetFont();
    const double pixelsPerUnit = std::fabs(mapping().ScaleY());
    if (!font_ || std::memcmp(&font_->logFont, &logFont, sizeof(LogFont)) != 0 ||
        font_->pixelsPerUnit != pixelsPerUnit) {
        const int defaultHeight = mapping().mode() == MapMode::Text
                                      ? QPainterSurface::kDefaultPixelFontHeight
                                      : QPainterSurface::kDefaultDialFontHeight;
        const QFont font = FontFromLogFont(logFont, pixelsPerUnit, defaultHeight);
        font_.emplace(ResolvedFont{logFont, pixelsPerUnit, font, QFontMetricsF(font)});
    }
    return *font_;
}

void MetafileSurface::EmitText(Point at, const QString& text, const ResolvedFont& font) {
    // at is already in metafile units. A reference point at or beyond the limit records nothing.
    if (text.isEmpty() || std::abs(at.x) >= form_.coordinateLimit ||
        std::abs(at.y) >= form_.coordinateLimit) {
        return; // a reference point the metafile cannot hold is far outside the picture
    }
    // The advance of each UTF-16 unit: the difference of the rounded ends of the text before
    // and after it, so that the advances add up to the measured width. A character made of two
    // units takes its advance on the second.
    std::vector<int> advances(static_cast<std::size_t>(text.size()), 0);
    int previousEnd = 0;
    // The advances come from the rounded ends of each prefix. If "a" ends at 7.4 units and "ab" at
    // 14.8, the ends round to 7 and 15, the advances are 7 and 8, and they sum to 15. Measuring
    // prefixes keeps kerning between characters in the sums. The first unit of a surrogate pair
    // keeps 0.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            continue;
        }
        const double pixels = font.metrics.horizontalAdvance(text.left(i + 1));
        const int end = static_cast<int>(std::lround(pixels * form_.unitsPerPixel));
        advances[static_cast<std::size_t>(i)] = end - previousEnd;
        previousEnd = end;
    }
    Recorded(records_->RecordText(at, text, advances), "a text");
}

// The current position moves to (x, y) even when nothing is drawn.
void MetafileSurface::TextOut(int x, int y, const std::string& text) {
    FlushLines();
    MoveTo(x, y);
    if (finished_ || text.empty()) {
        return;
    }
    const ResolvedFont& font = Font();
    // The text state is synchronised before the bounds check, so its records may be written for
    // text that is then skipped.
    SyncText(GetFont(), GetTextAlign());
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const double ux = UnitsX(x);
    const double uy = UnitsY(y);
    if (std::fabs(ux) >= form_.coordinateLimit || std::fabs(uy) >= form_.coordinateLimit) {
        return;
    }
    EmitText({static_cast<int>(std::lround(ux)), static_cast<int>(std::lround(uy))}, string, font);
}

// TextExtent records nothing. It divides the measured pixels by the scale to give logical units.
Size MetafileSurface::TextExtent(const std::string& text) const {
    const ResolvedFont& font = Font();
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const double width = font.metrics.horizontalAdvance(string);
    const double height = font.metrics.height();
    return {static_cast<int>(std::lround(width / std::fabs(mapping().ScaleX()))),
            static_cast<int>(std::lround(height / std::fabs(mapping().ScaleY())))};
}

// The layout is done even when measureOnly is set. The height it returns is in logical units.
int MetafileSurface::DrawTextWrapped(const Rect& box, const std::string& text, bool measureOnly) {
    FlushLines();
    if (text.empty()) {
        return 0;
    }
    const ResolvedFont& font = Font();
    // The box is taken in device pixels, with its top-left corner found by min so that flipped
    // axes still work.
    const double left = std::min(mapping().DeviceX(box.left), mapping().DeviceX(box.right));
    const double top = std::min(mapping().DeviceY(box.top), mapping().DeviceY(box.bottom));
    const double width = std::fabs(mapping().DeviceX(box.right) - mapping().DeviceX(box.left));
    QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // "\r\n" is replaced first, so that it becomes one line break and not two.
    const QString lineBreak(QChar::LineSeparator);
    string.replace(QStringLiteral("\r\n"), lineBreak);
    string.replace(QLatin1Char('\n'), lineBreak);
    string.replace(QLatin1Char('\r'), lineBreak);

    // The lines break where the QPainter surface breaks them, and follow each other at the
    // font's cell height, as TextExtent measures one.
    QTextLayout layout(string, font.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap); // a word wider than the box runs past it
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    // Each line gets the box's width and sits one cell height below the last. Three lines give a
    // height of 3 × metrics.height().
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += font.metrics.height();
    }
    layout.endLayout();

    if (!measureOnly && !finished_) {
        // Upright lines from the box's left edge, whatever the font's escapement.
        LogFont upright = GetFont();
        upright.lfEscapement = 0;
        upright.lfOrientation = 0;
        SyncText(upright, kAlignLeft | kAlignTop);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QString piece = string.mid(line.textStart(), line.textLength());
            // The blanks and line break that end a line are not drawn.
            while (!piece.isEmpty() && piece.back().isSpace()) {
                piece.chop(1); // the blank or line break the line ends with
            }
            // Line positions are device pixels from the box's corner, scaled to units. A line
            // outside the limit is skipped alone, and the lines around it are still drawn.
            const double ux = (left + line.x()) * form_.unitsPerPixel;
            const double uy = (top + line.y()) * form_.unitsPerPixel;
            if (std::fabs(ux) < form_.coordinateLimit && std::fabs(uy) < form_.coordinateLimit) {
                EmitText({static_cast<int>(std::lround(ux)), static_cast<int>(std::lround(uy))},
                         piece, font);
            }
        }
    }
    return static_cast<int>(std::lround(height / std::fabs(mapping().ScaleY())));
}

// ---- Pictures ------------------------------------------------------------------------------

void MetafileSurface::RecordPicture(const Rect& box, const QImage& image) {
    // The box is already in metafile units. The bitmap's size is checked after conversion, against
    // the form's limit on a side.
    const MetafileBitmap bitmap = MakeBitmap(image);
    if (bitmap.pixels.empty()) {
        Fail("a picture could not be made into a bitmap");
        return;
    }
    if (bitmap.width > form_.maxBitmapSide || bitmap.height > form_.maxBitmapSide) {
        Fail("a picture of more than " + std::to_string(form_.maxBitmapSide) +
             " pixels on a side cannot be recorded in " + std::string(form_.name));
        return;
    }
    Recorded(records_->RecordBitmap(box, bitmap), "a picture");
}

Status MetafileSurface::DrawPicture(const Rect& box, const std::string& path) {
    FlushLines();
    Picture picture;
    // A picture that cannot be read is returned as a status and does not fail the surface, so the
    // metafile can still be finished.
    if (Status read = ReadPicture(path, picture); !read.ok()) {
        return read;
    }
    // A null picture records nothing and still counts as success.
    if (!finished_ && !picture.IsNull()) {
        RecordPicture(UnitsBox(box.left, box.top, box.right, box.bottom), picture.Image());
    }
    return Status::Ok();
}

// ---- Pen patterns --------------------------------------------------------------------------

std::span<const int> PenPattern(PenStyle style) {
    // The lengths alternate between dash and gap, for example 18 on and 6 off. Solid and null pens
    // have no pattern.
    static constexpr int kDash[] = {18, 6};
    static constexpr int kDot[] = {3, 3};
    switch (style) {
    case PenStyle::Dash:
        return kDash;
    case PenStyle::Dot:
        return kDot;
    case PenStyle::Solid:
    case PenStyle::Null:
        break;
    }
    return {};
}

// The points are walked with `left`, the length still owed to the current part. Each boundary
// inside a segment either ends a dash with a point or starts a new run. For (0,0)-(30,0) with {18,
// 6}, this gives the runs (0,0)-(18,0) and (24,0)-(30,0).
std::vector<std::vector<Point>> DashRuns(const std::vector<Point>& points,
                                         std::span<const int> pattern) {
    std::vector<std::vector<Point>> runs;
    if (points.empty() || pattern.empty()) {
        return runs;
    }
    std::size_t part = 0; // even parts are dashes, odd ones gaps
    double left = pattern[0];
    runs.push_back({points.front()});
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = points[i - 1];
        const Point b = points[i];
        const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        double done = 0;
        // The loop runs only while length > done, so t never divides by a zero length. A boundary
        // that falls exactly at a segment's end is taken at the start of the next segment.
        while (length - done > left) {
            done += left;
            const double t = done / length;
            const Point at{static_cast<int>(std::lround(a.x + t * (b.x - a.x))),
                           static_cast<int>(std::lround(a.y + t * (b.y - a.y)))};
            if (part % 2 == 0) {
                runs.back().push_back(at);
            } else {
                runs.push_back({at});
            }
            part = (part + 1) % pattern.size();
            left = pattern[part];
        }
        // What remains of the current part carries over into the next segment, so the pattern runs
        // on across corners.
        left -= length - done;
        if (part % 2 == 0) {
            runs.back().push_back(b);
        }
    }
    // A dash that starts where the line ends draws nothing.
    std::erase_if(runs, [](const std::vector<Point>& run) { return run.size() < 2; });
    return runs;
}

} // namespace umbrak
