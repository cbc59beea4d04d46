// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cp1252.h"

#include <array>
#include <cstdint>

namespace umbrak {
namespace {

// Code points of bytes 80 to 9F; the undefined ones map to the C1 control of the same value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Windows-1252 bytes 00–7F and A0–FF equal their Unicode code points, so only the 32 bytes 80–9F
// need the table. For example, 0x80 becomes U+20AC, while 0xE9 stays U+00E9.
char32_t CodePoint(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return byte;
}

// No four-byte branch is needed: every code point CodePoint yields is below U+10000 (the table's
// largest is U+2122). For example, U+00E9 becomes 0xC3 (0xC0 | 0xE9 >> 6) followed by 0xA9 (0x80 |
// 0x29).
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`; nothing for a malformed or overlong one.
std::optional<char32_t> NextCodePoint(std::string_view s, size_t& pos) {
    // The caller keeps pos < s.size(), so reading the lead byte is in range.
    const auto lead = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // The last continuation byte sits at pos + extra, so it must be below s.size(). A sequence cut
    // off by the end of the text is rejected.
    if (pos + extra >= s.size()) {
        return std::nullopt;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        if ((c & 0xC0) != 0x80) {
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // A decoded value below the smallest for its length is overlong; for example, C0 80 gives 0,
    // which is below 0x80. Surrogates and values beyond U+10FFFF are rejected too.
    constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    // pos moves only on success. On failure the caller gives up the whole conversion.
    pos += extra + 1;
    return cp;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Only a lower bound: each byte from 80 upward takes two or three UTF-8 bytes.
    out.reserve(bytes.size());
    for (char c : bytes) {
        AppendUtf8(out, CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = NextCodePoint(utf8, pos);
        if (!cp) {
            return std::nullopt;
        }
        // Code points 00–7F and A0–FF map back to the same byte. Those from 80 to 9F pass through
        // the table, so only the five held there as themselves come back. U+0081 becomes 0x81,
        // while U+0080 is rejected.
        if (*cp < 0x80 || (*cp >= 0xA0 && *cp <= 0xFF)) {
            out += static_cast<char>(*cp);
            continue;
        }
        bool found = false;
        // The index gives the byte: U+2026 sits at index 6, so it becomes 0x86.
        for (size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == *cp) {
                out += static_cast<char>(0x80 + i);
                found = true;
                break;
            }
        }
        if (!found) {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace umbrak
