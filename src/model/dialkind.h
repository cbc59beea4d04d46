// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each kind of dial is and offers, one row per value of the record's DialType: its name,
// its picture, the pages and options of the parameters dialog, its gnomon, and how the trace
// draws it. Code that needs to know what a dial has reads its row instead of comparing type
// codes, so a new kind of dial is a new row here and, when it draws differently, a new drawer
// in the trace.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "model/sundial.h"

namespace umbrak {

// How the trace draws a kind of dial, after the outline and before the motto.
enum class DialDrawing : std::uint8_t {
    OutlineOnly, // nothing more
    Plane,       // the shadow of one point (a style's tip, the wires' crossing) on a plane
    Analemmatic, // hour points on an ellipse, the gnomon moved along the minor axis with the date
    Altitude,    // the length of a style's shadow on an unrolled cylinder
};

// The pages of the parameters dialog, in tab order.
enum class ParameterPage : std::uint8_t {
    Dimensions,
    Orientation,
    Style,
    DateArcs,
    HourLines,
    Motto,
    Wires,
};

// A set of pages of the parameters dialog.
class ParameterPages {
public:
    constexpr ParameterPages(std::initializer_list<ParameterPage> pages) {
        for (const ParameterPage page : pages) {
            bits_ = static_cast<std::uint8_t>(bits_ | Bit(page));
        }
    }
    constexpr bool Has(ParameterPage page) const { return (bits_ & Bit(page)) != 0; }

private:
    static constexpr unsigned Bit(ParameterPage page) { return 1U << static_cast<unsigned>(page); }
    std::uint8_t bits_ = 0;
};

// The lines of mean time (hours corrected by the equation of time) that a kind offers.
enum class MeanTimeLines : std::uint8_t {
    None,
    WholeYear, // one choice for the whole year, kept in ShowEotWinter
    HalfYears, // one per half year (ShowEotWinter, ShowEotSummer), every HourInterval minutes
};

struct DialKind {
    std::uint8_t code = kDialOther; // the DialType value
    // The name on the summary sheet; empty for a code that no kind has.
    std::string_view name{};
    // The type dialog's illustration of the kind (a resource name); empty when it shows none.
    std::string_view picture{};
    // The type dialog offers it: a dial may hold it (the field's domain).
    bool offered = false;
    DialDrawing drawing = DialDrawing::OutlineOnly;
    ParameterPages pages{ParameterPage::Dimensions, ParameterPage::Motto};

    // The gnomon stands at a point of the plane, (StyleFootX, StyleFootY): the foot of a
    // straight style or the crossing of two wires, which the user may place with the mouse.
    bool footOnDial = false;
    // A straight style whose polar style meets the plane at a pole point: the trace computes the
    // pole and draws the sub-style line, the shadow's polar style and the sinuous hours from it,
    // and the Style page gives the style's geometry.
    bool hasPole = false;
    // Two wires in front of a vertical wall, the horizontal one StyleLength and the vertical one
    // SecondLength from it; the hour is read where their shadows cross.
    bool wires = false;
    // The shadow simulation draws the sun's spot and the gnomon's shadow over a trace made
    // without them (TraceShadow).
    bool styleShadow = false;
    // The plane takes any inclination (otherwise the kind fixes it).
    bool inclinable = false;
    // The gnomon moves along the minor axis with the date: the date list gives its positions
    // rather than date arcs.
    bool gnomonMovesWithDate = false;
    // The dial is a cylinder whose circumference is the width: the dialog shows its diameter and
    // the style length that the trace computes.
    bool cylinder = false;

    // The lines and steps that the parameters dialog offers for the kind.
    bool halfHours = false;
    bool hourLineStep = false; // days between the points of an hour line
    bool arcStep = false;      // minutes between the points of a date arc
    MeanTimeLines meanTime = MeanTimeLines::None;
    // Italian, Babylonian and antique hours, where they exist (HoursFromSunriseExist).
    bool hoursFromSunrise = false;

    constexpr bool ShowsPage(ParameterPage page) const { return pages.Has(page); }
};

// The row of a DialType value. A code that no kind has gets a row of its own, whose code 255
// names no kind: no name, not offered, drawn as its outline only, with the pages the dialog
// shows any kind but the undetermined one.
const DialKind& DialKindOf(int code);

// Every row, indexed by DialType (0 to 7), kinds of the older layout included.
std::span<const DialKind> DialKinds();

// The codes the type dialog offers in words: "0, 1, 5, 6 and 7".
std::string OfferedDialTypesText();

} // namespace umbrak
