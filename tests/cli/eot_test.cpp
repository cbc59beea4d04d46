// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <charconv>
#include <cstddef>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "astro/eotseries.h"
#include "cli/commands.h"

namespace umbrak {
namespace {

// getline drops a trailing separator without an extra empty part: "a\nb\n" gives "a" and "b", and
// empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// from_chars ignores the locale and must consume the whole text. On failure the test is marked
// failed and the value stays 0.0.
double Number(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << "'" << text << "'";
    return value;
}

TEST(CliEotTest, WritesAHeaderAndOneRowPerDay) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunCli({"eot"}, out, err), kExitOk) << err.str();
    EXPECT_EQ(err.str(), "");
    const std::vector<std::string> lines = Split(out.str(), '\n');
    // A header plus 365 rows; the final newline adds no empty line.
    ASSERT_EQ(lines.size(), 366u);
    EXPECT_EQ(lines[0], "day,date,curve_minutes,analemma_minutes,declination_degrees");

    // A row has a day of one to three digits, a dd/mm date, then three signed numbers with exactly
    // four decimals.
    const std::regex row(R"(\d{1,3},\d\d/\d\d,-?\d+\.\d{4},-?\d+\.\d{4},-?\d+\.\d{4})");
    const std::vector<EquationOfTimePoint> points = EquationOfTimeSeries();
    ASSERT_EQ(points.size(), 365u);
    for (std::size_t k = 0; k < points.size(); ++k) {
        const std::string& line = lines[k + 1];
        ASSERT_TRUE(std::regex_match(line, row)) << line;
        const std::vector<std::string> cells = Split(line, ',');
        ASSERT_EQ(cells.size(), 5u) << line;
        // Days count from 1, so row k+1 holds point k.
        EXPECT_EQ(cells[0], std::to_string(k + 1));
        const EquationOfTimePoint& p = points[k];
        EXPECT_EQ(cells[1], (p.dateDay < 10 ? "0" : "") + std::to_string(p.dateDay) + "/" +
                                (p.dateMonth < 10 ? "0" : "") + std::to_string(p.dateMonth));
        // Four decimals: within half a unit of the last one.
        EXPECT_NEAR(Number(cells[2]), p.curveMinutes, 5.01e-5) << line;
        EXPECT_NEAR(Number(cells[3]), p.analemmaMinutes, 5.01e-5) << line;
        EXPECT_NEAR(Number(cells[4]), p.declinationDegrees, 5.01e-5) << line;
    }

    // Reference: the ephemeris series evaluated in Python for days 1 and 307
    // (E = -219.3307 s and +988.1623 s; declination -22.970807 and -15.171757
    // degrees), and the calendar of 2000, whose leap day moves day 60 to 29/02.
    EXPECT_EQ(lines[1], "1,01/01,3.6555,-3.6555,-22.9708");
    EXPECT_EQ(lines[307], "307,02/11,-16.4694,16.4694,-15.1718");
    // Since 2000 is a leap year, day 60 is 29/02 and the 365 days end at 30/12, not 31/12.
    EXPECT_TRUE(lines[60].starts_with("60,29/02,")) << lines[60];
    EXPECT_TRUE(lines[365].starts_with("365,30/12,")) << lines[365];
}

TEST(CliEotTest, RefusesExtraArguments) {
    std::ostringstream out;
    std::ostringstream err;
    // Any extra argument is a usage error: nothing goes to stdout, and stderr shows the eot usage.
    EXPECT_EQ(RunCli({"eot", "chart.csv"}, out, err), kExitUsage);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("umbrak-cli eot"), std::string::npos) << err.str();
}

} // namespace
} // namespace umbrak
