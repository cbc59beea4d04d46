// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/dialview.h"

#include <cstdlib>

#include "trace/tracedial.h"

namespace umbrak {
namespace {

// numerator / denominator rounded to the nearest integer, halves to even; exact, so that a
// half is recognised as one. The denominator is positive.
int RoundHalfEven(long long numerator, long long denominator) {
    long long quotient = numerator / denominator; // truncated toward zero
    const long long twiceRemainder = 2 * std::llabs(numerator % denominator);
    const long long sign = numerator < 0 ? -1 : 1;
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) {
        quotient += sign;
    }
    return static_cast<int>(quotient);
}

// The margin factor 1.1 of the view, as the fraction 11/10 so that 1.1 × n rounds exactly.
int TimesMargin(int halfSize) {
    return RoundHalfEven(11LL * halfSize, 10);
}

} // namespace

void ViewMapping(Surface& surface, const Sundial& dial, const Rect& target) {
    // C++ division truncates toward zero, as the view's halvings require.
    surface.SetMapMode(MapMode::Isotropic);
    surface.SetWindowOrg(0, 0);
    surface.SetWindowExt(TimesMargin(dial.Width / 2), -TimesMargin(dial.Height / 2));
    surface.SetViewportOrg((target.left + target.right) / 2, (target.top + target.bottom) / 2);
    surface.SetViewportExt((target.right - target.left) / 2, (target.bottom - target.top) / 2);
}

void DrawDialViewBase(Sundial& dial, Surface& surface, const Rect& target,
                      const DialViewHooks& hooks) {
    ViewMapping(surface, dial, target);

    // The dial surface, in the brush the caller chose.
    const int left = -dial.Width / 2;
    const int right = dial.Width / 2;
    const int bottom = -dial.Height / 2;
    const int top = dial.Height / 2;
    surface.SetPen(kStockBlackPen);
    surface.Rectangle(left, bottom, right, top);

    // The drop shadow: d = round(Height/140 + Width/140), 89 units for a 750 × 500 mm dial.
    const int d = RoundHalfEven(static_cast<long long>(dial.Height) + dial.Width, 140);
    const Brush brush = surface.GetBrush();
    const Pen pen = surface.GetPen();
    surface.SetBrush(kStockDarkGreyBrush);
    surface.SetPen(kStockNullPen);
    surface.Rectangle(left + d, bottom, right + d, bottom - d); // under the dial
    surface.Rectangle(right, top - d, right + d, bottom - d);   // on its right
    surface.SetBrush(brush);
    surface.SetPen(pen);

    if (hooks.wallpaper) {
        hooks.wallpaper(dial, surface);
    }
    if (dial.ShowPages && hooks.pageGrid) {
        hooks.pageGrid(dial, surface);
    }
}

TraceResult DrawDialView(Sundial& dial, Surface& surface, const Rect& target,
                         const TraceSettings& settings, const DialViewHooks& hooks) {
    DrawDialViewBase(dial, surface, target, hooks);
    const TraceResult result = TraceDial(dial, surface, 0, 0, settings);
    surface.Flush();
    return result;
}

namespace {

// A window canvas starts in pixels; a surface reused from an earlier paint is brought back.
void PixelMapping(Surface& surface) {
    surface.SetMapMode(MapMode::Text);
    surface.SetWindowOrg(0, 0);
    surface.SetViewportOrg(0, 0);
}

} // namespace

TraceResult PaintDialWindow(Sundial& dial, Surface& surface, int clientWidth, int clientHeight,
                            const TraceSettings& settings, const DialViewHooks& hooks) {
    PaintDialWindowBase(dial, surface, clientWidth, clientHeight, hooks);
    const TraceResult result = TraceDial(dial, surface, 0, 0, settings);
    surface.Flush();
    return result;
}

void PaintDialWindowBase(Sundial& dial, Surface& surface, int clientWidth, int clientHeight,
                         const DialViewHooks& hooks) {
    PixelMapping(surface);
    surface.SetBrush({BrushStyle::Solid, dial.BackgroundColor});
    surface.SetPen({dial.BackgroundColor, 0, PenStyle::Solid});
    surface.Rectangle(0, 0, clientWidth, clientHeight);
    surface.SetBrush({BrushStyle::Solid, dial.DialColor});
    DrawDialViewBase(dial, surface, {0, 0, clientWidth, clientHeight}, hooks);
}

TraceResult PaintDialWindowLines(Sundial& dial, Surface& surface, int clientWidth, int clientHeight,
                                 const TraceSettings& settings) {
    PixelMapping(surface);
    ViewMapping(surface, dial, {0, 0, clientWidth, clientHeight});
    // The pen and brush the base leaves: the outline's stock pen, the dial's colour.
    surface.SetPen(kStockBlackPen);
    surface.SetBrush({BrushStyle::Solid, dial.DialColor});
    const TraceResult result = TraceDial(dial, surface, 0, 0, settings);
    surface.Flush();
    return result;
}

} // namespace umbrak
