// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace umbrak {

// Text in a dial record is in the Windows-1252 code page; the rest of the program speaks UTF-8.

// Converts Windows-1252 bytes to UTF-8. Every byte has a meaning: the five bytes that the code
// page leaves undefined (81, 8D, 8F, 90, 9D) become the control characters of the same number,
// so that any record text survives a round trip.
std::string Cp1252ToUtf8(std::string_view bytes);

// Converts UTF-8 to Windows-1252; nothing when the text is not valid UTF-8 or holds a character
// that the code page cannot hold.
std::optional<std::string> Utf8ToCp1252(std::string_view utf8);

} // namespace umbrak
