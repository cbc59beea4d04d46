// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dialkind.h"

#include <array>
#include <cstddef>

namespace umbrak {
namespace {

using enum ParameterPage;

// The kinds of the older layout are read into the polar-style kind; a record that still holds
// one keeps its name on the summary sheet, draws its outline only and shows the pages of any
// determined kind.
constexpr ParameterPages kOldKindPages{Dimensions, HourLines, Motto};

// Row n must be the kind of code n, which the assertion below checks. Designated initializers must
// follow DialKind's member order. Unnamed fields keep their defaults: not offered, drawn as
// outline only, with the Dimensions and Motto pages. That is how row 0 is set up, apart from being
// offered.
constexpr std::array<DialKind, 8> kKinds{{
    {
        .code = kDialOther,
        .name = " ",
        .offered = true,
    },
    {
        .code = kDialPolarStyle,
        .name = "Cadran à style fixe",
        .picture = ":/illustrations/polar.svg",
        .offered = true,
        .drawing = DialDrawing::Plane,
        .pages = {Dimensions, Orientation, Style, DateArcs, HourLines, Motto},
        .footOnDial = true,
        .hasPole = true,
        .styleShadow = true,
        .inclinable = true,
        .halfHours = true,
        .hourLineStep = true,
        .arcStep = true,
        .meanTime = MeanTimeLines::HalfYears,
        .hoursFromSunrise = true,
    },
    {.code = kDialOldHorizontal, .name = "Horizontal", .pages = kOldKindPages},
    {.code = kDialOldEast, .name = "Oriental", .pages = kOldKindPages},
    {.code = kDialOldWest, .name = "Occidental", .pages = kOldKindPages},
    {
        .code = kDialAnalemmatic,
        .name = "Cadran analemmatique",
        .picture = ":/illustrations/analemmatic.svg",
        .offered = true,
        .drawing = DialDrawing::Analemmatic,
        .pages = {Dimensions, DateArcs, HourLines, Motto},
        .gnomonMovesWithDate = true,
        .halfHours = true,
    },
    {
        .code = kDialAltitude,
        .name = "Cadran de hauteur",
        .picture = ":/illustrations/altitude.svg",
        .offered = true,
        .drawing = DialDrawing::Altitude,
        .pages = {Dimensions, HourLines, Motto},
        .cylinder = true,
        .hourLineStep = true,
        .meanTime = MeanTimeLines::WholeYear,
    },
    {
        .code = kDialBifilar,
        .name = "Cadran vertical bifilaire",
        .picture = ":/illustrations/bifilar.svg",
        .offered = true,
        .drawing = DialDrawing::Plane,
        .pages = {Dimensions, Orientation, DateArcs, HourLines, Motto, Wires},
        .footOnDial = true,
        .wires = true,
        .styleShadow = true,
        .halfHours = true,
        .hourLineStep = true,
        .arcStep = true,
        .meanTime = MeanTimeLines::HalfYears,
        .hoursFromSunrise = true,
    },
}};

// Evaluated at compile time by the static_assert, so a missing or reordered row stops the build.
// Otherwise DialKindOf would silently return another kind's row.
constexpr bool RowsFollowTheirCodes() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        if (kKinds[i].code != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFollowTheirCodes(), "row n of the table is the kind of code n");

// Returned by reference, so it needs static storage. Code 255 matches no row, since the table
// covers 0 to 7.
constexpr DialKind kUnknownKind{.code = 255, .pages = kOldKindPages};

} // namespace

// Any code outside 0–7 gets the shared unknown row; for example, −1 and 9 both get it. The cast
// runs only after the range check.
const DialKind& DialKindOf(int code) {
    if (code < 0 || code >= static_cast<int>(kKinds.size())) {
        return kUnknownKind;
    }
    return kKinds[static_cast<std::size_t>(code)];
}

// The span views the static table, so it stays valid for the whole run.
std::span<const DialKind> DialKinds() {
    return kKinds;
}

// Two passes. The first counts the offered kinds. In the second, remaining is decremented before
// each code, so it counts the codes still to follow: ", " when more than one follows, " and "
// before the last, nothing after it. With 0, 1, 5, 6 and 7 offered, it goes 4, 3, 2, 1, 0 and
// gives "0, 1, 5, 6 and 7". One offered kind gives just its code; none gives an empty text.
std::string OfferedDialTypesText() {
    std::string text;
    std::size_t remaining = 0;
    for (const DialKind& kind : kKinds) {
        remaining += kind.offered ? 1 : 0;
    }
    for (const DialKind& kind : kKinds) {
        if (!kind.offered) {
            continue;
        }
        --remaining;
        // The uint8_t code is promoted to int, so it is written as digits rather than as a
        // character.
        text += std::to_string(kind.code);
        text += remaining > 1 ? ", " : remaining == 1 ? " and " : "";
    }
    return text;
}

} // namespace umbrak
