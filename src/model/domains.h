// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values that the program's dialogs give each field of a dial: a field's domain. The
// record itself holds far more (a latitude of 3e19, a step of -5 minutes), and a file written by
// something else may hold anything; the command-line tool refuses a value outside its field's
// domain, and a loaded dial is brought within the domains as the dialogs would bring it.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "model/sundial.h"

namespace umbrak {

// How the values of a field are bounded.
enum class DomainRule {
    Range,       // low to high
    DivisorOf60, // low to high, and a divisor of 60 (the minutes between two mean-time lines)
    DialType,    // a type the type dialog offers (DialKind::offered): 0, 1, 5, 6 or 7
    ArcDate,     // an empty slot 0/0, or a day 1 to 31 of a month 1 to 12
    FileVersion, // one of the two layouts a dial file is read in
};

// How a field is stored in the record.
enum class DomainStorage { Real, Byte, Int16, Int32, DayMonth };

struct FieldDomain {
    std::size_t offset; // of the field, or of the first element of an array, in the record
    int count;          // elements of an array sharing the domain, 1 for a single field
    std::size_t stride; // bytes from one element to the next
    DomainStorage storage;
    DomainRule rule;
    double low;
    double high;
    // False where a value outside the domain is kept as the file holds it: a dial with no size
    // draws nothing and is refused by printing, which invents no size; the format tag has been
    // checked by the load itself.
    bool clampOnLoad;
};

// One row a field that has a domain, in the order of the record.
std::span<const FieldDomain> FieldDomains();

// The domain in words ("-180 to 180"), when the field at `offset` of the record (a single field
// or any element of an array) holds a value outside it; nothing when the value lies within, or
// when the field has no domain.
std::optional<std::string> OutsideDomain(const Sundial& dial, std::size_t offset);

// Brings every field that the load clamps within its domain, as the dialogs would on their OK:
// a number to its nearer bound, the minutes between mean-time lines up to the next divisor of
// 60; a dial type that no dialog offers becomes "other", which it was drawn as, and a date arc
// that is no date becomes an empty slot, which it was drawn as.
void ClampToDomains(Sundial& dial);

} // namespace umbrak
