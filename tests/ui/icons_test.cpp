// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/icons.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <iterator>

namespace umbrak {
namespace {

QImage Render(ToolPicture picture, int size) {
    return ToolIcon(picture)
        .pixmap(QSize(size, size))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return count;
}

// Whether some pixel is `colour`, opaque, give or take the renderer's rounding.
bool HasColour(const QImage& image, QRgb colour) {
    constexpr int kTolerance = 2;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 255 && std::abs(qRed(p) - qRed(colour)) <= kTolerance &&
                std::abs(qGreen(p) - qGreen(colour)) <= kTolerance &&
                std::abs(qBlue(p) - qBlue(colour)) <= kTolerance) {
                return true;
            }
        }
    }
    return false;
}

// Each picture with its file and the fill that only it has among the six: the arrow, the
// folder's flap, the disk, the printer's body, the lines of text, the letter.
struct Case {
    ToolPicture picture;
    const char* path;
    QRgb colour;
};
constexpr Case kCases[] = {
    {ToolPicture::Exit, ":/icons/exit.svg", 0xff20a040},
    {ToolPicture::Open, ":/icons/open.svg", 0xfff5cc50},
    {ToolPicture::Save, ":/icons/save.svg", 0xff3050a0},
    {ToolPicture::Print, ":/icons/print.svg", 0xffa8a8b0},
    {ToolPicture::Copy, ":/icons/copy.svg", 0xff4060b0},
    {ToolPicture::Font, ":/icons/font.svg", 0xff203090},
};

TEST(ToolIcon, EveryPictureDrawsItsOwnPictureAtTheToolBarSizeAndLarger) {
    ASSERT_EQ(std::size(kCases), std::size(kToolPictures));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ToolIconPath(c.picture), QString::fromLatin1(c.path));
        const QImage image = Render(c.picture, 24);
        ASSERT_EQ(image.size(), QSize(24, 24));
        // Well over a tenth of the square is drawn.
        EXPECT_GT(OpaquePixels(image), 24 * 24 / 10);
        EXPECT_TRUE(HasColour(image, c.colour)) << std::hex << c.colour;
        for (const Case& other : kCases) {
            if (other.picture != c.picture) {
                EXPECT_FALSE(HasColour(image, other.colour)) << "has the colour of " << other.path;
            }
        }
        // Drawn from its outline, not scaled up from a small bitmap.
        const QImage large = Render(c.picture, 48);
        ASSERT_EQ(large.size(), QSize(48, 48));
        EXPECT_GT(OpaquePixels(large), 3 * OpaquePixels(image));
    }
}

TEST(ToolIcon, PicturesDifferFromEachOther) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const QImage a = Render(kCases[i].picture, 24);
        for (std::size_t j = i + 1; j < std::size(kCases); ++j) {
            EXPECT_NE(a, Render(kCases[j].picture, 24))
                << kCases[i].path << " and " << kCases[j].path;
        }
    }
}

} // namespace
} // namespace umbrak
