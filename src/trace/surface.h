// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "model/status.h"
#include "model/sundial.h"

namespace umbrak {

// The drawing surface a dial is traced on: a small device-context-like interface with a
// logical-to-device mapping, pens, brushes, a current position, fonts described by a LogFont,
// and aligned text. The dial is drawn in logical units of a tenth of a millimetre with y upwards;
// back-ends (QPainter for windows, pictures and printers; metafile writers) map that to their
// device. Text is always drawn upright.

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class MapMode {
    Text,      // one logical unit is one device pixel, y downwards (the initial mode)
    Isotropic, // window and viewport extents, with the same scale on both axes
    LoMetric,  // one logical unit is a tenth of a millimetre of the device, y upwards
};

enum class PenStyle { Solid, Dot, Dash, Null };

// How a pen paints: its colour, or the inverse of the pixels under it.
enum class PenMode { Copy, Not };

struct Pen {
    Colour colour = 0x000000;
    int width = 0; // logical units; 0 is the thinnest line the device draws
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// The width, in millimetres, of a pen of width 0 in whatever is made from a dial at true size:
// the print and the SVG, PDF and DXF drawings. The screen keeps the device's thinnest line, but
// a cutter, an engraver, a CAD program or a printer each makes something else of that one.
inline constexpr double kTrueSizeHairlineMm = 0.1;

enum class BrushStyle { Solid, Clear };

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Colour colour = 0xFFFFFF;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Text alignment: one horizontal value combined with one vertical value. It names the point of
// the text that is placed at the given position. Left and top together are 0.
enum TextAlignFlags : unsigned {
    kAlignLeft = 0,
    kAlignRight = 2,
    kAlignCenter = 6,
    kAlignTop = 0,
    kAlignBottom = 8,
    kAlignBaseline = 24,
};
inline constexpr unsigned kAlignHorizontalMask = 6;
inline constexpr unsigned kAlignVerticalMask = 24;

// Colours of the stock objects.
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kGrey = 0x808080;     // red, green and blue 128
inline constexpr Colour kDarkGrey = 0x404040; // the stock dark grey brush

inline constexpr Pen kStockBlackPen{kBlack, 0, PenStyle::Solid};
inline constexpr Pen kStockNullPen{kBlack, 0, PenStyle::Null};
inline constexpr Brush kStockHollowBrush{BrushStyle::Clear, kBlack};
inline constexpr Brush kStockDarkGreyBrush{BrushStyle::Solid, kDarkGrey};

class Surface {
public:
    virtual ~Surface() = default;

    // Mapping. Set the window origin and extents, then the viewport origin and extents; in
    // isotropic mode one viewport extent shrinks so that both axes have the same scale.
    virtual void SetMapMode(MapMode mode) = 0;
    virtual void SetWindowOrg(int x, int y) = 0;
    virtual void SetWindowExt(int cx, int cy) = 0;
    virtual void SetViewportOrg(int x, int y) = 0;
    virtual void SetViewportExt(int cx, int cy) = 0;
    virtual Point DeviceToLogical(Point device) const = 0;
    virtual Point LogicalToDevice(Point logical) const = 0;

    // Pens and brushes. The pen outlines lines, rectangles and ellipses; the brush fills
    // rectangles and ellipses.
    virtual void SetPen(const Pen& pen) = 0;
    virtual Pen GetPen() const = 0;
    virtual void SetPenMode(PenMode mode) = 0;
    virtual PenMode GetPenMode() const = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual Brush GetBrush() const = 0;
    // The line family (a LineFamily) whose pen the trace has just selected: the lines and
    // marks that follow belong to it until the next one. Surfaces that keep the families apart
    // (layers of a drawing for a cutter or a CAD program) listen; the others ignore it.
    virtual void SetLineFamily(int family) { (void)family; }

    // Lines from the current position.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual Point CurrentPosition() const = 0;

    // Shapes in a box given by two opposite corners.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;

    // Fonts: the height is in logical units (negative: the character height, positive: the
    // cell height), the escapement in tenths of a degree anticlockwise. Returns the font that
    // was selected before, so that it can be selected again.
    virtual LogFont SelectFont(const LogFont& font) = 0;
    virtual LogFont GetFont() const = 0;

    // Text, in UTF-8.
    virtual void SetTextColor(Colour colour) = 0;
    virtual Colour GetTextColor() const = 0;
    virtual void SetBackgroundTransparent(bool transparent) = 0;
    virtual void SetTextAlign(unsigned align) = 0;
    virtual unsigned GetTextAlign() const = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // The width and height of a line of text in the selected font, in logical units.
    virtual Size TextExtent(const std::string& text) const = 0;
    // Text broken into lines at word boundaries to fit the rectangle's width, from its top-left
    // corner; returns the height it takes, in logical units. With measureOnly, nothing is drawn.
    virtual int DrawTextWrapped(const Rect& box, const std::string& text, bool measureOnly) = 0;

    // A picture file (bitmap, JPEG, metafile) stretched over a rectangle.
    virtual Status DrawPicture(const Rect& box, const std::string& path) = 0;

    // Puts on the device whatever the surface still holds back (a surface may gather lines to
    // draw them together); it does so anyway before any other mark and when it is destroyed.
    virtual void Flush() {}
};

} // namespace umbrak
