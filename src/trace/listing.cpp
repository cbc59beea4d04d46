// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/listing.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "astro/trigo.h"
#include "model/cp1252.h"
#include "trace/basicsurface.h"
#include "trace/primitives.h"
#include "trace/tracedial.h"

namespace umbrak {
namespace {

// Without a listing stream nothing is written. Otherwise the UTF-8 text is converted to
// Windows-1252 and ended with CR LF; when the conversion gives no result, the UTF-8 bytes are
// written as they are instead.
void WriteLine(TraceContext& c, const std::string& utf8) {
    if (c.settings.listing == nullptr) {
        return;
    }
    const auto bytes = Utf8ToCp1252(utf8);
    *c.settings.listing << (bytes ? *bytes : utf8) << "\r\n";
}

// Pads on the left only. Text already as wide as `width` or wider comes back whole, not cut, so a
// long number widens its column rather than losing digits.
std::string RightAligned(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// Tenths as a decimal number with one decimal, exactly: -123 is "-12.3", -5 is "-0.5".
std::string Tenths(int value) {
    // The sign is written apart from the digits because integer division alone would lose it: -5 /
    // 10 is 0, which would print "0.5".
    const long magnitude = std::labs(static_cast<long>(value));
    return (value < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
           std::to_string(magnitude % 10);
}

// Strips spaces only, at both ends: " Heure 12" becomes "Heure 12". Empty or all-space text gives
// an empty string.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

void ListComment(TraceContext& c, const std::string& text) {
    WriteLine(c, "// " + text);
}

// Clearing the line name means points listed before the next ListLine carry this family and an
// empty line name.
void ListFamily(TraceContext& c, const std::string& name) {
    ListComment(c, name);
    c.listedFamily = Trimmed(name);
    c.listedLine.clear();
}

// The family is kept, so the line's points are reported under both names.
void ListLine(TraceContext& c, const std::string& label) {
    ListComment(c, label);
    c.listedLine = Trimmed(label);
}

// Writes no comment; it only resets the names that later points are reported with.
void ListUnnamedFamily(TraceContext& c) {
    c.listedFamily.clear();
    c.listedLine.clear();
}

// For example (-123, 456) gives "     -12.3      45.6": two fields of 10 characters each.
std::string FormatListPoint(int x, int y) {
    return RightAligned(Tenths(x), 10) + RightAligned(Tenths(y), 10);
}

// The text line and the point callback are independent. The CSV export clears the stream and keeps
// only the callback, so either one can run alone.
void ListPoint(TraceContext& c, int x, int y) {
    WriteLine(c, FormatListPoint(x, y));
    if (c.settings.listedPoints) {
        c.settings.listedPoints({c.listedFamily, c.listedLine, x, y});
    }
}

// The angle is atan(-dx / dy) in degrees, within -90..90; dy = 0 reads 90. For example dx = 10, dy
// = 10 gives -45.0, and dx = -10, dy = 10 gives 45.0.
void ListAngle(TraceContext& c, int dx, int dy) {
    if (dx == 0 && dy == 0) {
        return;
    }
    long double degrees = 90;
    if (dy != 0) {
        degrees = RadToDeg(std::atan(static_cast<long double>(-dx) / dy));
    }
    if (degrees == 0) {
        degrees = 0; // a vertical line reads 0.0, not -0.0
    }
    // to_chars writes a point and one decimal, whatever the locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(degrees),
                                      std::chars_format::fixed, 1);
    ListComment(c, "   Angle:" + RightAligned(std::string(buffer, result.ptr), 7) + "°");
}

// The date is written day/month/year. The dial's file name is written unconverted, since it is
// held in Windows-1252 already; every other line goes through the same conversion as the listing.
void WriteListingHeader(std::ostream& out, const Sundial& dial, bool english, const std::tm& now) {
    char when[64];
    std::strftime(when, sizeof(when), "%d/%m/%Y %H:%M:%S", &now);
    const std::string rule = "//  ______________________________________________";
    const std::string notice = "//  Logiciel libre sous licence GPL v3 - " + ApplicationTitle();
    const std::string name = dial.FileName.Bytes(); // already Windows-1252
    const auto line = [&out](const std::string& utf8) {
        const auto bytes = Utf8ToCp1252(utf8);
        out << (bytes ? *bytes : utf8) << "\r\n";
    };
    if (english) {
        out << "//  SUNDIAL : " << name << "\r\n";
        line(rule);
        line(std::string("//  Edition date:") + when);
        line(notice);
        line(rule);
        line("//");
        line("//  Axes's origin is sundial center  ");
        line("//  Second coordinate orientation : bottom to top");
        line("//  (line of maximal declivity)");
        line("//  Mesurent unit is millimeter");
        line("//  (accuracy: 1/10 of millimeter)");
        line("//");
    } else {
        out << "//  CADRAN : " << name << "\r\n";
        line(rule);
        line(std::string("//  Date d'édition :") + when);
        line(notice);
        line(rule);
        line("//");
        line("//  L'origine des axes est au centre du cadran");
        line("//  Orientation des abscisses: de gauche à droite");
        line("//  Orientation des ordonnées: de bas en haut ");
        line("//  (suivant la ligne de plus grande pente)");
        line("//  L'unité de mesure est le millimètre");
        line("//  (Précision: 1/10 de millimètre)");
        line("//");
    }
}

// The dial is traced onto a surface that draws nothing, with a copy of the settings whose stream
// is `out`. Any point callback in `settings` is kept and still runs. The stream's state is read
// after the flush, so a failed write anywhere in the trace is reported.
Status WriteListing(std::ostream& out, Sundial& dial, bool english, const std::tm& now,
                    const TraceSettings& settings) {
    WriteListingHeader(out, dial, english, now);
    NullSurface surface;
    TraceSettings listing = settings;
    listing.listing = &out;
    TraceDial(dial, surface, 0, 0, listing);
    out.flush();
    if (!out) {
        return Status::Fail("Erreur d'entrée/sortie");
    }
    return Status::Ok();
}

// A field is quoted when it holds a comma, a quote, CR or LF. For example a"b becomes "a""b",
// while abc stays abc.
std::string CsvField(std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(field);
    }
    std::string quoted = "\"";
    for (const char ch : field) {
        quoted += ch;
        if (ch == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

// The text stream is cleared so that no comment or point lines mix with the rows. Each row comes
// only from the point callback, in the order of the trace.
Status WriteListingCsv(std::ostream& out, Sundial& dial, const TraceSettings& settings) {
    // Built from integers and strings only, so the stream's locale cannot put a comma in.
    out << "family,line,x_mm,y_mm\r\n";
    NullSurface surface;
    TraceSettings listing = settings;
    listing.listing = nullptr;
    listing.listedPoints = [&out](const ListedPoint& p) {
        out << CsvField(p.family) << ',' << CsvField(p.line) << ',' << Tenths(p.x) << ','
            << Tenths(p.y) << "\r\n";
    };
    TraceDial(dial, surface, 0, 0, listing);
    out.flush();
    if (!out) {
        return Status::Fail("Erreur d'entrée/sortie");
    }
    return Status::Ok();
}

} // namespace umbrak
