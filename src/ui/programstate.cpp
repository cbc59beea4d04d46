// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/programstate.h"

#include "model/dialkind.h"

namespace umbrak {

// The shadow simulation starts off and the simulated instant starts at zero.
bool ShadowSimulation = false;
DateTimeValue SimulationTime = 0;
LogFont DialLogFont = DefaultDialLogFont();
// The small font comes from the default dial font, not from DialLogFont, so a later change to
// DialLogFont does not change it.
LogFont SmallLogFont = MakeSmallLogFont(DefaultDialLogFont());
int EllipseSemiMajor = 0;
int EllipseSemiMinor = 0;
int TraceWaitMs = -1;
int PictureWaitMs = -1;

// The lettering comes from the dial itself, not from DialLogFont.
TraceSettings WindowTraceSettings(const Sundial& dial) {
    TraceSettings settings;
    settings.dialFont = dial.DialFont;
    settings.smallFont = SmallLogFont;
    settings.shadow = ShadowSimulation;
    settings.shadowTime = SimulationTime;
    return settings;
}

// A trace of any other kind of dial leaves the last analemmatic ellipse as it was.
void KeepTraceResult(const Sundial& dial, const TraceResult& result) {
    if (DialKindOf(dial.DialType).drawing == DialDrawing::Analemmatic) {
        EllipseSemiMajor = result.ellipseSemiMajor;
        EllipseSemiMinor = result.ellipseSemiMinor;
    }
}

} // namespace umbrak
