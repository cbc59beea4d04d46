// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/print.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/render.h"
#include "model/status.h"
#include "model/sundialfile.h"
#include "output/export.h"
#include "output/pages.h"
#include "output/printer.h"
#include "output/printing.h"
#include "trace/tracesettings.h"

namespace umbrak {

// Written to `err` by Usage whenever ParseArguments fails, including when the count of file
// arguments is wrong and no other reason has been given.
const char* const kPrintUsage =
    "usage: umbrak-cli print DIAL.sol OUT.pdf [--paper A4|A3|Letter|WxH] [--landscape]\n"
    "                        [--margin MM] [--pages FROM-TO] [--copies N]\n"
    "                        [--overlap MM] [--marks] [--map] [--calibration X,Y]\n"
    "       umbrak-cli print --calibration-page OUT.pdf [--paper ...] [--landscape]\n"
    "                        [--margin MM] [--english]\n"
    "Prints the dial at true size into a PDF document, page by page, as a printer whose\n"
    "printable area is the paper (default A4 portrait; WxH in mm) less the margins (default\n"
    "5 mm) would print it; every copy follows the one before.\n"
    "--overlap, --marks and --map make pages to assemble: neighbouring pages share a strip of\n"
    "MM, each page carries its name (A1 at the top left, A2 to its right, B1 below it), cut\n"
    "lines, registration crosses and a 100 mm check bar, and a first page maps them all.\n"
    "--calibration X,Y draws at 1/X across and 1/Y down the paper, for a printer whose\n"
    "calibration page measured X and Y times the lengths drawn (each 0.9 to 1.1).\n"
    "--calibration-page writes the page to measure.\n";

namespace {

namespace fs = std::filesystem;

// Paper sides and margins, millimetres.
constexpr double kMinPaperSide = 10;
// Bounds each side of a WxH paper, and also the --overlap value in millimetres, before that value
// is turned into tenths.
constexpr double kMaxPaperSide = 10000;
constexpr double kDefaultMargin = 5;
// ParseWhole already stops at six digits; this is the real upper bound for --copies.
constexpr int kMaxCopies = 99;

// Filled by ParseArguments; PrintCommand then builds the page layout and the PrintChoice from it.
struct PrintOptions {
    std::string dial;
    std::string output;
    QPageSize paper{QPageSize::A4};
    double margin = kDefaultMargin;
    bool landscape = false;
    // Only `from` and `to` are read later; ParseRange puts 1 in the third place, and the copy
    // count comes from `copies`.
    std::optional<PrintChoice> range; // from and to only
    int copies = 1;
    // Its overlap is kept in tenths of a millimetre, converted from the millimetres given on the
    // command line.
    AssemblyOptions assembly;
    PrintCalibration calibration;
    // With this set, only OUT.pdf is expected, and `dial` stays empty.
    bool calibrationPage = false;
    bool english = false;
};

int Usage(std::ostream& err) {
    err << kPrintUsage;
    return kExitUsage;
}

// Each byte goes through unsigned char, so bytes above 127 never reach std::tolower as negative
// values, which that function does not accept.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A whole number of at most 6 digits.
std::optional<int> ParseWhole(std::string_view text) {
    // Six digits keep the value at most 999999, so std::from_chars cannot overflow an int and its
    // result is not checked. An empty text fails; "007" gives 7.
    int value = 0;
    if (text.empty() || text.size() > 6 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A4, A3, Letter, or W x H millimetres.
std::optional<QPageSize> ParsePaper(const std::string& text) {
    // Lower-casing makes names and the separator case-insensitive: "A4", "letter" and "210X297"
    // are all accepted.
    const std::string name = Lower(text);
    if (name == "a4") {
        return QPageSize(QPageSize::A4);
    }
    if (name == "a3") {
        return QPageSize(QPageSize::A3);
    }
    if (name == "letter") {
        return QPageSize(QPageSize::Letter);
    }
    // Only the first 'x' splits the text; with a second one, the height part still holds an 'x',
    // and ParseDecimal refuses it.
    const auto x = name.find('x');
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const auto w = ParseDecimal(std::string_view(name).substr(0, x));
    const auto h = ParseDecimal(std::string_view(name).substr(x + 1));
    // "210x297" passes with 210 and 297; "5x297" fails because a side is below 10 mm.
    if (!w || !h || *w < kMinPaperSide || *h < kMinPaperSide || *w > kMaxPaperSide ||
        *h > kMaxPaperSide) {
        return std::nullopt;
    }
    // ExactMatch keeps the size as given, rather than letting Qt snap it to a nearby standard
    // paper.
    return QPageSize(QSizeF(*w, *h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// X,Y: two calibration factors.
std::optional<PrintCalibration> ParseCalibration(const std::string& text) {
    // "1.02,0.98" gives x 1.02 and y 0.98; each factor must also pass IsCalibrationFactor, whose
    // range the usage text states.
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    const auto x = ParseDecimal(std::string_view(text).substr(0, comma));
    const auto y = ParseDecimal(std::string_view(text).substr(comma + 1));
    if (!x || !y || !IsCalibrationFactor(*x) || !IsCalibrationFactor(*y)) {
        return std::nullopt;
    }
    return PrintCalibration{*x, *y};
}

// FROM-TO, or a single page N.
std::optional<PrintChoice> ParseRange(const std::string& text) {
    // "3-7" gives pages 3 to 7. "4" has no dash, so the first substring is the whole text and `to`
    // equals `from`. "-5" and "3-" fail on an empty number. Reversed ranges such as "7-3" pass
    // here and are refused in PrintCommand.
    const auto dash = text.find('-');
    const auto from = ParseWhole(std::string_view(text).substr(0, dash));
    const auto to =
        dash == std::string::npos ? from : ParseWhole(std::string_view(text).substr(dash + 1));
    if (!from || !to) {
        return std::nullopt;
    }
    return PrintChoice{*from, *to, 1};
}

// The value of "--name value" or "--name=value"; advances `i` past it.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       const std::string& name) {
    // The caller has already matched the name. For "--margin 7" the value is the next word, and
    // `i` moves onto it so the loop skips it. For "--margin=7" it is the text after the '='. A
    // bare "--margin" as the last word gives nothing.
    if (args[i] == name) {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        return args[++i];
    }
    return args[i].substr(name.size() + 1);
}

// Options may come in any order, and a repeated option overrides the earlier one. Every false
// return leads PrintCommand to print the usage text.
bool ParseArguments(const std::vector<std::string>& args, PrintOptions& options,
                    std::ostream& err) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that take a value accept both forms; the plain flags below are compared exactly,
        // so "--marks=1" is an unknown option.
        const auto is = [&](const std::string& name) {
            return arg == name || arg.starts_with(name + "=");
        };
        if (is("--paper")) {
            const auto value = OptionValue(args, i, "--paper");
            const auto paper = value ? ParsePaper(*value) : std::nullopt;
            if (!paper) {
                err << "umbrak-cli: print: --paper needs A4, A3, Letter or WxH in millimetres\n";
                return false;
            }
            options.paper = *paper;
        } else if (is("--margin")) {
            const auto value = OptionValue(args, i, "--margin");
            const auto margin = value ? ParseDecimal(*value) : std::nullopt;
            if (!margin) {
                err << "umbrak-cli: print: --margin needs a number of millimetres\n";
                return false;
            }
            options.margin = *margin;
        } else if (is("--pages")) {
            const auto value = OptionValue(args, i, "--pages");
            // The result is assigned directly, so a failed parse leaves `range` empty and trips
            // the check below.
            options.range = value ? ParseRange(*value) : std::nullopt;
            if (!options.range) {
                err << "umbrak-cli: print: --pages needs FROM-TO, page numbers\n";
                return false;
            }
        } else if (is("--copies")) {
            const auto value = OptionValue(args, i, "--copies");
            const auto copies = value ? ParseWhole(*value) : std::nullopt;
            if (!copies || *copies < 1 || *copies > kMaxCopies) {
                err << "umbrak-cli: print: --copies needs a number from 1 to " << kMaxCopies
                    << '\n';
                return false;
            }
            options.copies = *copies;
        } else if (is("--overlap")) {
            const auto value = OptionValue(args, i, "--overlap");
            const auto overlap = value ? ParseDecimal(*value) : std::nullopt;
            // ParseDecimal admits no sign, so the overlap is never negative. Whether it fits the
            // page is only known once the page count is computed in PrintCommand.
            if (!overlap || *overlap > kMaxPaperSide) {
                err << "umbrak-cli: print: --overlap needs a number of millimetres\n";
                return false;
            }
            // Millimetres to tenths, rounded: 2.46 mm becomes 25.
            options.assembly.overlap = static_cast<int>(std::lround(*overlap * 10));
        } else if (is("--calibration")) {
            const auto value = OptionValue(args, i, "--calibration");
            const auto calibration = value ? ParseCalibration(*value) : std::nullopt;
            if (!calibration) {
                err << "umbrak-cli: print: --calibration needs X,Y, each from "
                    << kMinCalibrationFactor << " to " << kMaxCalibrationFactor
                    << " (the printed length over the drawn one)\n";
                return false;
            }
            options.calibration = *calibration;
        } else if (arg == "--marks") {
            options.assembly.marks = true;
        } else if (arg == "--map") {
            options.assembly.map = true;
        } else if (arg == "--landscape") {
            options.landscape = true;
        } else if (arg == "--calibration-page") {
            options.calibrationPage = true;
        } else if (arg == "--english") {
            options.english = true;
        } else if (arg.starts_with("--")) {
            err << "umbrak-cli: print: unknown option " << arg << '\n';
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    // Returns false with no message of its own; the usage text printed afterwards explains the
    // expected arguments.
    if (positional.size() != (options.calibrationPage ? 1U : 2U)) {
        return false;
    }
    // In both forms the output is the last file argument.
    options.output = positional.back();
    if (!options.calibrationPage) {
        options.dial = positional[0];
    }
    // The extension is compared case-insensitively, so "out.PDF" is accepted.
    if (Lower(fs::path(options.output).extension().string()) != ".pdf") {
        err << "umbrak-cli: print: " << options.output << ": the output must be a .pdf file\n";
        return false;
    }
    const QSizeF paper = options.paper.size(QPageSize::Millimeter);
    // At least a millimetre of printable area on each side, or there is no page to cut.
    if (2 * options.margin + 1 > std::min(paper.width(), paper.height())) {
        err << "umbrak-cli: print: --margin " << options.margin
            << ": the margins leave no printable area on the paper\n";
        return false;
    }
    return true;
}

QPageLayout PageLayoutOf(const PrintOptions& options) {
    const double m = options.margin;
    return QPageLayout(options.paper,
                       options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

// Text on the page needs fonts, hence the graphical application. A failed write is reported with
// the message of WriteFileWhole.
int WriteCalibrationPage(const PrintOptions& options, const fs::path& output, std::ostream& err) {
    if (!EnsureGuiApplication()) {
        err << "umbrak-cli: print: fonts cannot be used without a graphical application\n";
        return kExitFailed;
    }
    const Status written = WriteFileWhole(output.string(), [&](std::ostream& pdf) {
        return WriteCalibrationPdf(pdf, PageLayoutOf(options), options.english);
    });
    if (!written) {
        err << "umbrak-cli: print: " << written.message() << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace

// At most 12 characters, all digits or points. std::from_chars ignores the locale, so "215.9"
// parses the same everywhere.
std::optional<double> ParseDecimal(std::string_view text) {
    if (text.empty() || text.size() > 12 ||
        !std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isdigit(c) || c == '.'; })) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects a second point: for "1.2.3", std::from_chars stops after "1.2". A lone
    // "." is reported as an error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The order is: parse, fix the output path, refuse to overwrite the dial, start the graphical
// application, load, compute the page count, check the range, write.
int PrintCommand(const std::vector<std::string>& args, std::ostream& /*out*/, std::ostream& err) {
    PrintOptions options;
    if (!ParseArguments(args, options, err)) {
        return Usage(err);
    }
    // Loading a dial moves the current directory to the dial's folder: the document's path is
    // taken from where the command was given.
    std::error_code error;
    const fs::path output = fs::absolute(options.output, error);
    if (error) {
        err << "umbrak-cli: print: " << options.output << ": " << error.message() << '\n';
        return kExitFailed;
    }
    if (options.calibrationPage) {
        return WriteCalibrationPage(options, output, err);
    }
    // Checked before the graphical application starts and before the dial is loaded, so this
    // refusal costs nothing.
    if (SameExistingFile(options.dial, options.output)) {
        err << "umbrak-cli: print: " << options.output
            << ": this is the dial file itself; the document would replace it\n";
        return kExitFailed;
    }
    if (!EnsureGuiApplication()) {
        err << "umbrak-cli: print: fonts cannot be used without a graphical application\n";
        return kExitFailed;
    }

    Sundial dial;
    if (!LoadSundial(dial, options.dial)) {
        return kExitFailed; // the load has told why
    }
    // The sizes are in tenths of a millimetre, as the message says. With no area there would be no
    // page to compute.
    if (dial.Width <= 0 || dial.Height <= 0) {
        err << "umbrak-cli: print: " << options.dial << ": the dial has no size (width "
            << dial.Width << ", height " << dial.Height
            << " tenths of a millimetre); there is nothing to print\n";
        return kExitFailed;
    }
    const QPageLayout layout = PageLayoutOf(options);
    // PrintChoice takes the first page, last page and copies; the last page is replaced below by
    // the page count or by --pages.
    PrintChoice choice(1, 0, options.copies);
    choice.assembly = options.assembly;
    choice.calibration = options.calibration;
    const PageSize printable = PrintableTenthsOf(layout);
    // A count of 0 means the requested overlap is too wide for the printable area once calibration
    // is applied. The message gives the overlap back in millimetres.
    const int count = PrintoutPageCount(dial.Width, dial.Height, printable, choice);
    if (count == 0) {
        err << "umbrak-cli: print: --overlap " << options.assembly.overlap / 10.0
            << ": neighbouring pages may share at most "
            << MaxOverlap(CalibratedPageSize(printable, choice.calibration)) / 10 << " mm\n";
        return kExitFailed;
    }
    // All pages by default; --pages replaces both ends together.
    choice.to = count;
    if (options.range) {
        choice.from = options.range->from;
        choice.to = options.range->to;
    }
    // With 6 pages, "5-8" is refused because 8 is greater than 6, while "4" prints page 4 alone.
    if (choice.from < 1 || choice.from > choice.to || choice.to > count) {
        err << "umbrak-cli: print: pages " << choice.from << '-' << choice.to
            << ": the dial is printed on pages 1 to " << count << '\n';
        return kExitFailed;
    }

    const Status written = WriteFileWhole(output.string(), [&](std::ostream& pdf) {
        // The dial is drawn with its own settings from SettingsFor; unlike render, nothing here
        // changes them.
        return WritePrintPdf(pdf, dial, layout, choice, SettingsFor(dial));
    });
    if (!written) {
        err << "umbrak-cli: print: " << written.message() << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace umbrak
