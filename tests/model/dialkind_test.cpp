// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/dialkind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/testsupport.h"

namespace umbrak {
namespace {

using enum ParameterPage;

std::string Described(const DialKind& kind) {
    return "kind " + std::to_string(kind.code) + " \"" + std::string(kind.name) + "\"";
}

TEST(DialKindTest, EveryCodeReadsItsOwnRow) {
    ASSERT_EQ(DialKinds().size(), 8u);
    for (int code = 0; code < 8; ++code) {
        EXPECT_EQ(DialKindOf(code).code, code);
        EXPECT_EQ(&DialKindOf(code), &DialKinds()[static_cast<std::size_t>(code)]);
    }
    // A code no kind has: drawn as its outline, with no name, and refused by the field's domain.
    for (const int code : {8, 255, -1}) {
        const DialKind& unknown = DialKindOf(code);
        EXPECT_EQ(unknown.code, 255) << code;
        EXPECT_TRUE(unknown.name.empty()) << code;
        EXPECT_FALSE(unknown.offered) << code;
        EXPECT_EQ(unknown.drawing, DialDrawing::OutlineOnly) << code;
    }
    EXPECT_EQ(OfferedDialTypesText(), "0, 1, 5, 6 and 7");
}

// What one row says must not contradict another field of the same row: the trace, the summary
// sheet and the dialog each read a different field for the same fact.
TEST(DialKindTest, EachRowAgreesWithItself) {
    for (const DialKind& kind : DialKinds()) {
        const std::string what = Described(kind);
        EXPECT_TRUE(kind.ShowsPage(Dimensions) && kind.ShowsPage(Motto)) << what;
        // A gnomon standing on a plane: the plane dials, which take an orientation. The
        // simulated shadow is projected from such a gnomon.
        EXPECT_EQ(kind.footOnDial, kind.drawing == DialDrawing::Plane) << what;
        EXPECT_EQ(kind.footOnDial, kind.ShowsPage(Orientation)) << what;
        EXPECT_TRUE(!kind.styleShadow || kind.footOnDial) << what;
        // The Style page is the straight style's, the wires page the wires'.
        EXPECT_EQ(kind.hasPole, kind.ShowsPage(Style)) << what;
        EXPECT_EQ(kind.wires, kind.ShowsPage(Wires)) << what;
        EXPECT_FALSE(kind.hasPole && kind.wires) << what;
        EXPECT_TRUE(!(kind.hasPole || kind.wires) || kind.footOnDial) << what;
        // Wires hang in front of a vertical wall.
        EXPECT_FALSE(kind.wires && kind.inclinable) << what;
        EXPECT_TRUE(!kind.inclinable || kind.footOnDial) << what;
        EXPECT_TRUE(!kind.gnomonMovesWithDate || kind.drawing == DialDrawing::Analemmatic) << what;
        EXPECT_EQ(kind.cylinder, kind.drawing == DialDrawing::Altitude) << what;
        // An option is offered on a page the kind shows.
        EXPECT_TRUE(!kind.arcStep || kind.ShowsPage(DateArcs)) << what;
        const bool hourOptions = kind.halfHours || kind.hourLineStep || kind.hoursFromSunrise ||
                                 kind.meanTime != MeanTimeLines::None;
        EXPECT_TRUE(!hourOptions || kind.ShowsPage(HourLines)) << what;
        // Mean-time lines every HourInterval minutes need a clock to shift: the plane dials.
        EXPECT_TRUE(kind.meanTime != MeanTimeLines::HalfYears || kind.footOnDial) << what;
        // Only a kind on offer, and not the undetermined one, has a picture and a drawing.
        EXPECT_EQ(!kind.picture.empty(), kind.offered && kind.code != kDialOther) << what;
        EXPECT_EQ(kind.drawing != DialDrawing::OutlineOnly, !kind.picture.empty()) << what;
        EXPECT_FALSE(kind.name.empty()) << what;
    }
}

// Each picture is one of the illustrations the program carries, and no two kinds share one.
TEST(DialKindTest, PicturesAreTheProgramsIllustrations) {
    const std::filesystem::path resources =
        std::filesystem::path(UMBRAK_TEST_DATA) / ".." / ".." / "resources";
    const std::string qrc = test::ReadBytes(resources / "illustrations.qrc");
    ASSERT_FALSE(qrc.empty()) << resources / "illustrations.qrc";
    const std::string prefix = ":/illustrations/";
    std::set<std::string_view> seen;
    for (const DialKind& kind : DialKinds()) {
        if (kind.picture.empty()) {
            continue;
        }
        const std::string what = Described(kind);
        EXPECT_TRUE(seen.insert(kind.picture).second) << what << " shares its picture";
        ASSERT_TRUE(kind.picture.starts_with(prefix)) << what << ": " << kind.picture;
        const std::string name(kind.picture.substr(prefix.size()));
        EXPECT_NE(qrc.find("alias=\"" + name + "\""), std::string::npos) << what << ": " << name;
        EXPECT_TRUE(std::filesystem::exists(resources / "illustrations" / name))
            << what << ": " << name;
    }
    EXPECT_EQ(seen.size(), 4u);
}

} // namespace
} // namespace umbrak
