// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace umbrak {

// One shadow reading of a nailboard as the user noted it: the civil date and clock time of the
// mark, and the mark's offsets from the nail's foot on the board (x to the right as one faces the
// wall, y up the board), with the nail's length from the board to its tip; lengths in mm.
struct WallReading {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    double second = 0.0;
    // The clock's offset from UTC in minutes when the time says it ("Z", "+02:00"); none when the
    // time is the dial's legal time.
    std::optional<int> utcOffsetMinutes;
    double x = 0.0;
    double y = 0.0;
    double length = 0.0;
    // Where it was read: the line of the file (from 1), 0 for a reading typed in a window.
    int line = 0;
};

enum class ReadingsError {
    NoHeader,        // nothing but blank and comment lines
    MissingColumn,   // `column` is not in the header
    RepeatedColumn,  // `column` twice in the header
    WrongFieldCount, // a line with more or fewer fields than the header
    BadDate,         // `text` is not a date YYYY-MM-DD of the calendar
    BadTime,         // `text` is not a time HH:MM[:SS] with an optional Z or ±HH:MM
    BadNumber,       // `text` in `column` is not a number written with a decimal point
    BadLength,       // the nail's length is not more than 0
};

// Why a readings file cannot be read, and where.
struct ReadingsProblem {
    ReadingsError error = ReadingsError::NoHeader;
    int line = 0;
    std::string column;
    std::string text;
};

struct ParsedReadings {
    std::vector<WallReading> readings;
    // The first problem met; the readings before it are kept, but the file as a whole is refused.
    std::optional<ReadingsProblem> problem;
};

// Reads a readings file: UTF-8 text whose first meaningful line names the columns date, time,
// x, y and length, in any order (other columns are ignored; names in any case), separated by
// commas, semicolons or tabs as the header is; blank lines and lines starting with '#' are
// skipped.
ParsedReadings ParseWallReadings(std::string_view text);

// The problem in English, with its line: "line 7: 12:75 is not a time (HH:MM or HH:MM:SS)".
std::string ReadingsProblemText(const ReadingsProblem& problem);

// The readings as a file ParseWallReadings reads back: a header, then one line per reading,
// numbers with a decimal point whatever the locale.
std::string FormatWallReadings(const std::vector<WallReading>& readings);

} // namespace umbrak
