// SPDX-License-Identifier: GPL-3.0-or-later
// View pictures: the dial as its window shows it, measured in pixels of a client area of a
// chosen size, as a PNG image, an SVG drawing, a PDF page or a metafile (EMF, WMF), for the
// clipboard, a dial window's save as and the render command; and the coordinate listing. These
// writers go to a stream, or through WriteFileWhole to a file whole or not at all.
//
// For the dial at true size instead, one millimetre for a millimetre with each line family
// apart, for cutters, routers and CAD programs (SVG, PDF, DXF), see output/plot.h; to print it
// at 1:1 page by page, output/printing.h.
#pragma once

#include <QImage>

#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/filewrite.h" // CheckFileWritable, which WriteFileWhole makes first
#include "model/status.h"
#include "model/sundial.h"
#include "output/dialview.h"
#include "trace/tracesettings.h"

namespace umbrak {

// The kinds of picture a dial is exported to. Each has its extension and says whether it is
// made of pixels in memory (a raster picture) or of drawing commands.
enum class PictureFormat {
    Png, // a PNG image, 32-bit pixels
    Svg, // an SVG drawing whose user unit is one pixel of the client area
    Pdf, // a one-page PDF whose page is the client area
    Emf, // an enhanced metafile of the client area on a screen of the picture's resolution
    Wmf, // a plain Windows metafile with its placeable header, likewise
};

// What the program says of a picture format, wherever it lists them: the command-line tool's
// usage and messages, the filter of a dial window's "save as".
struct PictureFormatInfo {
    PictureFormat format;
    std::string_view extension; // lower case, without the dot
    std::string_view name;      // with its article, as the usage names it: "a PNG image"
    bool raster;                // drawn into an image in memory first
    // The largest side a picture of this form holds, in pixels (kWmfMaxPictureSide,
    // kEmfMaxPictureSide); 0 when only memory bounds it (kMaxRasterPictureBytes) or nothing.
    int largestSide;
    // Its name in the filter of a dial window's "save as", the same in both languages; empty
    // for the formats that command does not write.
    std::string_view saveAsFilterName;
};

// Every picture format, once, in the order the program lists them.
std::span<const PictureFormatInfo> PictureFormats();
const PictureFormatInfo& PictureFormatInfoOf(PictureFormat format);

// The format whose extension `extension` is, with or without its dot, in any case (".PNG",
// "svg"); nothing for any other extension.
std::optional<PictureFormat> PictureFormatFromExtension(std::string_view extension);

// True for the formats drawn into an image in memory first.
bool IsRasterFormat(PictureFormat format);

// The entries of the formats that a dial window's "save as" writes, in the windows' notation
// of filters: "ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf".
std::string SaveAsPictureFilter();

// The format that "save as" writes for a file name ending in `extension` (its dot included)
// exactly as typed: in lower case only, since a name ending in ".EMF" has always been saved as
// a dial. Nothing for a dial file.
std::optional<PictureFormat> SaveAsPictureFormat(std::string_view extension);

// The memory a raster picture may take: 4 bytes a pixel, 256 MiB, which is 8192 × 8192 pixels.
// Larger images fail to be allocated on many machines, or take the whole machine with them.
inline constexpr std::uint64_t kMaxRasterPictureBytes = std::uint64_t{256} << 20;

// Whether a picture of width × height pixels can be made in `format`: both sides at least 1,
// a raster picture within kMaxRasterPictureBytes, a metafile within the largest side its form
// holds (kWmfMaxPictureSide, kEmfMaxPictureSide). The failure says why and names the limit.
Status CheckPictureSize(PictureFormat format, int width, int height);

// What a picture shows.
enum class PictureContent {
    // What the dial's window shows in a client area of the picture's size (PaintDialWindow):
    // the background in the dial's BackgroundColor, the dial view over it.
    Window,
    // The dial view alone (DrawDialView over the picture's size, the dial surface in its
    // DialColor) with nothing behind it: transparent pixels in a PNG image, nothing drawn in a
    // drawing. The clipboard copy of a dial window.
    TransparentView,
};

struct PictureOptions {
    PictureFormat format = PictureFormat::Png;
    // The client area, in pixels.
    int width = 1200;
    int height = 800;
    PictureContent content = PictureContent::Window;
    // How many of the picture's pixels make an inch: the scale of the metric drawing modes and
    // of the lettering's metrics, the resolution of an SVG drawing and of a PNG image, and the
    // size of the PDF page and of a metafile (width × height pixels at this many to the inch).
    int dpi = 96;
    // The drawing's title (SVG, PDF and the enhanced metafile's description) and description
    // (SVG; when empty, the SVG writer's own).
    std::string title;
    std::string description;
    // What the view draws under the dial's lines (wallpaper, page grid), as in its window.
    DialViewHooks hooks;
};

// The raster picture of `dial` described by `options` (its format is not looked at), before any
// encoding: an opaque RGB32 image for the window, a premultiplied ARGB32 one with transparent
// pixels around the view. A null image when it does not fit in memory; the caller checks the
// size first (CheckPictureSize).
QImage DialImage(Sundial& dial, const PictureOptions& options, const TraceSettings& settings);

// Writes the picture of `dial` described by `options` to `out`, traced with `settings`: the
// whole picture, or, when it fails, nothing that can be taken for one (a failure may come after
// some bytes; write to memory, or through WriteFileWhole, to keep nothing of it). Fails when
// the size is refused by CheckPictureSize, when the image does not fit in memory, or when the
// picture cannot be encoded or written; the message says which.
Status WriteDialPicture(std::ostream& out, Sundial& dial, const PictureOptions& options,
                        const TraceSettings& settings);

// Writes the coordinate listing of `dial` to `out` (WriteListing): the header in English or
// French, dated `now` (local time), naming the program as the interface of that language does
// for the time of the write, then the trace with `settings`. Fails when `out` cannot be written.
Status WriteDialListing(std::ostream& out, Sundial& dial, bool english, const std::tm& now,
                        const TraceSettings& settings);

// Writes the points of the coordinate listing of `dial` to `out` as CSV for spreadsheets
// (WriteListingCsv): the same points in the same order, traced with `settings`, each with the
// family and the line the listing names. Fails when `out` cannot be written.
Status WriteDialListingCsv(std::ostream& out, Sundial& dial, const TraceSettings& settings);

// Writes something into a stream; a failure stops the file from being written.
using StreamWriter = std::function<Status(std::ostream& out)>;

// Writes the file `path` whole or not at all: `write` fills a buffer in memory, and only when
// it has succeeded does the content replace the file (ReplaceFileContent: a temporary file
// beside it, flushed to disk, renamed over it). On failure the file is as it was and nothing is
// left beside it; the failure of `write` comes back as it is, the others name the file.
Status WriteFileWhole(const std::string& path, const StreamWriter& write);

} // namespace umbrak
