// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/domains.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

namespace umbrak {
namespace {

// Builds the dial both tests start from: InitSundial's defaults plus the default dial font, which
// the tests treat as already lying inside every domain.
Sundial NewDial() {
    Sundial d;
    InitSundial(d);
    d.DialFont = DefaultDialLogFont();
    return d;
}

// A byte-for-byte comparison of the whole struct: clamping a new dial must change nothing at all,
// not merely leave every field equal in value.
TEST(ClampToDomainsTest, ANewDialIsLeftAsItIs) {
    const Sundial before = NewDial();
    Sundial after = before;
    ClampToDomains(after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(Sundial)), 0);
}

// Each case writes one field out of its range, clamps, and reads the field back as a double; for
// example, latitude -1e38 goes to -90, and interval 7 goes up to 10, the next divisor of 60.
TEST(ClampToDomainsTest, BringsEachFieldWhereItsDialogWould) {
    struct Case {
        const char* what;
        std::function<void(Sundial&)> write;
        std::function<double(const Sundial&)> read;
        double want;
    };
    const Case cases[] = {
        {"latitude to the pole", [](Sundial& d) { d.Latitude = *Real6::FromDouble(-1e38); },
         [](const Sundial& d) { return d.Latitude.Value(); }, -90},
        {"inclination to facing up", [](Sundial& d) { d.Inclination = *Real6::FromDouble(-3); },
         [](const Sundial& d) { return d.Inclination.Value(); }, 0},
        {"interval up to a divisor of 60", [](Sundial& d) { d.HourInterval = 7; },
         [](const Sundial& d) { return d.HourInterval; }, 10},
        {"interval down to an hour", [](Sundial& d) { d.HourInterval = 32767; },
         [](const Sundial& d) { return d.HourInterval; }, 60},
        {"font height of the largest size", [](Sundial& d) { d.DialFont.lfHeight = INT_MIN; },
         [](const Sundial& d) { return d.DialFont.lfHeight; }, -5120},
        {"line width to none", [](Sundial& d) { d.LineWidths[4] = -1; },
         [](const Sundial& d) { return d.LineWidths[4]; }, 0},
        {"unknown type to other", [](Sundial& d) { d.DialType = kDialOldEast; },
         [](const Sundial& d) { return d.DialType; }, kDialOther},
        {"no month: an empty slot",
         [](Sundial& d) {
             // Day 5 with month 0 counts as an empty slot, so the clamp zeroes its day as well.
             d.Arcs[17] = {5, 0};
         },
         [](const Sundial& d) { return d.Arcs[17].day; }, 0},
        {"a day the list offers stays",
         [](Sundial& d) {
             // Day 30 with month 2 is kept: the clamp keeps a day the list offers rather than
             // checking it against that month's length.
             d.Arcs[1] = {30, 2};
         },
         [](const Sundial& d) { return d.Arcs[1].day; }, 30},
        {"a size is kept", [](Sundial& d) { d.Width = -5; },
         [](const Sundial& d) { return d.Width; }, -5},
        {"the format tag is kept", [](Sundial& d) { d.FileVersion = *Real6::FromDouble(1); },
         [](const Sundial& d) { return d.FileVersion.Value(); }, 1},
    };
    // A fresh dial for each case, so no write from an earlier case can change a later one's
    // result.
    for (const Case& c : cases) {
        Sundial d = NewDial();
        c.write(d);
        ClampToDomains(d);
        EXPECT_EQ(c.read(d), c.want) << c.what;
    }
}

} // namespace
} // namespace umbrak
