// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "astro/datetime.h"
#include "model/sundial.h"
#include "trace/tracesettings.h"

namespace umbrak {

// The state the program's windows share, set up at start-up. Traces do not read it: the windows
// build each trace's settings from it (WindowTraceSettings) and keep what a trace found.

// The simulated instant (local legal time) and whether the style's shadow is drawn for it.
extern bool ShadowSimulation;
extern DateTimeValue SimulationTime;

// The lettering font of new dials, and the active dial's font once a dial window is active;
// the small font of dates and coordinate marks.
extern LogFont DialLogFont;
extern LogFont SmallLogFont;

// Semi-axes of the ellipse of the last analemmatic dial a window traced, tenths of a mm.
extern int EllipseSemiMajor;
extern int EllipseSemiMinor;

// How long, in milliseconds, a dial window's paint waits for its lines traced on a thread of
// their own before it shows the dial without them (they follow when done); negative, the
// default: a window traces its dial while it paints. The program sets it at start-up.
extern int TraceWaitMs;

// How long, in milliseconds, a window's paint waits for a picture (wallpaper, photograph) read
// on another thread before it paints without it (it follows when read); negative, the default:
// a window reads its pictures while it paints. The program sets it at start-up.
extern int PictureWaitMs;

// The settings of a window's trace of `dial`: its own lettering, the program's small font, the
// shadow simulation, no listing.
TraceSettings WindowTraceSettings(const Sundial& dial);

// Keeps what a window's trace found that other windows show (the ellipse's semi-axes of an
// analemmatic dial).
void KeepTraceResult(const Sundial& dial, const TraceResult& result);

} // namespace umbrak
