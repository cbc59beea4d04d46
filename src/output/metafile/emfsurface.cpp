// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/metafile/emfsurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/metafile/uemfrecords.h"

namespace umbrak {
namespace {

constexpr std::uint32_t kHandleSlots = 64;

// The reference device: a screen of 20 × 15 inches at the picture's resolution, whose size in
// whole millimetres (508 × 381) is exact.
constexpr int kScreenInchesX = 20;
constexpr int kScreenInchesY = 15;
constexpr int kMillimetresPerTwentyInches = 508;
constexpr int kMillimetresPerFifteenInches = 381;
constexpr double kHundredthsOfMmPerInch = 2540.0;

constexpr std::string_view kProgramName = "Umbrak";

// A bitmap's sides are 32-bit: no limit of the form's own below what an image can have.
constexpr MetafileForm kForm{"an enhanced metafile", kEmfUnitsPerPixel, kEmfCoordinateLimit,
                             kEmfMaxPictureSide, std::numeric_limits<int>::max()};

// The calls of libUEMF that make a metafile of the enhanced form, for UemfMetafile.
struct EmfLibrary {
    using Track = EMFTRACK;
    using Handles = EMFHANDLES;
    static constexpr auto Start = emf_start;
    static constexpr auto CreateHandles = emf_htable_create;
    static constexpr auto Finish = emf_finish;
    static constexpr auto FreeTrack = emf_free;
    static constexpr auto FreeHandles = emf_htable_free;
    static int Append(char* record, Track* track) {
        return emf_append(reinterpret_cast<PU_ENHMETARECORD>(record), track, 1);
    }
};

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

// The device pixels a box of units covers, for the records that carry their bounds.
U_RECTL PixelBounds(int left, int top, int right, int bottom) {
    const auto down = [](int v) {
        return static_cast<std::int32_t>(std::floor(static_cast<double>(v) / kEmfUnitsPerPixel));
    };
    const auto up = [](int v) {
        return static_cast<std::int32_t>(std::ceil(static_cast<double>(v) / kEmfUnitsPerPixel));
    };
    return rectl_set(point32_set(down(left), down(top)), point32_set(up(right), up(bottom)));
}

U_RECTL BoxOf(const Rect& box) {
    return rectl_set(point32_set(box.left, box.top), point32_set(box.right, box.bottom));
}

// The records of the enhanced form.
class EmfRecords final : public MetafileRecords {
public:
    Status Start(const MetafilePicture& picture) override;
    bool RecordPen(const MetafilePen& pen) override;
    bool RecordBrush(const MetafileBrush& brush) override;
    bool RecordFont(const LogFont& font, const std::string& face) override;
    bool RecordPenMode(PenMode mode) override {
        return file_.Append(U_EMRSETROP2_set(mode == PenMode::Not ? U_R2_NOT : U_R2_COPYPEN));
    }
    // The alignment values are the format's own.
    bool RecordTextAlign(unsigned align) override {
        return file_.Append(U_EMRSETTEXTALIGN_set(align));
    }
    bool RecordTextColour(MetafileColour colour) override {
        return file_.Append(U_EMRSETTEXTCOLOR_set(ColourRef(colour)));
    }
    bool RecordBackgroundTransparent(bool transparent) override {
        return file_.Append(U_EMRSETBKMODE_set(transparent ? U_TRANSPARENT : U_OPAQUE));
    }
    bool RecordPolyline(const std::vector<Point>& points) override;
    bool RecordRectangle(const Rect& box) override {
        return file_.Append(U_EMRRECTANGLE_set(BoxOf(box)));
    }
    bool RecordEllipse(const Rect& box) override {
        return file_.Append(U_EMRELLIPSE_set(BoxOf(box)));
    }
    bool RecordText(Point at, const QString& text, const std::vector<int>& advances) override;
    bool RecordBitmap(const Rect& box, const MetafileBitmap& bitmap) override;
    bool End(std::string& bytes) override;

private:
    // Selects `handle` in the place of `selected`, which is deleted unless it is a stock
    // object.
    bool Select(std::uint32_t& selected, std::uint32_t handle);

    UemfMetafile<EmfLibrary> file_;
    int dpi_ = 96;
    // The objects selected now: stock ones at the start.
    std::uint32_t pen_ = U_BLACK_PEN;
    std::uint32_t brush_ = U_WHITE_BRUSH;
    std::uint32_t font_ = U_SYSTEM_FONT;
};

Status EmfRecords::Start(const MetafilePicture& picture) {
    dpi_ = picture.dpi;
    if (picture.dpi < 1 ||
        picture.dpi > std::numeric_limits<std::int32_t>::max() / kScreenInchesX) {
        return Status::Fail("the resolution of the picture is out of range");
    }
    if (!file_.Start(kHandleSlots)) {
        return Status::Fail("libUEMF could not start a metafile");
    }
    const int k = kEmfUnitsPerPixel;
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
    bool ok = file_.Append(U_EMRHEADER_set(
        bounds, frame, nullptr, static_cast<U_CBSTR>(description.size()), description.data(),
        sizel_set(kScreenInchesX * picture.dpi, kScreenInchesY * picture.dpi),
        sizel_set(kMillimetresPerTwentyInches, kMillimetresPerFifteenInches), 0));
    // The grid of units onto the picture's pixels.
    ok = ok && file_.Append(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    ok = ok &&
         file_.Append(U_EMRSETWINDOWEXTEX_set(sizel_set(picture.width * k, picture.height * k)));
    ok = ok && file_.Append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(picture.width, picture.height)));
    // Opaque text lies on white, as on the screen; stretched pictures keep their colours.
    ok = ok && file_.Append(U_EMRSETBKCOLOR_set(colorref3_set(255, 255, 255)));
    ok = ok && file_.Append(U_EMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));
    if (!ok) {
        return Status::Fail("the metafile's header could not be recorded");
    }
    return Status::Ok();
}

bool EmfRecords::Select(std::uint32_t& selected, std::uint32_t handle) {
    bool ok = file_.Append(selectobject_set(handle, file_.handles()));
    if ((selected & U_STOCK_OBJECT) == 0) {
        ok = file_.Append(deleteobject_set(&selected, file_.handles())) && ok;
    }
    selected = handle;
    return ok;
}

bool EmfRecords::RecordPen(const MetafilePen& pen) {
    std::uint32_t handle = 0;
    bool ok = true;
    if (pen.style == PenStyle::Null) {
        handle = U_NULL_PEN;
    } else if (pen == MetafilePen{PenStyle::Solid, 0, 0}) {
        handle = U_BLACK_PEN;
    } else {
        // A dotted or dashed pen of no width is drawn by LibreOffice with its pattern at a
        // hairline's scale, where the dashes run together into a solid line. One pixel wide,
        // which is how the screen draws it, the pattern keeps its size there, and GDI, which
        // drops the pattern of pens wider than one pixel, still draws it.
        const int width =
            pen.style != PenStyle::Solid && pen.width == 0 ? kEmfUnitsPerPixel : pen.width;
        ok = file_.Append(createpen_set(
            &handle, file_.handles(),
            logpen_set(PenStyleOf(pen.style), point_set(width, 0), ColourRef(pen.colour))));
    }
    return ok && Select(pen_, handle);
}

bool EmfRecords::RecordBrush(const MetafileBrush& brush) {
    constexpr MetafileColour kWhiteRef = 0xFFFFFF;
    constexpr MetafileColour kDarkGreyRef = 0x404040;
    std::uint32_t handle = 0;
    bool ok = true;
    if (brush.style == BrushStyle::Clear) {
        handle = U_NULL_BRUSH;
    } else if (brush.colour == kWhiteRef) {
        handle = U_WHITE_BRUSH;
    } else if (brush.colour == kDarkGreyRef) {
        handle = U_DKGRAY_BRUSH;
    } else {
        ok = file_.Append(createbrushindirect_set(
            &handle, file_.handles(), logbrush_set(U_BS_SOLID, ColourRef(brush.colour), 0)));
    }
    return ok && Select(brush_, handle);
}

bool EmfRecords::RecordFont(const LogFont& font, const std::string& face) {
    uint16_t faceName[U_LF_FACESIZE] = {};
    const QString name = QString::fromStdString(face).left(U_LF_FACESIZE - 1);
    std::copy(name.utf16(), name.utf16() + name.size(), faceName);
    U_LOGFONT logFont = logfont_set(
        font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight,
        font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
        font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily, faceName);
    std::uint32_t handle = 0;
    return file_.Append(extcreatefontindirectw_set(
               &handle, file_.handles(), reinterpret_cast<const char*>(&logFont), nullptr)) &&
           Select(font_, handle);
}

bool EmfRecords::RecordPolyline(const std::vector<Point>& points) {
    const auto [minX, maxX] = std::minmax_element(
        points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(
        points.begin(), points.end(), [](const Point& a, const Point& b) { return a.y < b.y; });
    const U_RECTL bounds = PixelBounds(minX->x, minY->y, maxX->x, maxY->y);
    const auto count = static_cast<std::uint32_t>(points.size());
    if (FitsIn16Bits(points)) {
        // The short form, half the size, which most of a dial's lines take.
        std::vector<U_POINT16> shortPoints;
        shortPoints.reserve(points.size());
        for (const Point& p : points) {
            shortPoints.push_back(
                point16_set(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y)));
        }
        return file_.Append(U_EMRPOLYLINE16_set(bounds, count, shortPoints.data()));
    }
    std::vector<U_POINTL> longPoints;
    longPoints.reserve(points.size());
    for (const Point& p : points) {
        longPoints.push_back(point32_set(p.x, p.y));
    }
    return file_.Append(U_EMRPOLYLINE_set(bounds, count, longPoints.data()));
}

bool EmfRecords::RecordText(Point at, const QString& text, const std::vector<int>& advances) {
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
                                            (static_cast<double>(dpi_) * kEmfUnitsPerPixel));
    const bool ok = emrText != nullptr &&
                    file_.Append(U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, scale, scale,
                                                      reinterpret_cast<PU_EMRTEXT>(emrText)));
    std::free(emrText);
    return ok;
}

bool EmfRecords::RecordBitmap(const Rect& box, const MetafileBitmap& bitmap) {
    const auto info = BitmapInfoOf(bitmap);
    return info != nullptr &&
           file_.Append(U_EMRSTRETCHDIBITS_set(
               PixelBounds(box.left, box.top, box.right, box.bottom),
               point32_set(box.left, box.top),
               point32_set(box.right - box.left, box.bottom - box.top), point32_set(0, 0),
               point32_set(bitmap.width, bitmap.height), U_DIB_RGB_COLORS, U_SRCCOPY, info.get(),
               static_cast<std::uint32_t>(bitmap.pixels.size()), PixelsOf(bitmap)));
}

bool EmfRecords::End(std::string& bytes) {
    if (!file_.started()) {
        return false;
    }
    // The stock objects back in place, ours deleted.
    bool ok = Select(pen_, U_BLACK_PEN);
    ok = Select(brush_, U_WHITE_BRUSH) && ok;
    ok = Select(font_, U_SYSTEM_FONT) && ok;
    ok = file_.Append(U_EMREOF_set(0, nullptr, file_.track())) && ok;
    return ok && file_.Finish(bytes);
}

} // namespace

EmfSurface::EmfSurface(const MetafilePicture& picture)
    : MetafileSurface(picture, kForm, std::make_unique<EmfRecords>()) {}

} // namespace umbrak
