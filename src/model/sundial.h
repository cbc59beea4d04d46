// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/real6.h"

namespace umbrak {

static_assert(std::endian::native == std::endian::little,
              "the dial record is read and written as little-endian memory");

// Field types of the dial record. The record is packed and its bytes are the content of a .sol
// file, so every type here is plain bytes with accessors.
#pragma pack(push, 1)

// A 16-bit truth value: 0 is false, anything else true; true is written -1.
struct Flag {
    std::int16_t raw;

    operator bool() const { return raw != 0; }
    Flag& operator=(bool value) {
        raw = value ? -1 : 0;
        return *this;
    }
};

// A colour reference 00BBGGRR; with the top bit set, 80000000 + n names system colour n.
using Colour = std::uint32_t;

// One length byte and 255 Windows-1252 characters; the bytes after the length are ignored.
struct ShortString {
    std::uint8_t length;
    char chars[255];

    // The text as it is stored (Windows-1252) and as UTF-8.
    std::string Bytes() const { return std::string(chars, length); }
    std::string Utf8() const;

    // Stores Windows-1252 bytes, cut to 255. The bytes after the new length are left as they are.
    void SetBytes(std::string_view bytes);
    // Stores UTF-8 text; false, and nothing changed, when it is longer than 255 characters or
    // holds a character that Windows-1252 cannot hold.
    [[nodiscard]] bool SetUtf8(std::string_view utf8);
    bool empty() const { return length == 0; }
};

// NUL-terminated Windows-1252 text of at most 2000 characters; line breaks are CR LF.
struct Text2001 {
    static constexpr std::size_t kMaxLength = 2000;
    char chars[kMaxLength + 1];

    // The text up to the first NUL, or all 2001 bytes when there is none.
    std::string Bytes() const;
    std::string Utf8() const;
    // Stores the bytes, cut to 2000, followed by a NUL.
    void SetBytes(std::string_view bytes);
    // False, and nothing changed, when the text is too long or cannot be held in Windows-1252.
    [[nodiscard]] bool SetUtf8(std::string_view utf8);
};

// The font description of the lettering (the layout of a Windows LOGFONTA).
struct LogFont {
    std::int32_t lfHeight;
    std::int32_t lfWidth;
    std::int32_t lfEscapement;
    std::int32_t lfOrientation;
    std::int32_t lfWeight;
    std::uint8_t lfItalic;
    std::uint8_t lfUnderline;
    std::uint8_t lfStrikeOut;
    std::uint8_t lfCharSet;
    std::uint8_t lfOutPrecision;
    std::uint8_t lfClipPrecision;
    std::uint8_t lfQuality;
    std::uint8_t lfPitchAndFamily;
    char lfFaceName[32];

    // The face name up to its NUL, as UTF-8; setting fails for more than 31 characters.
    std::string FaceName() const;
    [[nodiscard]] bool SetFaceName(std::string_view utf8);
};

// One date arc slot; (0, 0) is an empty slot.
struct DayMonth {
    std::int16_t day;
    std::int16_t month;
};

// Everything about one sundial: the 3408 bytes of a .sol file.
// Lengths are in tenths of a millimetre of the real dial, angles in degrees. Dial coordinates
// are measured from the centre of the dial rectangle, x to the right and y upwards.
struct Sundial {
    Real6 Latitude;     // north positive
    Real6 Longitude;    // west positive, east negative
    Real6 Declination;  // of the plane: east positive, 0 faces south, 180 north
    Real6 FileVersion;  // 5935.0 for this layout, 5934.0 for the older one
    std::int16_t Width; // of the dial rectangle
    std::int16_t Height;
    std::int16_t StyleLength;  // straight style; bifilar dial: horizontal wire's distance
    std::int16_t SecondLength; // sinuous hours' base radius; bifilar dial: vertical wire's distance
    std::int16_t TimeZoneHours; // legal time = Greenwich time + offset
    std::int16_t ArcStep;       // minutes of time between two points of a date arc
    std::int16_t HourLineStep;  // days between two points of an hour line
    Flag ShowSolstices;
    Flag ShowHalfHours;
    Flag ShowLegalHours;
    Flag ShowEotWinter;       // mean-time lines from 21 December to 21 June
    Flag ShowEotSummer;       // and for the other half year
    std::uint8_t OldDialType; // dial type of the older layout
    Text2001 Comment;
    DayMonth Arcs[18]; // date arc slots 1 to 18 are Arcs[0] to Arcs[17]
    Flag ShowBabylonian;
    Flag ShowItalic;
    std::int16_t Reserved2126; // 1 in a new dial, never read
    std::uint8_t Reserved2128[52];
    Colour TextColor;
    Flag ShowAxes;
    Flag ShowCoordinates;
    Flag ShowSubstyle;
    std::uint8_t Reserved2190[42];
    Flag ShowPages;
    ShortString FileName;
    Flag Modified;
    Flag ShowSinuousHours;
    std::uint8_t Reserved2494[2];
    Colour DialColor;
    Colour BackgroundColor;
    ShortString WallpaperFile;
    Real6 Inclination;       // 0 horizontal facing up, 90 vertical, 180 facing down
    std::int16_t StyleFootX; // foot of the style; bifilar dial: where the wires' projections cross
    std::int16_t StyleFootY;
    Flag ShowSolarHours;
    Flag ShowAntiqueHours;
    std::int16_t PoleX; // written by the drawing; 32000 means no pole point
    std::int16_t PoleY;
    std::int16_t AltitudeStyleLength; // written by the drawing of an altitude dial
    std::int16_t HourInterval; // minutes between mean-time and sinuous lines, a divisor of 60
    std::int16_t MottoX;
    std::int16_t MottoY;
    ShortString Motto;
    std::uint8_t DialType; // see DialTypeCode
    LogFont DialFont;      // in tenths of a millimetre of the dial
    std::uint8_t Reserved3103;
    std::int16_t LineWidths[7]; // per line family, tenths of a millimetre
    std::uint8_t Reserved3118[2];
    Colour LineColors[7];
    std::int16_t TimeZoneMinutes;
    ShortString PhotoFile;
    Flag ShowDates;
};

#pragma pack(pop)

inline constexpr std::size_t kSundialSize = 3408;
static_assert(sizeof(Sundial) == kSundialSize && std::is_trivial_v<Sundial>);
static_assert(sizeof(LogFont) == 60);
static_assert(offsetof(Sundial, FileVersion) == 18);
static_assert(offsetof(Sundial, Width) == 24);
static_assert(offsetof(Sundial, OldDialType) == 48);
static_assert(offsetof(Sundial, Comment) == 49);
static_assert(offsetof(Sundial, Arcs) == 2050);
static_assert(offsetof(Sundial, ShowBabylonian) == 2122);
static_assert(offsetof(Sundial, ShowItalic) == 2124);
static_assert(offsetof(Sundial, Reserved2126) == 2126);
static_assert(offsetof(Sundial, TextColor) == 2180);
static_assert(offsetof(Sundial, Reserved2190) == 2190);
static_assert(offsetof(Sundial, ShowPages) == 2232);
static_assert(offsetof(Sundial, FileName) == 2234);
static_assert(offsetof(Sundial, Modified) == 2490);
static_assert(offsetof(Sundial, DialColor) == 2496);
static_assert(offsetof(Sundial, WallpaperFile) == 2504);
static_assert(offsetof(Sundial, Inclination) == 2760);
static_assert(offsetof(Sundial, PoleX) == 2774);
static_assert(offsetof(Sundial, HourInterval) == 2780);
static_assert(offsetof(Sundial, Motto) == 2786);
static_assert(offsetof(Sundial, DialType) == 3042);
static_assert(offsetof(Sundial, DialFont) == 3043);
static_assert(offsetof(Sundial, LineWidths) == 3104);
static_assert(offsetof(Sundial, LineColors) == 3120);
static_assert(offsetof(Sundial, TimeZoneMinutes) == 3148);
static_assert(offsetof(Sundial, PhotoFile) == 3150);
static_assert(offsetof(Sundial, ShowDates) == 3406);

// Values of DialType (and of OldDialType in files of the older layout).
enum DialTypeCode : std::uint8_t {
    kDialOther = 0,
    kDialPolarStyle = 1,    // a straight style on any plane
    kDialOldHorizontal = 2, // the older layout only
    kDialOldEast = 3,
    kDialOldWest = 4,
    kDialAnalemmatic = 5,
    kDialAltitude = 6,
    kDialBifilar = 7,
};

// The seven line families, indexes into LineWidths and LineColors.
enum LineFamily : int {
    kLineHours = 0,
    kLineOutline = 1, // outline and sub-style line
    kLineBabylonian = 2,
    kLineItalic = 3,
    kLineHalfHours = 4, // half hours and graduations
    kLineDateArcs = 5,
    kLineMeanTime = 6, // lines with the equation of time
};

inline constexpr double kCurrentFileVersion = 5935.0;
inline constexpr double kOldFileVersion = 5934.0;

// True while the interface is in English: a new dial's comment and other default texts follow
// it. Set once at start-up.
extern bool EnglishUI;

// Gives EnglishUI a value for as long as it lives, then puts the previous one back (the
// command-line tool lends a command the language its --english option asks for).
class ScopedEnglishUI {
public:
    explicit ScopedEnglishUI(bool english) : saved_(EnglishUI) { EnglishUI = english; }
    ~ScopedEnglishUI() { EnglishUI = saved_; }
    ScopedEnglishUI(const ScopedEnglishUI&) = delete;
    ScopedEnglishUI& operator=(const ScopedEnglishUI&) = delete;

private:
    bool saved_;
};

// The application's title, which is also the caption of messages that have no file to name.
std::string ApplicationTitle();

// Makes `dial` a new dial: all bytes zero, then the defaults of every field. `DialFont` stays
// zero; a new dial window gives it the program's dial font (DefaultDialLogFont).
void InitSundial(Sundial& dial);

// The program's default lettering font for dials: Arial, 14 points of the interface scaled to
// tenths of a millimetre (lfHeight -140), normal weight.
LogFont DefaultDialLogFont();

// The dial's name as others see it (a print job's title): the last component of `fileName`,
// without the folders, which are the user's business. Both / and \ separate components, since
// a dial may come from Windows; separators at the end are passed over ("a/b/" gives "b").
std::string DialDisplayName(std::string_view fileName);

} // namespace umbrak
