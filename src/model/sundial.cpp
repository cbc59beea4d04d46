// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sundial.h"

#include <algorithm>
#include <cstring>

#include "model/cp1252.h"
#include "version.h"

namespace umbrak {

// English only once start-up or a ScopedEnglishUI sets it.
bool EnglishUI = false;

std::string ShortString::Utf8() const {
    return Cp1252ToUtf8(Bytes());
}

// Longer input is cut: 300 bytes store the first 255 with length 255.
void ShortString::SetBytes(std::string_view bytes) {
    const std::size_t n = std::min(bytes.size(), sizeof(chars));
    std::memcpy(chars, bytes.data(), n);
    length = static_cast<std::uint8_t>(n);
}

// The limit is checked on the Windows-1252 bytes, so "é" counts as one; too long is refused rather
// than cut, unlike SetBytes.
bool ShortString::SetUtf8(std::string_view utf8) {
    const auto bytes = Utf8ToCp1252(utf8);
    if (!bytes || bytes->size() > sizeof(chars)) {
        return false;
    }
    SetBytes(*bytes);
    return true;
}

std::string Text2001::Bytes() const {
    // strnlen stops at the array's end, so a record read from a file without a NUL still gives at
    // most 2001 bytes.
    return std::string(chars, strnlen(chars, sizeof(chars)));
}

std::string Text2001::Utf8() const {
    return Cp1252ToUtf8(Bytes());
}

void Text2001::SetBytes(std::string_view bytes) {
    const std::size_t n = std::min(bytes.size(), kMaxLength);
    std::memcpy(chars, bytes.data(), n);
    // n is at most 2000, so the NUL always fits in the 2001-byte array.
    chars[n] = '\0';
}

bool Text2001::SetUtf8(std::string_view utf8) {
    const auto bytes = Utf8ToCp1252(utf8);
    // A NUL inside the text is refused because Bytes would stop at it and lose the rest.
    if (!bytes || bytes->size() > kMaxLength || bytes->find('\0') != std::string::npos) {
        return false;
    }
    SetBytes(*bytes);
    return true;
}

std::string LogFont::FaceName() const {
    return Cp1252ToUtf8(std::string(lfFaceName, strnlen(lfFaceName, sizeof(lfFaceName))));
}

bool LogFont::SetFaceName(std::string_view utf8) {
    const auto bytes = Utf8ToCp1252(utf8);
    // At most 31 bytes, so that a terminating NUL always fits; the memset then clears whatever the
    // previous name left after it.
    if (!bytes || bytes->size() >= sizeof(lfFaceName) || bytes->find('\0') != std::string::npos) {
        return false;
    }
    std::memset(lfFaceName, 0, sizeof(lfFaceName));
    std::memcpy(lfFaceName, bytes->data(), bytes->size());
    return true;
}

std::string ApplicationTitle() {
    return std::string("Umbrak ") + kUmbrakShortVersion + (EnglishUI ? " US" : "");
}

namespace {

// Dereferencing is valid here: every value passed below is finite and far inside the format's
// exponent range, so FromDouble never gives nothing.
Real6 Exact(double value) {
    // Only used with the small constants of a new dial, which the format holds exactly.
    return *Real6::FromDouble(value);
}

} // namespace

void InitSundial(Sundial& dial) {
    // Zeroing first leaves every flag, date arc slot, reserved byte and the font not set below at
    // zero, that is false or empty.
    std::memset(&dial, 0, sizeof(dial));
    dial.Latitude = Exact(43.0);
    dial.Longitude = Exact(-3.0);
    dial.Declination = Exact(0.0);
    dial.FileVersion = Exact(kCurrentFileVersion);
    dial.Width = 7500;
    dial.Height = 5000;
    dial.StyleLength = 500;
    dial.SecondLength = 800;
    dial.TimeZoneHours = 0;
    dial.ArcStep = 15;
    dial.HourLineStep = 5;
    dial.Comment.SetBytes(EnglishUI ? "New sundial" : "Nouveau cadran");
    dial.Reserved2126 = 1;
    dial.TextColor = 0x000000;
    dial.ShowSubstyle = true;
    dial.FileName.SetBytes("SansNom");
    dial.DialColor = 0xFFFFFF;
    dial.BackgroundColor = 0x80000001; // the desktop's colour
    dial.Inclination = Exact(90.0);
    dial.StyleFootX = 0;
    dial.StyleFootY = 1750;
    dial.ShowSolarHours = true;
    dial.HourInterval = 60;
    dial.MottoX = -3000;
    dial.MottoY = -2000;
    dial.DialType = kDialPolarStyle;
    constexpr Colour kFamilyColours[7] = {
        0x000000, // hour lines: black
        0x800080, // outline and sub-style: purple
        0x008080, // Babylonian: olive
        0x000080, // Italic: maroon
        0xFF0000, // half hours and graduations: blue
        0x800000, // date arcs: navy
        0x0000FF, // equation of time: red
    };
    // The seven colours go in LineFamily order, kLineHours to kLineMeanTime.
    for (int i = 0; i < 7; ++i) {
        dial.LineColors[i] = kFamilyColours[i];
    }
    dial.ShowDates = true;
}

LogFont DefaultDialLogFont() {
    LogFont font{};
    font.lfHeight = -140; // the interface font's -14, scaled by 10 to the dial's units
    font.lfWeight = 400;  // normal
    font.lfCharSet = 1;   // the default character set
    (void)font.SetFaceName("Arial");
    return font;
}

// "a/b/" gives "b": end stops on 'b', the separator before it is at 1, so the name starts at 2. An
// empty name or one of separators only gives "".
std::string DialDisplayName(std::string_view fileName) {
    constexpr std::string_view kSeparators = "/\\";
    const std::size_t end = fileName.find_last_not_of(kSeparators);
    if (end == std::string_view::npos) {
        return {};
    }
    const std::size_t separator = fileName.find_last_of(kSeparators, end);
    const std::size_t start = separator == std::string_view::npos ? 0 : separator + 1;
    return std::string(fileName.substr(start, end + 1 - start));
}

} // namespace umbrak
