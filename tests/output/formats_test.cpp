// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace umbrak {
namespace {

// Each case is traced through JoinList: ", " goes between earlier items and " or " only before the
// last, so three items give ".svg, .pdf or .dxf" and none give "".
TEST(FormatLists, JoinTheLastTwoItemsApart) {
    const struct {
        std::vector<std::string> items;
        std::string joined;
    } cases[] = {
        {{}, ""},
        {{".svg"}, ".svg"},
        {{".svg", ".pdf"}, ".svg or .pdf"},
        {{".svg", ".pdf", ".dxf"}, ".svg, .pdf or .dxf"},
    };
    for (const auto& c : cases) {
        // Streaming the expected string names the failing case.
        EXPECT_EQ(JoinList(c.items, ", ", " or "), c.joined) << c.joined;
    }
}

} // namespace
} // namespace umbrak
