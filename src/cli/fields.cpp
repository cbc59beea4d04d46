// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/fields.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "model/cp1252.h"
#include "model/domains.h"
#include "model/recordfield.h"

namespace umbrak {
namespace {

using record::Get;
using record::Put;

// The table pairs each field's name with its byte offset inside Sundial and its kind. Get and Put
// read and write the record at these offsets, and the order here is the order dump prints. Array
// members are spread into one entry per element.
std::vector<FieldInfo> BuildFields() {
    std::vector<FieldInfo> f;
    const auto add = [&f](std::string name, std::size_t offset, FieldKind kind) {
        f.push_back({std::move(name), offset, kind});
    };
// The macro stringizes the member, so each field's name is exactly the member's name.
#define UMBRAK_FIELD(name, kind) add(#name, offsetof(Sundial, name), FieldKind::kind)
    UMBRAK_FIELD(Latitude, Real);
    UMBRAK_FIELD(Longitude, Real);
    UMBRAK_FIELD(Declination, Real);
    UMBRAK_FIELD(FileVersion, Real);
    UMBRAK_FIELD(Width, Int16);
    UMBRAK_FIELD(Height, Int16);
    UMBRAK_FIELD(StyleLength, Int16);
    UMBRAK_FIELD(SecondLength, Int16);
    UMBRAK_FIELD(TimeZoneHours, Int16);
    UMBRAK_FIELD(ArcStep, Int16);
    UMBRAK_FIELD(HourLineStep, Int16);
    UMBRAK_FIELD(ShowSolstices, Flag);
    UMBRAK_FIELD(ShowHalfHours, Flag);
    UMBRAK_FIELD(ShowLegalHours, Flag);
    UMBRAK_FIELD(ShowEotWinter, Flag);
    UMBRAK_FIELD(ShowEotSummer, Flag);
    UMBRAK_FIELD(OldDialType, Byte);
    UMBRAK_FIELD(Comment, LongText);
    // Slots are numbered from 1. Arcs[3], for example, sits at offsetof(Sundial, Arcs) + 2 *
    // sizeof(DayMonth).
    for (int slot = 1; slot <= 18; ++slot) {
        add("Arcs[" + std::to_string(slot) + "]",
            offsetof(Sundial, Arcs) + (slot - 1) * sizeof(DayMonth), FieldKind::DayMonth);
    }
    UMBRAK_FIELD(ShowBabylonian, Flag);
    UMBRAK_FIELD(ShowItalic, Flag);
    UMBRAK_FIELD(TextColor, ColourRef);
    UMBRAK_FIELD(ShowAxes, Flag);
    UMBRAK_FIELD(ShowCoordinates, Flag);
    UMBRAK_FIELD(ShowSubstyle, Flag);
    UMBRAK_FIELD(ShowPages, Flag);
    UMBRAK_FIELD(FileName, ShortText);
    UMBRAK_FIELD(Modified, Flag);
    UMBRAK_FIELD(ShowSinuousHours, Flag);
    UMBRAK_FIELD(DialColor, ColourRef);
    UMBRAK_FIELD(BackgroundColor, ColourRef);
    UMBRAK_FIELD(WallpaperFile, ShortText);
    UMBRAK_FIELD(Inclination, Real);
    UMBRAK_FIELD(StyleFootX, Int16);
    UMBRAK_FIELD(StyleFootY, Int16);
    UMBRAK_FIELD(ShowSolarHours, Flag);
    UMBRAK_FIELD(ShowAntiqueHours, Flag);
    UMBRAK_FIELD(PoleX, Int16);
    UMBRAK_FIELD(PoleY, Int16);
    UMBRAK_FIELD(AltitudeStyleLength, Int16);
    UMBRAK_FIELD(HourInterval, Int16);
    UMBRAK_FIELD(MottoX, Int16);
    UMBRAK_FIELD(MottoY, Int16);
    UMBRAK_FIELD(Motto, ShortText);
    UMBRAK_FIELD(DialType, Byte);
#undef UMBRAK_FIELD
    // Font members are named "DialFont.lfHeight" and so on. Each one's offset is DialFont's offset
    // plus the member's offset within LogFont.
    const std::size_t font = offsetof(Sundial, DialFont);
#define UMBRAK_FONT(name, kind)                                                                    \
    add("DialFont." #name, font + offsetof(LogFont, name), FieldKind::kind)
    UMBRAK_FONT(lfHeight, Int32);
    UMBRAK_FONT(lfWidth, Int32);
    UMBRAK_FONT(lfEscapement, Int32);
    UMBRAK_FONT(lfOrientation, Int32);
    UMBRAK_FONT(lfWeight, Int32);
    UMBRAK_FONT(lfItalic, Byte);
    UMBRAK_FONT(lfUnderline, Byte);
    UMBRAK_FONT(lfStrikeOut, Byte);
    UMBRAK_FONT(lfCharSet, Byte);
    UMBRAK_FONT(lfOutPrecision, Byte);
    UMBRAK_FONT(lfClipPrecision, Byte);
    UMBRAK_FONT(lfQuality, Byte);
    UMBRAK_FONT(lfPitchAndFamily, Byte);
    // The FaceName entry points at lfFaceName itself. FormatField and AssignText subtract
    // offsetof(LogFont, lfFaceName) from it to reach the whole LogFont.
    UMBRAK_FONT(lfFaceName, FaceName);
#undef UMBRAK_FONT
    // Seven entries each for LineWidths and LineColors, indexed from 0 to 6.
    for (int i = 0; i < 7; ++i) {
        add("LineWidths[" + std::to_string(i) + "]",
            offsetof(Sundial, LineWidths) + i * sizeof(std::int16_t), FieldKind::Int16);
    }
    for (int i = 0; i < 7; ++i) {
        add("LineColors[" + std::to_string(i) + "]",
            offsetof(Sundial, LineColors) + i * sizeof(Colour), FieldKind::ColourRef);
    }
    add("TimeZoneMinutes", offsetof(Sundial, TimeZoneMinutes), FieldKind::Int16);
    add("PhotoFile", offsetof(Sundial, PhotoFile), FieldKind::ShortText);
    add("ShowDates", offsetof(Sundial, ShowDates), FieldKind::Flag);
    return f;
}

// Writes up to 15 significant digits in the shorter of fixed or exponent form. A result with no
// point gets ".0", so 43 prints as "43.0" and 1e+20 as "1.0e+20". The test for n and i leaves nan
// and inf, including negative ones, untouched.
std::string FormatReal(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".ni") == std::string::npos) { // not "nan" or "inf" either
        const auto e = text.find('e');
        text.insert(e == std::string::npos ? text.size() : e, ".0");
    }
    return text;
}

// A backslash is written \\ so that one followed by an r or an n reads back as itself.
std::string Escape(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The escapes \\, \r and \n become a backslash, CR and LF; a backslash before anything else is
// kept as it is (C:\Temp reads as typed; C:\new, written as dump does, is C:\\new).
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == '\\' || next == 'r' || next == 'n')) {
            out += next == 'r' ? '\r' : next == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Writes eight upper-case, zero-padded digits, most significant nibble first. 0xFF8000 gives
// "00FF8000", the form AssignField reads back as hexadecimal.
std::string Hex8(std::uint32_t value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i) {
        text[i] = digits[value & 0xF];
        value >>= 4;
    }
    return text;
}

// A whole decimal integer within [low, high], with an optional sign.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t low, std::int64_t high,
                                         bool& outOfRange) {
    // outOfRange lets the caller report a range instead of malformed text. A leading '+' is
    // stripped first, since from_chars accepts only a '-' sign.
    outOfRange = false;
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size()) {
        if (ec == std::errc::result_out_of_range && end == text.data() + text.size()) {
            outOfRange = true;
        }
        return std::nullopt;
    }
    // Both an overflow of int64, such as twenty nines, and a value inside int64 but outside [low,
    // high], such as 40000 for an Int16, count as out of range.
    if (ec == std::errc::result_out_of_range || value < low || value > high) {
        outOfRange = true;
        return std::nullopt;
    }
    return value;
}

// An empty text is not hex digits.
bool IsHexDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return true;
}

// Builds messages such as "Latitude: 'abc' is not a number".
Status Malformed(const FieldInfo& field, std::string_view text, std::string_view expected) {
    return Status::Fail(field.name + ": '" + std::string(text) + "' is not " +
                        std::string(expected));
}

Status OutOfRange(const FieldInfo& field, std::string_view text, std::string_view range) {
    return Status::Fail(field.name + ": " + std::string(text) + " is out of range (" +
                        std::string(range) + ")");
}

// Bounds come from the kind. The default branch serves Byte, giving 0 to 255. Width=40000, for
// example, fails with "Width: 40000 is out of range (-32768 to 32767)".
Status AssignInteger(Sundial& dial, const FieldInfo& field, std::string_view text) {
    std::int64_t low = 0;
    std::int64_t high = 0;
    switch (field.kind) {
    case FieldKind::Int16:
        low = std::numeric_limits<std::int16_t>::min();
        high = std::numeric_limits<std::int16_t>::max();
        break;
    case FieldKind::Int32:
        low = std::numeric_limits<std::int32_t>::min();
        high = std::numeric_limits<std::int32_t>::max();
        break;
    default:
        high = 255;
        break;
    }
    bool outOfRange = false;
    const auto value = ParseInteger(text, low, high, outOfRange);
    if (!value) {
        return outOfRange
                   ? OutOfRange(field, text, std::to_string(low) + " to " + std::to_string(high))
                   : Malformed(field, text, "a whole number");
    }
    // The value has already been checked against the kind's bounds, so these casts never truncate.
    if (field.kind == FieldKind::Int16) {
        Put(dial, field.offset, static_cast<std::int16_t>(*value));
    } else if (field.kind == FieldKind::Int32) {
        Put(dial, field.offset, static_cast<std::int32_t>(*value));
    } else {
        Put(dial, field.offset, static_cast<std::uint8_t>(*value));
    }
    return Status::Ok();
}

// Each text kind is read out of the record, changed on the copy, and written back only when
// SetUtf8 or SetFaceName accepts it, so a refused text leaves the dial as it was. limit is used
// only in the failure message.
Status AssignText(Sundial& dial, const FieldInfo& field, std::string_view text) {
    const std::string value = Unescape(text);
    bool stored = false;
    std::size_t limit = 0;
    if (field.kind == FieldKind::ShortText) {
        auto s = Get<ShortString>(dial, field.offset);
        stored = s.SetUtf8(value);
        limit = sizeof(s.chars);
        if (stored) {
            Put(dial, field.offset, s);
        }
    } else if (field.kind == FieldKind::LongText) {
        auto t = Get<Text2001>(dial, field.offset);
        stored = t.SetUtf8(value);
        limit = Text2001::kMaxLength;
        if (stored) {
            Put(dial, field.offset, t);
        }
    } else {
        auto font = Get<LogFont>(dial, field.offset - offsetof(LogFont, lfFaceName));
        stored = font.SetFaceName(value);
        // One byte of the face name is kept for its terminator, so the reported limit is one less
        // than the array.
        limit = sizeof(font.lfFaceName) - 1;
        if (stored) {
            Put(dial, field.offset - offsetof(LogFont, lfFaceName), font);
        }
    }
    if (stored) {
        return Status::Ok();
    }
    // After a refusal, the text is converted again to find the cause. Checks run in this order: a
    // character Windows-1252 cannot hold, then a NUL, and otherwise length.
    const auto bytes = Utf8ToCp1252(value);
    if (!bytes) {
        return Status::Fail(field.name +
                            ": the text holds a character that Windows-1252 cannot hold");
    }
    if (bytes->find('\0') != std::string::npos) {
        return Status::Fail(field.name + ": the text holds a NUL character");
    }
    return Status::Fail(field.name + ": the text is longer than " + std::to_string(limit) +
                        " characters");
}

} // namespace

// The table is built once, on the first call. The pointers that FindField returns therefore stay
// valid for the rest of the run.
const std::vector<FieldInfo>& SundialFields() {
    static const std::vector<FieldInfo> fields = BuildFields();
    return fields;
}

// A linear, case-sensitive search for an exact name. An unknown name, or an index outside an array
// such as Arcs[19], gives nullptr.
const FieldInfo* FindField(std::string_view name) {
    for (const FieldInfo& field : SundialFields()) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

// Produces the text that AssignField reads back for the same kind, which is why dump's lines can
// be given to set or new unchanged.
std::string FormatField(const Sundial& dial, const FieldInfo& field) {
    switch (field.kind) {
    case FieldKind::Real:
        return FormatReal(Get<Real6>(dial, field.offset).Value());
    case FieldKind::Int16:
        return std::to_string(Get<std::int16_t>(dial, field.offset));
    case FieldKind::Byte:
        return std::to_string(Get<std::uint8_t>(dial, field.offset));
    case FieldKind::Int32:
        return std::to_string(Get<std::int32_t>(dial, field.offset));
    case FieldKind::Flag:
        // Any nonzero value reads as true, while AssignField stores true as -1.
        return Get<std::int16_t>(dial, field.offset) != 0 ? "true" : "false";
    case FieldKind::ColourRef:
        return Hex8(Get<Colour>(dial, field.offset));
    case FieldKind::ShortText:
        return Escape(Get<ShortString>(dial, field.offset).Utf8());
    case FieldKind::LongText:
        return Escape(Get<Text2001>(dial, field.offset).Utf8());
    case FieldKind::FaceName:
        return Escape(Get<LogFont>(dial, field.offset - offsetof(LogFont, lfFaceName)).FaceName());
    case FieldKind::DayMonth: {
        const auto date = Get<DayMonth>(dial, field.offset);
        return std::to_string(date.day) + "/" + std::to_string(date.month);
    }
    }
    // Reached only for a kind value that no case above names.
    return {};
}

// Each branch writes into the dial only after every check on its text has passed, so a failing
// assignment leaves the record unchanged.
Status AssignField(Sundial& dial, const FieldInfo& field, std::string_view text) {
    switch (field.kind) {
    case FieldKind::Real: {
        std::string_view number = text;
        if (!number.empty() && number[0] == '+') {
            number.remove_prefix(1);
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        const bool whole = !number.empty() && end == number.data() + number.size();
        // from_chars accepts nan and inf spellings, so any text holding these letters is refused
        // as not a number.
        const bool word = number.find_first_of("nNiI") != std::string_view::npos; // nan, inf
        // An overflowing number is let through here so that it is reported below as out of range
        // rather than malformed.
        if (!whole || word || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
            return Malformed(field, text, "a number");
        }
        // FromDouble gives nothing for a value the 6-byte real cannot encode. That case is
        // reported with the same range message as an overflow.
        const auto encoded = Real6::FromDouble(value);
        if (ec == std::errc::result_out_of_range || !encoded) {
            return OutOfRange(field, text, "the 6-byte real holds up to about 1.7e38");
        }
        Put(dial, field.offset, *encoded);
        return Status::Ok();
    }
    case FieldKind::Int16:
    case FieldKind::Byte:
    case FieldKind::Int32:
        return AssignInteger(dial, field, text);
    case FieldKind::Flag: {
        std::int16_t value = 0;
        // true is stored as -1, with all bits set, and false as 0.
        if (text == "true" || text == "1") {
            value = -1;
        } else if (text != "false" && text != "0") {
            return Malformed(field, text, "true, false, 1 or 0");
        }
        Put(dial, field.offset, value);
        return Status::Ok();
    }
    case FieldKind::ColourRef: {
        // Eight digits are hexadecimal, as dump writes them; so is a 0x prefix. Anything else
        // is decimal (a decimal value of eight digits takes a leading zero).
        std::string_view digits = text;
        int base = 10;
        // "00FF8000" is read as hexadecimal, as is "0x00FF8000" or "0xff". "255" is read as
        // decimal and stored as 000000FF. A decimal of eight digits needs a leading zero, as in
        // "016744448".
        if (digits.size() == 8 && IsHexDigits(digits)) {
            base = 16;
        } else if (digits.size() > 2 && digits[0] == '0' &&
                   (digits[1] == 'x' || digits[1] == 'X')) {
            digits.remove_prefix(2);
            base = 16;
        }
        std::uint64_t value = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        if (digits.empty() || end != digits.data() + digits.size()) {
            return Malformed(field, text, "a colour (8 hexadecimal digits, or decimal)");
        }
        // A value above 32 bits, or one that overflows uint64, is out of range. Decimal
        // 4294967296, for example, is refused.
        if (ec != std::errc() || value > 0xFFFFFFFFu) {
            return OutOfRange(field, text, "00000000 to FFFFFFFF");
        }
        Put(dial, field.offset, static_cast<Colour>(value));
        return Status::Ok();
    }
    case FieldKind::ShortText:
    case FieldKind::LongText:
    case FieldKind::FaceName:
        return AssignText(dial, field, text);
    case FieldKind::DayMonth: {
        // The text is split at its first slash. "21/6" gives day 21 and month 6, while "21/6/2020"
        // fails because "6/2020" is not a whole number. Only the int16 range is checked here;
        // whether the date is real is left to CheckFieldDomain.
        const auto slash = text.find('/');
        if (slash == std::string_view::npos) {
            return Malformed(field, text, "a date day/month");
        }
        bool dayRange = false;
        bool monthRange = false;
        const auto day = ParseInteger(text.substr(0, slash), -32768, 32767, dayRange);
        const auto month = ParseInteger(text.substr(slash + 1), -32768, 32767, monthRange);
        if (!day || !month) {
            return dayRange || monthRange ? OutOfRange(field, text, "-32768 to 32767")
                                          : Malformed(field, text, "a date day/month");
        }
        Put(dial, field.offset,
            DayMonth{static_cast<std::int16_t>(*day), static_cast<std::int16_t>(*month)});
        return Status::Ok();
    }
    }
    // Reached only for a kind value the switch does not name.
    return Status::Fail(field.name + ": cannot be set");
}

// The dial must already hold the new value, as ParseAssignments arranges by calling AssignField
// first. text serves only the message; OutsideDomain gives the description of the allowed domain
// when the value lies outside it.
Status CheckFieldDomain(const Sundial& dial, const FieldInfo& field, std::string_view text) {
    const auto domain = OutsideDomain(dial, field.offset);
    if (!domain) {
        return Status::Ok();
    }
    return Status::Fail(field.name + ": " + std::string(text) + " is outside " + *domain);
}

} // namespace umbrak
