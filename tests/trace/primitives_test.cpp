// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/primitives.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/recordingsurface.h"
#include "trace/listing.h"
#include "trace/tracesettings.h"

namespace umbrak {
namespace {

using test::RecordingSurface;

// A trace context whose settings send the listing into a string.
struct ListingContext {
    ListingContext() {
        InitSundial(dial);
        settings.listing = &out;
    }
    std::ostringstream out;
    TraceSettings settings;
    Sundial dial;
    RecordingSurface surface;
    // Declared last, so the dial, surface and settings it receives are already constructed when it
    // is initialised. The constructor body then fills the dial and points the listing at out.
    TraceContext c{dial, surface, 0, 0, settings};
};

// The rows fix the rule: a negative y gives Bottom, a positive y gives Top, and the sign of x
// picks Left, Center or Right. On y = 0, the far point (500, 0) gets Baseline and Right, while (0,
// 0) and (-5, 0) get Left and Top.
TEST(TraceText, LabelsGoToTheSideFacingTheCentre) {
    struct Case {
        int x, y;
        unsigned align;
    };
    const Case cases[] = {
        {0, -10, kAlignBottom | kAlignCenter},  {0, 10, kAlignTop | kAlignCenter},
        {-5, -10, kAlignBottom | kAlignLeft},   {-5, 10, kAlignTop | kAlignLeft},
        {5, -10, kAlignBottom | kAlignRight},   {5, 10, kAlignTop | kAlignRight},
        {500, 0, kAlignBaseline | kAlignRight}, {0, 0, kAlignLeft | kAlignTop},
        {-5, 0, kAlignLeft | kAlignTop},
    };
    Sundial dial;
    InitSundial(dial);
    RecordingSurface surface;
    // The origin (100, 200) is added to every point, so the case (-5, 10) is drawn at (95, 210).
    TraceContext c(dial, surface, 100, 200);
    for (const Case& k : cases) {
        TraceText(c, k.x, k.y, "t");
        ASSERT_FALSE(surface.texts.empty());
        EXPECT_EQ(surface.texts.back().align, k.align) << k.x << ", " << k.y;
        EXPECT_EQ(surface.texts.back().at, (Point{k.x + 100, k.y + 200}));
        // After each label the surface's alignment is back to 0, and its current position rests on
        // the label's point.
        EXPECT_EQ(surface.GetTextAlign(), 0u);
        EXPECT_EQ(surface.CurrentPosition(), (Point{k.x + 100, k.y + 200}));
    }
    // An alignment set by the caller is used as it is.
    surface.SetTextAlign(kAlignBottom | kAlignLeft);
    TraceText(c, 5, 10, "t");
    EXPECT_EQ(surface.texts.back().align, kAlignBottom | kAlignLeft);
}

TEST(MarkPoint, CoordinatesInMillimetresAndASmallCross) {
    Sundial dial;
    InitSundial(dial);
    dial.ShowCoordinates = true;
    RecordingSurface surface;
    // Selecting a font first lets the test check that it replaces the small coordinates font again
    // afterwards.
    surface.SelectFont(DefaultDialLogFont());
    TraceContext c(dial, surface, 0, 0);
    // Units are tenths of a millimetre: -12.3 and 35.7 round to -12 and 36, and the cross's arms
    // reach 15 units either side.
    TraceMoveTo(c, -123, 357);
    ASSERT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.texts[0].text, "(-12;36)");
    EXPECT_EQ(surface.texts[0].fontHeight, 30);                           // the small font
    EXPECT_EQ(surface.GetFont().lfHeight, DefaultDialLogFont().lfHeight); // put back
    ASSERT_EQ(surface.lines.size(), 2u);
    EXPECT_EQ(surface.lines[0].from, (Point{-138, 357}));
    EXPECT_EQ(surface.lines[0].to, (Point{-108, 357}));
    EXPECT_EQ(surface.lines[1].from, (Point{-123, 342}));
    EXPECT_EQ(surface.lines[1].to, (Point{-123, 372}));
    EXPECT_EQ(surface.CurrentPosition(), (Point{-123, 357}));

    // In listing mode the point is listed, not marked.
    std::ostringstream out;
    TraceSettings listing;
    listing.listing = &out;
    // With a listing stream, points are written as text instead of drawn, and TraceText produces
    // nothing.
    TraceContext listed(dial, surface, 0, 0, listing);
    TraceLineTo(listed, -123, 4567);
    TraceText(listed, 0, 0, "nothing");
    // Each value is divided by ten, given one decimal and right-aligned in ten characters, and the
    // line ends in CR LF.
    EXPECT_EQ(out.str(), "     -12.3     456.7\r\n");
    EXPECT_EQ(surface.texts.size(), 1u);
    EXPECT_EQ(surface.lines.size(), 2u);
}

// A zero day or month gives an empty date. Only positive hours are padded to two characters, and
// MonthNames is indexed by the month number.
TEST(TraceWords, DatesAndHourNumbers) {
    EXPECT_EQ(DateText(21, 6), "21/6");
    EXPECT_EQ(DateText(0, 6), "");
    EXPECT_EQ(DateText(21, 0), "");
    EXPECT_EQ(HourNumber(9), " 9");
    EXPECT_EQ(HourNumber(10), "10");
    EXPECT_EQ(HourNumber(-1), "-1");
    EXPECT_EQ(HourNumber(-10), "-10");
    EXPECT_STREQ(MonthNames[2], "Fév");
    EXPECT_STREQ(MonthNames[12], "Dec");
}

// ListAngle lists nothing for a zero vector and otherwise gives the unsigned angle from the
// vertical: (-1, 1000) gives atan(1/1000) = 0.057°, shown as 0.1. The é and the degree sign leave
// as the single bytes 0xE9 and 0xB0.
TEST(Listing, LineFormats) {
    ListingContext listing;
    TraceContext& c = listing.c;
    ListComment(c, "");
    ListComment(c, "Arc diurne 21/6");
    ListPoint(c, 32000, -32000);
    ListPoint(c, -5, 0);
    ListAngle(c, 0, 0);    // a single point: no angle
    ListAngle(c, -10, 0);  // horizontal
    ListAngle(c, 10, -10); // 45 degrees
    ListAngle(c, 0, 25);   // vertical
    ListAngle(c, -1, 1000);
    ListComment(c, "Fév");
    EXPECT_EQ(listing.out.str(), "// \r\n"
                                 "// Arc diurne 21/6\r\n"
                                 "    3200.0   -3200.0\r\n"
                                 "      -0.5       0.0\r\n"
                                 "//    Angle:   90.0\xB0\r\n"
                                 "//    Angle:   45.0\xB0\r\n"
                                 "//    Angle:    0.0\xB0\r\n"
                                 "//    Angle:    0.1\xB0\r\n"
                                 "// F\xE9v\r\n");
}

TEST(Listing, OnlyATraceWithAListingStreamWritesOne) {
    // Another trace running meanwhile (a window repainting) lists nothing into the stream.
    ListingContext listing;
    RecordingSurface surface;
    // This context shares the listing one's dial but has no listing settings, so its List calls
    // write nothing while its line is still drawn.
    TraceContext drawing(listing.dial, surface, 0, 0);
    ListComment(drawing, "x");
    ListAngle(drawing, 1, 1);
    TraceLineTo(drawing, 10, 10);
    EXPECT_EQ(listing.out.str(), "");
    EXPECT_EQ(surface.lines.size(), 1u);
}

} // namespace
} // namespace umbrak
