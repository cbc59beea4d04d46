// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QRawFont>
#include <QRectF>

#include <array>
#include <atomic>
#include <cstddef>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "trace/basicsurface.h"

class QImage;
class QPainter;
class QPaintDevice;

namespace umbrak {

// The Qt font for a LogFont at a scale of `pixelsPerUnit` device pixels per logical unit, for
// text drawn on `device`. The face is looked up through the system's font configuration, which
// gives a metric-compatible face when the named one is missing (Liberation Sans for Arial). A
// negative lfHeight is the character (em) height, a positive one the cell height (ascent plus
// descent), both in logical units; 0 is `defaultHeight` logical units of character height.
// lfWidth, when not 0, is the average character width the font is stretched to.
QFont FontFromLogFont(const LogFont& font, double pixelsPerUnit, int defaultHeight,
                      const QPaintDevice* device = nullptr);

// A drawing surface on a QPainter, whatever it paints on: a QImage, an SVG or PDF writer, a
// widget or a printer. Every primitive is mapped from logical to device coordinates by the
// surface's own mapping and drawn in device coordinates, so text stays upright when logical y
// grows upwards.
//
// On raster devices coordinates are rounded to whole pixels and lines run through pixel
// centres, so that a one-pixel line along an axis covers exactly one row or column, and a
// rectangle without outline fills whole pixels; lines and text are anti-aliased. On vector
// devices (SVG, PDF, printers through PDF) coordinates are kept exact.
//
// Pen widths are logical units scaled by the mapping; 0, or a width under one device pixel,
// is the thinnest line, unless SetThinnestLineMm gives lines a width of their own. The Not pen mode
// inverts the pixels under a shape (outline and fill together, each pixel once) where the device
// can combine pixels; elsewhere it paints in the pen and brush colours. TextOut leaves the current
// position at the text's reference point.
class QPainterSurface final : public BasicSurface {
public:
    // `pixelsPerMm` is the device's resolution, which the metric mapping mode uses. The
    // painter's render hints are set for dial drawing.
    QPainterSurface(QPainter& painter, double pixelsPerMmX, double pixelsPerMmY);
    QPainterSurface(QPainter& painter, double pixelsPerMm)
        : QPainterSurface(painter, pixelsPerMm, pixelsPerMm) {}
    // Draws the lines still held back.
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    void Flush() override { FlushLines(); }

    // Once `*stop` is true, the surface draws nothing more and its next line, shape or text
    // throws TraceStopped, which ends the trace drawing on it: a picture no one will see costs
    // nothing more. Null: always draws.
    void SetStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
    struct TraceStopped {};

    // Leaves out every line, shape, text and picture that falls wholly outside `area` (device
    // pixels): a page of a printout is traced with the whole dial, and a printer or a PDF would
    // otherwise be sent all of it for every page. A null rectangle leaves out nothing.
    void SetCullRect(const QRectF& area) { cull_ = area; }

    // Draws every line at least `mm` millimetres wide (at the resolution the surface was made
    // with), a pen of width 0 among them, however thin that is on the device: for what is made
    // at true size (kTrueSizeHairlineMm), where the device's thinnest line would be whatever the
    // printer or the reader of a PDF makes of it. 0, the default, keeps that thinnest line.
    void SetThinnestLineMm(double mm);

    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    Size TextExtent(const std::string& text) const override;
    int DrawTextWrapped(const Rect& box, const std::string& text, bool measureOnly) override;
    Status DrawPicture(const Rect& box, const std::string& path) override;
    // An image stretched over a rectangle, as DrawPicture draws a picture: the picture of a
    // file a window has read already.
    void DrawImage(const Rect& box, const QImage& image);

    // The character height of a font whose lfHeight is 0, in logical units: the dial lettering's
    // default height in the mapped modes, a usual screen size in the pixel mode.
    static constexpr int kDefaultDialFontHeight = 140;
    static constexpr int kDefaultPixelFontHeight = 16;

protected:
    void DrawLine(Point from, Point to) override;

private:
    // Segments that follow each other in one pen are held back and drawn as one polyline: a
    // dial has tens of thousands of them, and one call per segment would dominate a repaint.
    void FlushLines();
    std::vector<QPointF> polyline_;
    QPen polylinePen_;

    // The selected font made for the current scale, with its metrics. The few fonts made last
    // are kept: a dial's lettering goes to and fro between its two fonts, and making one
    // costs more than drawing many labels.
    struct LabelGlyphs;
    struct ResolvedFont {
        LogFont logFont;
        double pixelsPerUnit;
        QFont font;
        QFontMetricsF metrics;
        int id; // tells which font the painter was last given
        // Made for the first label that can use them.
        mutable std::shared_ptr<const LabelGlyphs> glyphs;
    };
    const ResolvedFont& Font() const;
    static constexpr std::size_t kKeptFonts = 4;

    // The glyphs and advances of the characters of numbers, dates and coordinates in a font.
    // A window letters hundreds of thousands of such labels on a dense dial; drawn from these
    // glyphs, a label is not laid out again each time. Kerning is off in the dial's fonts, and
    // these characters take part in no ligature, so the glyphs and their places are those a
    // text layout gives.
    struct LabelGlyphs {
        QRawFont raw;
        std::array<quint32, 128> index{}; // 0: not a label character, or not in the font
        std::array<qreal, 128> advance{};
    };
    // The font's label glyphs when every character of `text` has one, and the text is drawn
    // upright on a raster device; null otherwise (the text is laid out as any text).
    const LabelGlyphs* GlyphsFor(const ResolvedFont& font, const std::string& text) const;
    std::vector<quint32> glyphIndexes_;
    std::vector<QPointF> glyphPositions_;

    // A logical point on the device: where a line passes, and where a fill edge or text sits.
    QPointF StrokePoint(Point logical) const;
    QPointF EdgePoint(Point logical) const;
    QRectF EdgeBox(int left, int top, int right, int bottom) const;

    QPen DevicePen() const;
    // The device pen made last, and what it was made from: a dial draws thousands of
    // segments in a handful of pens.
    struct PenCache {
        Pen pen;
        PenMode mode;
        double scale;
        QPen device;
    };
    mutable std::optional<PenCache> penCache_;
    QPen MakeDevicePen() const;
    QBrush DeviceBrush() const;
    // Draws with `paint` (which sets its own pen and brush) on the device, or, in the Not pen
    // mode on a device that can combine pixels, inverts every pixel `paint` would mark within
    // `bounds`.
    void Mark(const std::function<void(QPainter&)>& paint, const QRectF& bounds);
    void DrawShape(int left, int top, int right, int bottom, bool ellipse);
    double UnitsPerPixelX() const;
    double UnitsPerPixelY() const;

    bool Stopped() const { return stop_ != nullptr && stop_->load(std::memory_order_relaxed); }
    // Throws TraceStopped once the surface has been told to stop, dropping held-back lines.
    void StopIfAsked();

    // Whether `box`, grown by `margin` pixels, reaches the cull rectangle (always without one).
    bool Reaches(const QRectF& box, double margin) const;
    // Draws the polyline's segments that reach the cull rectangle, in runs.
    void DrawCulledPolyline();

    QPainter& painter_;
    QRectF cull_;
    const double pixelsPerMmX_;
    double thinnestLine_ = 0; // device units
    const std::atomic<bool>* stop_ = nullptr;
    bool raster_;
    bool rasterOps_;
    mutable std::vector<ResolvedFont> fonts_; // the one used last first
    mutable int nextFontId_ = 0;
    // Upright text is drawn without saving the painter's state: the font it was given last
    // stays, and is not given again (setting a font costs a font resolution); the painter's
    // own font comes back when the surface ends.
    int painterFontId_ = -1;
    std::optional<QFont> callerFont_;
    void UseFontOnPainter(const ResolvedFont& font);
};

} // namespace umbrak
