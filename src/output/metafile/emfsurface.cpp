// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/metafile/emfsurface.h"

#include <uemf.h>
#include <uemf_utf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace umbrak {
namespace {

// libUEMF builds the metafile in memory and writes it, when finishing, to a file it opens by
// name at the start. The bytes are taken from its buffer, so that the metafile goes to a
// stream like every other picture; the file it writes is the null device.
constexpr const char* kNullDevice = "/dev/null";
constexpr std::uint32_t kInitialBytes = 1 << 16;
constexpr std::uint32_t kHandleSlots = 64;

// The reference device: a screen of 20 × 15 inches at the picture's resolution, whose size in
// whole millimetres (508 × 381) is exact.
constexpr int kScreenInchesX = 20;
constexpr int kScreenInchesY = 15;
constexpr int kMillimetresPerTwentyInches = 508;
constexpr int kMillimetresPerFifteenInches = 381;
constexpr double kHundredthsOfMmPerInch = 2540.0;

constexpr std::string_view kProgramName = "Umbrak";

U_COLORREF ColourRef(MetafileColour c) {
    return colorref3_set(static_cast<std::uint8_t>(c & 0xFF),
                         static_cast<std::uint8_t>((c >> 8) & 0xFF),
                         static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

std::uint32_t PenStyleOf(PenStyle style) {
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

bool FitsIn16Bits(const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(), [](const Point& p) {
        return p.x >= std::numeric_limits<std::int16_t>::min() &&
               p.x <= std::numeric_limits<std::int16_t>::max() &&
               p.y >= std::numeric_limits<std::int16_t>::min() &&
               p.y <= std::numeric_limits<std::int16_t>::max();
    });
}

// The text as UTF-16 units, "a" NUL "b" NUL NUL as the header's description wants it.
std::vector<std::uint16_t> Description(const std::string& title) {
    const QString text =
        QString::fromUtf8(kProgramName.data(), static_cast<qsizetype>(kProgramName.size())) +
        QChar(0) + QString::fromStdString(title) + QChar(0) + QChar(0);
    return {text.utf16(), text.utf16() + text.size()};
}

} // namespace

struct EmfSurface::Track {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    int unitsPerPixel = kEmfUnitsPerPixel;
    int dpi = 96;
    // The objects selected now: stock ones at the start.
    std::uint32_t pen = U_BLACK_PEN;
    std::uint32_t brush = U_WHITE_BRUSH;
    std::uint32_t font = U_SYSTEM_FONT;

    ~Track() {
        if (et != nullptr) {
            emf_free(&et);
        }
        if (eht != nullptr) {
            emf_htable_free(&eht);
        }
    }

    // Appends a record made by a libUEMF builder, which hands it over; a builder that could
    // not make it gives nothing.
    bool Append(char* record) {
        if (et == nullptr || record == nullptr) {
            std::free(record);
            return false;
        }
        return emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), et, 1) == 0;
    }

    // Selects `handle` in the place of `selected`, which is deleted unless it is a stock
    // object.
    bool Select(std::uint32_t& selected, std::uint32_t handle) {
        bool ok = Append(selectobject_set(handle, eht));
        if ((selected & U_STOCK_OBJECT) == 0) {
            ok = Append(deleteobject_set(&selected, eht)) && ok;
        }
        selected = handle;
        return ok;
    }
};

EmfSurface::EmfSurface(const MetafilePicture& picture)
    : MetafileSurface(picture, kEmfUnitsPerPixel, kEmfCoordinateLimit),
      track_(std::make_unique<Track>()) {
    Track& t = *track_;
    t.dpi = picture.dpi;
    if (picture.width < 1 || picture.height < 1 || picture.width > kEmfMaxPictureSide ||
        picture.height > kEmfMaxPictureSide) {
        Fail("an enhanced metafile is from 1 to " + std::to_string(kEmfMaxPictureSide) +
             " pixels on a side");
        return;
    }
    if (picture.dpi < 1 ||
        picture.dpi > std::numeric_limits<std::int32_t>::max() / kScreenInchesX) {
        Fail("the resolution of the picture is out of range");
        return;
    }
    if (emf_start(kNullDevice, kInitialBytes, kInitialBytes, &t.et) != 0 ||
        emf_htable_create(kHandleSlots, kHandleSlots, &t.eht) != 0) {
        Fail("libUEMF could not start a metafile");
        return;
    }
    const int k = UnitsPerPixel();
    const U_RECTL bounds =
        rectl_set(point32_set(0, 0), point32_set(picture.width - 1, picture.height - 1));
    const auto hundredths = [&](int pixels) {
        return static_cast<std::int32_t>(
                   std::lround(pixels * kHundredthsOfMmPerInch / picture.dpi)) -
               1;
    };
    const U_RECTL frame = rectl_set(
        point32_set(0, 0), point32_set(hundredths(picture.width), hundredths(picture.height)));
    std::vector<std::uint16_t> description = Description(picture.title);
    bool ok = t.Append(U_EMRHEADER_set(
        bounds, frame, nullptr, static_cast<U_CBSTR>(description.size()), description.data(),
        sizel_set(kScreenInchesX * picture.dpi, kScreenInchesY * picture.dpi),
        sizel_set(kMillimetresPerTwentyInches, kMillimetresPerFifteenInches), 0));
    // The grid of units onto the picture's pixels.
    ok = ok && t.Append(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    ok = ok && t.Append(U_EMRSETWINDOWEXTEX_set(sizel_set(picture.width * k, picture.height * k)));
    ok = ok && t.Append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(picture.width, picture.height)));
    // Opaque text lies on white, as on the screen; stretched pictures keep their colours.
    ok = ok && t.Append(U_EMRSETBKCOLOR_set(colorref3_set(255, 255, 255)));
    ok = ok && t.Append(U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));
    if (!ok) {
        Fail("the metafile's header could not be recorded");
    }
}

EmfSurface::~EmfSurface() = default;

void EmfSurface::RecordPen(const MetafilePen& pen) {
    Track& t = *track_;
    std::uint32_t handle = 0;
    bool ok = true;
    if (pen.style == PenStyle::Null) {
        handle = U_NULL_PEN;
    } else if (pen == MetafilePen{PenStyle::Solid, 0, 0}) {
        handle = U_BLACK_PEN;
    } else {
        ok = t.Append(createpen_set(
            &handle, t.eht,
            logpen_set(PenStyleOf(pen.style), point_set(pen.width, 0), ColourRef(pen.colour))));
    }
    if (!ok || !t.Select(t.pen, handle)) {
        Fail("a pen could not be recorded");
    }
}

void EmfSurface::RecordBrush(const MetafileBrush& brush) {
    constexpr MetafileColour kWhiteRef = 0xFFFFFF;
    constexpr MetafileColour kDarkGreyRef = 0x404040;
    Track& t = *track_;
    std::uint32_t handle = 0;
    bool ok = true;
    if (brush.style == BrushStyle::Clear) {
        handle = U_NULL_BRUSH;
    } else if (brush.colour == kWhiteRef) {
        handle = U_WHITE_BRUSH;
    } else if (brush.colour == kDarkGreyRef) {
        handle = U_DKGRAY_BRUSH;
    } else {
        ok = t.Append(createbrushindirect_set(
            &handle, t.eht, logbrush_set(U_BS_SOLID, ColourRef(brush.colour), 0)));
    }
    if (!ok || !t.Select(t.brush, handle)) {
        Fail("a brush could not be recorded");
    }
}

void EmfSurface::RecordFont(const LogFont& font, const std::string& face) {
    Track& t = *track_;
    uint16_t faceName[U_LF_FACESIZE] = {};
    const QString name = QString::fromStdString(face).left(U_LF_FACESIZE - 1);
    std::copy(name.utf16(), name.utf16() + name.size(), faceName);
    U_LOGFONT logFont = logfont_set(
        font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight,
        font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
        font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily, faceName);
    std::uint32_t handle = 0;
    if (!t.Append(extcreatefontindirectw_set(&handle, t.eht,
                                             reinterpret_cast<const char*>(&logFont), nullptr)) ||
        !t.Select(t.font, handle)) {
        Fail("a font could not be recorded");
    }
}

void EmfSurface::RecordPenMode(PenMode mode) {
    if (!track_->Append(U_EMRSETROP2_set(mode == PenMode::Not ? U_R2_NOT : U_R2_COPYPEN))) {
        Fail("the pen mode could not be recorded");
    }
}

void EmfSurface::RecordTextAlign(unsigned align) {
    // The alignment values are the format's own.
    if (!track_->Append(U_EMRSETTEXTALIGN_set(align))) {
        Fail("the text alignment could not be recorded");
    }
}

void EmfSurface::RecordTextColour(MetafileColour colour) {
    if (!track_->Append(U_EMRSETTEXTCOLOR_set(ColourRef(colour)))) {
        Fail("the text colour could not be recorded");
    }
}

void EmfSurface::RecordBackgroundTransparent(bool transparent) {
    if (!track_->Append(U_EMRSETBKMODE_set(transparent ? U_TRANSPARENT : U_OPAQUE))) {
        Fail("the background mode could not be recorded");
    }
}

namespace {

// The device pixels a box of units covers, for the records that carry their bounds.
U_RECTL PixelBounds(int left, int top, int right, int bottom, int unitsPerPixel) {
    const auto down = [unitsPerPixel](int v) {
        return static_cast<std::int32_t>(std::floor(static_cast<double>(v) / unitsPerPixel));
    };
    const auto up = [unitsPerPixel](int v) {
        return static_cast<std::int32_t>(std::ceil(static_cast<double>(v) / unitsPerPixel));
    };
    return rectl_set(point32_set(down(left), down(top)), point32_set(up(right), up(bottom)));
}

} // namespace

void EmfSurface::RecordPolyline(const std::vector<Point>& points) {
    const auto [minX, maxX] = std::minmax_element(
        points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        points.begin(), points.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
    const U_RECTL bounds = PixelBounds(minX->x, minY->y, maxX->x, maxY->y, UnitsPerPixel());
    const auto count = static_cast<std::uint32_t>(points.size());
    bool ok = false;
    if (FitsIn16Bits(points)) {
        // The short form, half the size, which most of a dial's lines take.
        std::vector<U_POINT16> shortPoints;
        shortPoints.reserve(points.size());
        for (const Point& p : points) {
            shortPoints.push_back(
                point16_set(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)));
        }
        ok = track_->Append(U_EMRPOLYLINE16_set(bounds, count, shortPoints.data()));
    } else {
        std::vector<U_POINTL> longPoints;
        longPoints.reserve(points.size());
        for (const Point& p : points) {
            longPoints.push_back(point32_set(p.x, p.y));
        }
        ok = track_->Append(U_EMRPOLYLINE_set(bounds, count, longPoints.data()));
    }
    if (!ok) {
        Fail("a line could not be recorded");
    }
}

void EmfSurface::RecordRectangle(const Rect& box) {
    if (!track_->Append(U_EMRRECTANGLE_set(
            rectl_set(point32_set(box.left, box.top), point32_set(box.right, box.bottom))))) {
        Fail("a rectangle could not be recorded");
    }
}

void EmfSurface::RecordEllipse(const Rect& box) {
    if (!track_->Append(U_EMRELLIPSE_set(
            rectl_set(point32_set(box.left, box.top), point32_set(box.right, box.bottom))))) {
        Fail("an ellipse could not be recorded");
    }
}

void EmfSurface::RecordText(Point at, const QString& text, const std::vector<int>& advances) {
    Track& t = *track_;
    std::vector<std::uint16_t> units(text.utf16(), text.utf16() + text.size());
    std::vector<std::uint32_t> dx;
    dx.reserve(advances.size());
    for (int advance : advances) {
        dx.push_back(static_cast<std::uint32_t>(std::max(0, advance)));
    }
    // No clipping nor opaque box of its own: the rectangle is empty.
    const U_RECTL none = rectl_set(point32_set(0, 0), point32_set(-1, -1));
    char* emrText = emrtext_set(point32_set(at.x, at.y), static_cast<U_NUM_STR>(units.size()), 2,
                                units.data(), U_ETO_NONE, none, dx.data());
    // Hundredths of a millimetre in a unit, which a reader in the compatible mode may use.
    const auto scale = static_cast<U_FLOAT>(kHundredthsOfMmPerInch /
                                            (static_cast<double>(t.dpi) * UnitsPerPixel()));
    const bool ok =
        emrText != nullptr && t.Append(U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, scale, scale,
                                                            reinterpret_cast<PU_EMRTEXT>(emrText)));
    std::free(emrText);
    if (!ok) {
        Fail("a text could not be recorded");
    }
}

void EmfSurface::RecordImage(const Rect& box, const QImage& image) {
    Dib dib = MakeDib(image);
    if (dib.pixels.empty()) {
        Fail("a picture could not be made into a bitmap");
        return;
    }
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(dib.width, dib.height, 1, 24, U_BI_RGB,
                             static_cast<std::uint32_t>(dib.pixels.size()), 0, 0, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    const bool ok =
        info != nullptr &&
        track_->Append(U_EMRSTRETCHDIBITS_set(
            PixelBounds(box.left, box.top, box.right, box.bottom, UnitsPerPixel()),
            point32_set(box.left, box.top), point32_set(box.right - box.left, box.bottom - box.top),
            point32_set(0, 0), point32_set(dib.width, dib.height), U_DIB_RGB_COLORS, U_SRCCOPY,
            info, static_cast<std::uint32_t>(dib.pixels.size()), dib.pixels.data()));
    std::free(info);
    if (!ok) {
        Fail("a picture could not be recorded");
    }
}

Status EmfSurface::RecordEnd(std::string& bytes) {
    Track& t = *track_;
    if (t.et == nullptr) {
        return Status::Fail("the metafile was not started");
    }
    // The stock objects back in place, ours deleted.
    bool ok = t.Select(t.pen, U_BLACK_PEN);
    ok = t.Select(t.brush, U_WHITE_BRUSH) && ok;
    ok = t.Select(t.font, U_SYSTEM_FONT) && ok;
    ok = t.Append(U_EMREOF_set(0, nullptr, t.et)) && ok;
    if (!ok || emf_finish(t.et, t.eht) != 0) {
        return Status::Fail("the metafile could not be finished");
    }
    bytes.assign(t.et->buf, t.et->used);
    return Status::Ok();
}

} // namespace umbrak
