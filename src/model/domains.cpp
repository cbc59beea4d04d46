// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/domains.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "model/dialkind.h"
#include "model/geoposition.h"
#include "model/recordfield.h"
#include "model/units.h"

namespace umbrak {
namespace {

// Lengths in the record are tenths of a millimetre; the dialogs edit whole millimetres.
constexpr double kTenthsPerMm = 10;
// The dimensions page: a side of 50 to 3000 mm.
constexpr double kMinSide = 50 * kTenthsPerMm;
constexpr double kMaxSide = 3000 * kTenthsPerMm;
// The style, wires and sinuous hours pages: lengths of 0 to 3000 mm (the style's own box
// starts at 1 mm, the wires' at 0), feet and motto within 1500 mm of the centre.
constexpr double kMaxLength = 3000 * kTenthsPerMm;
constexpr double kMaxOffset = 1500 * kTenthsPerMm;
// The hour lines page: a point every 1 to 30 days.
constexpr double kMaxHourLineStep = 30;
// The position dialog: ±12 hours and ±59 minutes from Greenwich time.
constexpr double kTimeZoneHours = 12;
constexpr double kTimeZoneMinutes = 59;
// The font dialog takes sizes of 1 to 512 points, stored ten times as -lfHeight; a record
// whose font a dial window fills has 0, and files of the older program may hold the positive
// cell height that their font dialog wrote.
constexpr double kMaxFontHeight = 5120;
// The colours dialog: line widths of 0 to 100 tenths.
constexpr double kMaxLineWidth = 100;
constexpr int kMinutesPerHour = 60;
constexpr double kMaxDayOfMonth = 31;
constexpr double kMonthsInYear = 12;

constexpr std::size_t kInt16 = sizeof(std::int16_t);

// Builds the row of a lone field: a count of 1 and a stride of 0, since no element follows the
// first. By default the rule is a plain range and the load clamps the field.
constexpr FieldDomain Single(std::size_t offset, DomainStorage storage, double low, double high,
                             DomainRule rule = DomainRule::Range, bool clampOnLoad = true) {
    return {offset, 1, 0, storage, rule, low, high, clampOnLoad};
}

// One row per field, in record order. DomainAt returns the first row that matches, and
// ClampToDomains walks the rows in this order. The Arcs row covers 18 DayMonth slots and the
// LineWidths row covers 7 Int16 widths. The low and high of the Arcs and DialType rows are never
// read, because their rules do not use them.
const std::array kDomains = {
    Single(offsetof(Sundial, Latitude), DomainStorage::Real, -kLatitudeLimitDeg, kLatitudeLimitDeg),
    Single(offsetof(Sundial, Longitude), DomainStorage::Real, -kLongitudeLimitDeg,
           kLongitudeLimitDeg),
    Single(offsetof(Sundial, Declination), DomainStorage::Real, -kHalfTurnDeg, kHalfTurnDeg),
    Single(offsetof(Sundial, FileVersion), DomainStorage::Real, kOldFileVersion,
           kCurrentFileVersion, DomainRule::FileVersion, false),
    Single(offsetof(Sundial, Width), DomainStorage::Int16, kMinSide, kMaxSide, DomainRule::Range,
           false),
    Single(offsetof(Sundial, Height), DomainStorage::Int16, kMinSide, kMaxSide, DomainRule::Range,
           false),
    Single(offsetof(Sundial, StyleLength), DomainStorage::Int16, 0, kMaxLength),
    Single(offsetof(Sundial, SecondLength), DomainStorage::Int16, 0, kMaxLength),
    Single(offsetof(Sundial, TimeZoneHours), DomainStorage::Int16, -kTimeZoneHours, kTimeZoneHours),
    Single(offsetof(Sundial, ArcStep), DomainStorage::Int16, 1, kMinutesPerHour),
    Single(offsetof(Sundial, HourLineStep), DomainStorage::Int16, 1, kMaxHourLineStep),
    FieldDomain{offsetof(Sundial, Arcs), 18, sizeof(DayMonth), DomainStorage::DayMonth,
                DomainRule::ArcDate, 0, 0, true},
    Single(offsetof(Sundial, Inclination), DomainStorage::Real, 0, kHalfTurnDeg),
    Single(offsetof(Sundial, StyleFootX), DomainStorage::Int16, -kMaxOffset, kMaxOffset),
    Single(offsetof(Sundial, StyleFootY), DomainStorage::Int16, -kMaxOffset, kMaxOffset),
    Single(offsetof(Sundial, HourInterval), DomainStorage::Int16, 1, kMinutesPerHour,
           DomainRule::DivisorOf60),
    Single(offsetof(Sundial, MottoX), DomainStorage::Int16, -kMaxOffset, kMaxOffset),
    Single(offsetof(Sundial, MottoY), DomainStorage::Int16, -kMaxOffset, kMaxOffset),
    Single(offsetof(Sundial, DialType), DomainStorage::Byte, 0, 0, DomainRule::DialType),
    Single(offsetof(Sundial, DialFont) + offsetof(LogFont, lfHeight), DomainStorage::Int32,
           -kMaxFontHeight, kMaxFontHeight),
    FieldDomain{offsetof(Sundial, LineWidths), 7, kInt16, DomainStorage::Int16, DomainRule::Range,
                0, kMaxLineWidth, true},
    Single(offsetof(Sundial, TimeZoneMinutes), DomainStorage::Int16, -kTimeZoneMinutes,
           kTimeZoneMinutes),
};

using record::Get;
using record::Put;

// A type is in the domain exactly when DialKindOf marks it as offered by the type dialog.
bool IsDialType(int type) {
    return DialKindOf(type).offered;
}

// 0/0 is accepted as an empty slot. Otherwise the day and the month are each checked against their
// own range, not against the length of that month.
bool IsArcDate(DayMonth date) {
    if (date.day == 0 && date.month == 0) {
        return true;
    }
    return date.day >= 1 && date.day <= kMaxDayOfMonth && date.month >= 1 &&
           date.month <= kMonthsInYear;
}

// Reads the field at `offset` as a double, choosing the width and type from the row's storage.
// Within and Clamp deal with ArcDate rows before they call this, so a DayMonth is never read here.
double Number(const Sundial& dial, const FieldDomain& domain, std::size_t offset) {
    switch (domain.storage) {
    case DomainStorage::Real:
        return Get<Real6>(dial, offset).Value();
    case DomainStorage::Int32:
        return Get<std::int32_t>(dial, offset);
    case DomainStorage::Byte:
        return Get<std::uint8_t>(dial, offset);
    case DomainStorage::Int16:
    case DomainStorage::DayMonth:
        break;
    }
    return Get<std::int16_t>(dial, offset);
}

// ArcDate is handled first because a DayMonth is a pair of numbers, not one number that could be
// compared to bounds.
bool Within(const Sundial& dial, const FieldDomain& domain, std::size_t offset) {
    if (domain.rule == DomainRule::ArcDate) {
        return IsArcDate(Get<DayMonth>(dial, offset));
    }
    const double value = Number(dial, domain, offset);
    switch (domain.rule) {
    case DomainRule::DialType:
        return IsDialType(static_cast<int>(value));
    case DomainRule::FileVersion:
        // A file version must equal one of the two tags exactly; a value between them is outside.
        return value == domain.low || value == domain.high;
    case DomainRule::DivisorOf60:
        // The range test runs before the modulo, so the cast value is at least 1 and the division
        // never meets 0. For example, 15 passes, while 7 is within 1 to 60 but fails because 60 %
        // 7 is 4.
        return value >= domain.low && value <= domain.high &&
               kMinutesPerHour % static_cast<int>(value) == 0;
    case DomainRule::Range:
    case DomainRule::ArcDate:
        break;
    }
    return value >= domain.low && value <= domain.high; // false for NaN
}

// to_chars without a format writes the shortest text that reads back as the same double, so -1500
// prints as "-1500", with no trailing zeros. The 32 characters hold the longest such text.
std::string Format(double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

// Gives the words that OutsideDomain returns: the bounds of a range, or the rule itself for the
// other kinds.
std::string Describe(const FieldDomain& domain) {
    switch (domain.rule) {
    case DomainRule::Range:
        return Format(domain.low) + " to " + Format(domain.high);
    case DomainRule::DivisorOf60:
        return "the divisors of 60 (1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60)";
    case DomainRule::DialType:
        return "the dial types " + OfferedDialTypesText();
    case DomainRule::ArcDate:
        return "0/0 (no arc) and the days 1 to 31 of the months 1 to 12";
    case DomainRule::FileVersion:
        return "the two layouts of a dial file, " + Format(domain.low) + " and " +
               Format(domain.high);
    }
    return {};
}

// Called only for a value that Within has rejected. An arc, a dial type and an hour interval are
// replaced by a value of their rule; only a Range field is moved to a bound.
void Clamp(Sundial& dial, const FieldDomain& domain, std::size_t offset) {
    switch (domain.rule) {
    case DomainRule::ArcDate:
        Put(dial, offset, DayMonth{0, 0});
        return;
    case DomainRule::DialType:
        Put(dial, offset, static_cast<std::uint8_t>(kDialOther));
        return;
    case DomainRule::DivisorOf60:
        Put(dial, offset,
            static_cast<std::int16_t>(RaiseToDivisorOf60(Get<std::int16_t>(dial, offset))));
        return;
    case DomainRule::FileVersion:
        return; // never clamped: the load has refused any other tag
    case DomainRule::Range:
        break;
    }
    // Moves the value to its nearer bound. For example, a StyleFootX of 20000 tenths becomes
    // 15000, and a StyleLength of -50 becomes 0.
    const double value = std::clamp(Number(dial, domain, offset), domain.low, domain.high);
    switch (domain.storage) {
    case DomainStorage::Real:
        Put(dial, offset, *Real6::FromDouble(value)); // the bounds are small numbers
        break;
    case DomainStorage::Int32:
        // After clamping, the value lies within the row's bounds, so each cast fits its storage;
        // for instance, a font height of ±5120 fits easily in an int32.
        Put(dial, offset, static_cast<std::int32_t>(value));
        break;
    case DomainStorage::Byte:
        Put(dial, offset, static_cast<std::uint8_t>(value));
        break;
    case DomainStorage::Int16:
    case DomainStorage::DayMonth:
        Put(dial, offset, static_cast<std::int16_t>(value));
        break;
    }
}

// The row of the field at `offset` and whether `offset` starts one of its elements.
const FieldDomain* DomainAt(std::size_t offset) {
    // A single field matches only its own offset. For an array, the count > 1 test keeps the
    // modulo away from a stride of 0. An offset then matches when it falls on an element's start:
    // the Arcs offset plus 2 × sizeof(DayMonth) is slot 2, but an offset in the middle of a slot
    // matches no row.
    for (const FieldDomain& domain : kDomains) {
        if (offset == domain.offset) {
            return &domain;
        }
        if (domain.count > 1 && offset > domain.offset &&
            offset < domain.offset + domain.count * domain.stride &&
            (offset - domain.offset) % domain.stride == 0) {
            return &domain;
        }
    }
    return nullptr;
}

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const FieldDomain> FieldDomains() {
    return kDomains;
}

// Nothing is returned both when the offset has no row and when its value lies within the domain;
// only a value outside gets the domain in words.
std::optional<std::string> OutsideDomain(const Sundial& dial, std::size_t offset) {
    const FieldDomain* domain = DomainAt(offset);
    if (domain == nullptr || Within(dial, *domain, offset)) {
        return std::nullopt;
    }
    return Describe(*domain);
}

// Rows marked not to clamp on load (Width, Height and FileVersion) are skipped. Each array element
// is checked and clamped on its own, so one bad arc date empties only its own slot.
void ClampToDomains(Sundial& dial) {
    for (const FieldDomain& domain : kDomains) {
        if (!domain.clampOnLoad) {
            continue;
        }
        for (int i = 0; i < domain.count; ++i) {
            // For a single field the count is 1, so i stays 0 and the stride of 0 never matters.
            const std::size_t offset = domain.offset + static_cast<std::size_t>(i) * domain.stride;
            if (!Within(dial, domain, offset)) {
                Clamp(dial, domain, offset);
            }
        }
    }
}

} // namespace umbrak
