// SPDX-License-Identifier: GPL-3.0-or-later
// What the two record builders over libUEMF (emfsurface.cpp, wmfsurface.cpp) share: the
// metafile the library builds in memory, and the colours, pen styles and bitmap headers both
// forms record alike. Only they include it, for it brings libUEMF's declarations along.
#pragma once

#include <uemf.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "output/metafile/metafilesurface.h"

namespace umbrak {

// libUEMF builds a metafile in memory and writes it, when finishing, to a file it opens by
// name at the start. The bytes are taken from its buffer instead, so that the metafile goes to
// a stream like every other picture; the file it writes is the null device.
inline constexpr const char* kUemfNullDevice = "/dev/null";
inline constexpr std::uint32_t kUemfInitialBytes = 1 << 16;

// A metafile that libUEMF builds in memory, in the form whose track of records, table of
// object handles and functions over them `Library` names (EmfLibrary, WmfLibrary): started,
// appended to record by record, finished into bytes, and freed with this object.
template <typename Library> class UemfMetafile {
public:
    using Track = typename Library::Track;
    using Handles = typename Library::Handles;

    UemfMetafile() = default;
    ~UemfMetafile() {
        if (track_ != nullptr) {
            Library::FreeTrack(&track_);
        }
        if (handles_ != nullptr) {
            Library::FreeHandles(&handles_);
        }
    }
    UemfMetafile(const UemfMetafile&) = delete;
    UemfMetafile& operator=(const UemfMetafile&) = delete;

    // False when libUEMF could not start it.
    bool Start(std::uint32_t handleSlots) {
        return Library::Start(kUemfNullDevice, kUemfInitialBytes, kUemfInitialBytes, &track_) ==
                   0 &&
               Library::CreateHandles(handleSlots, handleSlots, &handles_) == 0;
    }
    bool started() const { return track_ != nullptr; }

    // Appends a record made by a libUEMF builder, which hands it over; a builder that could
    // not make it gives nothing.
    bool Append(char* record) {
        if (track_ == nullptr || record == nullptr) {
            std::free(record);
            return false;
        }
        return Library::Append(record, track_) == 0;
    }

    // Ends the metafile, whose last record is appended, and gives its bytes.
    bool Finish(std::string& bytes) {
        if (track_ == nullptr || Library::Finish(track_, handles_) != 0) {
            return false;
        }
        bytes.assign(track_->buf, track_->used);
        return true;
    }

    Track* track() const { return track_; }
    Handles* handles() const { return handles_; }

private:
    Track* track_ = nullptr;
    Handles* handles_ = nullptr;
};

inline U_COLORREF ColourRef(MetafileColour c) {
    return colorref3_set(static_cast<std::uint8_t>(c & 0xFF),
                         static_cast<std::uint8_t>((c >> 8) & 0xFF),
                         static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

// The pen style's value, the same in both forms.
inline std::uint16_t PenStyleOf(PenStyle style) {
    switch (style) {
    case PenStyle::Dot:
        return U_PS_DOT;
    case PenStyle::Dash:
        return U_PS_DASH;
    case PenStyle::Null:
        return U_PS_NULL;
    case PenStyle::Solid:
        break;
    }
    return U_PS_SOLID;
}

struct FreeWithC {
    void operator()(void* memory) const { std::free(memory); }
};

// The header that goes before the pixels of `bitmap` in a stretched-bitmap record; null when
// libUEMF could not make it.
inline std::unique_ptr<U_BITMAPINFO, FreeWithC> BitmapInfoOf(const MetafileBitmap& bitmap) {
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(bitmap.width, bitmap.height, 1, 24, U_BI_RGB,
                             static_cast<std::uint32_t>(bitmap.pixels.size()), 0, 0, 0, 0);
    return std::unique_ptr<U_BITMAPINFO, FreeWithC>(bitmapinfo_set(header, nullptr));
}

// The pixels of `bitmap` as the bitmap records' builders take them: they copy them, and only
// lack the const.
inline char* PixelsOf(const MetafileBitmap& bitmap) {
    return const_cast<char*>(bitmap.pixels.data());
}

} // namespace umbrak
