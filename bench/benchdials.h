// SPDX-License-Identifier: GPL-3.0-or-later
// The two dials the benchmarks measure: a new dial as the program makes it, and a dense dial
// with every family on and the finest steps.
#pragma once

#include "model/sundial.h"

namespace umbrak::bench {

inline Sundial DefaultDial() {
    Sundial d;
    InitSundial(d);
    d.DialFont = DefaultDialLogFont();
    return d;
}

inline Sundial DenseDial() {
    Sundial d = DefaultDial();
    (void)d.Latitude.Set(45.0);
    d.ShowSolstices = d.ShowHalfHours = d.ShowLegalHours = d.ShowEotSummer = true;
    d.ShowEotWinter = d.ShowItalic = d.ShowBabylonian = d.ShowAntiqueHours = true;
    d.ShowSinuousHours = true;
    d.StyleFootY = -1500; // the pole inside the dial, so that the sinuous lines are drawn
    d.HourLineStep = 1;
    d.ArcStep = 1;
    d.HourInterval = 15;
    for (int k = 0; k < 18; ++k) {
        d.Arcs[k] = {static_cast<std::int16_t>(1 + k % 28), static_cast<std::int16_t>(1 + k % 12)};
    }
    return d;
}

// The densest dial the program lets one make: the finest steps, an hour line every minute,
// every family, and every point's coordinates lettered beside it.
inline Sundial DenseLabelledDial() {
    Sundial d = DenseDial();
    d.HourInterval = 1;
    d.ShowCoordinates = true;
    return d;
}

inline Sundial MakeDial(long which) {
    return which == 0 ? DefaultDial() : DenseDial();
}
inline const char* DialName(long which) {
    return which == 0 ? "default" : "dense";
}

} // namespace umbrak::bench
