// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/wallreadings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <system_error>

namespace umbrak {
namespace {

// The enum's values index both kColumnNames and Header::field, with kColumnCount as their size.
enum Column : std::size_t { kDate, kTime, kX, kY, kLength, kColumnCount };
constexpr std::array<std::string_view, kColumnCount> kColumnNames = {"date", "time", "x", "y",
                                                                     "length"};

std::string_view Trim(std::string_view s) {
    // Only ASCII blanks count, so a trailing carriage return before a line's newline is removed
    // here too.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Lower(std::string_view s) {
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        // Only ASCII letters are lowered, and other bytes pass unchanged; header names match
        // case-insensitively through this.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

std::vector<std::string_view> Split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        // Every separator makes a break, so there is always one field more than separators: "a,,b"
        // gives three, the middle one empty, and an empty line gives one empty field.
        const std::size_t end = line.find(separator);
        fields.push_back(Trim(line.substr(0, end)));
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
}

// A whole unsigned number of exactly `digits` digits (any number of digits when 0).
bool ReadDigits(std::string_view s, std::size_t digits, int& value) {
    if (s.empty() || (digits != 0 && s.size() != digits)) {
        return false;
    }
    // from_chars into an int accepts a leading minus and reports overflow as an error; the digit
    // check then refuses any sign, so "-5" fails.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ReadNumber(std::string_view s, double& value) {
    // from_chars takes no leading plus, so one is stripped here. The fixed format refuses
    // exponents such as 1e3, and isfinite keeps out any non-finite result.
    if (s.starts_with('+')) {
        s.remove_prefix(1);
    }
    if (s.empty()) {
        return false;
    }
    const auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

bool LeapYear(int year) {
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool ReadDate(std::string_view s, WallReading& r) {
    // Only the exact form YYYY-MM-DD passes, ten characters with dashes at 4 and 7: "2024-2-29" is
    // refused.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-' || !ReadDigits(s.substr(0, 4), 4, r.year) ||
        !ReadDigits(s.substr(5, 2), 2, r.month) || !ReadDigits(s.substr(8, 2), 2, r.day)) {
        return false;
    }
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays. February gains a day in a leap year, so
    // 2024-02-29 passes and 2023-02-29 does not.
    if (r.month < 1 || r.month > 12 || r.day < 1) {
        return false;
    }
    const int days =
        kDays[static_cast<std::size_t>(r.month - 1)] + (r.month == 2 && LeapYear(r.year) ? 1 : 0);
    return r.day <= days;
}

// "Z", "+02:00", "-0330" or "+2" after a time: the clock's offset from UTC in minutes.
bool ReadOffset(std::string_view s, std::optional<int>& minutes) {
    if (s == "Z" || s == "z") {
        minutes = 0;
        return true;
    }
    // The caller passes s starting at the mark it found, so s is not empty here, and its first
    // character is the sign when it is not Z.
    const int sign = s.front() == '-' ? -1 : 1;
    s.remove_prefix(1);
    int hours = 0;
    int mins = 0;
    bool ok = false;
    // With a colon, hours take any number of digits and minutes two ("+5:30" gives 330); four
    // digits are HHMM ("-0330" gives −210); otherwise one or two digits give hours alone ("+2"
    // gives 120).
    if (const std::size_t colon = s.find(':'); colon != std::string_view::npos) {
        ok = ReadDigits(s.substr(0, colon), 0, hours) && ReadDigits(s.substr(colon + 1), 2, mins);
    } else if (s.size() == 4) {
        ok = ReadDigits(s.substr(0, 2), 2, hours) && ReadDigits(s.substr(2), 2, mins);
    } else {
        ok = s.size() <= 2 && ReadDigits(s, 0, hours);
    }
    // Whatever the form, hours are capped at 14 and minutes at 59.
    if (!ok || hours > 14 || mins > 59) {
        return false;
    }
    minutes = sign * (hours * 60 + mins);
    return true;
}

// "SS" or "SS.fff".
bool ReadSeconds(std::string_view s, double& seconds) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Exactly two integer digits, then optionally a point with at least one digit: "07" and
    // "07.25" pass, "7", "07." and "07,5" do not.
    if (s.size() < 2 || !digit(s[0]) || !digit(s[1]) ||
        (s.size() > 2 &&
         (s[2] != '.' || s.size() == 3 || !std::all_of(s.begin() + 3, s.end(), digit)))) {
        return false;
    }
    return ReadNumber(s, seconds);
}

bool ReadTime(std::string_view s, WallReading& r) {
    // The first Z, z, + or − starts the offset, and at position 0 no clock time would come before
    // it. The clock part is trimmed, so "12:00 +02:00" reads as well.
    if (const std::size_t mark = s.find_first_of("Zz+-"); mark != std::string_view::npos) {
        if (mark == 0 || !ReadOffset(s.substr(mark), r.utcOffsetMinutes)) {
            return false;
        }
        s = Trim(s.substr(0, mark));
    }
    const std::vector<std::string_view> parts = Split(s, ':');
    // The hour takes one or two digits and the minute exactly two: "9:05" passes, "09:5" does not.
    if (parts.size() < 2 || parts.size() > 3 || !ReadDigits(parts[0], 0, r.hour) ||
        parts[0].size() > 2 || !ReadDigits(parts[1], 2, r.minute)) {
        return false;
    }
    // Seconds are reset to 0, so a time without them never keeps an earlier value.
    r.second = 0.0;
    if (parts.size() == 3 && !ReadSeconds(parts[2], r.second)) {
        return false;
    }
    // A leap second's 60 is a time of the clock too.
    return r.hour <= 23 && r.minute <= 59 && r.second >= 0.0 && r.second < 61.0;
}

// The header's separator: the first of tab, semicolon and comma that it holds.
char SeparatorOf(std::string_view header) {
    // Tab wins over semicolon and semicolon over comma: "date;time,x,y,length" is split on
    // semicolons. A header with none of them is split on commas.
    for (const char c : {'\t', ';', ','}) {
        if (header.find(c) != std::string_view::npos) {
            return c;
        }
    }
    return ',';
}

struct Header {
    char separator = ',';
    // fieldCount counts every header field, extra columns included, and each data line must match
    // it; field[c] is where column c sits among them.
    std::size_t fieldCount = 0;
    std::array<std::size_t, kColumnCount> field{};
};

std::optional<ReadingsProblem> ReadHeader(std::string_view line, int number, Header& header) {
    header.separator = SeparatorOf(line);
    const std::vector<std::string_view> names = Split(line, header.separator);
    header.fieldCount = names.size();
    // Columns are checked in enum order, so the problem names the earliest missing or repeated one
    // of date, time, x, y and length.
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        const auto named = [&](std::string_view n) { return Lower(n) == kColumnNames[c]; };
        const auto first = std::find_if(names.begin(), names.end(), named);
        if (first == names.end()) {
            return ReadingsProblem{
                ReadingsError::MissingColumn, number, std::string(kColumnNames[c]), {}};
        }
        if (std::find_if(std::next(first), names.end(), named) != names.end()) {
            return ReadingsProblem{
                ReadingsError::RepeatedColumn, number, std::string(kColumnNames[c]), {}};
        }
        header.field[c] = static_cast<std::size_t>(std::distance(names.begin(), first));
    }
    return std::nullopt;
}

std::optional<ReadingsProblem> ReadLine(std::string_view line, int number, const Header& header,
                                        WallReading& r) {
    const std::vector<std::string_view> fields = Split(line, header.separator);
    // The lambda indexes fields by the header's positions, which are only in range once the count
    // check below has passed.
    const auto problem = [&](ReadingsError error, Column c) {
        return ReadingsProblem{error, number, std::string(kColumnNames[c]),
                               std::string(fields[header.field[c]])};
    };
    if (fields.size() != header.fieldCount) {
        return ReadingsProblem{ReadingsError::WrongFieldCount, number, {}, {}};
    }
    // Fields are checked in the order date, time, x, y, length, and the problem names the first
    // that fails, with its trimmed text.
    r.line = number;
    if (!ReadDate(fields[header.field[kDate]], r)) {
        return problem(ReadingsError::BadDate, kDate);
    }
    if (!ReadTime(fields[header.field[kTime]], r)) {
        return problem(ReadingsError::BadTime, kTime);
    }
    for (const auto& [c, value] : {std::pair{kX, &r.x}, {kY, &r.y}, {kLength, &r.length}}) {
        if (!ReadNumber(fields[header.field[c]], *value)) {
            return problem(ReadingsError::BadNumber, c);
        }
    }
    // ReadNumber takes any finite value, so zero and negative lengths are refused here.
    if (r.length <= 0.0) {
        return problem(ReadingsError::BadLength, kLength);
    }
    return std::nullopt;
}

} // namespace

ParsedReadings ParseWallReadings(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    ParsedReadings parsed;
    std::optional<Header> header;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lines are numbered from 1 with blank and comment lines counted too, so a problem's
        // number is the file's own line.
        ++number;
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        if (!header) {
            // The first meaningful line becomes the header whether or not it reads. On a problem
            // the loop returns at once, so a header that fails is never used for data.
            header.emplace();
            parsed.problem = ReadHeader(line, number, *header);
        } else {
            WallReading reading;
            parsed.problem = ReadLine(line, number, *header, reading);
            if (!parsed.problem) {
                parsed.readings.push_back(reading);
            }
        }
        if (parsed.problem) {
            return parsed;
        }
    }
    if (!header) {
        // NoHeader carries the count of lines read, which is 0 only for empty text.
        parsed.problem = ReadingsProblem{ReadingsError::NoHeader, number, {}, {}};
    }
    return parsed;
}

std::string ReadingsProblemText(const ReadingsProblem& p) {
    std::ostringstream out;
    if (p.line > 0) {
        out << "line " << p.line << ": "; // a file of nothing but blanks has no line to name
    }
    switch (p.error) {
    case ReadingsError::NoHeader:
        out << "no header line naming the columns date, time, x, y and length";
        break;
    case ReadingsError::MissingColumn:
        out << "the header has no column " << p.column;
        break;
    case ReadingsError::RepeatedColumn:
        out << "the header names the column " << p.column << " twice";
        break;
    case ReadingsError::WrongFieldCount:
        out << "not as many fields as the header has columns";
        break;
    case ReadingsError::BadDate:
        out << '"' << p.text << "\" is not a date (YYYY-MM-DD)";
        break;
    case ReadingsError::BadTime:
        out << '"' << p.text << "\" is not a time (HH:MM or HH:MM:SS, then Z or +HH:MM if any)";
        break;
    case ReadingsError::BadNumber:
        out << p.column << ": \"" << p.text << "\" is not a number (with a decimal point)";
        break;
    case ReadingsError::BadLength:
        out << "the nail's length must be more than 0 mm";
        break;
    }
    return out.str();
}

std::string FormatWallReadings(const std::vector<WallReading>& readings) {
    // to_chars writes a decimal point whatever the locale the program runs under.
    const auto fixed = [](double value, int decimals, int width = 0) {
        char buffer[64];
        const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                std::chars_format::fixed, decimals);
        std::string text = error == std::errc() ? std::string(buffer, end) : std::string("nan");
        // Zero padding to the width writes a year as four digits (987 gives "0987") and seconds
        // with two integer digits (5.5 gives "05.500"), the forms ReadDate and ReadSeconds
        // require.
        if (static_cast<int>(text.size()) < width) {
            text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
        }
        return text;
    };
    const auto two = [](int value) {
        // Month, day, hour, minute and offset parts are padded to two digits: 7 gives "07".
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    std::string out = "date,time,x,y,length\n";
    for (const WallReading& r : readings) {
        out += fixed(r.year, 0, 4) + '-' + two(r.month) + '-' + two(r.day) + ',' + two(r.hour) +
               ':' + two(r.minute) + ':' + fixed(r.second, 3, 6);
        if (r.utcOffsetMinutes) {
            const int m = *r.utcOffsetMinutes;
            // A zero offset is written Z and any other as ±HH:MM: −210 gives "-03:30".
            out += m == 0
                       ? std::string("Z")
                       : (m < 0 ? "-" : "+") + two(std::abs(m) / 60) + ':' + two(std::abs(m) % 60);
        }
        // Lengths are written to three decimals, so readings read back keep x, y and length to the
        // thousandth of a mm.
        out += ',' + fixed(r.x, 3) + ',' + fixed(r.y, 3) + ',' + fixed(r.length, 3) + '\n';
    }
    return out;
}

} // namespace umbrak
