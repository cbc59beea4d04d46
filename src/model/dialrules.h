// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rules about a dial that the dialogs and the drawing share: kept here once, so that what a
// dialog offers and what the trace draws cannot drift apart.

#include <array>

namespace umbrak {

// The polar circles' latitude (degrees). Beyond it the sun need not rise or set every day, so
// hours counted from sunrise or sunset (Italian, Babylonian and antique hours) do not exist
// every day: the trace draws none and the parameters dialog does not offer them. It is
// 90 degrees less the obliquity, rounded to the hundredth that dials have always used.
inline constexpr long double kPolarCircleLatitudeDeg = 66.56L;

// True when hours counted from sunrise or sunset exist at `latitudeDeg` (north positive):
// strictly inside the polar circles.
bool HoursFromSunriseExist(long double latitudeDeg);

// The straight style that the Style page proposes for a dial `heightTenths` high (tenths of a
// millimetre): a tenth of the height long, its foot on the vertical axis a fifth of the height
// above the centre. In whole millimetres, truncated, as the page's fields hold them.
struct AutomaticStyleMm {
    int length = 0;
    int footX = 0;
    int footY = 0;
};
AutomaticStyleMm AutomaticStyle(int heightTenths);

// The wires that the wires page proposes for a bifilar dial `heightTenths` high: the
// horizontal wire a tenth of the height from the wall, the vertical one six fifths of that
// (of the truncated millimetres, as the page has always computed it), crossing on the vertical
// axis a fifth of the height above the centre. Whole millimetres, truncated.
struct AutomaticWiresMm {
    int horizontal = 0;
    int vertical = 0;
    int crossingX = 0;
    int crossingY = 0;
};
AutomaticWiresMm AutomaticWires(int heightTenths);

// A date that a preset of the date list puts in a slot (1 to 18).
struct ArcPreset {
    int slot = 0;
    int day = 0;
    int month = 0;
};

// The zodiac preset: the sun's entries into the signs that the solstice and equinox arcs do not
// already mark. Each declination arc serves two dates of the year, so four dates (Aquarius,
// Pisces, Taurus, Gemini) give the other eight signs; they go to slots 13 to 16, after the
// twelve slots of the first-of-month preset. The dialog also turns the solstice arcs on with
// them.
inline constexpr std::array<ArcPreset, 4> kZodiacArcDates{{
    {13, 21, 1},
    {14, 21, 2},
    {15, 21, 4},
    {16, 21, 5},
}};

} // namespace umbrak
