// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/printing.h"

#include <QPageSize>
#include <QPrinter>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>

#include "output/export.h"
#include "output/picture.h"
#include "output/printer.h"
#include "output/qpaintersurface.h"
#include "output/wallpaper.h"
#include "trace/tracedial.h"

namespace umbrak {
namespace {

constexpr double kMmPerInch = 25.4;

// LogFont pitch and family values.
constexpr std::uint8_t kVariablePitchSwiss = 0x22;
constexpr std::uint8_t kFixedPitchModern = 0x31;
constexpr int kBoldWeight = 700;

// The system's variable-pitch font is a bold sans-serif face whose cell is 16 screen pixels
// high at any scale of the view.
constexpr int kSystemFontCellPixels = 16;

// A printer's own default font: a typewriter face of 12 points, 4.2 mm of character height.
constexpr int kDeviceDefaultFontHeight = -42;

// PDF pages are painted at the resolution of a good printer, so that the pages' cuts and the
// dial's lines fall within a fiftieth of a millimetre of where they belong.
constexpr int kPdfResolution = 1200;

// The system's variable-pitch font for `surface` as it is mapped now: its height in logical
// units is that of 16 device pixels.
LogFont SystemVariablePitchFont(const Surface& surface) {
    // Measured over many pixels, so that the rounding of the device-to-logical conversion
    // does not show.
    constexpr int kSpan = 1600;
    const int units =
        std::abs(surface.DeviceToLogical({0, kSpan}).y - surface.DeviceToLogical({0, 0}).y);
    LogFont font{};
    font.lfHeight = std::max(1, static_cast<int>(std::lround(static_cast<double>(units) *
                                                             kSystemFontCellPixels / kSpan)));
    font.lfWeight = kBoldWeight;
    font.lfPitchAndFamily = kVariablePitchSwiss;
    return font;
}

LogFont DeviceDefaultFont() {
    LogFont font{};
    font.lfHeight = kDeviceDefaultFontHeight;
    font.lfPitchAndFamily = kFixedPitchModern;
    return font;
}

// What one page of the printout shows.
struct PageContent {
    PagePoint dialCentre;
    PageRect dialRect;
    std::string label; // drawn in grey at labelPoint when not empty
    PagePoint labelPoint;
    const TilePage* tile = nullptr; // the marks to draw, on a page to assemble
};

// The printout: the pages of MakePrintLayout, or those of MakeTileLayout.
class Printout {
public:
    // `width` × `height`: the dial's size (tenths of a mm).
    Printout(int width, int height, PageSize printable, const PrintChoice& choice)
        : assembled_(choice.assembly.Any()) {
        const PageSize page = CalibratedPageSize(printable, choice.calibration);
        if (assembled_) {
            tiles_ = MakeTileLayout(width, height, page, choice.assembly);
        } else {
            // Today's pages step by whole millimetres.
            plain_ = MakePrintLayout(width, height,
                                     PageSizeFromMillimetres(page.width / 10, page.height / 10));
        }
    }

    int count() const { return assembled_ ? tiles_.count() : plain_.count(); }
    const TileLayout& tiles() const { return tiles_; }
    bool IsMap(int n) const { return assembled_ && TilePageAt(tiles_, n).map; }

    PageContent At(int n, bool showPages, TilePage& tile) const {
        PageContent content;
        if (!assembled_) {
            const PrintPage page = PrintPageAt(plain_, n);
            content.dialCentre = page.dialCentre;
            content.dialRect = page.dialRect;
            if (showPages) {
                content.label = page.label;
                content.labelPoint = page.labelPoint;
            }
            return content;
        }
        tile = TilePageAt(tiles_, n);
        content.dialCentre = tile.dialCentre;
        content.dialRect = tile.dialRect;
        if (tiles_.options.marks) {
            content.tile = &tile;
        } else if (showPages) {
            content.label = tile.name;
            content.labelPoint = PagePoint{-tiles_.page.width / 2 + kPrintLabelInset,
                                           tiles_.page.height / 2 - kPrintLabelInset};
        }
        return content;
    }

private:
    bool assembled_;
    PrintLayout plain_;
    TileLayout tiles_;
};

// The device's pixels per millimetre once the calibration is taken into account.
double PixelsPerMm(int dotsPerInch, double factor) {
    return dotsPerInch / kMmPerInch / factor;
}

// One page of the printout on `painter`, whose device is the printable area.
void PaintPrintPage(Sundial& dial, QPainter& painter, const PageContent& page,
                    const Printout& printout, const std::optional<Picture>& wallpaper,
                    const PrintChoice& choice, const TraceSettings& settings) {
    const QPaintDevice& device = *painter.device();
    const int hres = device.width();
    const int vres = device.height();
    // Nothing reaches the margins, where a printer cannot print: a PDF page shows what paper
    // would.
    painter.setClipRect(QRect(0, 0, hres, vres));
    QPainterSurface surface(painter, PixelsPerMm(device.logicalDpiX(), choice.calibration.x),
                            PixelsPerMm(device.logicalDpiY(), choice.calibration.y));
    surface.SetCullRect(QRectF(0, 0, hres, vres));
    // Paper is made to be used: a line of width 0 is as wide there as in the true-size files.
    surface.SetThinnestLineMm(kTrueSizeHairlineMm);
    surface.SetBackgroundTransparent(true);

    // The frame, in device pixels from the printable area's top-left corner; the dial's surface,
    // painted next, covers it where the dial lies.
    surface.SetPen(kStockBlackPen);
    surface.SetBrush(kStockHollowBrush);
    surface.Rectangle(1, 1, hres - 1, vres - 1);

    // Tenths of a millimetre, y upwards, from the centre of the printable area.
    surface.SetMapMode(MapMode::LoMetric);
    surface.SetWindowOrg(0, 0);
    surface.SetViewportOrg(hres / 2, vres / 2);

    const PageRect& r = page.dialRect;
    surface.SetBrush({BrushStyle::Solid, dial.DialColor});
    surface.Rectangle(r.left, r.top, r.right, r.bottom);
    if (wallpaper && !wallpaper->IsNull()) {
        surface.Flush();
        const Point topLeft = surface.LogicalToDevice({r.left, r.top});
        const Point bottomRight = surface.LogicalToDevice({r.right, r.bottom});
        wallpaper->Draw(
            painter, QRectF(QPointF(topLeft.x, topLeft.y), QPointF(bottomRight.x, bottomRight.y)));
    }
    surface.SetBrush(kStockHollowBrush);

    TraceDial(dial, surface, page.dialCentre.x, page.dialCentre.y, settings);

    surface.SetWindowOrg(0, 0);
    surface.SetViewportOrg(hres / 2, vres / 2);
    if (page.tile != nullptr) {
        DrawTileMarks(surface, printout.tiles(), *page.tile);
    }
    if (!page.label.empty()) {
        const LogFont previous = surface.SelectFont(DeviceDefaultFont());
        surface.SetTextColor(kPageLabelGrey);
        surface.SetBackgroundTransparent(true);
        surface.SetTextAlign(kAlignLeft | kAlignTop);
        surface.TextOut(page.labelPoint.x, page.labelPoint.y, page.label);
        surface.SelectFont(previous);
    }
    surface.Flush();
}

// Page `n` of `printout` on `painter`: the map, or a page of the dial.
void PaintPage(Sundial& dial, QPainter& painter, const Printout& printout, int n,
               const std::optional<Picture>& wallpaper, const PrintChoice& choice,
               const TraceSettings& settings) {
    if (printout.IsMap(n)) {
        const QPaintDevice& device = *painter.device();
        painter.setClipRect(QRect(0, 0, device.width(), device.height()));
        PaintAssemblyMap(dial, painter, printout.tiles(), settings,
                         PixelsPerMm(device.logicalDpiX(), choice.calibration.x),
                         PixelsPerMm(device.logicalDpiY(), choice.calibration.y));
        return;
    }
    TilePage tile;
    const PageContent content = printout.At(n, dial.ShowPages, tile);
    PaintPrintPage(dial, painter, content, printout, wallpaper, choice, settings);
}

} // namespace

int PrintoutPageCount(int width, int height, PageSize printable, const PrintChoice& choice) {
    return Printout(width, height, printable, choice).count();
}

namespace {

// The pen, font and text settings of a page grid, for as long as it lives; those in force
// before come back after.
class GridPen {
public:
    explicit GridPen(Surface& surface)
        : surface_(surface), font_(surface.SelectFont(SystemVariablePitchFont(surface))),
          align_(surface.GetTextAlign()), pen_(surface.GetPen()) {
        surface.SetBrush(kStockHollowBrush);
        surface.SetTextColor(kPageLabelGrey);
        surface.SetBackgroundTransparent(true);
        surface.SetPen({kBlack, 1, PenStyle::Dot});
    }
    ~GridPen() {
        surface_.SetPen(pen_);
        surface_.SetTextAlign(align_);
        surface_.SelectFont(font_);
    }
    GridPen(const GridPen&) = delete;
    GridPen& operator=(const GridPen&) = delete;

private:
    Surface& surface_;
    LogFont font_;
    unsigned align_;
    Pen pen_;
};

} // namespace

void DrawPageGrid(const Sundial& dial, Surface& surface, PageSize page) {
    const PageGrid grid = MakePageGrid(dial.Width, dial.Height, page);
    if (grid.count() == 0) {
        return;
    }
    const GridPen pen(surface);
    surface.SetTextAlign(kAlignLeft | kAlignTop);
    for (int n = 1; n <= grid.count(); ++n) {
        const GridPage p = GridPageAt(grid, n);
        surface.Rectangle(p.rect.left, p.rect.top, p.rect.right, p.rect.bottom);
        surface.TextOut(p.labelPoint.x, p.labelPoint.y, p.label);
    }
}

void DrawAssemblyGrid(Surface& surface, const TileLayout& layout) {
    if (layout.tiles() == 0) {
        return;
    }
    const GridPen pen(surface);
    surface.SetTextAlign(kAlignCenter | kAlignBaseline);
    for (int row = 0; row < layout.rows; ++row) {
        for (int column = 0; column < layout.columns; ++column) {
            const PageRect r = TileRectOnDial(layout, row, column);
            surface.Rectangle(r.left, r.top, r.right, r.bottom);
            surface.TextOut((r.left + r.right) / 2, (r.top + r.bottom) / 2, PageName(row, column));
        }
    }
}

// ---- Jobs on a printer ------------------------------------------------------------------------

QPainter* PrinterJobs::BeginJob(const std::string& title) {
    printer_.setDocName(QString::fromStdString(title));
    return painter_.begin(&printer_) ? &painter_ : nullptr;
}

bool PrinterJobs::NewPage() {
    return printer_.newPage();
}

Status PrinterJobs::EndJob() {
    const bool ended = painter_.end();
    if (!ended || printer_.printerState() == QPrinter::Error) {
        return Status::Fail("the printer did not take the job " + printer_.docName().toStdString());
    }
    return Status::Ok();
}

bool PrinterJobs::Aborted() const {
    return printer_.printerState() == QPrinter::Aborted;
}

// ---- Jobs gathered into one PDF ---------------------------------------------------------------

PdfJobs::PdfJobs(const QPageLayout& layout, int resolution) : buffer_(&bytes_), writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setResolution(resolution);
    writer_.setPageLayout(layout);
    writer_.setCreator(QStringLiteral("Umbrak"));
}

PdfJobs::~PdfJobs() {
    if (painter_.isActive()) {
        painter_.end();
    }
}

QPainter* PdfJobs::BeginJob(const std::string& title) {
    titles_.push_back(title);
    if (titles_.size() == 1) {
        writer_.setTitle(QString::fromStdString(title));
        return painter_.begin(&writer_) ? &painter_ : nullptr;
    }
    // A later job goes on after the pages of the ones before.
    return painter_.isActive() && writer_.newPage() ? &painter_ : nullptr;
}

bool PdfJobs::NewPage() {
    return writer_.newPage();
}

Status PdfJobs::EndJob() {
    return Status::Ok();
}

Status PdfJobs::Finish(QByteArray& pdf) {
    if (!painter_.isActive()) {
        return Status::Fail("no page was printed");
    }
    if (!painter_.end()) {
        return Status::Fail("the PDF document could not be finished");
    }
    buffer_.close();
    pdf = bytes_;
    return Status::Ok();
}

// ---- The print --------------------------------------------------------------------------------

PrintReport PrintDial(Sundial& dial, PrintJobs& jobs, PageSize page, const PrintChoice& choice,
                      const TraceSettings& settings, const PrintProgress& progress) {
    PrintReport report;
    const Printout printout(dial.Width, dial.Height, page, choice);
    const PageRange pages =
        PageRange{std::max(choice.from, 1), std::min(choice.to, printout.count())};
    if (pages.empty()) {
        report.status = Status::Fail(
            "pages " + std::to_string(choice.from) + " to " + std::to_string(choice.to) +
            ": the dial is printed on pages 1 to " + std::to_string(printout.count()));
        return report;
    }
    if (choice.copies <= 0) {
        return report;
    }
    const int total = pages.size() * choice.copies;
    const std::string fileName = DialDisplayName(dial.FileName.Utf8());

    // The wallpaper is read once for all the pages of all the copies (what it has to say is
    // said once), and a large metafile is drawn from its image (Picture::Draw).
    std::optional<Picture> wallpaper;
    if (!dial.WallpaperFile.empty()) {
        wallpaper = LoadPrintWallpaper(dial);
    }
    for (int copy = 1; copy <= choice.copies && !report.stopped; ++copy) {
        const std::string title = PrintJobTitle(fileName, copy, choice.copies);
        QPainter* painter = jobs.BeginJob(title);
        if (painter == nullptr) {
            report.status = Status::Fail("the print job " + title + " could not be started");
            return report;
        }
        for (int n = pages.first; n <= pages.last; ++n) {
            PaintPage(dial, *painter, printout, n, wallpaper, choice, settings);
            ++report.pages;
            const PrintProgressStep step{copy, n, report.pages, total};
            if (jobs.Aborted() || (progress && !progress(step))) {
                report.stopped = true;
                break;
            }
            if (n < pages.last && !jobs.NewPage()) {
                report.status = Status::Fail("no new page could be started in " + title);
                static_cast<void>(jobs.EndJob());
                return report;
            }
        }
        const Status ended = jobs.EndJob();
        if (!ended) {
            report.status = ended;
            return report;
        }
    }
    return report;
}

PrintReport PrintDialOn(QPrinter& printer, Sundial& dial, const PrintChoice& choice,
                        const TraceSettings& settings, const PrintProgress& progress) {
    if (choice.copies <= 0) {
        return {};
    }
    const PageSize page = PrintableTenthsOf(printer.pageLayout());
    // The copies are jobs of their own: the printer makes one of each.
    const int copyCount = printer.copyCount();
    printer.setCopyCount(1);
    PrintReport report;
    if (printer.outputFormat() != QPrinter::PdfFormat) {
        PrinterJobs jobs(printer);
        report = PrintDial(dial, jobs, page, choice, settings, progress);
    } else if (printer.outputFileName().isEmpty()) {
        report.status = Status::Fail("no file was named for the PDF document");
    } else {
        // A PDF file holds every copy: each job of the printer would replace the one before.
        const std::string path = printer.outputFileName().toStdString();
        const Status written = WriteFileWhole(path, [&](std::ostream& out) {
            PdfJobs jobs(printer.pageLayout(), printer.resolution());
            report = PrintDial(dial, jobs, page, choice, settings, progress);
            if (!report.status) {
                return report.status;
            }
            QByteArray pdf;
            const Status finished = jobs.Finish(pdf);
            if (finished) {
                out.write(pdf.constData(), pdf.size());
            }
            return finished;
        });
        if (report.status && !written) {
            report.status = written;
        }
    }
    printer.setCopyCount(copyCount);
    return report;
}

Status WritePrintPdf(std::ostream& out, Sundial& dial, const QPageLayout& layout,
                     const PrintChoice& choice, const TraceSettings& settings) {
    PdfJobs jobs(layout, kPdfResolution);
    const PrintReport report = PrintDial(dial, jobs, PrintableTenthsOf(layout), choice, settings);
    if (!report.status) {
        return report.status;
    }
    QByteArray pdf;
    const Status finished = jobs.Finish(pdf);
    if (!finished) {
        return finished;
    }
    out.write(pdf.constData(), pdf.size());
    if (!out) {
        return Status::Fail("the PDF document could not be written");
    }
    return Status::Ok();
}

} // namespace umbrak

namespace umbrak {

Status WriteCalibrationPdf(std::ostream& out, const QPageLayout& layout, bool english) {
    PdfJobs jobs(layout, kPdfResolution);
    QPainter* painter =
        jobs.BeginJob(english ? "Printer calibration" : "Calibration de l'imprimante");
    if (painter == nullptr) {
        return Status::Fail("the PDF document could not be started");
    }
    const Status painted = PaintCalibrationPage(*painter, english);
    QByteArray pdf;
    const Status finished = jobs.Finish(pdf);
    if (!painted) {
        return painted;
    }
    if (!finished) {
        return finished;
    }
    out.write(pdf.constData(), pdf.size());
    return out ? Status::Ok() : Status::Fail("the PDF document could not be written");
}

Status PrintCalibrationPageOn(QPrinter& printer, bool english) {
    PrinterJobs jobs(printer);
    QPainter* painter =
        jobs.BeginJob(english ? "Printer calibration" : "Calibration de l'imprimante");
    if (painter == nullptr) {
        return Status::Fail("the printer could not start the calibration page");
    }
    const Status painted = PaintCalibrationPage(*painter, english);
    const Status ended = jobs.EndJob();
    return painted ? ended : painted;
}

} // namespace umbrak
