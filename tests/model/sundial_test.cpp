// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sundial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/cp1252.h"
#include "version.h"

namespace umbrak {
namespace {

// Lets the tests read the record as raw bytes, so they check the stored layout at fixed byte
// offsets and not only through the field names.
const unsigned char* BytesOf(const Sundial& dial) {
    return reinterpret_cast<const unsigned char*>(&dial);
}

// Reads a signed 16-bit word at a byte offset. memcpy avoids an unaligned read, and the value is
// sign-extended, so a stored 0xFFFF comes back as -1.
int Word(const Sundial& dial, std::size_t offset) {
    std::int16_t w;
    std::memcpy(&w, BytesOf(dial) + offset, 2);
    return w;
}

TEST(Sundial, NewDialHasTheDefaults) {
    Sundial d;
    // Filling the record with 0xAB first makes any byte that InitSundial leaves unset show up as
    // 0xAB, instead of passing by chance as a zero.
    std::memset(&d, 0xAB, sizeof(d)); // whatever was there before
    InitSundial(d);
    const unsigned char* b = BytesOf(d);

    // Reals by their byte images.
    const unsigned char lat[] = {0x86, 0, 0, 0, 0, 0x2C};
    const unsigned char lon[] = {0x82, 0, 0, 0, 0, 0xC0};
    const unsigned char inc[] = {0x87, 0, 0, 0, 0, 0x34};
    const unsigned char ver[] = {0x8D, 0, 0, 0, 0x78, 0x39};
    // Each real is six bytes. Comparing the byte images checks the exact stored encoding, not just
    // a value that is close.
    EXPECT_EQ(std::memcmp(b + 0, lat, 6), 0);
    EXPECT_EQ(std::memcmp(b + 6, lon, 6), 0);
    EXPECT_EQ(d.Declination.Value(), 0.0);
    EXPECT_EQ(std::memcmp(b + 18, ver, 6), 0);
    EXPECT_EQ(std::memcmp(b + 2760, inc, 6), 0);

    struct IntField {
        std::size_t offset;
        int value;
    };
    // Each entry pairs a byte offset with the 16-bit value expected there. The loop names the
    // offset of any mismatch, so a failure points straight at the field.
    const IntField ints[] = {
        {24, 7500}, {26, 5000}, {28, 500}, {30, 800}, {32, 0},      {34, 15},      {36, 5},
        {38, 0},    {40, 0},    {42, 0},   {44, 0},   {46, 0}, // date and hour flags
        {2122, 0},  {2124, 0},  {2126, 1}, {2184, 0}, {2186, 0},    {2188, -1}, // sub-style shown
        {2232, 0},  {2490, 0},  {2492, 0}, {2766, 0}, {2768, 1750}, {2770, -1}, // hour lines shown
        {2772, 0},  {2774, 0},  {2776, 0}, {2778, 0}, {2780, 60},   {2782, -3000}, {2784, -2000},
        {3148, 0},  {3406, -1}, // dates shown
    };
    for (const IntField& f : ints) {
        EXPECT_EQ(Word(d, f.offset), f.value) << "offset " << f.offset;
    }
    // These are single bytes, not words, so they are read directly and not through Word.
    EXPECT_EQ(b[48], 0);   // OldDialType
    EXPECT_EQ(b[3042], 1); // DialType: polar style
    EXPECT_EQ(d.Comment.Bytes(), "Nouveau cadran");
    EXPECT_EQ(d.FileName.Bytes(), "SansNom");
    EXPECT_TRUE(d.WallpaperFile.empty());
    EXPECT_TRUE(d.PhotoFile.empty());
    EXPECT_TRUE(d.Motto.empty());
    EXPECT_EQ(d.TextColor, 0x000000u);
    EXPECT_EQ(d.DialColor, 0xFFFFFFu);
    EXPECT_EQ(d.BackgroundColor, 0x80000001u);
    // Seven line families, each with its own default colour, and every width starting at zero.
    const Colour families[7] = {0x000000, 0x800080, 0x008080, 0x000080,
                                0xFF0000, 0x800000, 0x0000FF};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(d.LineColors[i], families[i]) << "family " << i;
        EXPECT_EQ(d.LineWidths[i], 0) << "family " << i;
    }
    for (const auto& arc : d.Arcs) {
        EXPECT_EQ(arc.day, 0);
        EXPECT_EQ(arc.month, 0);
    }

    // Reserved areas, the font and the unused tails of the texts are zero.
    const std::pair<std::size_t, std::size_t> zero[] = {
        {2128, 2180},    {2190, 2232},     {2494, 2496}, {3043, 3104}, {3118, 3120},
        {49 + 14, 2050}, {2234 + 8, 2490}, {2504, 2760}, {2786, 3042}, {3150, 3406},
    };
    // Each pair is a half-open range [from, to). ASSERT stops at the first nonzero byte, so a
    // failure reports one byte instead of thousands.
    for (auto [from, to] : zero) {
        for (std::size_t i = from; i < to; ++i) {
            ASSERT_EQ(b[i], 0) << "byte " << i;
        }
    }
}

TEST(Sundial, EnglishInterfaceGivesAnEnglishComment) {
    // EnglishUI is a global read by InitSundial. It is reset straight after so that later tests
    // get the French default.
    EnglishUI = true;
    Sundial d;
    InitSundial(d);
    EnglishUI = false;
    EXPECT_EQ(d.Comment.Bytes(), "New sundial");
}

TEST(Sundial, ApplicationTitleShowsTheShortVersionAndTheInterface) {
    // The generated header: the short version is major.minor of the full one.
    const std::string major = std::to_string(kUmbrakVersionMajor);
    const std::string minor = std::to_string(kUmbrakVersionMinor);
    // The short version must be exactly major.minor, and the full version must be
    // major.minor.patch.
    EXPECT_EQ(std::string(kUmbrakShortVersion), major + "." + minor);
    EXPECT_EQ(std::string(kUmbrakVersion),
              major + "." + minor + "." + std::to_string(kUmbrakVersionPatch));

    const struct {
        bool english;
        std::string title;
    } cases[] = {
        {false, std::string("Umbrak ") + kUmbrakShortVersion},
        {true, std::string("Umbrak ") + kUmbrakShortVersion + " US"},
    };
    // The French interface gives "Umbrak " plus the short version. The English one adds " US".
    for (const auto& c : cases) {
        EnglishUI = c.english;
        EXPECT_EQ(ApplicationTitle(), c.title) << "english " << c.english;
    }
    // The global is restored so that later tests see the French interface.
    EnglishUI = false;
    // The title macros must equal what ApplicationTitle builds at run time for each interface.
    EXPECT_EQ(UMBRAK_FRENCH_TITLE, cases[0].title);
    EXPECT_EQ(UMBRAK_ENGLISH_TITLE, cases[1].title);
}

TEST(Sundial, DefaultDialFontIsArialInTenthsOfAMillimetre) {
    const LogFont f = DefaultDialLogFont();
    EXPECT_EQ(f.lfHeight, -140);
    EXPECT_EQ(f.lfWeight, 400);
    EXPECT_EQ(f.FaceName(), "Arial");
    EXPECT_EQ(f.lfEscapement, 0);
    EXPECT_EQ(f.lfItalic, 0);
}

TEST(SundialFields, FlagReadsAnyNonZeroAsTrueAndWritesMinusOne) {
    // Flag wraps a raw 16-bit word. Any nonzero value reads as true, including 0x100, whose low
    // byte is zero. Assigning true stores -1, which is 0xFFFF.
    Flag f{1};
    EXPECT_TRUE(f);
    f.raw = 0x100;
    EXPECT_TRUE(f);
    f = true;
    EXPECT_EQ(static_cast<std::uint16_t>(f.raw), 0xFFFF);
    f = false;
    EXPECT_EQ(f.raw, 0);
}

TEST(SundialFields, ShortStringCountsOnlyItsLength) {
    ShortString s{};
    s.SetBytes("Cadran1.sol");
    // Zeroing length empties the string while its old bytes stay in chars. Only length decides the
    // contents.
    s.length = 0;
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.Utf8(), "");
    s.SetBytes("ab");
    EXPECT_EQ(s.Utf8(), "ab"); // the old "dran1.sol" after it is ignored
    // The first four chars show that "ab" overwrote only two bytes and left the old "dr" behind.
    EXPECT_EQ(std::string(s.chars, 4), "abdr");

    // SetUtf8 converts to Windows-1252, one byte per character: here É, é and à become single
    // bytes and € becomes 0x80.
    EXPECT_TRUE(s.SetUtf8("Été à 10 €"));
    EXPECT_EQ(s.Bytes(), "\xC9t\xE9 \xE0 10 \x80");
    EXPECT_EQ(s.Utf8(), "Été à 10 €");
    EXPECT_FALSE(s.SetUtf8("Ж"));                   // not in Windows-1252
    // 255 bytes is the most the field takes. One more is refused.
    EXPECT_FALSE(s.SetUtf8(std::string(256, 'x'))); // longer than the field
    EXPECT_TRUE(s.SetUtf8(std::string(255, 'x')));
    EXPECT_EQ(s.length, 255);
}

TEST(SundialFields, CommentOf2000CharactersEndsWithItsNul) {
    Sundial d;
    InitSundial(d);
    // Comment holds 2000 characters followed by a NUL at index 2000. A 2001-character text is
    // refused.
    EXPECT_TRUE(d.Comment.SetUtf8(std::string(2000, 'c')));
    EXPECT_EQ(d.Comment.chars[1999], 'c');
    EXPECT_EQ(d.Comment.chars[2000], '\0');
    EXPECT_EQ(d.Comment.Bytes().size(), 2000u);
    EXPECT_FALSE(d.Comment.SetUtf8(std::string(2001, 'c')));

    // A record from outside may have no NUL at all: the reader stops after 2001 bytes.
    std::memset(d.Comment.chars, 'z', sizeof(d.Comment.chars));
    // With no NUL anywhere, Bytes() stops at the end of the array, 2001 bytes, rather than reading
    // past it.
    EXPECT_EQ(d.Comment.Bytes().size(), 2001u);
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    // Each byte value from 1 to 255 appears once. Byte 0 is left out.
    for (int i = 1; i < 256; ++i) {
        all += static_cast<char>(i);
    }
    const auto back = Utf8ToCp1252(Cp1252ToUtf8(all));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
    EXPECT_EQ(Cp1252ToUtf8("\x80\x9C"), "€œ");
    // A cut or overlong UTF-8 sequence, or characters with no Windows-1252 byte, give an empty
    // optional.
    EXPECT_FALSE(Utf8ToCp1252("\xC3"));     // cut sequence
    EXPECT_FALSE(Utf8ToCp1252("\xC0\xAF")); // overlong
    EXPECT_FALSE(Utf8ToCp1252("日本"));
}

TEST(Sundial, DisplayNameIsTheFileNameWithoutItsFolders) {
    const struct {
        const char* fileName;
        const char* want;
    } cases[] = {
        {"/home/marie/cadrans/Sud Est.sol", "Sud Est.sol"},
        {"Sud.sol", "Sud.sol"},
        {"/home/marie/cadrans/", "cadrans"},
        {"C:\\Documents\\Cadrans\\Mairie.sol", "Mairie.sol"},
        {"D:/partage\\mixte/Eglise.sol", "Eglise.sol"},
        {"SansNom", "SansNom"},
        {"/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DialDisplayName(c.fileName), c.want) << c.fileName;
    }
}

} // namespace
} // namespace umbrak
