// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/export.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <new>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "model/filewrite.h"
#include "output/dialview.h"
#include "output/formats.h"
#include "output/metafile/emfsurface.h"
#include "output/metafile/wmfsurface.h"
#include "output/qpaintersurface.h"
#include "trace/listing.h"

namespace umbrak {
namespace {

// One entry per format; a new format is a new entry and a case in WriteDialPicture.
constexpr PictureFormatInfo kFormats[] = {
    {PictureFormat::Png, "png", "a PNG image", true, 0, ""},
    {PictureFormat::Svg, "svg", "an SVG drawing", false, 0, ""},
    {PictureFormat::Pdf, "pdf", "a PDF page", false, 0, ""},
    {PictureFormat::Emf, "emf", "an enhanced metafile", false, kEmfMaxPictureSide,
     "ExtendedMétaFiles"},
    {PictureFormat::Wmf, "wmf", "a Windows metafile", false, kWmfMaxPictureSide, "MetaFiles"},
};

// Four bytes a pixel, as the RGB32 and ARGB32 images store them; CheckPictureSize uses it to
// reckon a raster picture's memory.
constexpr int kBytesPerPixel = 4;
// One MiB in bytes, used to round the sizes in CheckPictureSize's message up to whole MiB.
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// The side of the largest square raster picture.
constexpr int kLargestSquareSide = 8192;
// Ties the memory limit to the square side that the failure message quotes: 8192 × 8192 × 4 =
// 268,435,456 bytes, which is 256 MiB. Changing either constant alone stops the build.
static_assert(std::uint64_t{kLargestSquareSide} * kLargestSquareSide * kBytesPerPixel ==
              kMaxRasterPictureBytes);
constexpr double kMmPerInch = 25.4;

// Gives, for example, "1200 x 800 pixels" for the messages.
std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// Draws what `options` asks for on `surface`, which covers the picture.
void Draw(Sundial& dial, Surface& surface, const PictureOptions& options,
          const TraceSettings& settings) {
    // The window form paints its own background. The other form only sets the brush to DialColor
    // so that the view's dial surface is filled, and leaves everything behind it unpainted.
    if (options.content == PictureContent::Window) {
        PaintDialWindow(dial, surface, options.width, options.height, settings, options.hooks);
    } else {
        surface.SetBrush({BrushStyle::Solid, dial.DialColor});
        DrawDialView(dial, surface, {0, 0, options.width, options.height}, settings, options.hooks);
    }
}

// Draws what `options` asks for on `painter`, which covers the picture. The surface is gone
// (its held-back lines drawn) when this returns, so the caller may end the painter.
void Paint(Sundial& dial, QPainter& painter, const PictureOptions& options,
           const TraceSettings& settings) {
    // The surface's scale is pixels per millimetre: at 96 dpi, 96 / 25.4 ≈ 3.78. The surface is
    // destroyed at the end of this function, before the caller ends the painter.
    QPainterSurface surface(painter, options.dpi / kMmPerInch);
    Draw(dial, surface, options, settings);
}

} // namespace

QImage DialImage(Sundial& dial, const PictureOptions& options, const TraceSettings& settings) {
    // The window is opaque, so RGB32 is enough; the bare view needs an alpha channel for its
    // transparent pixels.
    const bool window = options.content == PictureContent::Window;
    QImage image(options.width, options.height,
                 window ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    // A null image means the pixels could not be allocated. It is returned unpainted so that the
    // caller can report the memory.
    if (image.isNull()) {
        return image;
    }
    // Dots per metre as an image gets them by default from a screen of that resolution.
    const int dotsPerMetre = static_cast<int>(std::lround(options.dpi * 100 / 2.54));
    // For example, 96 dpi gives 96 × 100 / 2.54 = 3779.5, rounded to 3780 dots per metre.
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // A new QImage's pixels are not initialised, so the whole image is filled before any drawing:
    // white behind the window, transparent around the view.
    image.fill(window ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    Paint(dial, painter, options, settings);
    painter.end();
    return image;
}

namespace {

Status MakePng(QBuffer& buffer, Sundial& dial, const PictureOptions& options,
               const TraceSettings& settings) {
    // The image is made at the full size; CheckPictureSize has already bounded it, so a null image
    // here is an allocation failure.
    const QImage image = DialImage(dial, options, settings);
    if (image.isNull()) {
        return Status::Fail("a picture of " + SizeText(options.width, options.height) +
                            " does not fit in memory");
    }
    if (!image.save(&buffer, "PNG")) {
        return Status::Fail("the PNG image could not be encoded");
    }
    return Status::Ok();
}

Status MakeSvg(QBuffer& buffer, Sundial& dial, const PictureOptions& options,
               const TraceSettings& settings) {
    // The size and the view box are both width × height, so one SVG user unit is one pixel of the
    // client area.
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(options.width, options.height));
    svg.setViewBox(QRect(0, 0, options.width, options.height));
    svg.setResolution(options.dpi);
    svg.setTitle(QString::fromStdString(options.title));
    // An empty description is not set, which leaves the generator's own in place.
    if (!options.description.empty()) {
        svg.setDescription(QString::fromStdString(options.description));
    }
    QPainter painter;
    if (!painter.begin(&svg)) {
        return Status::Fail("the SVG drawing could not be started");
    }
    Paint(dial, painter, options, settings);
    // Ending the painter finishes the SVG document in the buffer, so its failure is the drawing's
    // failure.
    if (!painter.end()) {
        return Status::Fail("the SVG drawing could not be finished");
    }
    return Status::Ok();
}

Status MakePdf(QBuffer& buffer, Sundial& dial, const PictureOptions& options,
               const TraceSettings& settings) {
    // One page of the picture's size, counting its pixels at options.dpi.
    QPdfWriter pdf(&buffer);
    pdf.setResolution(options.dpi);
    // One point is 1/72 inch: 1200 × 800 pixels at 96 dpi give 900 × 600 points. ExactMatch keeps
    // that size instead of a standard page size near it, and the zero margins let the painter
    // cover the whole page.
    const QSizeF points(options.width * 72.0 / options.dpi, options.height * 72.0 / options.dpi);
    pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setTitle(QString::fromStdString(options.title));
    pdf.setCreator(QStringLiteral("Umbrak"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        return Status::Fail("the PDF page could not be started");
    }
    Paint(dial, painter, options, settings);
    if (!painter.end()) {
        return Status::Fail("the PDF page could not be finished");
    }
    return Status::Ok();
}

// The metafile of the picture, in the form `surface` records.
Status MakeMetafile(QBuffer& buffer, MetafileSurface& surface, Sundial& dial,
                    const PictureOptions& options, const TraceSettings& settings) {
    // A metafile surface is drawn on directly, with no QPainter. Finish then gives the recorded
    // bytes, and its failure is returned as it is.
    Draw(dial, surface, options, settings);
    std::ostringstream bytes;
    const Status finished = surface.Finish(bytes);
    if (!finished) {
        return finished;
    }
    const std::string content = std::move(bytes).str();
    // Only a finished metafile reaches the buffer, so a failed Finish adds nothing to it.
    buffer.write(content.data(), static_cast<qint64>(content.size()));
    return Status::Ok();
}

MetafilePicture MetafilePictureOf(const PictureOptions& options) {
    return {options.width, options.height, options.dpi, options.title};
}

} // namespace

std::span<const PictureFormatInfo> PictureFormats() {
    return kFormats;
}

// Each PictureFormat value needs an entry in kFormats, since the result of find_if is dereferenced
// without comparing it to the end.
const PictureFormatInfo& PictureFormatInfoOf(PictureFormat format) {
    return *std::find_if(std::begin(kFormats), std::end(kFormats),
                         [format](const PictureFormatInfo& info) { return info.format == format; });
}

std::optional<PictureFormat> PictureFormatFromExtension(std::string_view extension) {
    // Null when no entry of kFormats matches.
    const PictureFormatInfo* info = FindByExtension(kFormats, extension);
    return info == nullptr ? std::nullopt : std::optional(info->format);
}

bool IsRasterFormat(PictureFormat format) {
    return PictureFormatInfoOf(format).raster;
}

std::string SaveAsPictureFilter() {
    std::vector<std::string> entries;
    for (const PictureFormatInfo& info : kFormats) {
        // Only the formats with a save-as name are listed, which in kFormats are Emf and Wmf.
        if (!info.saveAsFilterName.empty()) {
            entries.push_back(FilterEntry(info.saveAsFilterName, info.extension));
        }
    }
    return JoinList(entries, "|", "|");
}

std::optional<PictureFormat> SaveAsPictureFormat(std::string_view extension) {
    // The comparison is exact: ".emf" gives Emf, while ".EMF", "emf" and ".png" give nothing,
    // since Png has no save-as name.
    for (const PictureFormatInfo& info : kFormats) {
        if (!info.saveAsFilterName.empty() && extension.starts_with('.') &&
            extension.substr(1) == info.extension) {
            return info.format;
        }
    }
    return std::nullopt;
}

Status CheckPictureSize(PictureFormat format, int width, int height) {
    if (width < 1 || height < 1) {
        return Status::Fail("a picture of " + SizeText(width, height) + " is empty");
    }
    // The product is taken in 64 bits so that large sides cannot overflow int. For example, 10000
    // × 10000 gives 400,000,000 bytes, which is over the limit and is reported as 382 MiB after
    // rounding up.
    const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * kBytesPerPixel;
    if (IsRasterFormat(format) && bytes > kMaxRasterPictureBytes) {
        return Status::Fail("a picture of " + SizeText(width, height) + " would take " +
                            std::to_string((bytes + kMiB - 1) / kMiB) +
                            " MiB of memory, more than the limit of " +
                            std::to_string(kMaxRasterPictureBytes / kMiB) + " MiB (" +
                            SizeText(kLargestSquareSide, kLargestSquareSide) + ")");
    }
    const PictureFormatInfo& info = PictureFormatInfoOf(format);
    const int largestSide = info.largestSide;
    // A largestSide of 0, as for Png, Svg and Pdf, means no limit on a side.
    if (largestSide > 0 && std::max(width, height) > largestSide) {
        return Status::Fail("a picture of " + SizeText(width, height) + " is larger than a ." +
                            std::string(info.extension) + " metafile holds (" +
                            std::to_string(largestSide) + " pixels on a side)");
    }
    return Status::Ok();
}

Status WriteDialPicture(std::ostream& out, Sundial& dial, const PictureOptions& options,
                        const TraceSettings& settings) {
    const Status fits = CheckPictureSize(options.format, options.width, options.height);
    if (!fits) {
        return fits;
    }
    // The dpi divides the PDF page size and sets the drawing scale, so zero and negative values
    // are refused before anything is drawn.
    if (options.dpi < 1) {
        return Status::Fail("a picture needs a resolution of at least 1 pixel to the inch");
    }
    // The picture is made in memory first: the Qt writers want a QIODevice, and a failure
    // halfway then leaves nothing in `out`.
    QByteArray bytes;
    // An allocation failure anywhere while the picture is made, in the buffer or in a writer,
    // becomes the memory message instead of an exception.
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        Status made = Status::Ok();
        switch (options.format) {
        case PictureFormat::Png:
            made = MakePng(buffer, dial, options, settings);
            break;
        case PictureFormat::Svg:
            made = MakeSvg(buffer, dial, options, settings);
            break;
        case PictureFormat::Pdf:
            made = MakePdf(buffer, dial, options, settings);
            break;
        // The braces keep each metafile surface inside its own case, where it is destroyed once
        // its bytes are in the buffer.
        case PictureFormat::Emf: {
            EmfSurface surface(MetafilePictureOf(options));
            made = MakeMetafile(buffer, surface, dial, options, settings);
            break;
        }
        case PictureFormat::Wmf: {
            WmfSurface surface(MetafilePictureOf(options));
            made = MakeMetafile(buffer, surface, dial, options, settings);
            break;
        }
        }
        // On failure the bytes made so far stay in memory and `out` is untouched.
        if (!made) {
            return made;
        }
    } catch (const std::bad_alloc&) {
        return Status::Fail("a picture of " + SizeText(options.width, options.height) +
                            " does not fit in memory");
    }
    // `out` gets the picture in one write, only after it has been made whole; the stream's state
    // then tells whether it was written.
    out.write(bytes.constData(), bytes.size());
    if (!out) {
        return Status::Fail("the picture could not be written");
    }
    return Status::Ok();
}

Status WriteDialListing(std::ostream& out, Sundial& dial, bool english, const std::tm& now,
                        const TraceSettings& settings) {
    // The header's notice names the program as the interface of the listing's language does.
    const ScopedEnglishUI language(english);
    return WriteListing(out, dial, english, now, settings);
}

Status WriteDialListingCsv(std::ostream& out, Sundial& dial, const TraceSettings& settings) {
    return WriteListingCsv(out, dial, settings);
}

Status WriteFileWhole(const std::string& path, const StreamWriter& write) {
    // An unwritable path fails before any content is made.
    const Status writable = CheckFileWritable(path);
    if (!writable) {
        return writable;
    }
    std::string bytes;
    try {
        std::ostringstream content;
        const Status made = write(content);
        if (!made) {
            return made;
        }
        // This catches a stream that failed while `write` still reported success.
        if (!content) {
            return Status::Fail(path + ": the content could not be made");
        }
        // Moving the string out of the stream avoids a second copy of a possibly large content.
        bytes = std::move(content).str();
    } catch (const std::bad_alloc&) {
        return Status::Fail(path + ": the content does not fit in memory");
    }
    // The file is touched only here, once the whole content exists, and the result of the
    // replacement is returned as it is.
    return ReplaceFileContent(path, bytes.data(), bytes.size());
}

} // namespace umbrak
