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

// Whether the records of an enhanced metafile, from its header to its end-of-file record, lie
// within the file and hold what their own fields say they hold. The decoder trusts the records'
// sizes, counts and offsets, and reads wherever they point, past the end of the file when no
// end-of-file record stops it: a file that lies about them is refused before it gets there.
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
        if (type == U_EMR_EOF) {
            return true;
        }
        first = false;
        offset += size;
    }
    return false;
}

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

} // namespace

bool DecodeMetafile(MetafileKind kind, std::vector<char>& bytes, std::string& svg,
                    std::string& error) {
    svg.clear();
    error.clear();
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    return kind == MetafileKind::Emf ? DecodeEmf(bytes, svg, error) : DecodeWmf(bytes, svg, error);
}

} // namespace umbrak
