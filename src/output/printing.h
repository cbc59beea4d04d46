// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/status.h"
#include "model/sundial.h"
#include "output/pages.h"
#include "output/printmarks.h"
#include "trace/surface.h"
#include "trace/tracesettings.h"

class QPrinter;

namespace umbrak {

// The grey of the page labels, on screen and on paper: red, green and blue 127.
inline constexpr Colour kPageLabelGrey = 0x7F7F7F;

// The grid of printer pages over a dial view, so that the user sees where the printout is cut:
// a dotted black rectangle 1 unit wide per page of `page`, centred on the dial's centre, each
// with its label "P1", "P2", … in grey at the page's centre (MakePageGrid, GridPageAt). Drawn
// in the dial mapping of `surface`, with the null brush, a transparent background and the
// system's variable-pitch font at its screen size (about 16 device pixels whatever the scale).
// The pen, font and text alignment in force before come back; the brush stays null and the
// text grey.
void DrawPageGrid(const Sundial& dial, Surface& surface, PageSize page);

// The grid of a printout to assemble over a dial view (MakeTileLayout): each page as a dotted
// rectangle, overlapping its neighbours by the overlap, with its name (A1, A2, …) in grey at
// its centre; drawn as DrawPageGrid draws, and leaving the same settings.
void DrawAssemblyGrid(Surface& surface, const TileLayout& layout);

// Where the print jobs of PrintDial go: a printer, or one PDF document that gathers them all.
// A job is painted on the device of the painter BeginJob gives: its width and height are the
// printable area in device pixels, its logical resolution the pixels per inch.
class PrintJobs {
public:
    virtual ~PrintJobs() = default;

    // Starts a job titled `title` (UTF-8) on its first page; nullptr when it cannot start.
    virtual QPainter* BeginJob(const std::string& title) = 0;
    // Ends the page being painted and starts the next one of the job; false on failure.
    virtual bool NewPage() = 0;
    // Ends the job; a failure says why.
    virtual Status EndJob() = 0;
    // True when the printing system gave up the job being printed.
    virtual bool Aborted() const { return false; }
};

// The jobs go to a printer, one job of the printing system each, under its title.
class PrinterJobs final : public PrintJobs {
public:
    explicit PrinterJobs(QPrinter& printer) : printer_(printer) {}

    QPainter* BeginJob(const std::string& title) override;
    bool NewPage() override;
    Status EndJob() override;
    bool Aborted() const override;

private:
    QPrinter& printer_;
    QPainter painter_;
};

// The jobs are gathered, in the order they come, into one PDF document made in memory, whose
// pages have the paper size of `layout` and whose printable area is that paper less its margins.
// The document's title is the first job's.
class PdfJobs final : public PrintJobs {
public:
    // `resolution`: the device pixels to the inch the pages are painted in.
    PdfJobs(const QPageLayout& layout, int resolution);
    ~PdfJobs() override;
    PdfJobs(const PdfJobs&) = delete;
    PdfJobs& operator=(const PdfJobs&) = delete;

    QPainter* BeginJob(const std::string& title) override;
    bool NewPage() override;
    Status EndJob() override;

    // Ends the document and gives its bytes; fails when no job was printed or when the
    // document cannot be finished.
    Status Finish(QByteArray& pdf);

    // The titles of the jobs, in order.
    const std::vector<std::string>& Titles() const { return titles_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
    QPdfWriter writer_;
    QPainter painter_;
    std::vector<std::string> titles_;
};

// What the print dialog chose: the pages from..to (numbers of the printout) and the number
// of copies, each copy printed as a job of its own; how the pages are to be assembled, and the
// printer's calibration.
struct PrintChoice {
    PrintChoice(int firstPage = 1, int lastPage = 0, int copyCount = 1)
        : from(firstPage), to(lastPage), copies(copyCount) {}

    int from;
    int to;
    int copies;
    AssemblyOptions assembly;
    PrintCalibration calibration;
};

// The number of pages of the printout of a dial `width` × `height` (tenths of a mm) on pages
// whose printable area is `printable` (tenths of a mm, as the printer states it): that of
// MakeTileLayout when `choice` asks for pages to assemble, of MakePrintLayout otherwise (the
// printable area then counts in whole millimetres), both with the calibration.
int PrintoutPageCount(int width, int height, PageSize printable, const PrintChoice& choice);

// Where a print stands, after each page.
struct PrintProgressStep {
    int copy = 0;  // the copy being printed, 1 to copies
    int page = 0;  // the number of the page just printed
    int done = 0;  // pages printed so far, all copies together
    int total = 0; // pages to print, all copies together
};

// Called after every printed page; returns false to stop printing once that page is done.
using PrintProgress = std::function<bool(const PrintProgressStep&)>;

struct PrintReport {
    Status status = Status::Ok();
    int pages = 0;        // pages printed, all copies together
    bool stopped = false; // the progress asked to stop, or the printing system gave up
};

// Prints `dial` at true size, cut into pages of the printable area `page` (tenths of a mm), on
// `jobs`: the pages of `choice`'s range in printing order (the top strip of the dial first, left
// to right), every copy a job titled "Cadran solaire:" and the dial's file name without its
// folders (PrintJobTitle, DialDisplayName). Without assembly options in `choice` the pages are
// those of MakePrintLayout (the area in whole millimetres). On every page: a frame 1 pixel in
// from the edges of the printable area; in the metric mapping with its origin at the area's
// centre, the dial's rectangle filled with its DialColor and covered with its wallpaper (loaded
// once for all the copies by LoadPrintWallpaper), the dial traced with `settings` and its centre
// at the page's dialCentre; with ShowPages, the grey label "Page:n" 2 mm in from the top-left
// corner. When `progress` asks to stop, or the printing system gives the job up, the job ends
// after the page being printed and no further copy is started. Fails, printing nothing, when
// the range selects no page of the layout; a copy count of 0 or less prints nothing and
// succeeds. With assembly options the pages are those of MakeTileLayout, each with its marks
// (DrawTileMarks) when asked for, after the map (PaintAssemblyMap) when asked for; with
// ShowPages and no marks, a page's name stands where "Page:n" would. A calibration scales
// everything on a page but its frame by 1/x and 1/y about the page's centre. A page is sent
// only what falls on it.
PrintReport PrintDial(Sundial& dial, PrintJobs& jobs, PageSize page, const PrintChoice& choice,
                      const TraceSettings& settings, const PrintProgress& progress = {});

// PrintDial on `printer` with the page size of its printable area: to its printer, or, when it
// writes a PDF file, every copy into that one file, which is replaced whole when the print
// has succeeded (also when it was stopped: the file then has the pages printed).
PrintReport PrintDialOn(QPrinter& printer, Sundial& dial, const PrintChoice& choice,
                        const TraceSettings& settings, const PrintProgress& progress = {});

// The PDF document of the pages PrintDial sends to a printer with the paper and margins of
// `layout` (the page size of its printable area, PageSizeOf), written to `out`, all copies
// one after the other. Nothing is written when it fails.
Status WritePrintPdf(std::ostream& out, Sundial& dial, const QPageLayout& layout,
                     const PrintChoice& choice, const TraceSettings& settings);

// The calibration page (PaintCalibrationPage) alone, as a PDF document with the paper and
// margins of `layout`, written to `out`.
Status WriteCalibrationPdf(std::ostream& out, const QPageLayout& layout, bool english);

// The calibration page on `printer`, a job titled after it.
Status PrintCalibrationPageOn(QPrinter& printer, bool english);

} // namespace umbrak
