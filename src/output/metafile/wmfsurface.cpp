// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/metafile/wmfsurface.h"

#include <uemf.h>
#include <uwmf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "model/cp1252.h"

namespace umbrak {
namespace {

// As for the enhanced form: libUEMF writes the finished metafile to a file named at the start;
// the bytes are taken from its buffer and the file is the null device.
constexpr const char* kNullDevice = "/dev/null";
constexpr std::uint32_t kInitialBytes = 1 << 16;
constexpr std::uint32_t kHandleSlots = 16;
// The placeable header's units an inch are 16-bit.
constexpr int kMaxUnitsPerInch = std::numeric_limits<std::uint16_t>::max();
constexpr int kMaxTextLength = std::numeric_limits<std::int16_t>::max();

U_COLORREF ColourRef(MetafileColour c) {
    return colorref3_set(static_cast<std::uint8_t>(c & 0xFF),
                         static_cast<std::uint8_t>((c >> 8) & 0xFF),
                         static_cast<std::uint8_t>((c >> 16) & 0xFF));
}

std::uint16_t PenStyleOf(PenStyle style) {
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

} // namespace

struct WmfSurface::Track {
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    // The objects we made and selected; nothing at the start, the form has no stock objects.
    std::optional<std::uint32_t> pen;
    std::optional<std::uint32_t> brush;
    std::optional<std::uint32_t> font;

    ~Track() {
        if (wt != nullptr) {
            wmf_free(&wt);
        }
        if (wht != nullptr) {
            wmf_htable_free(&wht);
        }
    }

    // Appends a record made by a libUEMF builder, which hands it over.
    bool Append(char* record) {
        if (wt == nullptr || record == nullptr) {
            std::free(record);
            return false;
        }
        return wmf_append(reinterpret_cast<U_METARECORD*>(record), wt, 1) == 0;
    }

    // Selects the object just made, `handle`, and deletes the one it replaces.
    bool Select(std::optional<std::uint32_t>& selected, std::uint32_t handle) {
        bool ok = Append(wselectobject_set(handle, wht));
        if (selected) {
            ok = Append(wdeleteobject_set(&*selected, wht)) && ok;
        }
        selected = handle;
        return ok;
    }

    bool Delete(std::optional<std::uint32_t>& selected) {
        bool ok = true;
        if (selected) {
            ok = Append(wdeleteobject_set(&*selected, wht));
            selected.reset();
        }
        return ok;
    }
};

WmfSurface::WmfSurface(const MetafilePicture& picture)
    : MetafileSurface(picture, kWmfUnitsPerPixel, kWmfCoordinateLimit),
      track_(std::make_unique<Track>()) {
    Track& t = *track_;
    if (picture.width < 1 || picture.height < 1 || picture.width > kWmfMaxPictureSide ||
        picture.height > kWmfMaxPictureSide) {
        Fail("a Windows metafile is from 1 to " + std::to_string(kWmfMaxPictureSide) +
             " pixels on a side");
        return;
    }
    if (picture.dpi < 1 || picture.dpi > kMaxUnitsPerInch) {
        Fail("a Windows metafile holds resolutions from 1 to " + std::to_string(kMaxUnitsPerInch) +
             " pixels to the inch");
        return;
    }
    if (wmf_start(kNullDevice, kInitialBytes, kInitialBytes, &t.wt) != 0 ||
        wmf_htable_create(kHandleSlots, kHandleSlots, &t.wht) != 0) {
        Fail("libUEMF could not start a metafile");
        return;
    }
    // The picture's size in inches, which libUEMF turns into the placeable header's box at dpi
    // units an inch: width by height units.
    U_PAIRF inches{static_cast<float>(static_cast<double>(picture.width) / picture.dpi),
                   static_cast<float>(static_cast<double>(picture.height) / picture.dpi)};
    char* header = U_WMRHEADER_set(&inches, static_cast<unsigned>(picture.dpi));
    bool ok = header != nullptr &&
              wmf_header_append(reinterpret_cast<U_METARECORD*>(header), t.wt, 1) == 0;
    ok = ok && t.Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    ok = ok && t.Append(U_WMRSETWINDOWORG_set(Point16(0, 0)));
    ok = ok && t.Append(U_WMRSETWINDOWEXT_set(Point16(picture.width, picture.height)));
    ok = ok && t.Append(U_WMRSETBKCOLOR_set(colorref3_set(255, 255, 255)));
    ok = ok && t.Append(U_WMRSETSTRETCHBLTMODE_set(U_COLORONCOLOR));
    // An invisible rectangle over the whole picture, in a null pen and a null brush: readers
    // that size the drawing to its marks (libwmf) then keep the picture's box even when the
    // marks do not reach its edges. The next pen and brush replace these.
    std::uint32_t handle = 0;
    ok = ok && t.Append(wcreatepenindirect_set(&handle, t.wht,
                                               U_PEN_set(U_PS_NULL, 0, colorref3_set(0, 0, 0))));
    ok = ok && t.Select(t.pen, handle);
    ok = ok && t.Append(wcreatebrushindirect_set(
                   &handle, t.wht, U_WLOGBRUSH_set(U_BS_NULL, colorref3_set(0, 0, 0), 0)));
    ok = ok && t.Select(t.brush, handle);
    ok = ok && t.Append(U_WMRRECTANGLE_set(
                   U_RECT16_set(Point16(0, 0), Point16(picture.width, picture.height))));
    if (!ok) {
        Fail("the metafile's header could not be recorded");
    }
}

WmfSurface::~WmfSurface() = default;

void WmfSurface::RecordPen(const MetafilePen& pen) {
    Track& t = *track_;
    std::uint32_t handle = 0;
    const auto width = static_cast<std::uint16_t>(std::clamp(pen.width, 0, kWmfCoordinateLimit));
    if (!t.Append(wcreatepenindirect_set(
            &handle, t.wht, U_PEN_set(PenStyleOf(pen.style), width, ColourRef(pen.colour)))) ||
        !t.Select(t.pen, handle)) {
        Fail("a pen could not be recorded");
    }
}

void WmfSurface::RecordBrush(const MetafileBrush& brush) {
    Track& t = *track_;
    std::uint32_t handle = 0;
    const std::uint16_t style = brush.style == BrushStyle::Clear ? U_BS_NULL : U_BS_SOLID;
    if (!t.Append(wcreatebrushindirect_set(&handle, t.wht,
                                           U_WLOGBRUSH_set(style, ColourRef(brush.colour), 0))) ||
        !t.Select(t.brush, handle)) {
        Fail("a brush could not be recorded");
    }
}

void WmfSurface::RecordFont(const LogFont& font, const std::string& face) {
    Track& t = *track_;
    std::string name = Utf8ToCp1252(face).value_or(std::string());
    name.resize(std::min<std::size_t>(name.size(), U_LF_FACESIZE - 1));
    U_FONT* record = U_FONT_set(
        Short(font.lfHeight), Short(font.lfWidth), static_cast<std::int16_t>(font.lfEscapement),
        static_cast<std::int16_t>(font.lfOrientation), Short(font.lfWeight), font.lfItalic,
        font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
        font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily, name.data());
    std::uint32_t handle = 0;
    const bool ok = record != nullptr &&
                    t.Append(wcreatefontindirect_set(&handle, t.wht, record)) &&
                    t.Select(t.font, handle);
    std::free(record);
    if (!ok) {
        Fail("a font could not be recorded");
    }
}

void WmfSurface::RecordPenMode(PenMode mode) {
    if (!track_->Append(U_WMRSETROP2_set(mode == PenMode::Not ? U_R2_NOT : U_R2_COPYPEN))) {
        Fail("the pen mode could not be recorded");
    }
}

void WmfSurface::RecordTextAlign(unsigned align) {
    // The alignment values are the format's own.
    if (!track_->Append(U_WMRSETTEXTALIGN_set(static_cast<std::uint16_t>(align)))) {
        Fail("the text alignment could not be recorded");
    }
}

void WmfSurface::RecordTextColour(MetafileColour colour) {
    if (!track_->Append(U_WMRSETTEXTCOLOR_set(ColourRef(colour)))) {
        Fail("the text colour could not be recorded");
    }
}

void WmfSurface::RecordBackgroundTransparent(bool transparent) {
    if (!track_->Append(U_WMRSETBKMODE_set(transparent ? U_TRANSPARENT : U_OPAQUE))) {
        Fail("the background mode could not be recorded");
    }
}

void WmfSurface::RecordPolyline(const std::vector<Point>& points) {
    bool ok = track_->Append(U_WMRMOVETO_set(Point16(points.front().x, points.front().y)));
    for (std::size_t i = 1; i < points.size() && ok; ++i) {
        ok = track_->Append(U_WMRLINETO_set(Point16(points[i].x, points[i].y)));
    }
    if (!ok) {
        Fail("a line could not be recorded");
    }
}

void WmfSurface::RecordRectangle(const Rect& box) {
    if (!track_->Append(U_WMRRECTANGLE_set(
            U_RECT16_set(Point16(box.left, box.top), Point16(box.right, box.bottom))))) {
        Fail("a rectangle could not be recorded");
    }
}

void WmfSurface::RecordEllipse(const Rect& box) {
    if (!track_->Append(U_WMRELLIPSE_set(
            U_RECT16_set(Point16(box.left, box.top), Point16(box.right, box.bottom))))) {
        Fail("an ellipse could not be recorded");
    }
}

void WmfSurface::RecordText(Point at, const QString& text, const std::vector<int>& advances) {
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
    if (!track_->Append(U_WMREXTTEXTOUT_set(Point16(at.x, at.y),
                                            static_cast<std::int16_t>(bytes.size()), 0,
                                            bytes.data(), dx.data(), none))) {
        Fail("a text could not be recorded");
    }
}

void WmfSurface::RecordImage(const Rect& box, const QImage& image) {
    Dib dib = MakeDib(image);
    if (dib.pixels.empty()) {
        Fail("a picture could not be made into a bitmap");
        return;
    }
    if (dib.width > kWmfCoordinateLimit || dib.height > kWmfCoordinateLimit) {
        Fail("a picture of more than " + std::to_string(kWmfCoordinateLimit) +
             " pixels on a side cannot be recorded in a Windows metafile");
        return;
    }
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(dib.width, dib.height, 1, 24, U_BI_RGB,
                             static_cast<std::uint32_t>(dib.pixels.size()), 0, 0, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    const bool ok =
        info != nullptr &&
        track_->Append(U_WMRSTRETCHDIB_set(
            Point16(box.left, box.top), Point16(box.right - box.left, box.bottom - box.top),
            Point16(0, 0), Point16(dib.width, dib.height), U_DIB_RGB_COLORS, U_SRCCOPY, info,
            static_cast<std::uint32_t>(dib.pixels.size()), dib.pixels.data()));
    std::free(info);
    if (!ok) {
        Fail("a picture could not be recorded");
    }
}

Status WmfSurface::RecordEnd(std::string& bytes) {
    Track& t = *track_;
    if (t.wt == nullptr) {
        return Status::Fail("the metafile was not started");
    }
    bool ok = t.Delete(t.pen);
    ok = t.Delete(t.brush) && ok;
    ok = t.Delete(t.font) && ok;
    ok = t.Append(U_WMREOF_set()) && ok;
    if (!ok || wmf_finish(t.wt) != 0) {
        return Status::Fail("the metafile could not be finished");
    }
    bytes.assign(t.wt->buf, t.wt->used);
    CorrectHeaderSizes(bytes);
    return Status::Ok();
}

} // namespace umbrak
