// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/paramtexts.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "astro/ephemeris.h"
#include "astro/trigo.h"
#include "model/cp1252.h"
#include "model/units.h"
#include "trace/geometry.h"

namespace umbrak {
namespace {

// Dial lengths are held in tenths of a millimetre; dividing by this gives millimetres.
constexpr double kTenthsPerMm = 10.0;
constexpr double kRightAngleDeg = 90.0;

// Character widths of the date arc row's fields.
constexpr std::size_t kDayMonthWidth = 2;
constexpr std::size_t kDeclinationWidth = 8;
constexpr int kDeclinationDecimals = 3;
// Counted in characters of the UTF-8 input. Each character yields exactly one byte, so this is
// also the byte limit.
constexpr std::size_t kMaxMottoCharacters = 255;

// The words around the figures of the dialog's labels, in each language of the interface.
struct LabelWords {
    // When the pole is far, this sentence is the whole of the pole label and every other label
    // stays empty.
    const char* farPole;
    const char* pole; // then X, "  Y= ", Y and poleEnd
    const char* poleEnd;
    const char* style;
    const char* subStyle;
    const char* subStyleAngle;
    const char* styleAngle;
    const char* legalTime; // then the signed offset
    const char* styleLength;
};

// The initialisers follow the field order of LabelWords, so each entry's position decides which
// label it becomes.
constexpr LabelWords kFrenchWords{
    "Style paralléle aux lignes horaires et au plan du cadran.",
    "Pole du style:   X= ",
    " (Coordonnées de P)",
    "Style  PS: ",
    "Sous-stylaire  GP: ",
    "Sous-stylaire,axe vertical: ",
    "Style,sous-stylaire: ",
    "Heure légale   TU",
    "Longueur du style: ",
};

constexpr LabelWords kEnglishWords{
    "Style parallel to the hour lines and to the dial plane.",
    "Pole of the style:   X= ",
    " (coordinates of P)",
    "Style  PS: ",
    "Substyle  GP: ",
    "Substyle, vertical axis: ",
    "Style, substyle: ",
    "Legal time   UT",
    "Length of the style: ",
};

const LabelWords& Words(bool english) {
    return english ? kEnglishWords : kFrenchWords;
}

// Pads on the left; text at least `width` long is returned unchanged.
std::string PadLeft(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// A day or a month of a row, blank when it is 0 (an empty slot).
std::string DayMonthField(int value) {
    return value == 0 ? std::string(kDayMonthWidth, ' ')
                      : PadLeft(std::to_string(value), kDayMonthWidth);
}

// A product that is not positive means that a field is 0, or that exactly one of them is negative;
// either way the declination is left blank.
std::string DeclinationField(int day, int month) {
    if (day * month <= 0) {
        return std::string(kDeclinationWidth, ' ');
    }
    const int index = DayOfYear(day, month); // takes copies: 29 February becomes 28
    if (index == 0) {
        return std::string(kDeclinationWidth, ' ');
    }
    // SunTable holds radians; the result is printed with a point and three decimals whatever the
    // locale, then padded to 8 characters: -5.25° gives "  -5.250".
    const double degrees = SunTable[static_cast<std::size_t>(index)].declination * kDegPerRad;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, degrees,
                                      std::chars_format::fixed, kDeclinationDecimals);
    return PadLeft(std::string(buffer, result.ptr), kDeclinationWidth);
}

// Length in bytes of the UTF-8 sequence led by `lead`; 0 for a byte that cannot lead one.
std::size_t Utf8SequenceLength(unsigned char lead) {
    // Lead bytes are recognised by their high bits: 0xxxxxxx starts 1 byte, 110xxxxx starts 2,
    // 1110xxxx starts 3 and 11110xxx starts 4. A continuation byte 10xxxxxx, or any other byte,
    // gives 0.
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

} // namespace

// G, P and S form a right triangle with the right angle at G: GP lies in the plane and the style
// height g stands on G. For example G = (0, 0), P = (0, -300) and g = 300 give GP = 300, PS ≈
// 424.3, alpha = 0 and beta = 45.
StyleGeometry StyleGeometryOf(const Sundial& dial) {
    const double gx = dial.StyleFootX;
    const double gy = dial.StyleFootY;
    const double px = dial.PoleX;
    const double py = dial.PoleY;
    const double g = dial.StyleLength;
    StyleGeometry geometry;
    geometry.gp = std::hypot(px - gx, py - gy);
    geometry.ps = std::hypot(geometry.gp, g);
    geometry.farPole = geometry.ps >= kFarPoleLimit;
    geometry.hasAngles = geometry.gp != 0.0;
    if (geometry.hasAngles) {
        // A horizontal sub-style line has no finite slope against the vertical axis.
        geometry.alpha = py == gy ? kRightAngleDeg : std::atan((gx - px) / (gy - py)) * kDegPerRad;
        // Beta lies in 0..90. It is computed only when GP is not 0, which avoids dividing by 0.
        geometry.beta = std::atan(g / geometry.gp) * kDegPerRad;
    }
    return geometry;
}

// A far pole returns at once with only `pole` set. Coordinates and lengths are converted from
// tenths to millimetres, and each is written with one decimal and the given separator.
StyleGeometryTexts StyleGeometryLabels(const Sundial& dial, std::string_view decimalSeparator,
                                       bool english) {
    const StyleGeometry geometry = StyleGeometryOf(dial);
    const auto f = [&](double x) { return FormatOneDecimal(x, decimalSeparator); };
    const LabelWords& words = Words(english);

    StyleGeometryTexts texts;
    if (geometry.farPole) {
        texts.pole = words.farPole;
        return texts;
    }
    texts.pole = words.pole + f(dial.PoleX / kTenthsPerMm) +
                 "  Y= " + f(dial.PoleY / kTenthsPerMm) + words.poleEnd;
    texts.style = words.style + f(geometry.ps / kTenthsPerMm) + " mm ";
    texts.subStyle = words.subStyle + f(geometry.gp / kTenthsPerMm) + " mm ";
    if (geometry.hasAngles) {
        texts.subStyleAngle = words.subStyleAngle + f(geometry.alpha) + "°";
        texts.styleAngle = words.styleAngle + f(geometry.beta) + "°";
    }
    return texts;
}

// Both the date and the declination come from (day, month) alone.
std::string FormatArcRow(int /*n*/, int day, int month) {
    return DayMonthField(day) + "/" + DayMonthField(month) + DeclinationField(day, month) + "°";
}

// The sign comes from the hours only, and the minutes are written as given. So (-3, 30) reads "-3
// h. 30 min.", and 0 hours reads "+0 h. ".
std::string LegalTimeCaption(int timeZoneHours, int timeZoneMinutes, bool english) {
    std::string caption = Words(english).legalTime;
    caption += timeZoneHours >= 0 ? " +" : " -";
    caption += std::to_string(std::abs(timeZoneHours)) + " h. ";
    if (timeZoneMinutes != 0) {
        caption += std::to_string(timeZoneMinutes) + " min.";
    }
    return caption;
}

// The length is computed in whole tenths of a millimetre, so the text always ends in one exact
// decimal.
std::string AltitudeStyleLengthText(int heightTenths, double latitudeDeg,
                                    std::string_view decimalSeparator, bool english) {
    const int length = AltitudeDialStyleLength(heightTenths, latitudeDeg);
    return Words(english).styleLength + FormatOneDecimal(length / kTenthsPerMm, decimalSeparator) +
           " mm";
}

// A stray byte, or a sequence cut off by the end of the text, advances one byte and becomes "?". A
// character whose conversion fails or gives other than one byte also becomes "?", so "é" gives one
// byte while a character outside the code page gives "?".
std::string MottoBytes(std::string_view utf8) {
    std::string bytes;
    std::size_t i = 0;
    while (i < utf8.size() && bytes.size() < kMaxMottoCharacters) {
        std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
        if (length == 0 || i + length > utf8.size()) {
            length = 1; // a stray byte is one unknown character
        }
        const std::optional<std::string> converted = Utf8ToCp1252(utf8.substr(i, length));
        bytes += converted && converted->size() == 1 ? *converted : std::string("?");
        i += length;
    }
    return bytes;
}

const std::array<std::string_view, kReadyMottoCount>& ReadyMottos() {
    // Built once, on the first call, and returned by reference. With fewer initialisers than
    // kReadyMottoCount the remaining entries would be empty; with more, the code would not
    // compile.
    static const std::array<std::string_view, kReadyMottoCount> mottos = {
        "Chaque heure blesse, la dernière tue",
        "Profites en, elle ne reviendra pas",
        "Que cette heure vous soit favorable!",
        "Ne les comptes pas, mets les à profit",
        "Le soleil luit pour tout le monde",
        "N'importe quelle heure pour les amis",
        "Hâte-toi avec modération",
        "La dernière se cache",
        "Donnez moi le soleil, je vous donnerai l'heure",
        "Je passe et je reviens, tu passes et ne reviens pas",
        "Prie pour que l'heure ne te prenne pas au dépourvu",
        "Profite de l'heure présente, mais crains-en une",
        "Eternelle comme le fer, celle-ci fuit comme l'ombre",
        "Mortel sais-tu à quoi je sers? A marquer les heures que tu perds",
        "",
        "FESTINA LENTE",
        "ULTIMA LATET",
        "ORA NE TE FALLAT HOR",
        "HIS UTERE UNAM TIME",
        "AETERNA UT FERUM, ET HAEC VELUT UMBRA FUGIT",
        "CARPE DIEM",
        "",
        "A day may prime thee, improve this hour",
        "Moved by the light",
        "A stick in time saves mine",
        "On this moment hangs eternity",
        "To thee that mourn the hours are slow",
        "But with joyful swiftly go",
        "The gliding hour flies on its fitful wings",
        "Come boys now's the hour",
        "Snatch the present hour, fear the last",
        "As a shadow such is life",
        "Look at me and pass on",
        "By the shadow shall I mark time",
        "Be thankful, watch, pray and work",
        "The sun who guides the heavenly bodies produces the shade",
        "Come light visit me",
        "Count all the hours lost which are not accompanied by some worthy deed",
        "With the shadow nothing, without the shadow nothing",
        "To God alone be the glory",
        "Learn to live and die well",
        "The Lord is my light",
        "Perhaps the last",
        "Go your way into His courts with thanksgiving",
        "Let the slight shadow teach thee wisdom",
        "Evil be to him who thinks evil thereof",
        "I count bright hours only",
        "I tell only sunny hours",
        "Time flies, eternity draws near",
        "Night comes when no man can work",
        "Till the day dawn and the shadows flee away",
        "They pass by and are scorned",
        "So passes the glory of the world",
        "Time passes as a shadow",
        "",
        "ARRESTO TI PASSANT, REGARDO QUANTO ES D'OURO ET FOUTO MI LO CAMP",
    };
    return mottos;
}

} // namespace umbrak
