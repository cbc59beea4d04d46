// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/wall.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "astro/wallfit.h"
#include "astro/wallmeasure.h"
#include "astro/wallreadings.h"
#include "cli/commands.h"
#include "cli/fields.h"
#include "model/filewrite.h"
#include "model/sundialfile.h"

namespace umbrak {
namespace {

// The parsed command line. `dial` is the first word and `readings` the optional second, left empty
// when absent. `mapPoints` holds the two --map texts or nothing. `year` stays empty unless --year
// is given, so the sunlight table then uses the current year. Refraction is on unless
// --no-refraction turns it off.
struct WallArguments {
    std::string dial;
    std::string readings;
    bool apply = false;
    bool vertical = false;
    bool refraction = true;
    bool sunlight = false;
    std::optional<int> year;
    std::vector<std::string> mapPoints;
};

// Accepts only a whole decimal integer from 1 to 9999, with nothing before or after it. "731"
// passes; "731a", " 731" and "0" fail. A number too large for int is an error from from_chars, so
// it fails too.
bool ParseYear(const std::string& text, int& year) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    return error == std::errc{} && end == text.data() + text.size() && year >= 1 && year <= 9999;
}

// The words and options of the command; false, with the reason on `err`, when they do not make
// one of its forms.
bool ParseWallArguments(const std::vector<std::string>& args, WallArguments& parsed,
                        std::ostream& err) {
    // Options and words may come in any order, and every argument not starting with "--" counts as
    // a word. A --year or --map with too few arguments after it falls through to the
    // unknown-option branch.
    std::vector<std::string> words;
    for (std::size_t n = 0; n < args.size(); ++n) {
        const std::string& arg = args[n];
        if (arg == "--apply") {
            parsed.apply = true;
        } else if (arg == "--vertical") {
            parsed.vertical = true;
        } else if (arg == "--no-refraction") {
            parsed.refraction = false;
        } else if (arg == "--sunlight") {
            parsed.sunlight = true;
        } else if (arg == "--year" && n + 1 < args.size()) {
            int year = 0;
            // The `++n` consumes the year, so the loop does not take it as a word.
            if (!ParseYear(args[++n], year)) {
                err << "umbrak-cli: wall: " << args[n] << " is not a year\n";
                return false;
            }
            parsed.year = year;
        } else if (arg == "--map" && n + 2 < args.size()) {
            // A second --map replaces the first pair instead of adding to it.
            parsed.mapPoints = {args[n + 1], args[n + 2]};
            n += 2;
        } else if (arg.starts_with("--")) {
            err << "umbrak-cli: wall: unknown option " << arg << '\n';
            return false;
        } else {
            words.push_back(arg);
        }
    }
    // Only one or two words are allowed. The caller turns false into kExitUsage, so these shapes
    // print no reason of their own.
    if (words.empty() || words.size() > 2) {
        return false;
    }
    parsed.dial = words[0];
    if (words.size() == 2) {
        parsed.readings = words[1];
    }
    const bool map = !parsed.mapPoints.empty();
    // The accepted forms are --map with the dial alone, or a readings file and/or --sunlight.
    if (map && (!parsed.readings.empty() || parsed.sunlight)) {
        err << "umbrak-cli: wall: --map takes no readings file and no --sunlight\n";
        return false;
    }
    // With neither readings nor --sunlight nor --map there is nothing to do, so the command is
    // refused like a wrong word count.
    if (!map && parsed.readings.empty() && !parsed.sunlight) {
        return false;
    }
    return true;
}

// "LAT,LON" in decimal degrees, longitude east positive as maps and GPS give it.
bool ParseMapPoint(const std::string& text, double& latitude, double& longitude) {
    // The text is split at the first comma, so a second comma lands in the longitude text and
    // fails its whole-text check. "43.6045,1.4440" gives latitude 43.6045 and longitude 1.4440.
    // Longitudes from -180 up to 360 pass.
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    const auto number = [](std::string_view part, double& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc{} && end == part.data() + part.size() && std::isfinite(value);
    };
    const std::string_view all = text;
    return number(all.substr(0, comma), latitude) && number(all.substr(comma + 1), longitude) &&
           latitude >= -90 && latitude <= 90 && longitude >= -180 && longitude <= 360;
}

// Reads the whole file in binary. It returns nullopt only when the file cannot be opened or the
// stream goes bad while copying, so an empty file gives an empty string.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes.str();
}

// The dial's longitude goes into the site unchanged. The legal offset joins hours and minutes, so
// 1 hour 30 minutes gives 1.5.
WallSite SiteOf(const Sundial& dial) {
    WallSite site;
    site.latitudeDeg = dial.Latitude.Value();
    site.westLongitudeDeg = dial.Longitude.Value();
    site.legalOffsetHours = dial.TimeZoneHours + dial.TimeZoneMinutes / 60.0;
    site.currentInclinationDeg = dial.Inclination.Value();
    return site;
}

// Writes the wall into the dial as `set` would: the fields checked as the dialogs check them,
// then a normal save (atomic, under the lock the caller holds).
bool ApplyWall(Sundial& dial, const std::string& given, std::optional<double> declination,
               std::optional<double> inclination, std::ostream& err) {
    // The same six-decimal text is assigned, checked and reported, so the message shows exactly
    // what was stored.
    constexpr int kStoredDecimals = 6;
    std::string told;
    for (const auto& [name, value] :
         {std::pair{"Declination", declination}, std::pair{"Inclination", inclination}}) {
        // Absent angles are skipped; --map passes only a declination.
        if (!value) {
            continue;
        }
        const FieldInfo* field = FindField(name);
        const std::string text = FixedDecimals(*value, kStoredDecimals);
        // The domain check runs only once AssignField has succeeded. Either failure returns before
        // SaveSundial, so the file on disk is not rewritten.
        Status ok = AssignField(dial, *field, text);
        if (ok) {
            ok = CheckFieldDomain(dial, *field, text);
        }
        if (!ok) {
            err << "umbrak-cli: wall: " << ok.message() << "; the dial is left as it was\n";
            return false;
        }
        // This builds, for example, "Declination=12.500000 Inclination=3.250000" for the final
        // message.
        told += std::string(told.empty() ? "" : " ") + name + '=' + text;
    }
    // A failed save returns false with no message from this function.
    if (!SaveSundial(dial, dial.FileName.Utf8())) {
        return false;
    }
    err << "umbrak-cli: wall: wrote " << told << " into " << given << '\n';
    return true;
}

// The warnings a user should read beside the figures: which readings were left out and why, and
// readings too close in time to separate the two angles.
void TellAboutReadings(const std::vector<WallReading>& readings, const WallMeasurement& result,
                       std::ostream& err) {
    // Walks the fit's per-reading statuses beside the input readings, stopping at the shorter
    // list, and numbers readings from 1 together with their line. When result.suns has no sun for
    // a reading, that is said instead of its status. Outliers are reported as left out of the fit
    // and any other unused status as refused.
    for (std::size_t n = 0; n < result.fit.readings.size() && n < readings.size(); ++n) {
        const ReadingStatus status = result.fit.readings[n].status;
        if (status == ReadingStatus::Used) {
            continue;
        }
        err << "umbrak-cli: wall: reading " << n + 1 << " (line " << readings[n].line
            << "): " << (result.suns[n] ? ReadingStatusText(status) : "no sun for this date")
            << (status == ReadingStatus::Outlier ? ", left out of the fit" : ", refused") << '\n';
    }
    // This warning is printed on success and on failure alike, since FitCommand calls this
    // function in both paths.
    if (result.fit.poorlyConditioned) {
        err << "umbrak-cli: wall: these readings cannot tell how the wall leans (inclination "
               "uncertain by "
            << FixedDecimals(result.fit.inclinationSigmaDeg, 2)
            << " degrees); add readings spread over at least three hours, mark and measure "
               "them carefully on a longer nail, or give --vertical if the wall is plumb\n";
    }
}

// None yields an empty string; callers call this only when the fit failed.
std::string FailureText(WallFitFailure failure) {
    switch (failure) {
    case WallFitFailure::NoReadings:
        return "the file holds no readings";
    case WallFitFailure::AllRefused:
        return "no reading can be used: the sun was below the horizon or behind the wall in "
               "every one";
    case WallFitFailure::NotConverged:
        return "the fit did not converge: check the readings' dates, times and signs of x and y";
    case WallFitFailure::None:
        break;
    }
    return {};
}

// The two map points give the declination alone; no inclination is computed or written.
int MapCommand(const WallArguments& args, Sundial& dial, std::ostream& out, std::ostream& err) {
    double lat1 = 0;
    double lon1 = 0;
    double lat2 = 0;
    double lon2 = 0;
    // Malformed points are a usage error. Identical points are well formed but give no direction,
    // so they return kExitFailed instead.
    if (!ParseMapPoint(args.mapPoints[0], lat1, lon1) ||
        !ParseMapPoint(args.mapPoints[1], lat2, lon2)) {
        err << "umbrak-cli: wall: --map takes two points LAT,LON in decimal degrees (longitude "
               "east positive), such as 43.6045,1.4440\n";
        return kExitUsage;
    }
    if (lat1 == lat2 && lon1 == lon2) {
        err << "umbrak-cli: wall: the two points are the same: they give no direction\n";
        return kExitFailed;
    }
    const double declination = WallDeclinationFromMap(lat1, lon1, lat2, lon2);
    // Four decimals are printed, while ApplyWall stores six. The line is already on `out` even
    // when the apply that follows fails.
    out << "Declination=" << FixedDecimals(declination, 4) << '\n';
    if (args.apply && !ApplyWall(dial, args.dial, declination, std::nullopt, err)) {
        return kExitFailed;
    }
    // A failed write to `out` turns into kExitFailed.
    return out.good() ? kExitOk : kExitFailed;
}

// localtime_r fills the local calendar time; tm_year counts years from 1900.
int CurrentYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

int FitCommand(const WallArguments& args, const std::vector<WallReading>& readings, Sundial& dial,
               std::ostream& out, std::ostream& err) {
    const WallSite site = SiteOf(dial);
    // The dial's stored angles are the defaults, so --sunlight without readings describes the wall
    // as the dial already has it.
    double declination = dial.Declination.Value();
    double inclination = dial.Inclination.Value();
    if (!args.readings.empty()) {
        const WallMeasurement result =
            MeasureWall(readings, site, {.vertical = args.vertical, .refraction = args.refraction});
        if (result.fit.failure != WallFitFailure::None) {
            // The per-reading warnings come before the failure reason, so the user sees which
            // readings were refused.
            TellAboutReadings(readings, result, err);
            err << "umbrak-cli: wall: " << FailureText(result.fit.failure) << '\n';
            return kExitFailed;
        }
        out << FormatWallMeasurement(result);
        TellAboutReadings(readings, result, err);
        // From here the fitted angles also feed the sunlight table, even without --apply.
        declination = result.fit.declinationDeg;
        inclination = result.fit.inclinationDeg;
        if (args.apply && !ApplyWall(dial, args.dial, declination, inclination, err)) {
            return kExitFailed;
        }
    }
    if (args.sunlight) {
        out << FormatSunlight(site, declination, inclination, args.year.value_or(CurrentYear()));
    }
    return out.good() ? kExitOk : kExitFailed;
}

} // namespace

int WallCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    WallArguments args;
    if (!ParseWallArguments(words, args, err)) {
        return kExitUsage;
    }
    // The readings are read first: loading the dial moves the current directory to its folder.
    std::vector<WallReading> readings;
    // A readings file that cannot be read or parsed ends the command before any lock is taken or
    // the dial is loaded.
    if (!args.readings.empty()) {
        const auto text = ReadWholeFile(args.readings);
        if (!text) {
            err << "umbrak-cli: wall: cannot read " << args.readings << '\n';
            return kExitFailed;
        }
        ParsedReadings parsed = ParseWallReadings(*text);
        if (parsed.problem) {
            err << "umbrak-cli: wall: " << args.readings << ": "
                << ReadingsProblemText(*parsed.problem) << '\n';
            return kExitFailed;
        }
        readings = std::move(parsed.readings);
    }
    // Held from the read to the write when the result goes into the dial, as `set` holds it.
    FileLock lock;
    // Without --apply nothing is written and no lock is taken. With it, the lock lives until this
    // function returns, covering the load and the save in ApplyWall.
    if (args.apply) {
        if (const Status locked = lock.Acquire(args.dial); !locked) {
            err << "umbrak-cli: " << locked.message() << '\n';
            return kExitFailed;
        }
    }
    Sundial dial;
    // A failed load returns kExitFailed without a message here.
    if (!LoadSundial(dial, args.dial)) {
        return kExitFailed;
    }
    // Parsing already refused --map together with readings or --sunlight, so the map branch
    // ignores them.
    if (!args.mapPoints.empty()) {
        return MapCommand(args, dial, out, err);
    }
    return FitCommand(args, readings, dial, out, err);
}

} // namespace umbrak
