// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/metafile/wmfsurface.h"

#include <uwmf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/cp1252.h"
#include "output/metafile/uemfrecords.h"

namespace umbrak {
namespace {

constexpr std::uint32_t kHandleSlots = 16;
// The placeable header's units an inch are 16-bit.
constexpr int kMaxUnitsPerInch = std::numeric_limits<std::uint16_t>::max();
constexpr int kMaxTextLength = std::numeric_limits<std::int16_t>::max();

std::int16_t Short(int v) {
    return static_cast<std::int16_t>(std::clamp<int>(v, -kWmfCoordinateLimit, kWmfCoordinateLimit));
}

U_POINT16 Point16(int x, int y) {
    return point16_set(Short(x), Short(y));
}

// One character in the code page, '?' when it has none.
char Cp1252Char(const QString& character) {
    const std::optional<std::string> bytes = Utf8ToCp1252(character.toStdString());
    return bytes && bytes->size() == 1 ? (*bytes)[0] : '?';
}

constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kHeaderBytes = 18;
constexpr std::size_t kHeaderSizeAt = kPlaceableBytes + 6;
constexpr std::size_t kHeaderMaxRecordAt = kPlaceableBytes + 12;

std::uint32_t ReadU32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;) {
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    }
    return v;
}

void WriteU16(std::string& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// The header's size of the metafile and of its largest record, in 16-bit words, as the format
// counts them: libUEMF counts the placeable header in the first and takes it, with the header,
// for the largest record.
void CorrectHeaderSizes(std::string& bytes) {
    std::uint32_t largest = 0;
    for (std::size_t at = kPlaceableBytes + kHeaderBytes; at + 6 <= bytes.size();) {
        const std::uint32_t words = ReadU32(bytes, at);
        if (words == 0) {
            break;
        }
        largest = std::max(largest, words);
        at += std::size_t{words} * 2;
    }
    const auto fileWords = static_cast<std::uint32_t>((bytes.size() - kPlaceableBytes) / 2);
    // The file size is stored as two 16-bit halves, low first (it is not 32-bit aligned).
    WriteU16(bytes, kHeaderSizeAt, fileWords & 0xFFFF);
    WriteU16(bytes, kHeaderSizeAt + 2, fileWords >> 16);
    WriteU16(bytes, kHeaderMaxRecordAt, largest & 0xFFFF);
    WriteU16(bytes, kHeaderMaxRecordAt + 2, largest >> 16);
}

// The placeable header's box and the form's coordinates are 16-bit, and so are a bitmap's
// sides.
constexpr MetafileForm kForm{"a Windows metafile", kWmfUnitsPerPixel, kWmfCoordinateLimit,
                             kWmfMaxPictureSide, kWmfCoordinateLimit};

// The calls of libUEMF that make a metafile of the plain form, for UemfMetafile.
struct WmfLibrary {
    using Track = WMFTRACK;
    using Handles = WMFHANDLES;
    static constexpr auto Start = wmf_start;
    static constexpr auto CreateHandles = wmf_htable_create;
    static constexpr auto FreeTrack = wmf_free;
    static constexpr auto FreeHandles = wmf_htable_free;
    static int Append(char* record, Track* track) {
        return wmf_append(reinterpret_cast<U_METARECORD*>(record), track, 1);
    }
    static int Finish(Track* track, Handles* /*handles*/) { return wmf_finish(track); }
};

U_RECT16 BoxOf(const Rect& box) {
    return U_RECT16_set(Point16(box.left, box.top), Point16(box.right, box.bottom));
}

// The records of the plain form.
class WmfRecords final : public MetafileRecords {
public:
    Status Start(const MetafilePicture& picture) override;
    bool RecordPen(const MetafilePen& pen) override;
    bool RecordBrush(const MetafileBrush& brush) override;
    bool RecordFont(const LogFont& font, const std::string& face) override;
    bool RecordPenMode(PenMode mode) override {
        return file_.Append(U_WMRSETROP2_set(mode == PenMode::Not ? U_R2_NOT : U_R2_COPYPEN));
    }
    // The alignment values are the format's own.
    bool RecordTextAlign(unsigned align) override {
        return file_.Append(U_WMRSETTEXTALIGN_set(static_cast<std::uint16_t>(align)));
    }
    bool RecordTextColour(MetafileColour colour) override {
        return file_.Append(U_WMRSETTEXTCOLOR_set(ColourRef(colour)));
    }
    bool RecordBackgroundTransparent(bool transparent) override {
        return file_.Append(U_WMRSETBKMODE_set(transparent ? U_TRANSPARENT : U_OPAQUE));
    }
    bool RecordPolyline(const std::vector<Point>& points) override;
    bool RecordRectangle(const Rect& box) override {
        return file_.Append(U_WMRRECTANGLE_set(BoxOf(box)));
    }
    bool RecordEllipse(const Rect& box) override {
        return file_.Append(U_WMRELLIPSE_set(BoxOf(box)));
    }
    bool RecordText(Point at, const QString& text, const std::vector<int>& advances) override;
    bool RecordBitmap(const Rect& box, const MetafileBitmap& bitmap) override;
    bool End(std::string& bytes) override;

private:
    // Selects the object just made, `handle`, and deletes the one it replaces.
    bool Select(std::optional<std::uint32_t>& selected, std::uint32_t handle);
    bool Delete(std::optional<std::uint32_t>& selected);
    bool RecordSolidPolyline(const std::vector<Point>& points);

    UemfMetafile<WmfLibrary> file_;
    // The objects we made and selected; nothing at the start, the form has no stock objects.
    std::optional<std::uint32_t> pen_;
    std::optional<std::uint32_t> brush_;
    std::optional<std::uint32_t> font_;
    // The pattern of the pen in force, which the lines draw dash by dash; empty: solid.
    std::span<const int> pattern_;
};

Status WmfRecords::Start(const MetafilePicture& picture) {
    if (picture.dpi < 1 || picture.dpi > kMaxUnitsPerInch) {
        return Status::Fail("a Windows metafile holds resolutions from 1 to " +
                            std::to_string(kMaxUnitsPerInch) + " pixels to the inch");
    }
    if (!file_.Start(kHandleSlots)) {
        return Status::Fail("libUEMF could not start a metafile");
    }
    // The picture's size in inches, which libUEMF turns into the placeable header's box at dpi
    // units an inch: width by height units.
    U_PAIRF inches{static_cast<float>(static_cast<double>(picture.width) / picture.dpi),
                   static_cast<float>(static_cast<double>(picture.height) / picture.dpi)};
    char* header = U_WMRHEADER_set(&inches, static_cast<unsigned>(picture.dpi));
    bool ok = header != nullptr &&
              wmf_header_append(reinterpret_cast<U_METARECORD*>(header), file_.track(), 1) == 0;
    ok = ok && file_.Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    ok = ok && file_.Append(U_WMRSETWINDOWORG_set(Point16(0, 0)));
    ok = ok && file_.Append(U_WMRSETWINDOWEXT_set(Point16(picture.width, picture.height)));
    ok = ok && file_.Append(U_WMRSETBKCOLOR_set(colorref3_set(255, 255, 255)));
    ok = ok && file_.Append(U_WMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));
    // An invisible rectangle over the whole picture, in a null pen and a null brush: readers
    // that size the drawing to its marks (libwmf) then keep the picture's box even when the
    // marks do not reach its edges. The next pen and brush replace these.
    std::uint32_t handle = 0;
    ok = ok && file_.Append(wcreatepenindirect_set(
                   &handle, file_.handles(), U_PEN_set(U_PS_NULL, 0, colorref3_set(0, 0, 0))));
    ok = ok && Select(pen_, handle);
    ok =
        ok && file_.Append(wcreatebrushindirect_set(
                  &handle, file_.handles(), U_WLOGBRUSH_set(U_BS_NULL, colorref3_set(0, 0, 0), 0)));
    ok = ok && Select(brush_, handle);
    ok = ok && file_.Append(U_WMRRECTANGLE_set(
                   U_RECT16_set(Point16(0, 0), Point16(picture.width, picture.height))));
    if (!ok) {
        return Status::Fail("the metafile's header could not be recorded");
    }
    return Status::Ok();
}

bool WmfRecords::Select(std::optional<std::uint32_t>& selected, std::uint32_t handle) {
    bool ok = file_.Append(wselectobject_set(handle, file_.handles()));
    if (selected) {
        ok = file_.Append(wdeleteobject_set(&*selected, file_.handles())) && ok;
    }
    selected = handle;
    return ok;
}

bool WmfRecords::Delete(std::optional<std::uint32_t>& selected) {
    bool ok = true;
    if (selected) {
        ok = file_.Append(wdeleteobject_set(&*selected, file_.handles()));
        selected.reset();
    }
    return ok;
}

bool WmfRecords::RecordPen(const MetafilePen& pen) {
    std::uint32_t handle = 0;
    const auto width = static_cast<std::uint16_t>(std::clamp(pen.width, 0, kWmfCoordinateLimit));
    // LibreOffice draws no pattern from a plain metafile's pen: a dashed pen of no width
    // vanishes, a wider one is solid. The dashes are drawn one by one in a solid pen instead,
    // which every reader shows alike.
    pattern_ = PenPattern(pen.style);
    const std::uint16_t style = pattern_.empty() ? PenStyleOf(pen.style) : U_PS_SOLID;
    return file_.Append(wcreatepenindirect_set(&handle, file_.handles(),
                                               U_PEN_set(style, width, ColourRef(pen.colour)))) &&
           Select(pen_, handle);
}

bool WmfRecords::RecordBrush(const MetafileBrush& brush) {
    std::uint32_t handle = 0;
    const std::uint16_t style = brush.style == BrushStyle::Clear ? U_BS_NULL : U_BS_SOLID;
    return file_.Append(wcreatebrushindirect_set(
               &handle, file_.handles(), U_WLOGBRUSH_set(style, ColourRef(brush.colour), 0))) &&
           Select(brush_, handle);
}

bool WmfRecords::RecordFont(const LogFont& font, const std::string& face) {
    std::string name = Utf8ToCp1252(face).value_or(std::string());
    name.resize(std::min<std::size_t>(name.size(), U_LF_FACESIZE - 1));
    U_FONT* record = U_FONT_set(
        Short(font.lfHeight), Short(font.lfWidth), static_cast<std::int16_t>(font.lfEscapement),
        static_cast<std::int16_t>(font.lfOrientation), Short(font.lfWeight), font.lfItalic,
        font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
        font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily, name.data());
    std::uint32_t handle = 0;
    const bool ok = record != nullptr &&
                    file_.Append(wcreatefontindirect_set(&handle, file_.handles(), record)) &&
                    Select(font_, handle);
    std::free(record);
    return ok;
}

bool WmfRecords::RecordPolyline(const std::vector<Point>& points) {
    if (!pattern_.empty()) {
        bool ok = true;
        for (const std::vector<Point>& dash : DashRuns(points, pattern_)) {
            ok = ok && RecordSolidPolyline(dash);
        }
        return ok;
    }
    return RecordSolidPolyline(points);
}

bool WmfRecords::RecordSolidPolyline(const std::vector<Point>& points) {
    bool ok = file_.Append(U_WMRMOVETO_set(Point16(points.front().x, points.front().y)));
    for (std::size_t i = 1; i < points.size() && ok; ++i) {
        ok = file_.Append(U_WMRLINETO_set(Point16(points[i].x, points[i].y)));
    }
    return ok;
}

bool WmfRecords::RecordText(Point at, const QString& text, const std::vector<int>& advances) {
    // One byte a character; a character made of two UTF-16 units is one '?'.
    std::string bytes;
    std::vector<std::int16_t> dx;
    for (qsizetype i = 0; i < text.size() && static_cast<int>(bytes.size()) < kMaxTextLength; ++i) {
        const auto at16 = static_cast<std::size_t>(i);
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            bytes.push_back('?');
            dx.push_back(Short(advances[at16] + advances[at16 + 1]));
            ++i;
            continue;
        }
        bytes.push_back(Cp1252Char(QString(text.at(i))));
        dx.push_back(Short(advances[at16]));
    }
    const U_RECT16 none{0, 0, 0, 0}; // no clipping nor opaque box of its own
    return file_.Append(U_WMREXTTEXTOUT_set(Point16(at.x, at.y),
                                            static_cast<std::int16_t>(bytes.size()), 0,
                                            bytes.data(), dx.data(), none));
}

bool WmfRecords::RecordBitmap(const Rect& box, const MetafileBitmap& bitmap) {
    const auto info = BitmapInfoOf(bitmap);
    return info != nullptr &&
           file_.Append(U_WMRSTRETCHDIB_set(
               Point16(box.left, box.top), Point16(box.right - box.left, box.bottom - box.top),
               Point16(0, 0), Point16(bitmap.width, bitmap.height), U_DIB_RGB_COLORS, U_SRCCOPY,
               info.get(), static_cast<std::uint32_t>(bitmap.pixels.size()), PixelsOf(bitmap)));
}

bool WmfRecords::End(std::string& bytes) {
    if (!file_.started()) {
        return false;
    }
    bool ok = Delete(pen_);
    ok = Delete(brush_) && ok;
    ok = Delete(font_) && ok;
    ok = file_.Append(U_WMREOF_set()) && ok;
    if (!ok || !file_.Finish(bytes)) {
        return false;
    }
    CorrectHeaderSizes(bytes);
    return true;
}

} // namespace

WmfSurface::WmfSurface(const MetafilePicture& picture)
    : MetafileSurface(picture, kForm, std::make_unique<WmfRecords>()) {}

} // namespace umbrak
