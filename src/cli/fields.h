// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/status.h"
#include "model/sundial.h"

namespace umbrak {

// The dial record's fields by name, as the command-line tool reads and writes them.

enum class FieldKind {
    Real,      // Real6: "43.0"
    Int16,     // "-3000"
    Byte,      // "0" to "255"
    Int32,     // font metrics
    Flag,      // "true" / "false" (also "1" / "0")
    ColourRef, // 8 hexadecimal digits "00FF8000", or decimal
    ShortText, // ShortString, UTF-8 on the command line
    LongText,  // Text2001
    FaceName,  // the font's 32-byte face name
    DayMonth,  // "21/6"
};

struct FieldInfo {
    std::string name;   // "Latitude", "Arcs[1]", "DialFont.lfHeight"
    std::size_t offset; // in the record
    FieldKind kind;
};

// Every field of the record in file order; the reserved areas are not fields.
const std::vector<FieldInfo>& SundialFields();

// The field of that name, or nullptr.
const FieldInfo* FindField(std::string_view name);

// The field's value as text: reals with up to 15 significant digits and always a point, flags
// true/false, colours as 8 upper-case hexadecimal digits, texts in UTF-8 with line breaks
// written as the escapes \r and \n and a backslash as \\, so that AssignField reads any text
// back as it was.
std::string FormatField(const Sundial& dial, const FieldInfo& field);

// Stores a value given as text (in texts the escapes \r and \n stand for line breaks and \\ for
// one backslash; a backslash before any other character is kept as it is). On a
// malformed value, a value outside the field's range or a character that Windows-1252 cannot
// hold, the record is unchanged and the failure says why.
Status AssignField(Sundial& dial, const FieldInfo& field, std::string_view text);

// Fails, naming the field and its domain, when the value the field holds (stored from `text`
// by AssignField) is one that no dialog of the program gives it: a latitude beyond the poles, a
// step of no minutes. Fields the dialogs do not edit pass with whatever they hold.
Status CheckFieldDomain(const Sundial& dial, const FieldInfo& field, std::string_view text);

} // namespace umbrak
