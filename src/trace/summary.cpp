// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/summary.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "model/dialkind.h"
#include "model/units.h"
#include "trace/geometry.h"
#include "trace/paramtexts.h"

namespace umbrak {
namespace {

// Records hold lengths in tenths of a millimetre. The double is used for fixed-point output and
// the int for truncating division.
constexpr double kTenthsPerMm = 10.0;
constexpr int kTenthsPerMmInt = 10;

const std::string kRule(44, '_');

// The text is only ever padded, never cut, so a text longer than the width comes back unchanged.
std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// An integer right-aligned in `width` characters (more when needed).
std::string Int(int n, std::size_t width) {
    return PadLeft(std::to_string(n), width);
}

// A length in tenths of a millimetre as whole millimetres, truncated toward zero, in 5 characters.
std::string Millimetres(int tenths) {
    // Integer division truncates toward zero. For example, -1234 gives -123, written " -123", and
    // 1234 gives "  123".
    return Int(tenths / kTenthsPerMmInt, 5);
}

// x in fixed notation with `decimals` decimals and a point, right-aligned in `width` characters.
std::string Fixed(double x, std::size_t width, int decimals) {
    // The value is rounded to the given number of decimals. For example, Fixed(12.34, 7, 1) gives
    // "   12.3".
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        return PadLeft("?", width); // beyond what any record holds
    }
    return PadLeft(std::string(buffer, result.ptr), width);
}

// The comment's lines, split at its line breaks (CR LF as stored, a lone LF too).
void AddCommentLines(std::vector<std::string>& lines, const std::string& comment) {
    // An empty comment still yields one empty line, and a comment ending in a line break yields a
    // final empty line. "a\r\nb" gives "a" and "b".
    std::size_t start = 0;
    while (true) {
        const std::size_t end = comment.find('\n', start);
        // When no break is left, npos is passed as the count, which takes the rest of the comment.
        std::string line = comment.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        if (end == std::string::npos) {
            return;
        }
        start = end + 1;
    }
}

void AddStyleGeometry(std::vector<std::string>& lines, const Sundial& dial,
                      std::string_view decimalSeparator) {
    const StyleGeometry geometry = StyleGeometryOf(dial);
    // A style parallel to the plane has no pole point, so only this single line is written.
    if (geometry.farPole) {
        lines.emplace_back("  Style parallèle au plan du cadran");
        return;
    }
    // The pole is stored in tenths of a millimetre and is written in millimetres with one decimal.
    // The separator is always a point here; only the two angle lines below use the user's
    // separator.
    lines.push_back("  Pole du style  :" + Fixed(dial.PoleX / kTenthsPerMm, 7, 1) + "mm" +
                    Fixed(dial.PoleY / kTenthsPerMm, 7, 1) + "mm   (0,0:centre du cadran) ");
    lines.push_back("  Longueur du style:" + Fixed(geometry.ps / kTenthsPerMm, 7, 1) + "mm");
    lines.push_back("  Longueur sous-stylaire:" + Fixed(geometry.gp / kTenthsPerMm, 7, 1) + "mm");
    if (geometry.hasAngles) {
        lines.push_back("  Angle sous-stylaire,axe vertical: " +
                        FormatOneDecimal(geometry.alpha, decimalSeparator) + "°");
        lines.push_back("  Angle style,sous-stylaire: " +
                        FormatOneDecimal(geometry.beta, decimalSeparator) + "°");
    }
}

void AddArcs(std::vector<std::string>& lines, const Sundial& dial) {
    std::string dates;
    // Slots whose day or month is 0 are skipped. Each date is prefixed with two spaces, and all
    // dates share one line.
    for (const DayMonth& slot : dial.Arcs) {
        if (slot.day * slot.month != 0) {
            dates += "  " + std::to_string(slot.day) + "/" + std::to_string(slot.month);
        }
    }
    // The section is left out entirely when there is neither a date nor the solstices.
    if (dates.empty() && !dial.ShowSolstices) {
        return;
    }
    // The heading depends on the kind: one whose gnomon moves with the date lists style positions,
    // and the others list diurnal arcs.
    lines.emplace_back(DialKindOf(dial.DialType).gnomonMovesWithDate ? "POSITIONS DU STYLE"
                                                                     : "ARCS DIURNES");
    if (!dates.empty()) {
        lines.push_back(dates);
    }
    if (dial.ShowSolstices) {
        lines.emplace_back("  Solstices et équinoxes.");
    }
    // The sheet has always given the arcs' precision of the polar-style dial alone, though a
    // bifilar dial samples its arcs the same way.
    if (dial.DialType == kDialPolarStyle) {
        lines.push_back("  Précision du tracé:" + Int(dial.ArcStep, 2) + " minute(s)");
    }
}

void AddHours(std::vector<std::string>& lines, const Sundial& dial) {
    const DialKind& kind = DialKindOf(dial.DialType);
    lines.emplace_back("HEURES");
    if (dial.ShowSolarHours) {
        lines.emplace_back("  Heures solaires");
    }
    if (dial.ShowHalfHours) {
        lines.emplace_back("  Demi-heures");
    }
    if (dial.ShowSinuousHours) {
        lines.emplace_back("  Heures sinueuses");
    }
    if (dial.ShowLegalHours) {
        std::string line = "  Heure légale (avec correction de la longitude) GMT ";
        // The sign comes from the hours alone, and the minutes are written without a sign. For
        // example, -5 h and 30 min give "GMT -5h.   30 Min.".
        line += dial.TimeZoneHours < 0 ? "-" : "+";
        line += std::to_string(std::abs(dial.TimeZoneHours)) + "h. ";
        if (dial.TimeZoneMinutes != 0) {
            line += "  " + std::to_string(dial.TimeZoneMinutes) + " Min.";
        }
        lines.push_back(line);
    }
    // Kinds that draw mean time over half-years get one line per half-year. The interval and step
    // lines appear once when any of the winter, summer or sinuous options is set.
    if (kind.meanTime == MeanTimeLines::HalfYears) {
        if (dial.ShowEotWinter) {
            lines.emplace_back("  Heures avec Equation du temps (du 21/12 au 21/6 )");
        }
        if (dial.ShowEotSummer) {
            lines.emplace_back("  Heures avec Equation du temps (du 21/6  au 21/12)");
        }
        if (dial.ShowEotWinter || dial.ShowEotSummer || dial.ShowSinuousHours) {
            lines.push_back("    Intervalle entre deux tracés:" +
                            std::to_string(dial.HourInterval) + " minutes");
            lines.push_back("    Précision des tracés:" + std::to_string(dial.HourLineStep) +
                            " jours");
        }
    }
    // These three systems, which count hours from sunrise or sunset, are listed only for kinds
    // flagged hoursFromSunrise.
    if (kind.hoursFromSunrise) {
        if (dial.ShowBabylonian) {
            lines.emplace_back("  Heures babyloniques");
        }
        if (dial.ShowItalic) {
            lines.emplace_back("  Heures italiques");
        }
        if (dial.ShowAntiqueHours) {
            lines.emplace_back("  Heures antiques (ou inégales)");
        }
    }
    // For kinds drawing the whole year, only ShowEotWinter controls the mean-time line.
    if (kind.meanTime == MeanTimeLines::WholeYear && dial.ShowEotWinter) {
        lines.emplace_back("  Heures avec Equation du temps");
        lines.push_back("    Précision des tracés:" + std::to_string(dial.HourLineStep) + " jours");
    }
    // The motto is written at the end of the hours section, so it appears only for kinds that show
    // the hour-lines page.
    if (!dial.Motto.empty()) {
        lines.push_back("DEVISE: " + dial.Motto.Utf8());
    }
}

} // namespace

// The sheet's order is: header and comment, type and dimensions, geographic position, then the
// sections each kind's pages call for.
std::vector<std::string> SummaryLines(const Sundial& dial, const SummaryContext& context) {
    // The sheet's sections follow the pages the parameters dialog shows for the kind.
    const DialKind& kind = DialKindOf(dial.DialType);
    std::vector<std::string> lines;
    // The sheet starts with a blank line.
    lines.emplace_back();
    lines.push_back("CADRAN:" + dial.FileName.Utf8());
    lines.push_back(kRule);
    lines.push_back("   Date d'édition :" + context.printedAt);
    lines.push_back("    Fiche produite par le logiciel libre " + ApplicationTitle());
    lines.push_back(kRule);
    lines.emplace_back();
    AddCommentLines(lines, dial.Comment.Utf8());
    lines.emplace_back();

    lines.push_back("TYPE: " + std::string(kind.name));
    lines.emplace_back("DIMENSIONS");
    lines.push_back("  Largeur : " + Millimetres(dial.Width) + "mm");
    lines.push_back("  Hauteur : " + Millimetres(dial.Height) + "mm");
    // A cylinder's width is its unrolled circumference, so the diameter is Width / π. For example,
    // 3142 tenths gives "  100.0"mm.
    if (kind.cylinder) {
        const int styleLength = AltitudeDialStyleLength(dial.Height, dial.Latitude.Value());
        lines.push_back("  Diamètre:" + Fixed(dial.Width / std::numbers::pi / kTenthsPerMm, 7, 1) +
                        "mm");
        lines.push_back("  Style:" + Fixed(styleLength / kTenthsPerMm, 7, 1) + "mm");
    }
    // The semi-axes come from the context, which holds those of the last analemmatic dial drawn,
    // not from the record. They are 0 when no such dial was drawn.
    if (kind.drawing == DialDrawing::Analemmatic) {
        lines.push_back("  Demi grand axe : " + Millimetres(context.ellipseSemiMajor) + "mm");
        lines.push_back("  Demi petit axe : " + Millimetres(context.ellipseSemiMinor) + "mm");
    }

    const double latitude = dial.Latitude.Value();
    const double longitude = dial.Longitude.Value();
    lines.emplace_back("POSITION Géographique");
    // The magnitude is followed by a hemisphere word, and a value of exactly 0 gets no word. For
    // longitude, negative means East: -2.35 gives "  2.350° Est".
    lines.push_back("  Latitude  : " + Fixed(std::abs(latitude), 7, 3) + "° " +
                    (latitude > 0   ? "Nord"
                     : latitude < 0 ? "Sud"
                                    : ""));
    lines.push_back("  Longitude : " + Fixed(std::abs(longitude), 7, 3) + "° " +
                    (longitude < 0   ? "Est"
                     : longitude > 0 ? "Ouest"
                                     : ""));

    if (kind.ShowsPage(ParameterPage::Orientation)) {
        const double declination = dial.Declination.Value();
        lines.emplace_back("ORIENTATION");
        // A positive declination is written as East and a negative one as West.
        lines.push_back("  Déclinaison : " + Fixed(std::abs(declination), 10, 3) + "° " +
                        (declination > 0   ? "Est"
                         : declination < 0 ? "Ouest"
                                           : ""));
        lines.emplace_back("  (0°:plein Sud, 180°:plein Nord, 90°:occidental ou oriental)");
    }
    // This line depends on kind.inclinable alone, independently of the orientation page.
    if (kind.inclinable) {
        lines.push_back("  Inclinaison : " + Fixed(std::abs(dial.Inclination.Value()), 10, 3) +
                        "° ");
        lines.emplace_back("  (0°:horizontal, 90°:vertical)");
    }
    if (kind.ShowsPage(ParameterPage::Style)) {
        lines.emplace_back("STYLE");
        lines.push_back("  Longueur du style droit : " + Millimetres(dial.StyleLength) + "mm");
        lines.emplace_back("    (orthogonalement au plan du cadran)");
        lines.push_back("  Position du style droit :" + Millimetres(dial.StyleFootX) + "mm " +
                        Millimetres(dial.StyleFootY) + "mm   (0,0:centre du cadran)");
        AddStyleGeometry(lines, dial, context.decimalSeparator);
    }
    // The wires section reuses StyleLength and SecondLength as the two wire distances, and the
    // style foot as their crossing.
    if (kind.ShowsPage(ParameterPage::Wires)) {
        lines.emplace_back("FILS");
        lines.push_back("  Distance Cadran - Fil horizontal: " + Millimetres(dial.StyleLength) +
                        "mm");
        lines.push_back("  Distance Cadran - Fil vertical  : " + Millimetres(dial.SecondLength) +
                        "mm");
        lines.push_back("  Croisement des fils :" + Millimetres(dial.StyleFootX) + "mm " +
                        Millimetres(dial.StyleFootY) + "mm   (0,0:centre du cadran)");
    }
    if (kind.ShowsPage(ParameterPage::DateArcs)) {
        AddArcs(lines, dial);
    }
    if (kind.ShowsPage(ParameterPage::HourLines)) {
        AddHours(lines, dial);
    }
    return lines;
}

} // namespace umbrak
