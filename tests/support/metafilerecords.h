// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the records of an enhanced (EMF) or plain (WMF, with placeable header) metafile back
// from its bytes, into one list of what they draw, for the tests of the metafile writers.
// Record layouts are those Microsoft documents for the two formats ([MS-EMF], [MS-WMF]);
// anything malformed (a size that overruns the file, a short record) makes the reading fail
// with a reason.
#pragma once

#include <QString>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "trace/surface.h"

namespace umbrak::test {

// Each record read gets one Kind. Record types that neither reader decodes stay Other but keep
// their type and size, so a test can still count them or check their order.
enum class Kind {
    MapMode,
    WindowExt,   // point: the extents
    ViewportExt, // point: the extents
    Pen,         // style, width, colour
    Brush,       // style, colour
    Font,        // font fields, face
    Select,      // value: the object
    Delete,      // value: the object
    Rop2,        // value
    TextAlign,   // value
    TextColour,  // colour
    BkMode,      // value
    MoveTo,      // points[0]
    LineTo,      // points[0]
    Polyline,    // points
    Rectangle,   // box
    Ellipse,     // box
    Text,        // points[0]: the reference point; text, dx
    Image,       // box: destination; width, height, bitCount of the bitmap; pixels
    Eof,
    Other,
};

// One record of either format. Only the fields its kind names are filled, and the rest keep their
// zero or empty defaults. For WMF, size is the record's word count times two.
struct Record {
    Kind kind = Kind::Other;
    std::uint32_t type = 0; // the record type (EMF) or function number (WMF)
    std::uint32_t size = 0; // in bytes
    // The single argument of setter records, or the object index of EMF creations and of selects
    // and deletes. WMF pen, brush and font records leave it 0.
    std::uint32_t value = 0;
    // Pens and brushes.
    std::uint32_t style = 0;
    int width = 0;
    // The raw 32-bit colour field as stored, not converted.
    std::uint32_t colour = 0;
    // Fonts.
    int height = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    // Only the one byte at the italic position, widened to int.
    int italic = 0;
    // EMF faces are decoded from up to 32 UTF-16 units. WMF faces are raw bytes copied up to the
    // first NUL.
    std::string face; // UTF-8
    // One point for moves, lines, extents and text, and every point for polylines.
    std::vector<Point> points;
    Rect box;
    QString text;
    // Per-character advances, left empty when the record carries none.
    std::vector<int> dx;
    // Bitmaps.
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    int bitCount = 0;
    // The bitmap bits, copied as raw bytes.
    std::string pixels;
};

// Filled from the first EMF record, which is not added to records.
struct EmfHeader {
    Rect bounds;
    Rect frame;
    std::uint32_t signature = 0;
    std::uint32_t bytes = 0;
    std::uint32_t records = 0;
    std::uint16_t handles = 0;
    QString description;
    Size device;
    Size millimetres;
};

// Fields of the 22-byte placeable header and of the 18-byte standard header after it.
struct WmfHeader {
    std::uint32_t key = 0;
    Rect box;
    int inch = 0;
    bool checksumOk = false;
    int headerWords = 0;
    int version = 0;
    std::uint32_t fileWords = 0;
    int objects = 0;
    std::uint32_t largestRecordWords = 0;
};

struct Metafile {
    // When this is set, records still holds every record read before the failure.
    std::string failure; // empty when the bytes were read whole
    EmfHeader emf;
    WmfHeader wmf;
    std::vector<Record> records; // after the header(s)

    // Returns copies, and an empty vector when no record has this kind.
    std::vector<Record> Of(Kind kind) const {
        std::vector<Record> found;
        for (const Record& r : records) {
            if (r.kind == kind) {
                found.push_back(r);
            }
        }
        return found;
    }
    // The records of these kinds, in their order.
    std::vector<Kind> Sequence(std::initializer_list<Kind> kinds) const {
        std::vector<Kind> found;
        for (const Record& r : records) {
            for (Kind k : kinds) {
                if (r.kind == k) {
                    found.push_back(k);
                }
            }
        }
        return found;
    }
};

namespace metafile_detail {

// Little-endian: the loop takes the highest byte first and shifts it up, so bytes 01 02 03 04 give
// 0x04030201. The caller keeps at + 4 within b.
inline std::uint32_t U32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    }
    return v;
}
// The same bits read as two's complement, so 0xFFFFFFFF gives -1.
inline std::int32_t I32(const std::string& b, std::size_t at) {
    return static_cast<std::int32_t>(U32(b, at));
}
inline std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}
inline std::int16_t I16(const std::string& b, std::size_t at) {
    return static_cast<std::int16_t>(U16(b, at));
}
// Four consecutive signed 32-bit values from 16 bytes, in file order.
inline Rect Rect32(const std::string& b, std::size_t at) {
    return {I32(b, at), I32(b, at + 4), I32(b, at + 8), I32(b, at + 12)};
}

} // namespace metafile_detail

// The records of an enhanced metafile.
inline Metafile ReadEmf(const std::string& b) {
    using namespace metafile_detail;
    Metafile m;
    // Byte offset of the record being read; it grows by each record's size.
    std::size_t at = 0;
    bool first = true;
    // The 8-byte type and size must both be present before either is read. Fewer trailing bytes
    // end the loop and are reported below.
    while (at + 8 <= b.size()) {
        Record r;
        r.type = U32(b, at);
        r.size = U32(b, at + 4);
        // A size of 0 would never advance the offset and the loop would not end. An overrunning
        // size would read past b.
        if (r.size < 8 || r.size % 4 != 0 || at + r.size > b.size()) {
            m.failure = "record at " + std::to_string(at) + " has size " + std::to_string(r.size);
            return m;
        }
        // A copy of just this record, so need checks offsets against the record's own size rather
        // than the file's.
        const std::string rec = b.substr(at, r.size);
        // On a shortfall it sets the failure naming the type and returns false. Most callers then
        // return m, keeping the records read so far.
        const auto need = [&](std::size_t bytes) {
            if (rec.size() < bytes) {
                m.failure = "record " + std::to_string(r.type) + " is short";
                return false;
            }
            return true;
        };
        if (first) {
            // The fixed header fields read below end at byte 88. The "no header first" message
            // replaces the one need set.
            if (r.type != 1 || !need(88)) {
                m.failure = "no header first";
                return m;
            }
            EmfHeader& h = m.emf;
            h.bounds = Rect32(rec, 8);
            h.frame = Rect32(rec, 24);
            h.signature = U32(rec, 40);
            h.bytes = U32(rec, 48);
            h.records = U32(rec, 52);
            h.handles = U16(rec, 56);
            // Description length in UTF-16 units, and its byte offset within the header record.
            const std::uint32_t nDesc = U32(rec, 60);
            const std::uint32_t offDesc = U32(rec, 64);
            h.device = {I32(rec, 72), I32(rec, 76)};
            h.millimetres = {I32(rec, 80), I32(rec, 84)};
            // For example, 5 units at offset 108 need 118 bytes. When the description does not
            // fit, need sets the failure, but the header is kept and reading goes on.
            if (nDesc > 0 && need(offDesc + 2 * nDesc)) {
                for (std::uint32_t i = 0; i < nDesc; ++i) {
                    h.description.append(QChar(U16(rec, offDesc + 2 * i)));
                }
            }
            // The header is consumed here and never pushed into records.
            first = false;
            at += r.size;
            continue;
        }
        // Each record's fields are read at fixed offsets after its 8-byte type and size.
        switch (r.type) {
        case 17: // SETMAPMODE
            r.kind = Kind::MapMode;
            r.value = U32(rec, 8);
            break;
        case 9:  // SETWINDOWEXTEX
        case 11: // SETVIEWPORTEXTEX
            r.kind = r.type == 9 ? Kind::WindowExt : Kind::ViewportExt;
            r.points = {{I32(rec, 8), I32(rec, 12)}};
            break;
        case 38: // CREATEPEN
            r.kind = Kind::Pen;
            r.value = U32(rec, 8);
            r.style = U32(rec, 12);
            r.width = I32(rec, 16);
            r.colour = U32(rec, 24);
            break;
        case 39: // CREATEBRUSHINDIRECT
            r.kind = Kind::Brush;
            r.value = U32(rec, 8);
            r.style = U32(rec, 12);
            r.colour = U32(rec, 16);
            break;
        case 82: { // EXTCREATEFONTINDIRECTW
            // 104 bytes reach the end of the 32 face units read from byte 40 (40 + 64).
            if (!need(12 + 92)) {
                return m;
            }
            r.kind = Kind::Font;
            r.value = U32(rec, 8);
            r.height = I32(rec, 12);
            r.width = I32(rec, 16);
            r.escapement = I32(rec, 20);
            r.orientation = I32(rec, 24);
            r.weight = I32(rec, 28);
            r.italic = static_cast<unsigned char>(rec[32]);
            QString face;
            // The face stops at the first zero unit or after 32 units.
            for (std::size_t i = 0; i < 32 && U16(rec, 40 + 2 * i) != 0; ++i) {
                face.append(QChar(U16(rec, 40 + 2 * i)));
            }
            r.face = face.toStdString();
            break;
        }
        case 37: // SELECTOBJECT
        case 40: // DELETEOBJECT
            r.kind = r.type == 37 ? Kind::Select : Kind::Delete;
            r.value = U32(rec, 8);
            break;
        case 20: // SETROP2
            r.kind = Kind::Rop2;
            r.value = U32(rec, 8);
            break;
        case 22: // SETTEXTALIGN
            r.kind = Kind::TextAlign;
            r.value = U32(rec, 8);
            break;
        case 24: // SETTEXTCOLOR
            r.kind = Kind::TextColour;
            r.colour = U32(rec, 8);
            break;
        case 18: // SETBKMODE
            r.kind = Kind::BkMode;
            r.value = U32(rec, 8);
            break;
        case 27: // MOVETOEX
            r.kind = Kind::MoveTo;
            r.points = {{I32(rec, 8), I32(rec, 12)}};
            break;
        case 54: // LINETO
            r.kind = Kind::LineTo;
            r.points = {{I32(rec, 8), I32(rec, 12)}};
            break;
        case 4:    // POLYLINE
        case 87: { // POLYLINE16
            r.kind = Kind::Polyline;
            // Points start at byte 28: 8 bytes each (two 32-bit values) for type 4, and 4 bytes
            // each (two 16-bit values) for type 87. Three 16-bit points need 28 + 12 = 40 bytes.
            const std::uint32_t count = U32(rec, 24);
            const std::size_t each = r.type == 4 ? 8 : 4;
            if (!need(28 + count * each)) {
                return m;
            }
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::size_t p = 28 + i * each;
                r.points.push_back(r.type == 4 ? Point{I32(rec, p), I32(rec, p + 4)}
                                               : Point{I16(rec, p), I16(rec, p + 2)});
            }
            break;
        }
        case 42: // ELLIPSE
        case 43: // RECTANGLE
            r.kind = r.type == 42 ? Kind::Ellipse : Kind::Rectangle;
            r.box = Rect32(rec, 8);
            break;
        case 84: { // EXTTEXTOUTW
            // 76 bytes cover the fixed fields up to and including the dx offset at byte 72.
            if (!need(76)) {
                return m;
            }
            r.kind = Kind::Text;
            r.points = {{I32(rec, 36), I32(rec, 40)}};
            const std::uint32_t count = U32(rec, 44);
            const std::uint32_t offString = U32(rec, 48);
            const std::uint32_t offDx = U32(rec, 72);
            // An offDx of 0 means no advances, and dx stays empty. Otherwise both the string and
            // the dx array must fit.
            if (!need(offString + 2 * count) || (offDx != 0 && !need(offDx + 4 * count))) {
                return m;
            }
            for (std::uint32_t i = 0; i < count; ++i) {
                // Each UTF-16 unit becomes its own QChar, so a surrogate pair stays two units.
                r.text.append(QChar(U16(rec, offString + 2 * i)));
                if (offDx != 0) {
                    r.dx.push_back(I32(rec, offDx + 4 * i));
                }
            }
            break;
        }
        case 81: { // STRETCHDIBITS
            if (!need(80)) {
                return m;
            }
            r.kind = Kind::Image;
            const int x = I32(rec, 24);
            const int y = I32(rec, 28);
            // Destination position from bytes 24 and 28, and width and height from bytes 72 and
            // 76, so the box runs from (x, y) to (x + width, y + height).
            r.box = {x, y, x + I32(rec, 72), y + I32(rec, 76)};
            const std::uint32_t offBmi = U32(rec, 48);
            const std::uint32_t offBits = U32(rec, 56);
            const std::uint32_t cbBits = U32(rec, 60);
            // The bitmap header must reach its bit count at offset 14, and all cbBits bytes of
            // bits must fit.
            if (!need(offBmi + 16) || !need(offBits + cbBits)) {
                return m;
            }
            r.bitmapWidth = I32(rec, offBmi + 4);
            r.bitmapHeight = I32(rec, offBmi + 8);
            r.bitCount = U16(rec, offBmi + 14);
            r.pixels = rec.substr(offBits, cbBits);
            break;
        }
        case 14: // EOF
            r.kind = Kind::Eof;
            break;
        default:
            break;
        }
        // Every record after the header is pushed, Eof and Other included. Records after Eof are
        // read too.
        m.records.push_back(r);
        at += r.size;
    }
    // Only trailing bytes too few to hold a type and size can reach this.
    if (at != b.size()) {
        m.failure = "bytes after the last record";
    }
    return m;
}

// The records of a Windows metafile with its placeable header.
inline Metafile ReadWmf(const std::string& b) {
    using namespace metafile_detail;
    Metafile m;
    constexpr std::size_t kPlaceable = 22;
    constexpr std::size_t kHeader = 18;
    // Both headers must be present before any of their fields is read.
    if (b.size() < kPlaceable + kHeader) {
        m.failure = "shorter than the headers";
        return m;
    }
    WmfHeader& h = m.wmf;
    h.key = U32(b, 0);
    h.box = {I16(b, 6), I16(b, 8), I16(b, 10), I16(b, 12)};
    h.inch = U16(b, 14);
    std::uint16_t sum = 0;
    // The checksum is the XOR of the first ten 16-bit words (bytes 0 to 19), compared with the
    // word at byte 20.
    for (std::size_t i = 0; i < 10; ++i) {
        sum ^= U16(b, 2 * i);
    }
    h.checksumOk = sum == U16(b, 20);
    h.headerWords = U16(b, kPlaceable + 2);
    h.version = U16(b, kPlaceable + 4);
    // The size is stored as two 16-bit halves, low half first: 0x1234 then 0x0001 give 0x11234.
    h.fileWords = U16(b, kPlaceable + 6) | (std::uint32_t{U16(b, kPlaceable + 8)} << 16);
    h.objects = U16(b, kPlaceable + 10);
    h.largestRecordWords = U32(b, kPlaceable + 12);

    // Records start at byte 40, right after the two headers.
    std::size_t at = kPlaceable + kHeader;
    // Each record needs its 4-byte word count and its 2-byte function number before either is
    // read.
    while (at + 6 <= b.size()) {
        Record r;
        const std::uint32_t words = U32(b, at);
        // The size is counted in 16-bit words, so 5 words make 10 bytes.
        r.size = words * 2;
        r.type = U16(b, at + 4);
        // Fewer than 3 words cannot hold the size and function, and 0 words would never advance
        // the offset.
        if (words < 3 || at + r.size > b.size()) {
            m.failure =
                "record at " + std::to_string(at) + " has " + std::to_string(words) + " words";
            return m;
        }
        const std::string rec = b.substr(at, r.size);
        const auto need = [&](std::size_t bytes) {
            if (rec.size() < bytes) {
                m.failure = "record " + std::to_string(r.type) + " is short";
                return false;
            }
            return true;
        };
        // Parameters start at byte 6, after the size and function.
        switch (r.type) {
        case 0x0103: // SETMAPMODE
            r.kind = Kind::MapMode;
            r.value = U16(rec, 6);
            break;
        case 0x020C: // SETWINDOWEXT: y, x
            r.kind = Kind::WindowExt;
            // The stored order puts y first, so x comes from byte 8 and y from byte 6.
            r.points = {{I16(rec, 8), I16(rec, 6)}};
            break;
        case 0x02FA: // CREATEPENINDIRECT
            r.kind = Kind::Pen;
            r.style = U16(rec, 6);
            r.width = I16(rec, 8);
            r.colour = U32(rec, 12);
            break;
        case 0x02FC: // CREATEBRUSHINDIRECT
            r.kind = Kind::Brush;
            r.style = U16(rec, 6);
            r.colour = U32(rec, 8);
            break;
        case 0x02FB: { // CREATEFONTINDIRECT
            if (!need(24)) {
                return m;
            }
            r.kind = Kind::Font;
            r.height = I16(rec, 6);
            r.width = I16(rec, 8);
            r.escapement = I16(rec, 10);
            r.orientation = I16(rec, 12);
            r.weight = I16(rec, 14);
            r.italic = static_cast<unsigned char>(rec[16]);
            // The face runs from byte 24 up to the first NUL or the record's end.
            for (std::size_t i = 24; i < rec.size() && rec[i] != '\0'; ++i) {
                r.face.push_back(rec[i]);
            }
            break;
        }
        case 0x012D: // SELECTOBJECT
        case 0x01F0: // DELETEOBJECT
            r.kind = r.type == 0x012D ? Kind::Select : Kind::Delete;
            r.value = U16(rec, 6);
            break;
        case 0x0104: // SETROP2
            r.kind = Kind::Rop2;
            r.value = U16(rec, 6);
            break;
        case 0x012E: // SETTEXTALIGN
            r.kind = Kind::TextAlign;
            r.value = U16(rec, 6);
            break;
        case 0x0209: // SETTEXTCOLOR
            r.kind = Kind::TextColour;
            r.colour = U32(rec, 6);
            break;
        case 0x0102: // SETBKMODE
            r.kind = Kind::BkMode;
            r.value = U16(rec, 6);
            break;
        case 0x0214: // MOVETO: y, x
        case 0x0213: // LINETO: y, x
            r.kind = r.type == 0x0214 ? Kind::MoveTo : Kind::LineTo;
            r.points = {{I16(rec, 8), I16(rec, 6)}};
            break;
        case 0x0418: // ELLIPSE: bottom, right, top, left
        case 0x041B: // RECTANGLE
            r.kind = r.type == 0x0418 ? Kind::Ellipse : Kind::Rectangle;
            // The stored order is reversed into the order Rect takes. Values 50, 100, 0, 0 at
            // bytes 6, 8, 10, 12 give {0, 0, 100, 50}.
            r.box = {I16(rec, 12), I16(rec, 10), I16(rec, 8), I16(rec, 6)};
            break;
        case 0x0A32: { // EXTTEXTOUT: y, x, count, options, [rectangle], string, [dx]
            r.kind = Kind::Text;
            r.points = {{I16(rec, 8), I16(rec, 6)}};
            const std::size_t count = U16(rec, 10);
            const std::uint16_t options = U16(rec, 12);
            // When either option bit 0x0002 or 0x0004 is set, an 8-byte rectangle sits before the
            // string.
            std::size_t p = 14 + ((options & 0x0006) != 0 ? 8 : 0);
            if (!need(p + count)) {
                return m;
            }
            for (std::size_t i = 0; i < count; ++i) {
                r.text.append(QLatin1Char(rec[p + i])); // byte for byte
            }
            // The string is padded to an even length: a count of 5 moves p on by 6.
            p += count + (count % 2);
            // The advances are read only when the whole array fits. Otherwise dx stays empty and
            // no failure is set.
            if (rec.size() >= p + 2 * count) {
                for (std::size_t i = 0; i < count; ++i) {
                    r.dx.push_back(I16(rec, p + 2 * i));
                }
            }
            break;
        }
        case 0x0F43: { // STRETCHDIB
            // 28 bytes of fixed fields, plus the 40-byte bitmap header that follows them.
            if (!need(28 + 40)) {
                return m;
            }
            r.kind = Kind::Image;
            // The destination fields are stored in reverse order, from height at byte 20 to x at
            // byte 26.
            const int destHeight = I16(rec, 20);
            const int destWidth = I16(rec, 22);
            const int y = I16(rec, 24);
            const int x = I16(rec, 26);
            r.box = {x, y, x + destWidth, y + destHeight};
            r.bitmapWidth = I32(rec, 28 + 4);
            r.bitmapHeight = I32(rec, 28 + 8);
            r.bitCount = U16(rec, 28 + 14);
            const std::uint32_t headerSize = U32(rec, 28);
            // The bits begin after the bitmap header, by that header's own size field, and run to
            // the record's end.
            r.pixels = rec.substr(28 + headerSize);
            break;
        }
        case 0x0000:
            r.kind = Kind::Eof;
            break;
        default:
            break;
        }
        // Every record is pushed, the Eof one included, and reading goes on after it.
        m.records.push_back(r);
        at += r.size;
    }
    // Only trailing bytes too few to hold a size and function can reach this.
    if (at != b.size()) {
        m.failure = "bytes after the last record";
    }
    return m;
}

} // namespace umbrak::test
