// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "astro/eotseries.h"
#include "astro/ephemeris.h"
#include "astro/sunposition.h"
#include "astro/wallmeasure.h"
#include "cli/fab.h"
#include "cli/fields.h"
#include "cli/print.h"
#include "cli/render.h"
#include "cli/wall.h"
#include "model/services.h"
#include "model/sundialfile.h"
#include "output/export.h"
#include "output/formats.h"
#include "output/plot.h"
#include "trace/basicsurface.h"
#include "trace/summary.h"
#include "trace/tracedial.h"
#include "trace/tracesettings.h"
#include "version.h"

namespace umbrak {
namespace {

// What the usage says after the commands.
constexpr const char* kUsageNotes =
    "\n"
    "Fields are named as in the dial record: Latitude, Width, ShowDates, Arcs[1] to Arcs[18]\n"
    "(value day/month), LineWidths[0] to [6], LineColors[0] to [6], DialFont.lfHeight, ...\n"
    "Values: reals in the form 43.5, flags true/false/1/0, colours as 8 hexadecimal digits\n"
    "(00FF8000) or as a decimal number, texts in UTF-8 where \\r and \\n stand for line breaks\n"
    "and \\\\ for a backslash (as dump writes them). A value that the program's dialogs never\n"
    "give its field is refused: a Latitude outside -90 to 90, a Width outside 500 to 30000, ...\n"
    "\n"
    "set holds the dial file's lock from its read to its write: runs of set on one dial, and the\n"
    "program's saves, take turns and none loses the other's change.\n"
    "A wallpaper that cannot be drawn (missing, unreadable, or a picture refused as too large or\n"
    "malformed) is left out of render and print: the command still succeeds (status 0) and says\n"
    "why on standard error.\n"
    "\n"
    "wall fits the wall's declination and inclination to the shadow readings of a nailboard:\n"
    "a CSV file with the columns date (YYYY-MM-DD), time (HH:MM[:SS], the dial's legal time\n"
    "unless it ends with Z or an offset such as +02:00: give the offset for summer time), x, y\n"
    "(the mark from the nail's foot, to the right and up the board) and length (the nail), in\n"
    "mm. --map takes two points along the foot of the wall, seen facing it: left, then right\n"
    "(decimal degrees, longitude east positive). --sunlight gives the sunlit hours of the\n"
    "wall on the 21st of each month, in the dial's legal time.\n";

// The usage; its lists of formats come from the export modules' tables.
const std::string& UsageText() {
    static const std::string usage =
        std::string("usage: umbrak-cli new OUT.sol [--english] [Field=value ...]\n"
                    "       umbrak-cli set DIAL.sol Field=value ...\n"
                    "       umbrak-cli dump DIAL.sol\n"
                    "       umbrak-cli listing DIAL.sol OUT.txt [--english]\n"
                    "       umbrak-cli listing DIAL.sol OUT.csv --csv\n") +
        "       umbrak-cli render DIAL.sol " + RenderOutputs() + " [--size WxH]\n" +
        "                  [--shadow \"YYYY-MM-DD HH:MM:SS\"] [--english]\n"
        "       umbrak-cli print DIAL.sol OUT.pdf [--paper A4|A3|Letter|WxH] [--landscape]\n"
        "                  [--margin MM] [--pages FROM-TO] [--copies N] [--overlap MM]\n"
        "                  [--marks] [--map] [--calibration X,Y]\n"
        "       umbrak-cli print --calibration-page OUT.pdf [--paper ...] [--landscape]\n"
        "                  [--margin MM] [--english]\n"
        "       umbrak-cli plot DIAL.sol " +
        JoinList(ExtensionsOf(PlotFormats(), "OUT."), "|", "|") + "\n" + "       " + kFabUsage +
        "       umbrak-cli summary DIAL.sol\n"
        "       umbrak-cli sun DIAL.sol DD/MM HH:MM:SS [--year YYYY]\n"
        "       umbrak-cli wall DIAL.sol READINGS.csv [--apply] [--vertical] [--no-refraction]\n"
        "                  [--sunlight [--year YYYY]]\n"
        "       umbrak-cli wall DIAL.sol --map LAT1,LON1 LAT2,LON2 [--apply]\n"
        "       umbrak-cli wall DIAL.sol --sunlight [--year YYYY]\n"
        "       umbrak-cli eot\n"
        "       umbrak-cli --version\n" +
        kUsageNotes;
    return usage;
}

// Puts back the previous message service when the command ends.
class ScopedMessages {
public:
    explicit ScopedMessages(MessageService* service) { SetMessageService(service); }
    ~ScopedMessages() { SetMessageService(nullptr); }
    ScopedMessages(const ScopedMessages&) = delete;
    ScopedMessages& operator=(const ScopedMessages&) = delete;
};

struct Assignment {
    const FieldInfo* field;
    std::string value;
};

int Usage(std::ostream& err) {
    err << UsageText();
    return kExitUsage;
}

// Parses Field=value arguments and tries each on a scratch dial, so that a bad one is reported
// before any file is touched. A value the record cannot hold is told before one that it holds
// but no dialog would give.
bool ParseAssignments(const std::vector<std::string>& args, std::vector<Assignment>& out,
                      std::ostream& err) {
    Sundial scratch;
    InitSundial(scratch);
    Status domains = Status::Ok();
    for (const std::string& arg : args) {
        const auto equals = arg.find('=');
        if (equals == std::string::npos || equals == 0) {
            err << "umbrak-cli: '" << arg << "' is not of the form Field=value\n";
            return false;
        }
        const std::string name = arg.substr(0, equals);
        const FieldInfo* field = FindField(name);
        if (!field) {
            err << "umbrak-cli: " << name << ": no such field in a dial\n";
            return false;
        }
        const std::string value = arg.substr(equals + 1);
        const Status ok = AssignField(scratch, *field, value);
        if (!ok) {
            err << "umbrak-cli: " << ok.message() << '\n';
            return false;
        }
        if (domains) {
            domains = CheckFieldDomain(scratch, *field, value);
        }
        out.push_back({field, value});
    }
    if (!domains) {
        err << "umbrak-cli: " << domains.message() << '\n';
        return false;
    }
    return true;
}

void Apply(Sundial& dial, const std::vector<Assignment>& assignments) {
    for (const Assignment& a : assignments) {
        (void)AssignField(dial, *a.field, a.value); // checked by ParseAssignments
    }
}

// Splits the arguments into the words and the --english option; false on any other option.
bool SplitEnglishOption(const std::vector<std::string>& args, std::vector<std::string>& words,
                        bool& english, std::ostream& err) {
    english = false;
    for (const std::string& arg : args) {
        if (arg == "--english") {
            english = true;
        } else if (arg.starts_with("--")) {
            err << "umbrak-cli: unknown option " << arg << '\n';
            return false;
        } else {
            words.push_back(arg);
        }
    }
    return true;
}

// Saves `dial` to `path` as SaveSundial does, and tells on `out` the name it wrote when that is
// not the one given (".sol" appended to a name without a dot), as `given` plus what was added.
bool SaveAndTell(Sundial& dial, const std::string& path, const std::string& given,
                 std::ostream& out) {
    if (!SaveSundial(dial, path)) {
        return false;
    }
    const std::string saved = dial.FileName.Utf8();
    if (saved != path && saved.starts_with(path)) {
        out << "umbrak-cli: wrote " << given << saved.substr(path.size()) << '\n';
    }
    return true;
}

int New(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> words;
    bool english = false;
    if (!SplitEnglishOption(args, words, english, err) || words.empty()) {
        return Usage(err);
    }
    const std::string path = words.front();
    // The save would add ".sol" to a name that is no name at all, or put it inside the folder.
    std::error_code error;
    if (std::filesystem::path(path).filename().empty()) {
        err << "umbrak-cli: new: '" << path << "' names no file; give the dial a file name\n";
        return kExitUsage;
    }
    if (std::filesystem::is_directory(path, error)) {
        err << "umbrak-cli: new: " << path << " is a folder; give the dial a file name\n";
        return kExitUsage;
    }
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    std::vector<Assignment> assignments;
    bool parsed = false;
    Sundial dial;
    {
        const ScopedEnglishUI language(english);
        parsed = ParseAssignments(rest, assignments, err);
        InitSundial(dial);
    }
    if (!parsed) {
        return kExitUsage;
    }
    dial.DialFont = DefaultDialLogFont(); // as a new dial window gives it
    Apply(dial, assignments);
    return SaveAndTell(dial, path, path, out) ? kExitOk : kExitFailed;
}

int Set(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty() || args[0].starts_with("--")) {
        return Usage(err);
    }
    std::vector<Assignment> assignments;
    if (!ParseAssignments({args.begin() + 1, args.end()}, assignments, err)) {
        return kExitUsage;
    }
    // Held from the read to the write: a concurrent `set`, or a window's save, of this dial
    // waits for it instead of writing over its change.
    FileLock lock;
    if (const Status locked = lock.Acquire(args[0]); !locked) {
        err << "umbrak-cli: " << locked.message() << '\n';
        return kExitFailed;
    }
    Sundial dial;
    if (!LoadSundial(dial, args[0])) {
        return kExitFailed;
    }
    Apply(dial, assignments);
    // The load made the path absolute, and moved the current directory to the file's folder.
    return SaveAndTell(dial, dial.FileName.Utf8(), args[0], out) ? kExitOk : kExitFailed;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1 || args[0].starts_with("--")) {
        return Usage(err);
    }
    Sundial dial;
    if (!LoadSundial(dial, args[0])) {
        return kExitFailed;
    }
    for (const FieldInfo& field : SundialFields()) {
        out << field.name << '=' << FormatField(dial, field) << '\n';
    }
    return out.good() ? kExitOk : kExitFailed;
}

// The coordinate listing of a dial, or its points as CSV (--csv), written whole or not at all.
int Listing(const std::vector<std::string>& args, std::ostream& err) {
    std::vector<std::string> words;
    bool csv = false;
    for (const std::string& arg : args) {
        if (arg == "--csv") {
            csv = true;
        } else {
            words.push_back(arg);
        }
    }
    std::vector<std::string> files;
    bool english = false;
    if (!SplitEnglishOption(words, files, english, err) || files.size() != 2) {
        return Usage(err);
    }
    // The load moves the current directory to the dial's folder.
    const std::string out = std::filesystem::absolute(files[1]).string();
    if (SameExistingFile(files[0], files[1])) {
        err << "umbrak-cli: " << files[1]
            << ": this is the dial file itself; the listing would replace it\n";
        return kExitFailed;
    }
    Sundial dial;
    if (!LoadSundial(dial, files[0])) {
        return kExitFailed;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Status traced = Status::Ok();
    const Status written = WriteFileWhole(out, [&](std::ostream& text) {
        traced = csv ? WriteDialListingCsv(text, dial, SettingsFor(dial))
                     : WriteDialListing(text, dial, english, local, SettingsFor(dial));
        return traced;
    });
    if (!traced) {
        err << "umbrak-cli: " << out << ": " << traced.message() << '\n';
        return kExitFailed;
    }
    if (!written) {
        err << "umbrak-cli: cannot write the listing: " << written.message() << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

// The dial at true size, one millimetre per unit, written whole or not at all.
int Plot(const std::vector<std::string>& args, std::ostream& err) {
    if (args.size() != 2) {
        return Usage(err);
    }
    const std::string out = std::filesystem::absolute(args[1]).string();
    if (!PlotFormatFromExtension(std::filesystem::path(out).extension().string())) {
        err << "umbrak-cli: plot: " << args[1] << ": the drawing is written as "
            << JoinList(ExtensionsOf(PlotFormats(), "."), ", ", " or ") << '\n';
        return kExitUsage;
    }
    if (SameExistingFile(args[0], args[1])) {
        err << "umbrak-cli: plot: " << args[1]
            << ": this is the dial file itself; the drawing would replace it\n";
        return kExitFailed;
    }
    if (!EnsureGuiApplication()) {
        err << "umbrak-cli: plot: fonts cannot be used without a graphical application\n";
        return kExitFailed;
    }
    Sundial dial;
    if (!LoadSundial(dial, args[0])) {
        return kExitFailed;
    }
    const Status written = WriteDialPlotFile(out, dial, SettingsFor(dial));
    if (!written) {
        err << "umbrak-cli: plot: " << written.message() << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

// The points of the equation-of-time curve and of the analemma as CSV, one row a day.
int EquationOfTimeCommand(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
    if (!args.empty()) {
        return Usage(err);
    }
    out << "day,date,curve_minutes,analemma_minutes,declination_degrees\n";
    for (const EquationOfTimePoint& p : EquationOfTimeSeries()) {
        std::array<char, 8> date{};
        std::snprintf(date.data(), date.size(), "%02d/%02d", p.dateDay, p.dateMonth);
        out << p.day << ',' << date.data() << ',' << FixedDecimals(p.curveMinutes, 4) << ','
            << FixedDecimals(p.analemmaMinutes, 4) << ',' << FixedDecimals(p.declinationDegrees, 4)
            << '\n';
    }
    return out.good() ? kExitOk : kExitFailed;
}

// The dial's summary sheet on `out`, one UTF-8 line each. The dial is traced first, as its
// window's paint would, so that the pole point and the ellipse are those of the record as it is.
int Summary(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        return Usage(err);
    }
    Sundial dial;
    if (!LoadSundial(dial, args[0])) {
        return kExitFailed;
    }
    NullSurface surface;
    const TraceResult traced = TraceDial(dial, surface, 0, 0, SettingsFor(dial));

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof(when), "%d/%m/%Y %H:%M:%S", &local);

    SummaryContext context;
    context.printedAt = when;
    context.decimalSeparator = ","; // the program's formatting when no locale says otherwise
    context.ellipseSemiMajor = traced.ellipseSemiMajor;
    context.ellipseSemiMinor = traced.ellipseSemiMinor;
    for (const std::string& line : SummaryLines(dial, context)) {
        out << line << '\n';
    }
    return out.good() ? kExitOk : kExitFailed;
}

// Whole numbers separated by `separator`, each of one or two digits within its bounds.
bool ParseNumberGroup(const std::string& text, char separator, std::vector<int> bounds,
                      std::vector<int>& values) {
    values.clear();
    std::string_view rest = text;
    for (std::size_t i = 0; i < bounds.size(); i += 2) {
        const std::size_t end = i + 2 < bounds.size() ? rest.find(separator) : rest.size();
        if (end == std::string_view::npos || end == 0 || end > 2) {
            return false;
        }
        int value = 0;
        const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + end, value);
        if (ec != std::errc() || ptr != rest.data() + end || value < bounds[i] ||
            value > bounds[i + 1]) {
            return false;
        }
        values.push_back(value);
        rest.remove_prefix(end == rest.size() ? end : end + 1);
    }
    return true;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The year of `--year YYYY` ending `args`, which it leaves without them; none without them;
// false for a year that is not one of 1 to 9999.
bool TakeYearOption(std::vector<std::string>& args, std::optional<int>& year) {
    if (args.size() < 2 || args[args.size() - 2] != "--year") {
        return true;
    }
    const std::string& text = args.back();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > 9999) {
        return false;
    }
    year = value;
    args.resize(args.size() - 2);
    return true;
}

// The sun position tool's texts for a dial at a date and legal time, as Name=text lines: from
// the perpetual sun, or with --year from the real sun of that year.
int SunCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    std::vector<int> date;
    std::vector<int> time;
    std::optional<int> year;
    if (!TakeYearOption(args, year) || args.size() != 3 || args[0].starts_with("--") ||
        !ParseNumberGroup(args[1], '/', {1, 31, 1, 12}, date) ||
        !ParseNumberGroup(args[2], ':', {0, 23, 0, 59, 0, 59}, time)) {
        return Usage(err);
    }
    int day = date[0];
    int month = date[1];
    if (DayOfYear(day, month) == 0 || (year && date[0] == 29 && date[1] == 2 && !IsLeap(*year))) {
        err << "umbrak-cli: " << args[1] << ": no such day in the year\n";
        return Usage(err);
    }
    Sundial dial;
    if (!LoadSundial(dial, args[0])) {
        return kExitFailed;
    }
    const SunPlace place{dial.Latitude.Value(), dial.Longitude.Value(), dial.TimeZoneHours,
                         dial.TimeZoneMinutes};
    const SunClock when{date[0], date[1], time[0], time[1], time[2]};
    // Without a window the program writes numbers the French way, as under a bare C locale.
    const std::optional<SunPositionTexts> texts =
        year ? ComputePreciseSunPositionTexts(place, *year, when, ",")
             : ComputeSunPositionTexts(place, when, ",");
    if (!texts) {
        err << "umbrak-cli: sun: the sun of that day cannot be computed at the dial's place\n";
        return kExitFailed;
    }
    out << "AzLbl=" << texts->azimuth << "\nHauteurSolLb=" << texts->altitude
        << "\nEqTempsLbl=" << texts->equationOfTime << "\nDecSolLbl=" << texts->declination
        << "\nHmeriLocLb=" << texts->meridianPassage << "\nHLeverLbl=" << texts->sunrise
        << "\nHCoucherLbl=" << texts->sunset << "\nLongiText=" << texts->longitude
        << "\nLatiText=" << texts->latitude << '\n';
    return out.good() ? kExitOk : kExitFailed;
}

} // namespace

bool SameExistingFile(const std::string& a, const std::string& b) {
    std::error_code error;
    if (!std::filesystem::exists(a, error) || !std::filesystem::exists(b, error)) {
        return false;
    }
    const bool same = std::filesystem::equivalent(a, b, error);
    return same && !error;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        return Usage(err);
    }
    BuildSunTable(); // as the program does at start-up
    StreamMessageService messages(err);
    ScopedMessages scope(&messages);
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "new") {
        return New(rest, out, err);
    }
    if (command == "set") {
        return Set(rest, out, err);
    }
    if (command == "dump") {
        return Dump(rest, out, err);
    }
    if (command == "render") {
        return RenderCommand(rest, out, err);
    }
    if (command == "print") {
        return PrintCommand(rest, out, err);
    }
    if (command == "listing") {
        return Listing(rest, err);
    }
    if (command == "plot") {
        return Plot(rest, err);
    }
    if (command == "fab") {
        return FabCommand(rest, out, err);
    }
    if (command == "summary") {
        return Summary(rest, out, err);
    }
    if (command == "sun") {
        return SunCommand(rest, out, err);
    }
    if (command == "wall") {
        return WallCommand(rest, out, err);
    }
    if (command == "eot") {
        return EquationOfTimeCommand(rest, out, err);
    }
    if (command == "--version") {
        out << "umbrak-cli " << kUmbrakVersion << '\n';
        return kExitOk;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        out << UsageText();
        return kExitOk;
    }
    err << "umbrak-cli: unknown command " << command << '\n';
    return Usage(err);
}

} // namespace umbrak
