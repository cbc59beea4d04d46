// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "trace/surface.h"

namespace umbrak {

// The logical-to-device mapping of a surface, as a device context keeps it.
class Mapping {
public:
    // `pixelsPerMm` is the device's resolution, used by the metric mode.
    explicit Mapping(double pixelsPerMmX = 96 / 25.4, double pixelsPerMmY = 96 / 25.4)
        : pixelsPerMmX_(pixelsPerMmX), pixelsPerMmY_(pixelsPerMmY) {}

    void SetMode(MapMode mode);
    MapMode mode() const { return mode_; }
    void SetWindowOrg(int x, int y) { windowOrg_ = {x, y}; }
    void SetWindowExt(int cx, int cy);
    void SetViewportOrg(int x, int y) { viewportOrg_ = {x, y}; }
    void SetViewportExt(int cx, int cy);

    Point windowOrg() const { return windowOrg_; }
    Size windowExt() const { return windowExt_; }
    Point viewportOrg() const { return viewportOrg_; }
    Size viewportExt() const { return viewportExt_; }

    // Device coordinates of a logical point, unrounded.
    double DeviceX(double x) const { return (x - windowOrg_.x) * ScaleX() + viewportOrg_.x; }
    double DeviceY(double y) const { return (y - windowOrg_.y) * ScaleY() + viewportOrg_.y; }
    // Device units per logical unit on each axis; negative where the axes run opposite ways.
    double ScaleX() const;
    double ScaleY() const;

    Point ToDevice(Point logical) const;
    Point ToLogical(Point device) const;

private:
    void FixIsotropic();

    double pixelsPerMmX_;
    double pixelsPerMmY_;
    MapMode mode_ = MapMode::Text;
    Point windowOrg_{0, 0};
    Size windowExt_{1, 1};
    Point viewportOrg_{0, 0};
    Size viewportExt_{1, 1};
};

// A surface that keeps its state (mapping, pen, brush, font, text settings, current position)
// and leaves the marks themselves to a back-end.
class BasicSurface : public Surface {
public:
    explicit BasicSurface(Mapping mapping = Mapping()) : mapping_(mapping) {}

    void SetMapMode(MapMode mode) override { mapping_.SetMode(mode); }
    void SetWindowOrg(int x, int y) override { mapping_.SetWindowOrg(x, y); }
    void SetWindowExt(int cx, int cy) override { mapping_.SetWindowExt(cx, cy); }
    void SetViewportOrg(int x, int y) override { mapping_.SetViewportOrg(x, y); }
    void SetViewportExt(int cx, int cy) override { mapping_.SetViewportExt(cx, cy); }
    Point DeviceToLogical(Point device) const override { return mapping_.ToLogical(device); }
    Point LogicalToDevice(Point logical) const override { return mapping_.ToDevice(logical); }

    void SetPen(const Pen& pen) override { pen_ = pen; }
    Pen GetPen() const override { return pen_; }
    void SetPenMode(PenMode mode) override { penMode_ = mode; }
    PenMode GetPenMode() const override { return penMode_; }
    void SetBrush(const Brush& brush) override { brush_ = brush; }
    Brush GetBrush() const override { return brush_; }

    void MoveTo(int x, int y) override { position_ = {x, y}; }
    void LineTo(int x, int y) override {
        DrawLine(position_, {x, y});
        position_ = {x, y};
    }
    Point CurrentPosition() const override { return position_; }

    LogFont SelectFont(const LogFont& font) override {
        const LogFont previous = font_;
        font_ = font;
        return previous;
    }
    LogFont GetFont() const override { return font_; }

    void SetTextColor(Colour colour) override { textColour_ = colour; }
    Colour GetTextColor() const override { return textColour_; }
    void SetBackgroundTransparent(bool transparent) override { transparent_ = transparent; }
    bool BackgroundTransparent() const { return transparent_; }
    void SetTextAlign(unsigned align) override { align_ = align; }
    unsigned GetTextAlign() const override { return align_; }

    const Mapping& mapping() const { return mapping_; }

protected:
    // A segment in the current pen and pen mode, logical coordinates.
    virtual void DrawLine(Point from, Point to) = 0;

private:
    Mapping mapping_;
    Pen pen_ = kStockBlackPen;
    PenMode penMode_ = PenMode::Copy;
    Brush brush_{BrushStyle::Solid, kWhite};
    LogFont font_{};
    Colour textColour_ = kBlack;
    bool transparent_ = false;
    unsigned align_ = kAlignLeft | kAlignTop;
    Point position_{0, 0};
};

// A surface that draws nothing: for listings and for measuring the trace alone. Text is
// measured as if every character were six tenths of the font height wide.
class NullSurface final : public BasicSurface {
public:
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TextOut(int x, int y, const std::string&) override { MoveTo(x, y); }
    Size TextExtent(const std::string& text) const override;
    int DrawTextWrapped(const Rect&, const std::string&, bool) override { return 0; }
    Status DrawPicture(const Rect&, const std::string&) override { return Status::Ok(); }

protected:
    void DrawLine(Point, Point) override {}
};

} // namespace umbrak
