// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/status.h"
#include "trace/basicsurface.h"

class QImage;

namespace umbrak {

// The picture a metafile holds: `width` × `height` pixels of a reference device (a screen)
// with `dpi` pixels to the inch. Viewers size the picture from it: width / dpi inches wide.
struct MetafilePicture {
    int width = 0;
    int height = 0;
    int dpi = 96;
    // The picture's name, kept in the enhanced metafile's description beside the program's.
    std::string title;
};

// A colour as a metafile stores it: 00BBGGRR, system colours resolved.
using MetafileColour = std::uint32_t;

// A pen as the metafile gets it: `width` in metafile units, 0 for the thinnest line.
struct MetafilePen {
    PenStyle style = PenStyle::Solid;
    int width = 0;
    MetafileColour colour = 0;
    friend bool operator==(const MetafilePen&, const MetafilePen&) = default;
};

struct MetafileBrush {
    BrushStyle style = BrushStyle::Solid;
    MetafileColour colour = 0;
    friend bool operator==(const MetafileBrush&, const MetafileBrush&) = default;
};

// A picture as both forms record a bitmap: 24 bits a pixel without compression, rows from the
// bottom up, each padded to 4 bytes, blue-green-red.
struct MetafileBitmap {
    int width = 0;
    int height = 0;
    std::string pixels;
};

// What sets a form of metafile apart for the surface that draws on it.
struct MetafileForm {
    // The form as messages name it: "an enhanced metafile".
    std::string_view name;
    // Metafile units in one pixel of the reference device.
    int unitsPerPixel;
    // The largest coordinate, in metafile units, that the form can hold: lines are cut at it,
    // other marks held within it.
    int coordinateLimit;
    // The largest side of the picture, and of a bitmap in it, in pixels.
    int maxPictureSide;
    int maxBitmapSide;
};

// The records of one form of metafile, built with libUEMF and appended in drawing order to the
// metafile it holds in memory: all that differs between the enhanced form (EmfSurface) and the
// plain one (WmfSurface). The surface decides what is recorded and when, and names the record
// that failed. Positions and sizes are in metafile units.
class MetafileRecords {
public:
    virtual ~MetafileRecords() = default;

    // Starts the metafile of `picture`, whose sides the surface has checked: its header, and
    // the mapping of the form's units onto the picture's pixels. The failure says why not.
    virtual Status Start(const MetafilePicture& picture) = 0;

    // Each appends its record (creating and selecting an object for a pen, brush or font, and
    // deleting the one it replaces); false when the record could not be made.
    virtual bool RecordPen(const MetafilePen& pen) = 0;
    virtual bool RecordBrush(const MetafileBrush& brush) = 0;
    // `font` has its sizes in metafile units and `face` (UTF-8) is the face to ask for.
    virtual bool RecordFont(const LogFont& font, const std::string& face) = 0;
    virtual bool RecordPenMode(PenMode mode) = 0;
    virtual bool RecordTextAlign(unsigned align) = 0;
    virtual bool RecordTextColour(MetafileColour colour) = 0;
    virtual bool RecordBackgroundTransparent(bool transparent) = 0;
    // Two points or more.
    virtual bool RecordPolyline(const std::vector<Point>& points) = 0;
    // A box with left <= right and top <= bottom.
    virtual bool RecordRectangle(const Rect& box) = 0;
    virtual bool RecordEllipse(const Rect& box) = 0;
    // `advances` holds the advance of each UTF-16 unit of `text`.
    virtual bool RecordText(Point at, const QString& text, const std::vector<int>& advances) = 0;
    // `bitmap` stretched over `box`; its sides are within the form's maxBitmapSide.
    virtual bool RecordBitmap(const Rect& box, const MetafileBitmap& bitmap) = 0;

    // Ends the metafile, the objects it made deleted, and gives its bytes; false when it was
    // not started or could not be finished.
    virtual bool End(std::string& bytes) = 0;
};

// A drawing surface that records what is drawn on it as a Windows metafile, in the form its
// MetafileRecords build: enhanced (EmfSurface) or plain (WmfSurface).
//
// The surface maps logical coordinates to the pixels of the reference device itself, as the
// QPainter surface does, and records device positions in metafile units (UnitsPerPixel() units
// a pixel, y downwards, origin at the picture's top-left corner); the metafile's own mapping
// brings them back to the picture's pixels. Readers then have nothing to work out of isotropic
// or upside-down mappings, which they honour unevenly. The enhanced form's units are a
// sixteenth of a pixel, so that its lines keep their precision on a picture enlarged on paper.
//
// Lines drawn one after the other in one pen are recorded as one polyline. Pens, brushes and
// fonts are made in the metafile when a mark first needs them, and deleted when replaced. Pen
// widths follow the QPainter surface: under one pixel, a line is the thinnest one. Text is
// measured with Qt's font metrics at the mapped size, as the QPainter surface measures it,
// and every character's advance is recorded with it, so that readers place the characters
// where the layout expects them. Pictures are recorded as stretched 24-bit bitmaps.
//
// Finish() ends the picture and writes it; a surface destroyed unfinished writes nothing.
class MetafileSurface : public BasicSurface {
public:
    ~MetafileSurface() override;
    MetafileSurface(const MetafileSurface&) = delete;
    MetafileSurface& operator=(const MetafileSurface&) = delete;

    // Ends the picture and writes the whole metafile to `out`. Fails, writing nothing, when a
    // record could not be made (its reason given); fails when `out` cannot be written. The
    // surface records nothing more afterwards.
    Status Finish(std::ostream& out);

    // Metafile units in one pixel of the reference device.
    int UnitsPerPixel() const { return form_.unitsPerPixel; }
    const MetafilePicture& picture() const { return picture_; }

    void Flush() override { FlushLines(); }
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    Size TextExtent(const std::string& text) const override;
    int DrawTextWrapped(const Rect& box, const std::string& text, bool measureOnly) override;
    Status DrawPicture(const Rect& box, const std::string& path) override;

protected:
    // A picture in `form`, whose records `records` build.
    MetafileSurface(const MetafilePicture& picture, const MetafileForm& form,
                    std::unique_ptr<MetafileRecords> records);

    void DrawLine(Point from, Point to) override;

private:
    struct ResolvedFont {
        LogFont logFont;
        double pixelsPerUnit;
        QFont font;
        QFontMetricsF metrics;
    };
    // The selected font, made for the current scale.
    const ResolvedFont& Font() const;
    mutable std::optional<ResolvedFont> font_;

    // The first failure is kept and makes Finish fail.
    void Fail(const std::string& reason);
    bool failed() const { return !failure_.empty(); }
    // Keeps the failure of a record that was not `made`: "`what` could not be recorded".
    void Recorded(bool made, const char* what);

    // Metafile units of a logical position, unrounded.
    double UnitsX(int x) const;
    double UnitsY(int y) const;
    // Rounded, and held within the coordinate limit.
    int Clamp(double units) const;
    Rect UnitsBox(int left, int top, int right, int bottom) const;

    MetafilePen CurrentPen() const;
    MetafileBrush CurrentBrush() const;
    // Records what differs from the state the metafile has in force.
    void SyncPen(const MetafilePen& pen, PenMode mode);
    void SyncBrush(const MetafileBrush& brush);
    void SyncText(const LogFont& font, unsigned align);
    // A rectangle or an ellipse over the logical `box`, in the pen and brush, recorded by
    // `record`; `what` names it if it fails.
    using ShapeRecord = bool (MetafileRecords::*)(const Rect& box);
    void DrawShape(ShapeRecord record, const char* what, const Rect& box);
    // A line of text with its reference point at `at` (metafile units).
    void EmitText(Point at, const QString& text, const ResolvedFont& font);
    // `image` stretched over `box` (metafile units), as a bitmap.
    void RecordPicture(const Rect& box, const QImage& image);

    // The polyline held back, with the pen and pen mode it is drawn in.
    void FlushLines();
    std::vector<Point> polyline_;
    MetafilePen polylinePen_;
    PenMode polylineMode_ = PenMode::Copy;

    MetafilePicture picture_;
    MetafileForm form_;
    std::unique_ptr<MetafileRecords> records_;
    bool finished_ = false;
    std::string failure_;

    // What the metafile has in force; nothing until a mark needs it.
    std::optional<MetafilePen> recordedPen_;
    std::optional<PenMode> recordedPenMode_;
    std::optional<MetafileBrush> recordedBrush_;
    std::optional<LogFont> recordedFont_;
    std::optional<unsigned> recordedAlign_;
    std::optional<MetafileColour> recordedTextColour_;
    std::optional<bool> recordedTransparent_;
};

// The lengths, in pixels, of the dashes and gaps of a dotted or dashed pen one pixel wide, in
// turn from a dash, as GDI draws them: dashes of 18 and gaps of 6, dots of 3 and gaps of 3.
// Empty for a solid or a null pen.
std::span<const int> PenPattern(PenStyle style);

// The dashes of the line through `points` drawn with `pattern` (PenPattern, in the points'
// units), each a line of its own, in order; the pattern runs on round the corners, as GDI's.
std::vector<std::vector<Point>> DashRuns(const std::vector<Point>& points,
                                         std::span<const int> pattern);

// The metafile units a pixel and the coordinate limits of the two forms.
inline constexpr int kEmfUnitsPerPixel = 16;
inline constexpr int kEmfCoordinateLimit = 1 << 30;
inline constexpr int kWmfUnitsPerPixel = 1;
inline constexpr int kWmfCoordinateLimit = 32767;
// The largest side of a picture each form can hold, in pixels: the plain form's header holds
// the picture's size in 16-bit units, the enhanced form keeps its grid within 32 bits.
inline constexpr int kWmfMaxPictureSide = kWmfCoordinateLimit;
inline constexpr int kEmfMaxPictureSide = 1 << 24;

} // namespace umbrak
