// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rules about a dial that the dialogs and the drawing share: kept here once, so that what a
// dialog offers and what the trace draws cannot drift apart.

namespace umbrak {

// The polar circles' latitude (degrees). Beyond it the sun need not rise or set every day, so
// hours counted from sunrise or sunset (Italian, Babylonian and antique hours) do not exist
// every day: the trace draws none and the parameters dialog does not offer them. It is
// 90 degrees less the obliquity, rounded to the hundredth that dials have always used.
inline constexpr long double kPolarCircleLatitudeDeg = 66.56L;

// True when hours counted from sunrise or sunset exist at `latitudeDeg` (north positive):
// strictly inside the polar circles.
bool HoursFromSunriseExist(long double latitudeDeg);

} // namespace umbrak
