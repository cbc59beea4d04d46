// SPDX-License-Identifier: GPL-3.0-or-later
// The metafiles of one scene, byte for byte, compared with the ones kept in
// tests/data/metafiles: every kind of record the writers make but text, whose advances follow
// the fonts of the machine. Run with UMBRAK_REGENERATE=1 to write them anew after a deliberate
// change, and read the difference (with a metafile reader) before committing it.
#include "output/metafile/emfsurface.h"
#include "output/metafile/wmfsurface.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "support/testsupport.h"

namespace umbrak {
namespace {

// Pens and brushes of every kind (stock objects of the enhanced form among them), both pen
// modes, lines short and long, near and beyond the 16-bit range, a rectangle, an ellipse and a
// picture, on the mapping of a dial view.
void DrawScene(Surface& s, const std::string& picture) {
    s.SetMapMode(MapMode::Isotropic);
    s.SetWindowOrg(0, 0);
    s.SetWindowExt(1000, -1000);
    s.SetViewportOrg(200, 150);
    s.SetViewportExt(100, 100);

    s.SetPen({kBlack, 0, PenStyle::Solid});
    s.MoveTo(-900, -900);
    s.LineTo(900, -900);
    s.LineTo(900, 900);
    s.SetPen({0x0000FF, 0, PenStyle::Dot});
    s.MoveTo(-900, 0);
    s.LineTo(900, 0);
    s.SetPen({0x00FF00, 0, PenStyle::Dash});
    s.MoveTo(0, -900);
    s.LineTo(0, 900);
    s.SetPen({0xFF0000, 40, PenStyle::Solid});
    s.SetPenMode(PenMode::Not);
    s.MoveTo(-500, 500);
    s.LineTo(500, -500);
    s.SetPenMode(PenMode::Copy);
    // Far outside the picture: cut at the form's coordinate limit.
    s.MoveTo(0, 0);
    s.LineTo(4'000'000, 3'000'000);
    // A curve of many points, which is recorded in pieces.
    s.MoveTo(-1000, 0);
    for (int i = 1; i <= 9000; ++i) {
        s.LineTo(-1000 + i / 5, (i % 7) * 3);
    }

    s.SetPen({kBlack, 0, PenStyle::Solid});
    s.SetBrush({BrushStyle::Solid, 0xFFFFFF});
    s.Rectangle(-800, 800, -400, 400);
    s.SetBrush({BrushStyle::Solid, 0x404040});
    s.Ellipse(400, 800, 800, 400);
    s.SetBrush({BrushStyle::Solid, 0x3366CC});
    s.Rectangle(-800, -400, -400, -800);
    s.SetPen({kBlack, 0, PenStyle::Null});
    s.Ellipse(400, -400, 800, -800);
    s.SetPen({0x808000, 15, PenStyle::Solid});
    s.SetBrush({BrushStyle::Clear, 0});
    s.Rectangle(-300, 300, 300, -300);

    EXPECT_TRUE(s.DrawPicture({-200, 200, 200, -200}, picture).ok());
}

TEST(MetafileGolden, OneSceneInBothForms) {
    const bool regenerate = std::getenv("UMBRAK_REGENERATE") != nullptr;
    test::ScratchDir dir;
    // A picture of a few pixels, some of them half transparent (laid on white when recorded).
    QImage image(5, 3, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgba(50 * x, 100 * y, 200, x == y ? 128 : 255));
        }
    }
    const std::string picture = dir / "picture.bmp";
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));

    const MetafilePicture form{400, 300, 96, "golden"};
    const struct {
        const char* name;
        std::function<std::unique_ptr<MetafileSurface>()> make;
    } cases[] = {
        {"scene.emf", [&] { return std::make_unique<EmfSurface>(form); }},
        {"scene.wmf", [&] { return std::make_unique<WmfSurface>(form); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<MetafileSurface> surface = c.make();
        DrawScene(*surface, picture);
        std::ostringstream out;
        ASSERT_TRUE(surface->Finish(out).ok());
        const std::string golden = std::string(UMBRAK_TEST_DATA) + "/metafiles/" + c.name;
        if (regenerate) {
            // Written for review, never a pass, as the listings' references are.
            std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
            test::WriteBytes(golden, out.str());
            ADD_FAILURE() << "UMBRAK_REGENERATE: wrote " << golden << "; review it, then run "
                          << "the tests again without the switch";
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " (run with UMBRAK_REGENERATE=1)";
        const std::string made = out.str();
        const std::string kept = test::ReadBytes(golden);
        std::size_t first = 0;
        while (first < made.size() && first < kept.size() && made[first] == kept[first]) {
            ++first;
        }
        EXPECT_TRUE(made == kept) << "the metafile (" << made.size() << " bytes) differs from "
                                  << golden << " (" << kept.size() << " bytes) from byte " << first;
    }
}

} // namespace
} // namespace umbrak
