// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturehelper/metafile.h"

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <emf2svg.h>
#include <uemf.h>
#include <uemf_safe.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "picturehelper/svglimits.h"

namespace umbrak {
namespace {

// The resolution at which a Windows metafile's own size, in inches, becomes pixels: the
// screen's usual one, at which raster pictures are shown at their own size.
constexpr double kPixelsPerInch = 96;

std::uint32_t Get32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof(value));
    return value;
}

// The header's description, a UTF-16 text given by its offset in the header and its length.
// The decoder reads an empty one up to the first NUL, wherever that is: an empty description
// is made to have no offset either, and a longer one must lie within the header.
bool MendHeaderDescription(std::vector<char>& bytes, std::uint32_t headerSize) {
    constexpr std::size_t kCountAt = 60;
    constexpr std::size_t kOffsetAt = 64;
    if (headerSize < kOffsetAt + sizeof(std::uint32_t)) {
        return false;
    }
    const std::uint32_t count = Get32(bytes, kCountAt);
    const std::uint32_t offset = Get32(bytes, kOffsetAt);
    if (count == 0) {
        std::memset(bytes.data() + kOffsetAt, 0, sizeof(std::uint32_t));
        return true;
    }
    return offset >= kOffsetAt + sizeof(std::uint32_t) && offset <= headerSize &&
           count <= (headerSize - offset) / 2;
}

void Put16(std::vector<char>& bytes, std::size_t at, std::uint16_t value) {
    std::memcpy(bytes.data() + at, &value, sizeof(value));
}

std::uint16_t Get16(const std::vector<char>& bytes, std::size_t at) {
    std::uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof(value));
    return value;
}

// The decoder writes a picture's texts into the SVG as they are, inside CDATA sections, and
// its font names inside attributes between double quotes: a text holding "]]>" or a name
// holding a quote would end them, and what follows would be read as drawing. The characters
// that could end them, and those XML forbids, are replaced before the decoder sees them; a
// text keeps its look (the ">" of a "]]>" becomes "›"), a font name loses them.
enum class StringUse { Text, Attribute };

char16_t Neutral(char16_t c, char16_t before1, char16_t before2, StringUse use) {
    constexpr char16_t kSingleRightAngleQuote = u'\u203A';
    if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF) {
        return u' ';
    }
    if (use == StringUse::Attribute) {
        return c == u'"' || c == u'<' || c == u'>' || c == u'&' ? u' ' : c;
    }
    return c == u'>' && before1 == u']' && before2 == u']' ? kSingleRightAngleQuote : c;
}

// `count` characters from `at` of the record at `record` (`size` bytes), in UTF-16 or in bytes.
void NeutraliseString(std::vector<char>& bytes, std::size_t record, std::size_t size,
                      std::size_t at, std::size_t count, bool wide, StringUse use) {
    const std::size_t unit = wide ? 2 : 1;
    if (at > size || count > (size - at) / unit) {
        return; // the decoder checks the record too, and refuses it
    }
    char16_t before1 = 0;
    char16_t before2 = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t where = record + at + i * unit;
        const char16_t c = wide ? Get16(bytes, where) : static_cast<unsigned char>(bytes[where]);
        if (use == StringUse::Attribute && c == 0) {
            break; // a face name ends at its first NUL
        }
        const char16_t neutral = Neutral(c, before1, before2, use);
        if (wide) {
            Put16(bytes, where, neutral);
        } else {
            // Bytes: "›" has no single byte in every code page; a space keeps the text apart.
            bytes[where] = neutral > 0xff ? ' ' : static_cast<char>(neutral);
        }
        before2 = before1;
        before1 = c;
    }
}

void NeutraliseStrings(std::vector<char>& bytes, std::size_t record, std::uint32_t type,
                       std::uint32_t size) {
    switch (type) {
    case U_EMR_EXTTEXTOUTA:
    case U_EMR_EXTTEXTOUTW: {
        // The record's own fields, then an EMRTEXT: reference point, count, offset of the
        // string from the record's start.
        constexpr std::size_t kCountAt = 44;
        constexpr std::size_t kOffsetAt = 48;
        if (size >= kOffsetAt + 4) {
            NeutraliseString(bytes, record, size, Get32(bytes, record + kOffsetAt),
                             Get32(bytes, record + kCountAt), type == U_EMR_EXTTEXTOUTW,
                             StringUse::Text);
        }
        break;
    }
    case U_EMR_SMALLTEXTOUT: {
        constexpr std::size_t kCountAt = 16;
        constexpr std::size_t kOptionsAt = 20;
        constexpr std::size_t kFixed = 36;
        constexpr std::size_t kClip = 16;
        if (size >= kFixed) {
            const std::uint32_t options = Get32(bytes, record + kOptionsAt);
            NeutraliseString(bytes, record, size,
                             kFixed + ((options & U_ETO_NO_RECT) != 0 ? 0 : kClip),
                             Get32(bytes, record + kCountAt), (options & U_ETO_SMALL_CHARS) == 0,
                             StringUse::Text);
        }
        break;
    }
    case U_EMR_EXTCREATEFONTINDIRECTW: {
        // The face name of the LOGFONT that follows the handle.
        constexpr std::size_t kFaceAt = 12 + 28;
        NeutraliseString(bytes, record, size, kFaceAt, U_LF_FACESIZE, true, StringUse::Attribute);
        break;
    }
    default:
        break;
    }
}

// Whether libUEMF can check a record of this type. For the others (the undefined types, the
// escapes, the OpenGL records, ...) it only writes a warning and lets the record pass: those
// are kept to the extent their size gives them, which the walk below checks.
bool Checkable(std::uint32_t type) {
    static constexpr std::uint32_t kUnchecked[] = {U_EMR_UNDEF69,
                                                   U_EMR_POLYTEXTOUTA,
                                                   U_EMR_POLYTEXTOUTW,
                                                   U_EMR_GLSRECORD,
                                                   U_EMR_GLSBOUNDEDRECORD,
                                                   U_EMR_DRAWESCAPE,
                                                   U_EMR_EXTESCAPE,
                                                   U_EMR_UNDEF107,
                                                   U_EMR_FORCEUFIMAPPING,
                                                   U_EMR_NAMEDESCAPE,
                                                   U_EMR_COLORCORRECTPALETTE,
                                                   U_EMR_SETICMPROFILEA,
                                                   U_EMR_SETICMPROFILEW,
                                                   U_EMR_UNDEF117,
                                                   U_EMR_SETLINKEDUFIS,
                                                   U_EMR_SETTEXTJUSTIFICATION,
                                                   U_EMR_COLORMATCHTOTARGETW};
    if (type < U_EMR_MIN || type > U_EMR_MAX) {
        return false;
    }
    for (const std::uint32_t unchecked : kUnchecked) {
        if (type == unchecked) {
            return false;
        }
    }
    return true;
}

} // namespace

// The decoder trusts the records' sizes, counts and offsets, and reads wherever they point,
// past the end of the file when no end-of-file record stops it: a file that lies about them is
// refused before it gets there.
bool EmfRecordsHold(std::vector<char>& bytes) {
    std::size_t offset = 0;
    bool first = true;
    while (bytes.size() - offset >= 2 * sizeof(std::uint32_t)) {
        const std::uint32_t type = Get32(bytes, offset);
        const std::uint32_t size = Get32(bytes, offset + sizeof(type));
        if (size < 2 * sizeof(std::uint32_t) || size % 4 != 0 || size > bytes.size() - offset ||
            (first && (type != U_EMR_HEADER || !MendHeaderDescription(bytes, size))) ||
            (Checkable(type) && !U_emf_record_safe(bytes.data() + offset))) {
            return false;
        }
        NeutraliseStrings(bytes, offset, type, size);
        if (type == U_EMR_EOF) {
            return true;
        }
        first = false;
        offset += size;
    }
    return false;
}

namespace {

bool DecodeEmf(std::vector<char>& bytes, std::string& svg, std::string& error) {
    if (!EmfRecordsHold(bytes)) {
        error = "this is no enhanced metafile the program can read";
        return false;
    }
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* text = nullptr;
    std::size_t length = 0;
    const int ok = emf2svg(bytes.data(), bytes.size(), &text, &length, &options);
    if (ok == 0 || text == nullptr || length == 0) {
        std::free(text);
        error = "this is no enhanced metafile the program can read";
        return false;
    }
    svg.assign(text, length);
    std::free(text);
    return true;
}

const char* WmfError(wmf_error_t error) {
    switch (error) {
    case wmf_E_InsMem:
        return "the picture needs more memory than a picture may take";
    case wmf_E_BadFile:
        return "the file cannot be read";
    case wmf_E_BadFormat:
        return "this is no Windows metafile the program can read";
    case wmf_E_EOF:
        return "the metafile ends too early";
    default:
        return "the metafile cannot be read";
    }
}

bool DecodeWmf(std::vector<char>& bytes, std::string& svg, std::string& failure) {
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    // Errors are reported by their code, below; the library's own messages would only repeat
    // them in its words.
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    wmf_error_t error = wmf_api_create(&api, flags, &options);
    if (error != wmf_E_None) {
        if (api != nullptr) {
            wmf_api_destroy(api);
        }
        failure = WmfError(error);
        return false;
    }
    char* text = nullptr;
    unsigned long length = 0;
    error = wmf_mem_open(api, reinterpret_cast<unsigned char*>(bytes.data()),
                         static_cast<long>(bytes.size()));
    wmfD_Rect bounds{};
    if (error == wmf_E_None) {
        error = wmf_scan(api, 0, &bounds);
    }
    if (error == wmf_E_None) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr); // in memory
        char description[] = "umbrak-picture";
        device->Description = description;
        device->bbox = bounds;
        unsigned int width = 0;
        unsigned int height = 0;
        error = wmf_display_size(api, &width, &height, kPixelsPerInch, kPixelsPerInch);
        device->width = width;
        device->height = height;
        device->flags |= WMF_SVG_INLINE_IMAGES; // pictures inside the SVG, never beside it
        if (error == wmf_E_None && (width == 0 || height == 0)) {
            error = wmf_E_BadFormat;
        }
        if (error == wmf_E_None) {
            error = wmf_play(api, 0, &bounds);
        }
        wmf_stream_destroy(api, device->out, &text, &length);
    }
    const bool ok = error == wmf_E_None && text != nullptr && length != 0;
    if (ok) {
        svg.assign(text, length);
    } else {
        failure = WmfError(error == wmf_E_None ? wmf_E_BadFormat : error);
    }
    // The text belongs to the library, which frees it with everything else.
    wmf_api_destroy(api);
    return ok;
}

// Whether the SVG stays within the limits, counted on its text; when not, `error` says which.
bool WithinLimits(const std::string& svg, const SvgLimits& limits, std::string& error) {
    if (static_cast<std::int64_t>(svg.size()) > limits.bytes) {
        error = "the picture makes too large a drawing (more than " +
                std::to_string(limits.bytes >> 20) + " MiB of SVG)";
        return false;
    }
    std::int64_t elements = 0;
    std::int64_t points = 0;
    std::int64_t text = 0;
    const auto countText = [&text](std::string_view data) {
        for (const char c : data) {
            // Characters, not bytes, and not the spaces between elements.
            const auto u = static_cast<unsigned char>(c);
            if ((u & 0xC0) != 0x80 && u != ' ' && u != '\n' && u != '\r' && u != '\t') {
                ++text;
            }
        }
    };
    const std::string_view all(svg);
    std::size_t i = 0;
    while (i < all.size()) {
        const std::size_t open = all.find('<', i);
        countText(all.substr(i, open == std::string_view::npos ? open : open - i));
        if (open == std::string_view::npos) {
            break;
        }
        const std::string_view rest = all.substr(open);
        if (rest.starts_with("<![CDATA[")) {
            const std::size_t end = rest.find("]]>");
            countText(rest.substr(9, end == std::string_view::npos ? end : end - 9));
            i = end == std::string_view::npos ? all.size() : open + end + 3;
            continue;
        }
        if (rest.starts_with("<!--")) {
            const std::size_t end = rest.find("-->");
            i = end == std::string_view::npos ? all.size() : open + end + 3;
            continue;
        }
        const bool element = rest.size() > 1 && ((rest[1] >= 'a' && rest[1] <= 'z') ||
                                                 (rest[1] >= 'A' && rest[1] <= 'Z'));
        elements += element ? 1 : 0;
        // The tag up to its end, its attribute values in quotes; those of "d" and "points"
        // hold the points.
        std::size_t at = 1;
        char quote = 0;
        std::size_t valueStart = 0;
        bool pointsValue = false;
        for (; at < rest.size() && (quote != 0 || rest[at] != '>'); ++at) {
            const char c = rest[at];
            if (quote != 0) {
                if (c == quote) {
                    quote = 0;
                    if (pointsValue) {
                        const std::int64_t n =
                            SvgPointsOf(rest.substr(valueStart, at - valueStart));
                        points += n;
                        if (n > limits.pathPoints) {
                            error = "the picture has a path of more than " +
                                    std::to_string(limits.pathPoints) + " points";
                            return false;
                        }
                    }
                }
            } else if (c == '"' || c == '\'') {
                quote = c;
                valueStart = at + 1;
                std::size_t name = at;
                while (name > 0 && (rest[name - 1] == '=' || rest[name - 1] == ' ')) {
                    --name;
                }
                std::size_t nameStart = name;
                while (nameStart > 0 && rest[nameStart - 1] != ' ' && rest[nameStart - 1] != '\t' &&
                       rest[nameStart - 1] != '\n') {
                    --nameStart;
                }
                const std::string_view attribute = rest.substr(nameStart, name - nameStart);
                pointsValue = element && (attribute == "d" || attribute == "points");
            }
        }
        i = open + at + 1;
    }
    const auto over = [&error](std::int64_t count, std::int64_t limit, const char* what) {
        if (count <= limit) {
            return false;
        }
        error = "the picture has too much to draw (more than " + std::to_string(limit) + " " +
                what + ")";
        return true;
    };
    return !over(elements, limits.elements, "elements") && !over(points, limits.points, "points") &&
           !over(text, limits.textCharacters, "characters of text");
}

} // namespace

bool DecodeMetafile(MetafileKind kind, std::vector<char>& bytes, std::string& svg,
                    std::string& error) {
    svg.clear();
    error.clear();
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    const bool decoded =
        kind == MetafileKind::Emf ? DecodeEmf(bytes, svg, error) : DecodeWmf(bytes, svg, error);
    if (decoded && !WithinLimits(svg, SvgLimits{}, error)) {
        svg.clear();
        return false;
    }
    return decoded;
}

} // namespace umbrak
