// SPDX-License-Identifier: GPL-3.0-or-later
// Our metafiles as other programs read them: emf2svg-conv and wmf2svg (libwmf) turn them into
// SVG drawings, rsvg-convert into images, which must show the lines of the same view rendered
// by our own QPainter surface.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "output/dialview.h"
#include "output/export.h"
#include "output/picture.h"
#include "output/wallpaper.h"
#include "support/testsupport.h"
#include "trace/basicsurface.h"

namespace umbrak {
namespace {

using test::ScratchDir;

constexpr int kWidth = 600;
constexpr int kHeight = 400;
// Inside the white dial, a pixel darker than this is ink. A reader that places a one-pixel line
// between two rows of pixels paints both in half its shade, which must still count.
constexpr int kDarkGrey = 192;
// How far a reader may place a mark from where we draw it, in pixels: the readers round
// differently, and place text with their own fonts.
constexpr int kReach = 3;

Sundial RichDial() {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DefaultDialLogFont();
    dial.ShowSolstices = true;
    dial.ShowHalfHours = true;
    dial.ShowAxes = true; // a dotted pen
    dial.ShowSubstyle = true;
    EXPECT_TRUE(dial.Motto.SetUtf8("Carpe diem"));
    return dial;
}

// Runs a program to its end; says what went wrong when it fails.
void Run(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    ASSERT_FALSE(path.isEmpty()) << program.toStdString()
                                 << " is missing (scripts/install-deps installs it)";
    QProcess process;
    process.start(path, arguments);
    ASSERT_TRUE(process.waitForFinished(-1)) << program.toStdString();
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit) << program.toStdString();
    ASSERT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
}

void Write(Sundial dial, PictureFormat format, PictureContent content, const std::string& path) {
    PictureOptions options;
    options.format = format;
    options.content = content;
    options.width = kWidth;
    options.height = kHeight;
    options.title = "dial";
    std::ofstream out(path, std::ios::binary);
    const Status written = WriteDialPicture(out, dial, options, SettingsFor(dial));
    ASSERT_TRUE(written.ok()) << written.message();
}

// Our own image of the picture, laid on white.
QImage Reference(const Sundial& dial, PictureContent content, const ScratchDir& dir) {
    const std::string png = dir / "reference.png";
    Write(dial, PictureFormat::Png, content, png);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, QImage(QString::fromStdString(png)));
    return image;
}

// The metafile of the picture as the third-party readers draw it, at the same size.
QImage ThroughReaders(const Sundial& dial, PictureFormat format, PictureContent content,
                      const ScratchDir& dir) {
    const bool emf = format == PictureFormat::Emf;
    const std::string metafile = dir / (emf ? "dial.emf" : "dial.wmf");
    const std::string svg = dir / "dial.svg";
    const std::string png = dir / "converted.png";
    Write(dial, format, content, metafile);
    if (emf) {
        Run(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), QString::fromStdString(metafile),
                                             QStringLiteral("-o"), QString::fromStdString(svg)});
    } else {
        // wmf2svg writes the text's bytes as they are, in the code page of the metafile, which
        // is read here as Latin-1 so that the SVG is valid UTF-8.
        Run(QStringLiteral("wmf2svg"),
            {QStringLiteral("--maxwidth=%1").arg(kWidth),
             QStringLiteral("--maxheight=%1").arg(kHeight), QStringLiteral("-o"),
             QString::fromStdString(svg), QString::fromStdString(metafile)});
        const std::string bytes = test::ReadBytes(svg);
        test::WriteBytes(
            svg,
            QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString());
    }
    Run(QStringLiteral("rsvg-convert"),
        {QStringLiteral("--width=%1").arg(kWidth), QStringLiteral("--height=%1").arg(kHeight),
         QStringLiteral("--background-color=white"), QStringLiteral("-o"),
         QString::fromStdString(png), QString::fromStdString(svg)});
    return QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
}

std::vector<bool> Ink(const QImage& image) {
    std::vector<bool> ink(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink[static_cast<std::size_t>(y * image.width() + x)] =
                qGray(image.pixel(x, y)) < kDarkGrey;
        }
    }
    return ink;
}

// The inside of the dial in the picture, a few pixels within its outline: where the dial's
// own lines and lettering are, without the outline and the shadow every dial has.
QRect DialInside(const Sundial& dial) {
    NullSurface mapping;
    ViewMapping(mapping, dial, {0, 0, kWidth, kHeight});
    const Point topLeft = mapping.LogicalToDevice({-dial.Width / 2, dial.Height / 2});
    const Point bottomRight = mapping.LogicalToDevice({dial.Width / 2, -dial.Height / 2});
    return QRect(QPoint(topLeft.x, topLeft.y), QPoint(bottomRight.x, bottomRight.y))
        .adjusted(kReach + 2, kReach + 2, -kReach - 2, -kReach - 2);
}

// The share of the ink of `a` inside `area` that has ink of `b` within kReach pixels.
double ShareNear(const QImage& a, const QImage& b, const QRect& area) {
    const std::vector<bool> inkA = Ink(a);
    const std::vector<bool> inkB = Ink(b);
    const int w = a.width();
    const int h = a.height();
    long total = 0;
    long near = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!inkA[static_cast<std::size_t>(y * w + x)]) {
                continue;
            }
            ++total;
            bool found = false;
            for (int dy = -kReach; dy <= kReach && !found; ++dy) {
                for (int dx = -kReach; dx <= kReach && !found; ++dx) {
                    const int u = x + dx;
                    const int v = y + dy;
                    found = u >= 0 && v >= 0 && u < w && v < h &&
                            inkB[static_cast<std::size_t>(v * w + u)];
                }
            }
            near += found;
        }
    }
    return total == 0 ? 0 : static_cast<double>(near) / static_cast<double>(total);
}

class MetafileReadersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildSunTable(); }
};

TEST_F(MetafileReadersTest, ThirdPartyReadersDrawTheLinesWeDraw) {
    ScratchDir dir;
    const Sundial dial = RichDial();
    // Another dial, whose lines run elsewhere: the measure must tell it apart.
    Sundial other = dial;
    other.Declination = *Real6::FromDouble(50);
    other.Latitude = *Real6::FromDouble(20);
    const QRect inside = DialInside(dial);

    // The window with its background, and the view alone as the clipboard and Save as have
    // it, whose marks do not reach the picture's edges.
    for (PictureContent content : {PictureContent::Window, PictureContent::TransparentView}) {
        const QImage reference = Reference(dial, content, dir);
        const QImage elsewhere = Reference(other, content, dir);
        for (PictureFormat format : {PictureFormat::Emf, PictureFormat::Wmf}) {
            SCOPED_TRACE(std::string(format == PictureFormat::Emf ? "EMF" : "WMF") +
                         (content == PictureContent::Window ? ", window" : ", view alone"));
            const QImage read = ThroughReaders(dial, format, content, dir);
            ASSERT_EQ(read.size(), reference.size());
            const double ours = ShareNear(reference, read, inside);
            const double theirs = ShareNear(read, reference, inside);
            const double unrelated = ShareNear(elsewhere, read, inside);
            // Seen 0.99 both ways in every case, and 0.5 for the other dial.
            EXPECT_GE(ours, 0.95) << "of our ink, the readers draw near " << ours;
            EXPECT_GE(theirs, 0.95) << "of the readers' ink, we draw near " << theirs;
            EXPECT_LT(unrelated, 0.8) << "another dial's ink is near theirs " << unrelated;
        }
    }
}

// Our own metafiles come back through the program's picture reader (the wallpaper of a dial)
// with the lines we drew, and a dial's picture export draws such a wallpaper under its lines.
TEST_F(MetafileReadersTest, OurMetafilesReadBackAsWallpapers) {
    ScratchDir dir;
    const Sundial dial = RichDial();
    const QRect inside = DialInside(dial);
    const QImage reference = Reference(dial, PictureContent::Window, dir);
    for (PictureFormat format : {PictureFormat::Emf, PictureFormat::Wmf}) {
        const bool emf = format == PictureFormat::Emf;
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        const std::string path = dir / (emf ? "view.emf" : "view.wmf");
        Write(dial, format, PictureContent::Window, path);
        Picture picture;
        const Status read = ReadPicture(path, picture);
        ASSERT_TRUE(read.ok()) << read.message();
        QImage drawn(kWidth, kHeight, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            picture.Draw(painter, QRectF(0, 0, kWidth, kHeight));
        }
        EXPECT_GE(ShareNear(reference, drawn, inside), 0.95);
        EXPECT_GE(ShareNear(drawn, reference, inside), 0.95);

        // As the wallpaper of a plain dial of the same size, the export shows those lines.
        Sundial plain = dial;
        plain.ShowSolarHours = false;
        plain.ShowHalfHours = false;
        plain.ShowSolstices = false;
        for (DayMonth& arc : plain.Arcs) {
            arc = {0, 0};
        }
        ASSERT_TRUE(plain.WallpaperFile.SetUtf8(path));
        PictureOptions options;
        options.width = kWidth;
        options.height = kHeight;
        const QImage bare = DialImage(plain, options, SettingsFor(plain));
        options.hooks.wallpaper = [&plain](const Sundial&, Surface& view) {
            DrawWallpaper(plain, view);
        };
        const QImage papered = DialImage(plain, options, SettingsFor(plain));
        // What it should show: the bare dial with the picture stretched over its rectangle.
        NullSurface mapping;
        ViewMapping(mapping, plain, {0, 0, kWidth, kHeight});
        const Point topLeft = mapping.LogicalToDevice({-plain.Width / 2, plain.Height / 2});
        const Point bottomRight = mapping.LogicalToDevice({plain.Width / 2, -plain.Height / 2});
        QImage expected = bare.convertToFormat(QImage::Format_RGB32);
        {
            QPainter painter(&expected);
            picture.Draw(painter, QRectF(QPointF(topLeft.x, topLeft.y),
                                         QPointF(bottomRight.x, bottomRight.y)));
        }
        const QImage got = papered.convertToFormat(QImage::Format_RGB32);
        EXPECT_GE(ShareNear(expected, got, inside), 0.95);
        EXPECT_GE(ShareNear(got, expected, inside), 0.95);
        EXPECT_LT(ShareNear(expected, bare.convertToFormat(QImage::Format_RGB32), inside), 0.8);
    }
}

} // namespace
} // namespace umbrak
