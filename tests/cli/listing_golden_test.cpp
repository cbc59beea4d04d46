// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinate listings of a few dials, one of each kind, compared with the listings kept in
// tests/data/listings. Run with UMBRAK_REGENERATE=1 to write them anew after a deliberate change,
// and read the difference before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <sstream>
#include <utility>

#include "cli/commands.h"
#include "model/cp1252.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// The name gives the .sol, .txt, .csv and golden file names; the fields are new's assignments.
struct GoldenDial {
    const char* name;
    std::vector<std::string> fields;
};

// All three listing tests share these dials, and FamiliesAndLinesAsTheListingNamesThem finds them
// by name, so renaming one breaks its cases there.
const GoldenDial kDials[] = {
    {"declining_wall",
     {"Latitude=48.85", "Longitude=-2.35", "Declination=-25.5", "ShowSolstices=true",
      "ShowHalfHours=true", "HourLineStep=10", "ArcStep=30", "Arcs[1]=1/5", "Arcs[2]=29/2",
      "Arcs[3]=31/4", "Motto=Vulnerant omnes, ultima necat", "MottoX=0", "MottoY=-2200"}},
    {"horizontal",
     {"Latitude=45", "Inclination=0", "StyleFootY=-1500", "ShowItalic=true", "ShowBabylonian=true",
      "ShowAntiqueHours=true", "HourLineStep=15", "ArcStep=60", "ShowSolstices=true"}},
    {"legal_time",
     {"Latitude=43.6", "Longitude=-1.45", "TimeZoneHours=1", "TimeZoneMinutes=30",
      "ShowLegalHours=true", "ShowEotSummer=true", "ShowEotWinter=true", "HourInterval=30",
      "HourLineStep=13", "ArcStep=20", "Arcs[1]=21/3"}},
    {"southern",
     {"Latitude=-33.9", "Longitude=-18.4", "Declination=170", "Inclination=90", "StyleFootY=1500",
      "ShowSolstices=true", "HourLineStep=10", "ArcStep=30"}},
    {"reclining_sinuous",
     {"Latitude=47", "Declination=30", "Inclination=60", "ShowSinuousHours=true",
      "ShowSolarHours=false", "SecondLength=600", "StyleFootY=-1500", "HourInterval=60",
      "HourLineStep=10", "ArcStep=60"}},
    {"analemmatic",
     {"DialType=5", "Latitude=45", "ShowSolstices=true", "ShowHalfHours=true", "Arcs[1]=21/3",
      "Arcs[2]=31/4", "Arcs[3]=1/11", "ShowLegalHours=true", "Longitude=-6", "TimeZoneHours=1"}},
    {"altitude", {"DialType=6", "Latitude=45", "Height=3000", "Width=4000", "HourLineStep=20"}},
    {"altitude_legal",
     {"DialType=6", "Latitude=50", "ShowLegalHours=true", "TimeZoneHours=1", "ShowEotWinter=true",
      "HourLineStep=30"}},
    {"bifilar",
     {"DialType=7", "Latitude=45", "Declination=10", "StyleLength=700", "SecondLength=900",
      "StyleFootY=1000", "ShowSolstices=true", "HourLineStep=10", "ArcStep=30"}},
    {"other", {"DialType=0", "Motto=Hora fugit", "MottoX=100", "MottoY=100"}},
};

// The lines after the 13-line header, which holds the file's name and the edition date.
std::string Body(const std::string& listing) {
    // Skips 13 CR LF endings and returns what follows. A listing with fewer than 13 gives an empty
    // body, and so does one with exactly 13, since substr at the end yields "".
    std::size_t at = 0;
    for (int line = 0; line < 13 && at != std::string::npos; ++line) {
        at = listing.find("\r\n", at);
        // npos stays npos, which ends the loop.
        at = at == std::string::npos ? at : at + 2;
    }
    return at == std::string::npos ? std::string() : listing.substr(at);
}

TEST(ListingGolden, DialsOfEveryKind) {
    // Only the variable's presence counts; any value, even 0, turns on regenerating.
    const bool regenerate = std::getenv("UMBRAK_REGENERATE") != nullptr;
    ScratchDir dir;
    for (const GoldenDial& dial : kDials) {
        std::vector<std::string> args = {"new", dir / (std::string(dial.name) + ".sol")};
        args.insert(args.end(), dial.fields.begin(), dial.fields.end());
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunCli(args, out, err), kExitOk) << dial.name << ": " << err.str();
        const std::string listing = dir / (std::string(dial.name) + ".txt");
        ASSERT_EQ(RunCli({"listing", args[1], listing}, out, err), kExitOk)
            << dial.name << ": " << err.str();
        // Only the body is compared, because the header names the scratch path and the edition
        // date.
        const std::string body = Body(ReadBytes(listing));
        const std::string golden =
            std::string(UMBRAK_TEST_DATA) + "/listings/" + dial.name + ".txt";
        if (regenerate) {
            // Written for review, never a pass: a run that rewrites the references checks
            // nothing, and must not be mistaken for one that did.
            WriteBytes(golden, body);
            ADD_FAILURE() << "UMBRAK_REGENERATE: wrote " << golden << "; review it, then run "
                          << "the tests again without the switch";
            continue;
        }
        // ASSERT leaves the whole test, so a missing reference stops the remaining dials too.
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " (run with UMBRAK_REGENERATE=1)";
        // Byte comparison, CR LF and CP1252 bytes included.
        EXPECT_TRUE(body == ReadBytes(golden))
            << dial.name << ": the listing differs from " << golden << "; compare with\n  diff "
            << golden << " " << listing;
    }
}

TEST(ListingCommand, HeaderAndErrors) {
    ScratchDir dir;
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCli({"new", dir / "a.sol"}, out, err), kExitOk);
    ASSERT_EQ(RunCli({"listing", dir / "a.sol", dir / "fr.txt"}, out, err), kExitOk);
    ASSERT_EQ(RunCli({"listing", dir / "a.sol", dir / "en.txt", "--english"}, out, err), kExitOk);
    const std::string fr = ReadBytes(dir / "fr.txt");
    const std::string en = ReadBytes(dir / "en.txt");
    // rfind at position 0 tests a prefix: the listing must begin with the CADRAN line naming the
    // dial's path as given.
    EXPECT_EQ(fr.rfind("//  CADRAN : " + (dir / "a.sol") + "\r\n", 0), 0u);
    // The literal is split because a hex escape goes on through hex digits, so \xE9es would
    // swallow the e.
    EXPECT_NE(fr.find("\r\n//  Orientation des ordonn\xE9"
                      "es: de bas en haut \r\n"),
              std::string::npos);
    EXPECT_EQ(en.rfind("//  SUNDIAL : " + (dir / "a.sol") + "\r\n", 0), 0u);
    EXPECT_NE(en.find("\r\n//  Mesurent unit is millimeter\r\n"), std::string::npos);
    // The English header has one line less; the body is the same, in French.
    std::size_t at = 0;
    // The English header has 12 lines where Body skips the French 13.
    for (int line = 0; line < 12; ++line) {
        at = en.find("\r\n", at) + 2;
    }
    EXPECT_EQ(en.substr(at), Body(fr));
    EXPECT_NE(Body(fr).find("// Contours du cadran\r\n"), std::string::npos);

    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // A missing output name and an unknown option are usage errors; a missing dial and a missing
    // folder are failures.
    const Case cases[] = {
        {{"listing", dir / "a.sol"}, kExitUsage},
        {{"listing", dir / "a.sol", dir / "x.txt", "--french"}, kExitUsage},
        {{"listing", dir / "none.sol", dir / "x.txt"}, kExitFailed},
        {{"listing", dir / "a.sol", dir / "no/folder/x.txt"}, kExitFailed},
    };
    for (const Case& c : cases) {
        // A fresh stream per case, so each case must write its own error text.
        std::ostringstream e;
        EXPECT_EQ(RunCli(c.args, out, e), c.status) << c.args.back();
        EXPECT_FALSE(e.str().empty());
    }
    // Every case named x.txt, and none of them may leave it behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.txt"));
}

// One point as both files give it: its two coordinates as written, and the name the listing
// gives it (its line's label, or its family's when the line has none).
struct Point {
    // Coordinates stay text, so the two files must write them identically, with no rounding to
    // hide a difference.
    std::string x;
    std::string y;
    std::string name;
    bool operator==(const Point&) const = default;
};

// Only spaces are trimmed; empty or all-space text gives "".
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The listing's points, each named by the last comment before it that names something (blank
// comments and a line's angle name nothing).
std::vector<Point> ListingPoints(const std::string& body) {
    std::vector<Point> points;
    std::string name;
    std::istringstream lines(body);
    for (std::string line; std::getline(lines, line);) {
        // Drops the CR of the CR LF ending and anything after it.
        line = line.substr(0, line.find('\r'));
        if (line.starts_with("//")) {
            // Listing comments are CP1252 and are converted so that names compare with the CSV's
            // UTF-8.
            const std::string comment = Cp1252ToUtf8(Trim(line.substr(2)));
            // Empty comments and Angle: lines leave the previous name in force.
            if (!comment.empty() && !comment.starts_with("Angle:")) {
                name = comment;
            }
            continue;
        }
        // Any line that is not a comment is read as an x and a y.
        std::istringstream numbers(line);
        Point p;
        numbers >> p.x >> p.y;
        p.name = name;
        points.push_back(p);
    }
    return points;
}

// The records of a CSV text (RFC 4180: quoted fields may hold commas, quotes doubled, CR LF).
std::vector<std::vector<std::string>> CsvRecords(const std::string& csv) {
    // Starts with one record of one empty field: a comma adds a field and CR LF starts a record.
    // Well-terminated text therefore ends with an empty one-field record, checked and dropped
    // below; empty text yields no records.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char ch = csv[i];
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character.
            if (ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                records.back().back() += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                records.back().back() += ch;
            }
        } else if (ch == '"') {
            // A quote outside quoting opens it even in mid-field.
            quoted = true;
        } else if (ch == ',') {
            records.back().emplace_back();
        } else if (ch == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            records.emplace_back(1);
            ++i;
        } else {
            records.back().back() += ch;
        }
    }
    EXPECT_FALSE(quoted) << "a quote is left open";
    EXPECT_EQ(records.back(), std::vector<std::string>(1)) << "the last record lacks its CR LF";
    records.pop_back();
    return records;
}

// A locale that writes numbers as a French one does, whether or not the machine has one.
struct CommaDecimal : std::numpunct<char> {
    // With these settings, a stream using the global locale would write 1234.5 as "1 234,5".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return ' '; }
    std::string do_grouping() const override { return "\3"; }
};

class FrenchLocale {
public:
    FrenchLocale()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimal))) {
        // The query's result is copied, since later setlocale calls may overwrite the buffer it
        // points to.
        const char* c = std::setlocale(LC_ALL, nullptr);
        previousC_ = c != nullptr ? c : "C";
        // setlocale returns null for a locale the machine lacks and leaves the C locale as it was.
        std::setlocale(LC_ALL, "fr_FR.UTF-8"); // where the machine has it
    }
    // Restores in reverse order: the C locale first, then the C++ global one.
    ~FrenchLocale() {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previous_);
    }
    // Not copyable, so the previous locales are restored exactly once.
    FrenchLocale(const FrenchLocale&) = delete;
    FrenchLocale& operator=(const FrenchLocale&) = delete;

private:
    std::locale previous_;
    std::string previousC_;
};

TEST(ListingCsv, SamePointsAsTheListingWithPointDecimalsUnderAFrenchLocale) {
    // Lives for the whole test, so every RunCli runs under the comma locale, yet the CSV must
    // still hold the same point-decimal text as the .txt.
    const FrenchLocale french;
    ScratchDir dir;
    for (const GoldenDial& dial : kDials) {
        std::vector<std::string> args = {"new", dir / (std::string(dial.name) + ".sol")};
        args.insert(args.end(), dial.fields.begin(), dial.fields.end());
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunCli(args, out, err), kExitOk) << dial.name << ": " << err.str();
        const std::string txt = dir / (std::string(dial.name) + ".txt");
        const std::string csv = dir / (std::string(dial.name) + ".csv");
        ASSERT_EQ(RunCli({"listing", args[1], txt}, out, err), kExitOk) << err.str();
        ASSERT_EQ(RunCli({"listing", args[1], csv, "--csv"}, out, err), kExitOk) << err.str();

        const auto records = CsvRecords(ReadBytes(csv));
        ASSERT_FALSE(records.empty()) << dial.name;
        EXPECT_EQ(records[0], (std::vector<std::string>{"family", "line", "x_mm", "y_mm"}));
        const std::vector<Point> listed = ListingPoints(Body(ReadBytes(txt)));
        std::vector<Point> rows;
        for (std::size_t i = 1; i < records.size(); ++i) {
            const auto& r = records[i];
            ASSERT_EQ(r.size(), 4u) << dial.name << " row " << i;
            // A row is named by its line, or by its family when the line is empty, as
            // ListingPoints does; "Contours du cadran" with an empty line is one such row.
            rows.push_back({r[2], r[3], r[1].empty() ? r[0] : r[1]});
        }
        // The first point that differs, readably.
        const auto [row, point] =
            std::mismatch(rows.begin(), rows.end(), listed.begin(), listed.end());
        if (row != rows.end() || point != listed.end()) {
            // Stands for the missing side when one list is longer.
            const Point none{"(none)", "", ""};
            const Point& got = row != rows.end() ? *row : none;
            const Point& want = point != listed.end() ? *point : none;
            ADD_FAILURE() << dial.name << ", point " << (row - rows.begin()) << ": the CSV has "
                          << got.x << "," << got.y << " of '" << got.name << "', the listing "
                          << want.x << "," << want.y << " of '" << want.name << "'";
        }
    }
}

TEST(ListingCsv, FamiliesAndLinesAsTheListingNamesThem) {
    struct Case {
        const char* dial;
        std::vector<std::string> row; // family and line
    };
    // The names are exact, double space in "Heure  1" included, and the UTF-8 literals show the
    // CSV is written in UTF-8. legal_time's arc row has an empty family.
    const Case cases[] = {
        {"horizontal", {"Heures solaires", "12 heures"}},
        {"horizontal", {"Heure italiques", "Heure  1"}},
        {"horizontal", {"Solstices(s) et équinoxe(e)", "Arc diurne e"}},
        {"horizontal", {"Contours du cadran", ""}},
        {"legal_time", {"Heures avec équation du temps, du 21/6 au 21/12", "18h. 30min."}},
        {"legal_time", {"", "Arc diurne 21/3"}},
        {"analemmatic", {"Heures légales", "5H. 1/2"}},
        {"altitude", {"Graduations", "Fév"}},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        // A case naming no dial in kDials fails the ASSERT below.
        const auto* dial =
            std::find_if(std::begin(kDials), std::end(kDials),
                         [&c](const GoldenDial& d) { return d.name == std::string(c.dial); });
        ASSERT_NE(dial, std::end(kDials));
        std::vector<std::string> args = {"new", dir / "d.sol"};
        args.insert(args.end(), dial->fields.begin(), dial->fields.end());
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(RunCli(args, out, err), kExitOk) << err.str();
        ASSERT_EQ(RunCli({"listing", dir / "d.sol", dir / "d.csv", "--csv"}, out, err), kExitOk);
        const auto records = CsvRecords(ReadBytes(dir / "d.csv"));
        // Only rows of exactly four fields count, matched on family and line.
        const bool found = std::any_of(records.begin(), records.end(), [&c](const auto& r) {
            return r.size() == 4 && std::vector<std::string>{r[0], r[1]} == c.row;
        });
        EXPECT_TRUE(found) << c.dial << ": no row of " << c.row[0] << " / " << c.row[1];
    }
}

} // namespace
} // namespace umbrak
