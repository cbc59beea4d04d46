// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/qpaintersurface.h"

#include <QBitmap>
#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "output/colours.h"
#include "output/picture.h"

namespace umbrak {
namespace {

// LogFont pitch and family values.
constexpr int kFixedPitch = 0x01;
constexpr int kFamilyRoman = 0x10;
constexpr int kFamilySwiss = 0x20;
constexpr int kFamilyModern = 0x30;
constexpr int kFamilyScript = 0x40;
constexpr int kFamilyDecorative = 0x50;

// Any pixel size serves to measure a face's cell against its em; a large one keeps the
// rounding of the font engine out of the ratio.
constexpr int kProbePixelSize = 1000;

QFont::StyleHint StyleHintOf(const LogFont& font) {
    switch (font.lfPitchAndFamily & 0xF0) {
    case kFamilyRoman:
        return QFont::Serif;
    case kFamilySwiss:
        return QFont::SansSerif;
    case kFamilyModern:
        return QFont::TypeWriter;
    case kFamilyScript:
        return QFont::Cursive;
    case kFamilyDecorative:
        return QFont::Decorative;
    default:
        return (font.lfPitchAndFamily & 0x03) == kFixedPitch ? QFont::TypeWriter : QFont::AnyStyle;
    }
}

// The face used when a LogFont names none: the usual face of its family.
QString DefaultFace(QFont::StyleHint hint) {
    switch (hint) {
    case QFont::Serif:
        return QStringLiteral("Times New Roman");
    case QFont::TypeWriter:
        return QStringLiteral("Courier New");
    default:
        return QStringLiteral("Arial");
    }
}

} // namespace

QFont FontFromLogFont(const LogFont& logFont, double pixelsPerUnit, int defaultHeight,
                      const QPaintDevice* device) {
    const QFont::StyleHint hint = StyleHintOf(logFont);
    const std::string face = logFont.FaceName();
    QFont font(face.empty() ? DefaultFace(hint) : QString::fromStdString(face));
    font.setStyleHint(hint);
    font.setWeight(logFont.lfWeight <= 0
                       ? QFont::Normal
                       : static_cast<QFont::Weight>(std::clamp<int>(logFont.lfWeight, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    font.setKerning(false); // text extents add up glyph advances, as the dial's layout expects

    double emPixels = 0;
    if (logFont.lfHeight < 0) {
        emPixels = -static_cast<double>(logFont.lfHeight) * pixelsPerUnit;
    } else if (logFont.lfHeight > 0) {
        // The cell height asked for, converted to the em height of this face.
        QFont probe(font);
        probe.setPixelSize(kProbePixelSize);
        const double cell = QFontMetricsF(probe, device).height();
        emPixels = logFont.lfHeight * pixelsPerUnit * (cell > 0 ? kProbePixelSize / cell : 1.0);
    } else {
        emPixels = defaultHeight * pixelsPerUnit;
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(emPixels))));

    if (logFont.lfWidth != 0) {
        const double average = QFontMetricsF(font, device).averageCharWidth();
        const double wanted = std::abs(static_cast<double>(logFont.lfWidth)) * pixelsPerUnit;
        if (average > 0) {
            font.setStretch(
                std::clamp(static_cast<int>(std::lround(100 * wanted / average)), 1, 4000));
        }
    }
    return font;
}

QPainterSurface::QPainterSurface(QPainter& painter, double pixelsPerMmX, double pixelsPerMmY)
    : BasicSurface(Mapping(pixelsPerMmX, pixelsPerMmY)), painter_(painter),
      pixelsPerMmX_(pixelsPerMmX) {
    const QPaintEngine* engine = painter.paintEngine();
    raster_ = engine != nullptr && engine->type() == QPaintEngine::Raster;
    // Vector engines claim the raster operations too, but cannot combine with what is below.
    rasterOps_ = raster_ && engine->hasFeature(QPaintEngine::RasterOpModes);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
}

QPainterSurface::~QPainterSurface() {
    FlushLines();
    // The caller's font back, unless the caller has already ended its painting.
    if (callerFont_ && painter_.isActive()) {
        painter_.setFont(*callerFont_);
    }
}

void QPainterSurface::UseFontOnPainter(const ResolvedFont& font) {
    if (painterFontId_ == font.id) {
        return;
    }
    if (!callerFont_) {
        callerFont_ = painter_.font();
    }
    painter_.setFont(font.font);
    painterFontId_ = font.id;
}

void QPainterSurface::FlushLines() {
    if (polyline_.size() >= 2 && !Stopped()) {
        painter_.setPen(polylinePen_);
        if (cull_.isNull()) {
            painter_.drawPolyline(polyline_.data(), static_cast<int>(polyline_.size()));
        } else {
            DrawCulledPolyline();
        }
    }
    polyline_.clear();
}

bool QPainterSurface::Reaches(const QRectF& box, double margin) const {
    if (cull_.isNull()) {
        return true;
    }
    // Compared by hand: QRectF::intersects takes a horizontal or vertical segment's box, of
    // no area, for empty.
    const QRectF b = box.normalized();
    return b.right() + margin >= cull_.left() && b.left() - margin <= cull_.right() &&
           b.bottom() + margin >= cull_.top() && b.top() - margin <= cull_.bottom();
}

void QPainterSurface::DrawCulledPolyline() {
    const double margin = polylinePen_.widthF() + 2;
    std::size_t start = 0; // the first point of the run being gathered
    const auto drawRun = [&](std::size_t end) {
        if (end > start) {
            painter_.drawPolyline(polyline_.data() + start, static_cast<int>(end - start + 1));
        }
    };
    for (std::size_t i = 1; i < polyline_.size(); ++i) {
        if (!Reaches(QRectF(polyline_[i - 1], polyline_[i]), margin)) {
            drawRun(i - 1);
            start = i;
        }
    }
    drawRun(polyline_.size() - 1);
}

double QPainterSurface::UnitsPerPixelX() const {
    return 1.0 / std::fabs(mapping().ScaleX());
}

double QPainterSurface::UnitsPerPixelY() const {
    return 1.0 / std::fabs(mapping().ScaleY());
}

QPointF QPainterSurface::StrokePoint(Point logical) const {
    if (raster_) {
        const Point device = mapping().ToDevice(logical);
        return {device.x + 0.5, device.y + 0.5}; // the centre of the pixel
    }
    return {mapping().DeviceX(logical.x), mapping().DeviceY(logical.y)};
}

QPointF QPainterSurface::EdgePoint(Point logical) const {
    if (raster_) {
        const Point device = mapping().ToDevice(logical);
        return {static_cast<double>(device.x), static_cast<double>(device.y)};
    }
    return {mapping().DeviceX(logical.x), mapping().DeviceY(logical.y)};
}

QRectF QPainterSurface::EdgeBox(int left, int top, int right, int bottom) const {
    return QRectF(EdgePoint({left, top}), EdgePoint({right, bottom})).normalized();
}

void QPainterSurface::SetThinnestLineMm(double mm) {
    thinnestLine_ = std::max(0.0, mm) * pixelsPerMmX_;
    penCache_.reset();
}

QPen QPainterSurface::DevicePen() const {
    const Pen pen = GetPen();
    const PenMode mode = GetPenMode();
    const double scale = mapping().ScaleX();
    if (!penCache_ || !(penCache_->pen == pen) || penCache_->mode != mode ||
        penCache_->scale != scale) {
        penCache_ = PenCache{pen, mode, scale, MakeDevicePen()};
    }
    return penCache_->device;
}

QPen QPainterSurface::MakeDevicePen() const {
    const Pen pen = GetPen();
    if (pen.style == PenStyle::Null) {
        return QPen(Qt::NoPen);
    }
    QPen device(ResolveColour(pen.colour));
    const double width = std::max(pen.width * std::fabs(mapping().ScaleX()), thinnestLine_);
    if (width < 1.0 && thinnestLine_ <= 0) {
        device.setWidth(0); // the thinnest line: one pixel, whatever the scale
        // Anti-aliased, a flat end covers half of its end pixel, and the segments of a path
        // would meet on a paler pixel; square ends cover it whole. Dots and dashes keep flat
        // ends, and so does an inverting line, which leaves its last pixel to the next segment
        // so that a pixel where two segments meet is inverted once.
        const bool inverting = GetPenMode() == PenMode::Not && rasterOps_;
        device.setCapStyle(raster_ && !inverting && pen.style == PenStyle::Solid ? Qt::SquareCap
                                                                                 : Qt::FlatCap);
    } else {
        device.setWidthF(width);
        device.setCapStyle(Qt::RoundCap);
        device.setJoinStyle(Qt::RoundJoin);
    }
    switch (pen.style) {
    case PenStyle::Dot:
        device.setStyle(Qt::DotLine);
        break;
    case PenStyle::Dash:
        device.setStyle(Qt::DashLine);
        break;
    case PenStyle::Solid:
    case PenStyle::Null:
        break;
    }
    return device;
}

QBrush QPainterSurface::DeviceBrush() const {
    const Brush brush = GetBrush();
    if (brush.style == BrushStyle::Clear) {
        return QBrush(Qt::NoBrush);
    }
    return QBrush(ResolveColour(brush.colour));
}

void QPainterSurface::Mark(const std::function<void(QPainter&)>& paint, const QRectF& bounds) {
    FlushLines();
    if (GetPenMode() != PenMode::Not || !rasterOps_) {
        paint(painter_);
        return;
    }
    // The shape is drawn aliased into a mask first, so that a pixel under both the outline and
    // the fill, or under two ends of a closed outline, is inverted once.
    const QPaintDevice* device = painter_.device();
    const QRect area = bounds.toAlignedRect() & QRect(0, 0, device->width(), device->height());
    if (area.isEmpty()) {
        return;
    }
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.translate(-area.topLeft());
        paint(maskPainter);
    }
    const QRegion marked =
        QRegion(QBitmap::fromImage(mask.createAlphaMask())).translated(area.topLeft());
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setClipRegion(marked, painter_.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter_.fillRect(area, Qt::black);
    painter_.restore();
}

void QPainterSurface::StopIfAsked() {
    if (Stopped()) {
        polyline_.clear();
        throw TraceStopped{};
    }
}

void QPainterSurface::DrawLine(Point from, Point to) {
    StopIfAsked();
    if (GetPen().style == PenStyle::Null) {
        return;
    }
    const QPointF a = StrokePoint(from);
    const QPointF b = StrokePoint(to);
    const QPen pen = DevicePen();
    if (GetPenMode() != PenMode::Not || !rasterOps_) {
        if (polyline_.empty() || pen != polylinePen_ || polyline_.back() != a) {
            FlushLines();
            polylinePen_ = pen;
            polyline_.push_back(a);
        }
        polyline_.push_back(b);
        return;
    }
    const double margin = pen.widthF() + 2;
    Mark(
        [&](QPainter& p) {
            p.setPen(pen);
            p.drawLine(a, b);
        },
        QRectF(a, b).normalized().adjusted(-margin, -margin, margin, margin));
}

void QPainterSurface::DrawShape(int left, int top, int right, int bottom, bool ellipse) {
    const bool outlined = GetPen().style != PenStyle::Null;
    const bool filled = GetBrush().style != BrushStyle::Clear;
    StopIfAsked();
    if (!outlined && !filled) {
        return;
    }
    // An outline runs through the centres of the corner pixels, like a line between them; a
    // fill alone covers the pixels from the left-top corner up to the right-bottom one.
    QRectF shape = EdgeBox(left, top, right, bottom);
    if (outlined && raster_) {
        shape.translate(0.5, 0.5);
    }
    const QPen pen = DevicePen();
    const QBrush brush = DeviceBrush();
    const double margin = pen.widthF() + 2;
    if (!Reaches(shape, margin)) {
        FlushLines();
        return;
    }
    // A thin outline goes round a rectangle as four lines, whose ends cover the corner pixels;
    // as one closed path, Qt's one-pixel pens leave the corners partly covered.
    const bool sides = !ellipse && outlined && raster_ && pen.isCosmetic();
    Mark(
        [&](QPainter& p) {
            p.setPen(sides ? QPen(Qt::NoPen) : pen);
            p.setBrush(brush);
            if (ellipse) {
                p.drawEllipse(shape);
            } else {
                p.drawRect(shape);
            }
            if (sides) {
                const QLineF edges[] = {{shape.topLeft(), shape.topRight()},
                                        {shape.topRight(), shape.bottomRight()},
                                        {shape.bottomRight(), shape.bottomLeft()},
                                        {shape.bottomLeft(), shape.topLeft()}};
                p.setPen(pen);
                p.drawLines(edges, 4);
            }
        },
        shape.adjusted(-margin, -margin, margin, margin));
}

void QPainterSurface::Rectangle(int left, int top, int right, int bottom) {
    DrawShape(left, top, right, bottom, false);
}

void QPainterSurface::Ellipse(int left, int top, int right, int bottom) {
    DrawShape(left, top, right, bottom, true);
}

const QPainterSurface::ResolvedFont& QPainterSurface::Font() const {
    const LogFont logFont = GetFont();
    const double pixelsPerUnit = std::fabs(mapping().ScaleY());
    const auto same = [&](const ResolvedFont& kept) {
        return std::memcmp(&kept.logFont, &logFont, sizeof(LogFont)) == 0 &&
               kept.pixelsPerUnit == pixelsPerUnit;
    };
    if (!fonts_.empty() && same(fonts_.front())) {
        return fonts_.front();
    }
    auto kept = std::find_if(fonts_.begin(), fonts_.end(), same);
    if (kept == fonts_.end()) {
        const int defaultHeight =
            mapping().mode() == MapMode::Text ? kDefaultPixelFontHeight : kDefaultDialFontHeight;
        const QFont font =
            FontFromLogFont(logFont, pixelsPerUnit, defaultHeight, painter_.device());
        if (fonts_.size() == kKeptFonts) {
            fonts_.pop_back();
        }
        fonts_.push_back(ResolvedFont{logFont, pixelsPerUnit, font,
                                      QFontMetricsF(font, painter_.device()), nextFontId_++,
                                      nullptr});
        kept = fonts_.end() - 1;
    }
    std::rotate(fonts_.begin(), kept, kept + 1);
    return fonts_.front();
}

namespace {

// The characters of hour numbers, dates and coordinates.
bool IsLabelCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || std::strchr(" ()[];:,.+-/", c) != nullptr;
}

} // namespace

const QPainterSurface::LabelGlyphs* QPainterSurface::GlyphsFor(const ResolvedFont& font,
                                                               const std::string& text) const {
    if (!raster_ || GetFont().lfEscapement % 3600 != 0 || font.font.underline() ||
        font.font.strikeOut() || (font.font.stretch() != 0 && font.font.stretch() != 100)) {
        return nullptr;
    }
    for (const char c : text) {
        if (c == '\0' || !IsLabelCharacter(static_cast<unsigned char>(c))) {
            return nullptr;
        }
    }
    if (font.glyphs == nullptr) {
        auto glyphs = std::make_shared<LabelGlyphs>();
        glyphs->raw = QRawFont::fromFont(font.font);
        for (unsigned char c = 1; c < 128; ++c) {
            if (!IsLabelCharacter(c)) {
                continue;
            }
            const QChar character(static_cast<char16_t>(c));
            int count = 1;
            quint32 index = 0;
            if (glyphs->raw.isValid() &&
                glyphs->raw.glyphIndexesForChars(&character, 1, &index, &count) && count == 1) {
                QPointF advance;
                glyphs->raw.advancesForGlyphIndexes(&index, &advance, 1);
                glyphs->index[c] = index;
                glyphs->advance[c] = advance.x();
            }
        }
        font.glyphs = std::move(glyphs); // kept with the font, which is kept a while
    }
    for (const char c : text) {
        if (font.glyphs->index[static_cast<unsigned char>(c)] == 0) {
            return nullptr; // drawn from another face, or missing: the layout decides
        }
    }
    return font.glyphs.get();
}

void QPainterSurface::TextOut(int x, int y, const std::string& text) {
    StopIfAsked();
    FlushLines();
    MoveTo(x, y);
    if (text.empty()) {
        return;
    }
    const ResolvedFont& font = Font();
    // However it is aligned or turned, a text stays within this many pixels of its point.
    if (!Reaches(QRectF(EdgePoint({x, y}), QSizeF(0, 0)),
                 (static_cast<double>(text.size()) + 1) * font.metrics.height())) {
        return;
    }
    const LabelGlyphs* glyphs = GlyphsFor(font, text);
    QString string;
    double width = 0;
    if (glyphs != nullptr) {
        // The glyphs side by side, each at the sum of the advances before it.
        glyphIndexes_.clear();
        glyphPositions_.clear();
        for (const char c : text) {
            const auto code = static_cast<unsigned char>(c);
            glyphIndexes_.push_back(glyphs->index[code]);
            glyphPositions_.emplace_back(width, 0);
            width += glyphs->advance[code];
        }
    } else {
        string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // Measuring lays the text out as much as drawing it does: only when the width is used.
        const bool widthUsed =
            (GetTextAlign() & kAlignHorizontalMask) != kAlignLeft || !BackgroundTransparent();
        width = widthUsed ? font.metrics.horizontalAdvance(string) : 0.0;
    }
    const double ascent = font.metrics.ascent();
    const double descent = font.metrics.descent();

    // The offset of the baseline's start from the reference point, in the text's direction.
    double dx = 0;
    switch (GetTextAlign() & kAlignHorizontalMask) {
    case kAlignCenter:
        dx = -width / 2;
        break;
    case kAlignRight:
        dx = -width;
        break;
    default:
        break;
    }
    double dy = ascent; // top: the baseline lies one ascent below the point
    switch (GetTextAlign() & kAlignVerticalMask) {
    case kAlignBaseline:
        dy = 0;
        break;
    case kAlignBottom:
        dy = -descent;
        break;
    default:
        break;
    }

    const QPointF at = EdgePoint({x, y});
    // The escapement turns anticlockwise as the text is seen, whatever the mapping's axes.
    const int escapement = GetFont().lfEscapement % 3600;
    if (escapement == 0 && raster_) {
        // Upright on a raster device (nearly every label of a window): the painter is moved to
        // the label's point and back, by whole pixels, which leaves its transformation exact,
        // instead of saving and restoring its whole state for each label.
        painter_.translate(at);
        if (!BackgroundTransparent()) {
            painter_.fillRect(QRectF(dx, dy - ascent, width, ascent + descent), Qt::white);
        }
        painter_.setPen(ResolveColour(GetTextColor()));
        if (glyphs != nullptr) {
            QGlyphRun run;
            run.setRawFont(glyphs->raw);
            run.setRawData(glyphIndexes_.data(), glyphPositions_.data(),
                           static_cast<int>(glyphIndexes_.size()));
            // A text layout starts at its point cut to a 64th of a pixel (toward zero) and
            // places its glyphs from there; the run's positions are cut one by one, so they are
            // given from the start cut as the layout cuts it, or a glyph could land on another
            // sixty-fourth and be drawn from another of its cached images.
            const auto toSixtyFourths = [](double v) { return std::trunc(v * 64) / 64; };
            painter_.drawGlyphRun(QPointF(toSixtyFourths(dx), toSixtyFourths(dy)), run);
        } else {
            UseFontOnPainter(font);
            painter_.drawText(QPointF(dx, dy), string);
        }
        painter_.translate(-at);
        return;
    }
    painter_.save();
    painter_.translate(at);
    painter_.rotate(-escapement / 10.0);
    if (!BackgroundTransparent()) {
        painter_.fillRect(QRectF(dx, dy - ascent, width, ascent + descent), Qt::white);
    }
    painter_.setFont(font.font);
    painter_.setPen(ResolveColour(GetTextColor()));
    painter_.drawText(QPointF(dx, dy), string);
    painter_.restore();
}

Size QPainterSurface::TextExtent(const std::string& text) const {
    const ResolvedFont& font = Font();
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const double width = font.metrics.horizontalAdvance(string);
    const double height = font.metrics.height();
    return {static_cast<int>(std::lround(width * UnitsPerPixelX())),
            static_cast<int>(std::lround(height * UnitsPerPixelY()))};
}

int QPainterSurface::DrawTextWrapped(const Rect& box, const std::string& text, bool measureOnly) {
    if (!measureOnly) {
        StopIfAsked();
    }
    FlushLines();
    if (text.empty()) {
        return 0;
    }
    const ResolvedFont& font = Font();
    const QRectF area = EdgeBox(box.left, box.top, box.right, box.bottom);
    measureOnly = measureOnly || !Reaches(area, font.metrics.height());
    QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QString lineBreak(QChar::LineSeparator);
    string.replace(QStringLiteral("\r\n"), lineBreak);
    string.replace(QLatin1Char('\n'), lineBreak);
    string.replace(QLatin1Char('\r'), lineBreak);

    QTextLayout layout(string, font.font, painter_.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap); // a word wider than the box runs past it
    layout.setTextOption(option);
    layout.beginLayout();
    // Lines follow each other at the font's cell height, as TextExtent measures one.
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        line.setPosition(QPointF(0, height));
        height += font.metrics.height();
    }
    layout.endLayout();

    if (!measureOnly) {
        painter_.save();
        if (!BackgroundTransparent()) {
            for (int i = 0; i < layout.lineCount(); ++i) {
                painter_.fillRect(layout.lineAt(i).naturalTextRect().translated(area.topLeft()),
                                  Qt::white);
            }
        }
        painter_.setPen(ResolveColour(GetTextColor()));
        layout.draw(&painter_, area.topLeft());
        painter_.restore();
    }
    return static_cast<int>(std::lround(height * UnitsPerPixelY()));
}

Status QPainterSurface::DrawPicture(const Rect& box, const std::string& path) {
    FlushLines();
    if (!Reaches(EdgeBox(box.left, box.top, box.right, box.bottom), 1)) {
        return Status::Ok();
    }
    // A window draws its pictures at every paint: the cache reads a file again only when it
    // has changed.
    const PictureCache::Entry& read = DrawnPictures().Read(path);
    if (!read.status) {
        return read.status;
    }
    read.picture.Draw(painter_, EdgeBox(box.left, box.top, box.right, box.bottom));
    return Status::Ok();
}

void QPainterSurface::DrawImage(const Rect& box, const QImage& image) {
    FlushLines();
    if (!Reaches(EdgeBox(box.left, box.top, box.right, box.bottom), 1)) {
        return;
    }
    painter_.drawImage(EdgeBox(box.left, box.top, box.right, box.bottom), image);
}

} // namespace umbrak
