// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "model/sundial.h"
#include "trace/surface.h"
#include "trace/tracesettings.h"

namespace umbrak {

// Sets on `surface` the mapping that fits a dial, with a margin of a tenth of its half-size on
// every side, into `target` (device pixels): isotropic, one logical unit per tenth of a
// millimetre, origin at the dial's centre, y upwards. The window extents are 1.1 times the
// dial's half-sizes, rounded to the nearest with halves to even; the viewport is centred on the
// target with half its size as extents, and the surface shrinks one of them so that both axes
// share the scale. The window is set before the viewport, as the isotropic rule needs.
void ViewMapping(Surface& surface, const Sundial& dial, const Rect& target);

// What the sundial view draws between the dial surface and the dial's lines, when it draws it:
// the wallpaper stretched over the dial, and the grid of printer pages (only when the dial's
// ShowPages is set). Both are called with the dial mapping in place.
struct DialViewHooks {
    std::function<void(const Sundial&, Surface&)> wallpaper;
    std::function<void(const Sundial&, Surface&)> pageGrid;
};

// Draws a dial fitted into `target`: the view mapping, the dial surface outlined with the stock
// black pen and filled with the current brush (the caller sets it to the DialColor), a dark grey
// drop shadow under and right of it, the wallpaper, the page grid, then every line of the dial
// by TraceDial with no offset and `settings`. The pen and brush in force after the outline come
// back after the shadow; TraceDial then leaves the surface as it says. Returns what the trace
// found.
TraceResult DrawDialView(Sundial& dial, Surface& surface, const Rect& target,
                         const TraceSettings& settings, const DialViewHooks& hooks = {});

// DrawDialView without the trace: the view mapping, the dial surface, its drop shadow, the
// wallpaper and the page grid, leaving the surface as DrawDialView leaves it before tracing.
void DrawDialViewBase(Sundial& dial, Surface& surface, const Rect& target,
                      const DialViewHooks& hooks = {});

// Paints a sundial window's client area of clientWidth × clientHeight pixels: the background
// in the dial's BackgroundColor, then the dial view over the whole client area with the brush
// in its DialColor. `surface` is a window canvas in pixels (its mapping is reset to pixels).
TraceResult PaintDialWindow(Sundial& dial, Surface& surface, int clientWidth, int clientHeight,
                            const TraceSettings& settings, const DialViewHooks& hooks = {});

// A window's paint in two steps, which a picture drawn away from the window can use: the base
// (PaintDialWindow without the trace), then the lines traced over it on a surface of their own,
// set to the mapping, pen and brush the base leaves: together, PaintDialWindow's picture.
void PaintDialWindowBase(Sundial& dial, Surface& surface, int clientWidth, int clientHeight,
                         const DialViewHooks& hooks = {});
TraceResult PaintDialWindowLines(Sundial& dial, Surface& surface, int clientWidth, int clientHeight,
                                 const TraceSettings& settings);

} // namespace umbrak
