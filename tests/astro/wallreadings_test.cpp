// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/wallreadings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <tuple>

namespace umbrak {
namespace {

TEST(WallReadingsTest, ReadsColumnsInAnyOrderSkippingCommentsAndBlankLines) {
    // Columns come in any order and any case, with spaces around names, separated by semicolons.
    // The extra column note is ignored. Lines end in CRLF or LF, and comment and blank lines are
    // skipped.
    const ParsedReadings parsed = ParseWallReadings("\xEF\xBB\xBF# garden wall, 3 May\r\n"
                                                    "\r\n"
                                                    "Length; X ;note;y;TIME;date\r\n"
                                                    "150;12.5;first;-40.25;10:15;2026-05-03\r\n"
                                                    "# the clock was set to UTC from here\n"
                                                    "150;-3;;-61.5;11:00:30.5Z;2026-05-03\n"
                                                    "149.5;+7;;0;12:01:02+02:00;2024-02-29\n");
    ASSERT_FALSE(parsed.problem) << ReadingsProblemText(*parsed.problem);
    ASSERT_EQ(parsed.readings.size(), 3U);
    const WallReading& a = parsed.readings[0];
    EXPECT_EQ(a.line, 4);
    // The date is packed into one decimal number for a single comparison: 2026 * 10000 + 5 * 100 +
    // 3 = 20260503.
    EXPECT_EQ(a.year * 10000 + a.month * 100 + a.day, 20260503);
    EXPECT_EQ(a.hour * 100 + a.minute, 1015);
    EXPECT_EQ(a.second, 0.0);
    // With no Z or offset after the time, the offset stays empty rather than zero.
    EXPECT_FALSE(a.utcOffsetMinutes);
    EXPECT_EQ(a.x, 12.5);
    EXPECT_EQ(a.y, -40.25);
    EXPECT_EQ(a.length, 150.0);
    EXPECT_EQ(parsed.readings[1].line, 6);
    EXPECT_EQ(parsed.readings[1].second, 30.5);
    // "Z" gives an offset of 0, distinct from an absent one; "+02:00" gives 120 minutes.
    EXPECT_EQ(parsed.readings[1].utcOffsetMinutes, 0);
    EXPECT_EQ(parsed.readings[2].utcOffsetMinutes, 120);
    // A leading plus sign is accepted, and 2024-02-29 passes as a leap day, unlike 2026-02-29
    // below.
    EXPECT_EQ(parsed.readings[2].x, 7.0);
}

TEST(WallReadingsTest, RefusesABadLineWithItsNumberAndReason) {
    const std::string header = "date,time,x,y,length\n";
    const std::string good = "2026-06-21,09:00,10,20,150\n";
    // An empty message means only the error kind and the line are checked, not the wording.
    struct Case {
        std::string text;
        ReadingsError error;
        int line;
        std::string message;
    };
    const Case cases[] = {
        {"# only a comment\n\n", ReadingsError::NoHeader, 2,
         "line 2: no header line naming the columns date, time, x, y and length"},
        {"date,time,x,length\n", ReadingsError::MissingColumn, 1,
         "line 1: the header has no column y"},
        {"date,time,x,y,length,X\n", ReadingsError::RepeatedColumn, 1,
         "line 1: the header names the column x twice"},
        {header + good + "2026-06-21,10:00,10,20\n", ReadingsError::WrongFieldCount, 3,
         "line 3: not as many fields as the header has columns"},
        {header + "2026-02-29,10:00,1,2,150\n", ReadingsError::BadDate, 2,
         "line 2: \"2026-02-29\" is not a date (YYYY-MM-DD)"},
        {header + "21/06/2026,10:00,1,2,150\n", ReadingsError::BadDate, 2, ""},
        {header + "2026-06-21,10:75,1,2,150\n", ReadingsError::BadTime, 2,
         "line 2: \"10:75\" is not a time (HH:MM or HH:MM:SS, then Z or +HH:MM if any)"},
        {header + "2026-06-21,24:00,1,2,150\n", ReadingsError::BadTime, 2, ""},
        {header + "2026-06-21,10h30,1,2,150\n", ReadingsError::BadTime, 2, ""},
        {header + "2026-06-21,10:30:5,1,2,150\n", ReadingsError::BadTime, 2, ""},
        {header + "2026-06-21,10:30+25:00,1,2,150\n", ReadingsError::BadTime, 2, ""},
        {header + good + "2026-06-21,10:00,12,5,150\n2026-06-21,11:00,1,2,0\n",
         ReadingsError::BadLength, 4, "line 4: the nail's length must be more than 0 mm"},
        {header + "2026-06-21,10:00,12,5,-150\n", ReadingsError::BadLength, 2, ""},
        {header + "2026-06-21,10:00,\"12\",5,150\n", ReadingsError::BadNumber, 2,
         "line 2: x: \"\"12\"\" is not a number (with a decimal point)"},
        {"date;time;x;y;length\n2026-06-21;10:00;12,5;5;150\n", ReadingsError::BadNumber, 2,
         "line 2: x: \"12,5\" is not a number (with a decimal point)"},
        {header + "2026-06-21,10:00,12,,150\n", ReadingsError::BadNumber, 2, ""},
        {header + "2026-06-21,10:00,12,nan,150\n", ReadingsError::BadNumber, 2, ""},
        {header + "2026-06-21,10:00,12,1e3,150\n", ReadingsError::BadNumber, 2, ""},
    };
    // Every case must be refused; none may yield readings.
    for (const Case& c : cases) {
        const ParsedReadings parsed = ParseWallReadings(c.text);
        ASSERT_TRUE(parsed.problem) << c.text;
        EXPECT_EQ(parsed.problem->error, c.error) << c.text;
        EXPECT_EQ(parsed.problem->line, c.line) << c.text;
        if (!c.message.empty()) {
            EXPECT_EQ(ReadingsProblemText(*parsed.problem), c.message);
        }
    }
}

TEST(WallReadingsTest, WrittenReadingsReadBackTheSameWhateverTheLocale) {
    // Inputs include fractional seconds, a negative half-hour offset, a three-digit year padded to
    // four, and a leap second marked Z, all of which must parse.
    const ParsedReadings original = ParseWallReadings("date,time,x,y,length\n"
                                                      "2026-05-03,08:05:07.25,-12.125,3,150\n"
                                                      "2026-05-03,11:00-03:30,0.001,-0.5,99.5\n"
                                                      "0999-12-31,23:59:60Z,1,2,3\n");
    ASSERT_FALSE(original.problem) << ReadingsProblemText(*original.problem);
    // The program's windows run under the user's locale; a decimal comma must not leak in.
    const char* french = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    const std::string written = FormatWallReadings(original.readings);
    // The C numeric locale is restored before parsing the text back, so the locale cannot affect
    // the parse or later tests.
    std::setlocale(LC_NUMERIC, "C");
    // The header is written lowercase with commas; 21 is the length of "date,time,x,y,length\n".
    EXPECT_EQ(written.substr(0, 21), "date,time,x,y,length\n");
    // Seconds and numbers are written with three decimals, so 7.25 s becomes 07.250 and 3 becomes
    // 3.000.
    EXPECT_NE(written.find("2026-05-03,08:05:07.250,-12.125,3.000,150.000\n"), std::string::npos)
        << written << (french == nullptr ? " (no French locale here)" : "");
    const ParsedReadings again = ParseWallReadings(written);
    ASSERT_FALSE(again.problem) << ReadingsProblemText(*again.problem);
    ASSERT_EQ(again.readings.size(), original.readings.size());
    for (std::size_t i = 0; i < again.readings.size(); ++i) {
        const WallReading& a = original.readings[i];
        const WallReading& b = again.readings[i];
        // std::tie compares every field at once, doubles exactly; three written decimals suffice
        // for these inputs, such as 0.001 and -12.125.
        EXPECT_EQ(std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second, a.utcOffsetMinutes,
                           a.x, a.y, a.length),
                  std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second, b.utcOffsetMinutes,
                           b.x, b.y, b.length));
    }
}

} // namespace
} // namespace umbrak
