// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/export.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "support/metafilerecords.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::FolderNames;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// Colours no line of a new dial is drawn in, so that a pixel or an SVG fill in them can only be
// the background or the dial surface.
constexpr std::uint32_t kBackground = 0x123456; // COLORREF: red 0x56, green 0x34, blue 0x12
// In the same COLORREF order this is red 0xFF, green 0xF0 and blue 0xE0, so an SVG names it
// #fff0e0. No line of a new dial uses it either.
constexpr std::uint32_t kDialSurface = 0xE0F0FF;

// Every export in this file starts from a freshly initialised dial with the default lettering font
// and the two distinctive colours. The exports cannot affect one another, and a pixel or fill in
// either colour can only be the background or the dial surface.
Sundial NewDial() {
    Sundial dial;
    InitSundial(dial);
    dial.DialFont = DefaultDialLogFont();
    dial.BackgroundColor = kBackground;
    dial.DialColor = kDialSurface;
    return dial;
}

// Unpacks a COLORREF-style value: red in the low byte, green in the next, blue in the third, and
// any higher byte is ignored. For example, kBackground 0x123456 gives QColor(0x56, 0x34, 0x12).
QColor FromColorRef(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The outcome of one export: its status and the bytes the stream received. They are kept together
// so that the failure cases can also check that nothing was written.
struct Picture {
    Status status;
    std::string bytes;
};

// Fills PictureOptions from its arguments and writes a new dial into an in-memory stream. The
// defaults give a whole-window picture at 96 dpi with an empty title and description.
Picture Export(PictureFormat format, int width, int height,
               PictureContent content = PictureContent::Window, int dpi = 96,
               const std::string& title = "", const std::string& description = "") {
    Sundial dial = NewDial();
    PictureOptions options;
    options.format = format;
    options.width = width;
    options.height = height;
    options.content = content;
    options.dpi = dpi;
    options.title = title;
    options.description = description;
    std::ostringstream out;
    const Status status = WriteDialPicture(out, dial, options, SettingsFor(dial));
    return {status, out.str()};
}

// QImage::fromData gives a null image when the bytes are not a readable PNG, and its size then
// fails the size checks that follow.
QImage Decode(const std::string& png) {
    return QImage::fromData(QByteArray(png.data(), static_cast<qsizetype>(png.size())), "PNG");
}

class ExportTest : public ::testing::Test {
protected:
    // The sun table is built once, before the first test of the fixture. Only the tests that draw
    // a dial use this fixture, while the plain TESTs about formats, sizes and files do not.
    static void SetUpTestSuite() { BuildSunTable(); }
};

// ---- Formats and sizes ---------------------------------------------------------------------

TEST(PictureFormat, ComesFromTheExtensionInAnyCase) {
    struct Case {
        const char* extension;
        std::optional<PictureFormat> format;
    };
    // Accepted: an optional single leading dot, then exactly the extension's letters in any case.
    // Refused: empty, a lone dot, two dots, a second extension, a shortened or lengthened name,
    // and a leading space.
    const Case cases[] = {
        {".png", PictureFormat::Png}, {"png", PictureFormat::Png},  {".PNG", PictureFormat::Png},
        {".Svg", PictureFormat::Svg}, {"SVG", PictureFormat::Svg},  {".pdf", PictureFormat::Pdf},
        {"PdF", PictureFormat::Pdf},  {".emf", PictureFormat::Emf}, {"EMF", PictureFormat::Emf},
        {".Wmf", PictureFormat::Wmf}, {"", std::nullopt},           {".", std::nullopt},
        {".bmp", std::nullopt},       {".png.txt", std::nullopt},   {"..png", std::nullopt},
        {".pn", std::nullopt},        {".pngx", std::nullopt},      {" png", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureFormatFromExtension(c.extension), c.format) << '"' << c.extension << '"';
    }
    // Only PNG holds pixels; the others are drawings, which is why only PNG is measured against
    // the memory limit below.
    EXPECT_TRUE(IsRasterFormat(PictureFormat::Png));
    EXPECT_FALSE(IsRasterFormat(PictureFormat::Svg));
    EXPECT_FALSE(IsRasterFormat(PictureFormat::Pdf));
    EXPECT_FALSE(IsRasterFormat(PictureFormat::Emf));
    EXPECT_FALSE(IsRasterFormat(PictureFormat::Wmf));
}

TEST(PictureFormat, TheTableHasEveryFormatOnce) {
    for (PictureFormat format : {PictureFormat::Png, PictureFormat::Svg, PictureFormat::Pdf,
                                 PictureFormat::Emf, PictureFormat::Wmf}) {
        // Counts the entries for each format in the table, so a duplicated or a missing entry for
        // any of these five formats fails.
        const auto entries = std::count_if(
            PictureFormats().begin(), PictureFormats().end(),
            [format](const PictureFormatInfo& info) { return info.format == format; });
        EXPECT_EQ(entries, 1) << static_cast<int>(format);
    }
}

// A dial window's "save as" writes the metafiles, named as its filter has always named them;
// an extension in capitals names a dial file.
TEST(PictureFormat, SaveAsOffersTheMetafilesByTheirLowerCaseExtension) {
    // Each description and its pattern are separated by '|'. Unlike PictureFormatFromExtension,
    // the save-as lookup takes only the exact lowercase dotted extensions of the two metafiles.
    EXPECT_EQ(SaveAsPictureFilter(), "ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf");
    const struct {
        const char* extension;
        std::optional<PictureFormat> format;
    } cases[] = {
        {".emf", PictureFormat::Emf}, {".wmf", PictureFormat::Wmf}, {".EMF", std::nullopt},
        {".Wmf", std::nullopt},       {"emf", std::nullopt},        {".png", std::nullopt},
        {".svg", std::nullopt},       {".sol", std::nullopt},       {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveAsPictureFormat(c.extension), c.format) << '"' << c.extension << '"';
    }
}

TEST(PictureSize, RasterPicturesMustFitTheMemoryLimit) {
    struct Case {
        PictureFormat format;
        int width, height;
        const char* refusal; // a part of the message, or nullptr when accepted
    };
    // The limit works out to 4 bytes a pixel: 8192 × 8192 × 4 = 268435456 bytes = 256 MiB, and
    // 65536 × 1024 is the same pixel count. Reported sizes round up: 8192 × 8193 × 4 is 256.03
    // MiB, shown as 257, and 20000 × 20000 × 4 is 1525.9 MiB, shown as 1526. A single row of
    // 67108865 pixels is one pixel over.
    const Case cases[] = {
        {PictureFormat::Png, 1, 1, nullptr},
        {PictureFormat::Png, 8192, 8192, nullptr},   // exactly 256 MiB
        {PictureFormat::Png, 65536, 1024, nullptr},  // the same bytes, another shape
        {PictureFormat::Png, 8192, 8193, "257 MiB"}, // one row more
        {PictureFormat::Png, 20000, 20000, "1526 MiB of memory, more than the limit of 256 MiB"},
        {PictureFormat::Png, 1, 67108865, "256 MiB (8192 x 8192 pixels)"},
        {PictureFormat::Svg, 20000, 20000, nullptr}, // drawings hold no pixels
        {PictureFormat::Pdf, 20000, 20000, nullptr},
        {PictureFormat::Png, 0, 10, "0 x 10 pixels is empty"},
        {PictureFormat::Svg, 10, 0, "empty"},
        {PictureFormat::Pdf, -3, 10, "empty"},
        // The plain metafile's header holds 16-bit sizes; the enhanced one goes further.
        {PictureFormat::Wmf, 32767, 32767, nullptr},
        {PictureFormat::Wmf, 32768, 10, "larger than a .wmf metafile holds (32767 pixels"},
        {PictureFormat::Emf, 32768, 32768, nullptr},
        {PictureFormat::Emf, 20000, 16777217, "larger than a .emf metafile holds"},
        {PictureFormat::Emf, 0, 10, "empty"},
    };
    for (const Case& c : cases) {
        const Status s = CheckPictureSize(c.format, c.width, c.height);
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        // A null refusal means the size must be accepted; otherwise the check must fail with a
        // message containing the given fragment.
        if (c.refusal == nullptr) {
            EXPECT_TRUE(s.ok()) << what << ": " << s.message();
        } else {
            EXPECT_FALSE(s.ok()) << what;
            EXPECT_NE(s.message().find(c.refusal), std::string::npos)
                << what << ": " << s.message();
        }
    }
}

// ---- Pictures ------------------------------------------------------------------------------

TEST_F(ExportTest, PngImagesHaveTheAskedSizeAndResolution) {
    struct Case {
        int width, height, dpi;
    };
    // Odd sizes such as 321 × 123 check that the image is not rounded to some multiple; the last
    // case checks a resolution other than 96.
    const Case cases[] = {{300, 200, 96}, {321, 123, 96}, {1200, 800, 96}, {40, 90, 150}};
    for (const Case& c : cases) {
        const Picture p =
            Export(PictureFormat::Png, c.width, c.height, PictureContent::Window, c.dpi);
        ASSERT_TRUE(p.status.ok()) << p.status.message();
        EXPECT_EQ(p.bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
        const QImage image = Decode(p.bytes);
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        // Dots per metre, rounded: 3780 for 96 to the inch, 5906 for 150.
        const int dotsPerMetre = static_cast<int>(c.dpi / 0.0254 + 0.5);
        EXPECT_EQ(image.dotsPerMeterX(), dotsPerMetre) << c.dpi;
        EXPECT_EQ(image.dotsPerMeterY(), dotsPerMetre) << c.dpi;
    }
}

TEST_F(ExportTest, TheWindowPictureHasTheBackgroundTheViewAloneIsClearAroundTheDial) {
    const int w = 600;
    // At 600 × 300 the target is wider than the dial's proportions, so the isotropic mapping
    // leaves bare margins beside the dial, where the two contents differ.
    const int h = 300; // wider than the dial: margins left and right of it
    // Both images are converted to ARGB32 so that alpha can be read and pixels compared format to
    // format.
    const QImage window =
        Decode(Export(PictureFormat::Png, w, h).bytes).convertToFormat(QImage::Format_ARGB32);
    const QImage view =
        Decode(Export(PictureFormat::Png, w, h, PictureContent::TransparentView).bytes)
            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(window.size(), QSize(w, h));
    ASSERT_EQ(view.size(), QSize(w, h));

    // A corner is background in the window picture, nothing at all in the view alone; the
    // dial surface between the lines is in the dial colour in both.
    EXPECT_EQ(window.pixelColor(2, 2), FromColorRef(kBackground));
    // In the view alone, the corner outside the dial is fully transparent rather than
    // background-coloured.
    EXPECT_EQ(qAlpha(view.pixel(2, 2)), 0);
    // Counts pixels exactly in the dial colour; more than a quarter of the image shows the surface
    // was painted and not left transparent.
    int dialPixels = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            dialPixels += view.pixelColor(x, y) == FromColorRef(kDialSurface);
        }
    }
    EXPECT_GT(dialPixels, w * h / 4) << "the dial surface is missing from the view";

    // Laid over the background, the view alone is the window picture.
    QImage composed(w, h, QImage::Format_ARGB32);
    // The composite is filled with the background, then the view is drawn over it. QPainter's
    // default source-over blending lets the background show wherever the view is transparent.
    composed.fill(FromColorRef(kBackground));
    {
        QPainter painter(&composed);
        painter.drawImage(0, 0, view);
    }
    // Records the largest difference on any channel of any pixel. A tolerance of 2 allows for
    // antialiased edges blending slightly differently over the background.
    int worst = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb a = composed.pixel(x, y);
            const QRgb b = window.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    EXPECT_LE(worst, 2) << "the view alone differs from the window's dial";
}

TEST_F(ExportTest, SvgDrawingsCarryTheirViewBoxTitleAndResolution) {
    struct Case {
        int width, height, dpi;
        const char* size; // the drawing's size in millimetres at that resolution
    };
    // The size in millimetres is pixels / dpi × 25.4. For example, 300 / 96 × 25.4 = 79.375 and
    // 200 / 96 × 25.4 = 52.9167; at 72 dpi, 300 gives 105.833; and 825 / 96 × 25.4 = 218.281.
    const Case cases[] = {
        {300, 200, 96, "width=\"79.375mm\" height=\"52.9167mm\""},
        {300, 200, 72, "width=\"105.833mm\" height=\"70.5556mm\""},
        {825, 400, 96, "width=\"218.281mm\" height=\"105.833mm\""},
    };
    for (const Case& c : cases) {
        const Picture p = Export(PictureFormat::Svg, c.width, c.height, PictureContent::Window,
                                 c.dpi, "cadran", "A sundial");
        ASSERT_TRUE(p.status.ok()) << p.status.message();
        // rfind from position 0 matches only at the start, so the document must begin with the XML
        // declaration.
        EXPECT_EQ(p.bytes.rfind("<?xml", 0), 0u);
        const std::string viewBox =
            "viewBox=\"0 0 " + std::to_string(c.width) + " " + std::to_string(c.height) + "\"";
        EXPECT_NE(p.bytes.find(viewBox), std::string::npos) << viewBox;
        EXPECT_NE(p.bytes.find(c.size), std::string::npos) << c.size;
        EXPECT_NE(p.bytes.find("<title>cadran</title>"), std::string::npos);
        EXPECT_NE(p.bytes.find("<desc>A sundial</desc>"), std::string::npos);
        EXPECT_NE(p.bytes.find("</svg>"), std::string::npos);
    }

    // The background is drawn only in the window picture; an empty title is left out.
    const std::string background = "#563412";
    const Picture window = Export(PictureFormat::Svg, 300, 200);
    const Picture view = Export(PictureFormat::Svg, 300, 200, PictureContent::TransparentView);
    EXPECT_NE(window.bytes.find(background), std::string::npos);
    EXPECT_EQ(view.bytes.find(background), std::string::npos);
    EXPECT_NE(view.bytes.find("#fff0e0"), std::string::npos) << "no dial surface";
    // The view was exported with an empty title, so no title element may appear.
    EXPECT_EQ(view.bytes.find("<title>"), std::string::npos) << view.bytes.substr(0, 400);
}

TEST_F(ExportTest, MetafilesHoldTheWindowOrTheViewAlone) {
    for (PictureFormat format : {PictureFormat::Emf, PictureFormat::Wmf}) {
        const bool emf = format == PictureFormat::Emf;
        SCOPED_TRACE(emf ? "EMF" : "WMF");
        const Picture window =
            Export(format, 300, 200, PictureContent::Window, 96, "cadran", "not kept");
        const Picture view = Export(format, 300, 200, PictureContent::TransparentView);
        ASSERT_TRUE(window.status.ok()) << window.status.message();
        ASSERT_TRUE(view.status.ok()) << view.status.message();
        const test::Metafile w = emf ? test::ReadEmf(window.bytes) : test::ReadWmf(window.bytes);
        const test::Metafile v = emf ? test::ReadEmf(view.bytes) : test::ReadWmf(view.bytes);
        ASSERT_EQ(w.failure, "");
        ASSERT_EQ(v.failure, "");
        if (emf) {
            // The EMF bounds name the last pixel inclusively (299, 199), while the WMF box carries
            // the full width and height.
            EXPECT_EQ(w.emf.bounds, (Rect{0, 0, 299, 199}));
            EXPECT_TRUE(w.emf.description.contains(QStringLiteral("cadran")));
        } else {
            EXPECT_EQ(w.wmf.box, (Rect{0, 0, 300, 200}));
        }
        // The background's brush only in the window's picture, the dial surface's in both.
        const auto colours = [](const test::Metafile& m) {
            std::vector<std::uint32_t> found;
            for (const test::Record& r : m.Of(test::Kind::Brush)) {
                found.push_back(r.colour);
            }
            return found;
        };
        const auto has = [](const std::vector<std::uint32_t>& list, std::uint32_t colour) {
            return std::find(list.begin(), list.end(), colour) != list.end();
        };
        EXPECT_TRUE(has(colours(w), kBackground));
        EXPECT_TRUE(has(colours(w), kDialSurface));
        EXPECT_FALSE(has(colours(v), kBackground));
        EXPECT_TRUE(has(colours(v), kDialSurface));
        // Lines and lettering in both.
        EXPECT_FALSE(v.Of(test::Kind::Text).empty());
        // The enhanced metafile records the dial's lines as polylines and the plain one as LineTo
        // records; more than ten shows that the lines were drawn.
        EXPECT_GT(v.Of(emf ? test::Kind::Polyline : test::Kind::LineTo).size(), 10u);
    }
}

// The page size of a PDF in points, from pdfinfo when poppler's tools are installed.
std::optional<std::pair<double, double>> PdfInfoPageSize(const std::string& pdf) {
    // Without pdfinfo on the PATH this returns nullopt, and the caller then skips the cross-check.
    if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) {
        return std::nullopt;
    }
    ScratchDir dir;
    WriteBytes(dir / "page.pdf", pdf);
    // The path is quoted for the shell, and 2>&1 folds error output into the same lines read
    // below.
    FILE* pipe = popen(("pdfinfo '" + (dir / "page.pdf") + "' 2>&1").c_str(), "r");
    std::pair<double, double> size{-1, -1};
    char line[512];
    while (pipe && fgets(line, sizeof(line), pipe)) {
        // Only the "Page size" line matches the format, and each matching line overwrites the
        // pair. If no line matches, the pair stays at -1, which fails the caller's comparison.
        std::sscanf(line, "Page size: %lf x %lf pts", &size.first, &size.second);
    }
    if (pipe) {
        pclose(pipe);
    }
    return size;
}

TEST_F(ExportTest, PdfPagesAreThePictureAtItsResolution) {
    struct Case {
        int width, height, dpi;
        double pointsWide, pointsHigh; // 72 points to the inch
    };
    // Points are pixels × 72 / dpi. For example, 300 at 96 dpi gives 225; 321 and 123 give 240.75
    // and 92.25, kept as 241 and 92; at 72 dpi, points equal pixels.
    const Case cases[] = {
        {300, 200, 96, 225, 150},
        {321, 123, 96, 241, 92}, // 240.75 × 92.25: pages are kept in whole points
        {1200, 800, 96, 900, 600},
        {300, 200, 72, 300, 200},
    };
    for (const Case& c : cases) {
        const Picture p =
            Export(PictureFormat::Pdf, c.width, c.height, PictureContent::Window, c.dpi, "cadran");
        ASSERT_TRUE(p.status.ok()) << p.status.message();
        EXPECT_EQ(p.bytes.rfind("%PDF-", 0), 0u);
        EXPECT_NE(p.bytes.find("%%EOF"), std::string::npos);
        const auto box = p.bytes.find("/MediaBox [");
        ASSERT_NE(box, std::string::npos);
        double x0 = -1;
        double y0 = -1;
        double x1 = -1;
        double y1 = -1;
        // sscanf returns 4 only when all four numbers of the media box were read.
        ASSERT_EQ(
            std::sscanf(p.bytes.c_str() + box, "/MediaBox [%lf %lf %lf %lf]", &x0, &y0, &x1, &y1),
            4);
        EXPECT_EQ(x0, 0);
        EXPECT_EQ(y0, 0);
        EXPECT_NEAR(x1, c.pointsWide, 1e-3) << c.width << " pixels at " << c.dpi;
        EXPECT_NEAR(y1, c.pointsHigh, 1e-3) << c.height << " pixels at " << c.dpi;
        // A page count of one in the pages tree means the picture is a single page.
        EXPECT_NE(p.bytes.find("/Count 1\n"), std::string::npos) << "one page";
        if (const auto info = PdfInfoPageSize(p.bytes)) {
            EXPECT_NEAR(info->first, c.pointsWide, 0.01) << "pdfinfo";
            EXPECT_NEAR(info->second, c.pointsHigh, 0.01) << "pdfinfo";
        }
    }
}

TEST_F(ExportTest, APictureThatCannotBeMadeWritesNothing) {
    struct Case {
        PictureFormat format;
        int width, height, dpi;
        const char* message;
    };
    // Each case is refused before any byte is written. A resolution of zero is refused for both
    // PDF and EMF, and a WMF side over 32767 pixels is refused.
    const Case cases[] = {
        {PictureFormat::Png, 8193, 8192, 96, "more than the limit of 256 MiB"},
        {PictureFormat::Png, 0, 100, 96, "empty"},
        {PictureFormat::Svg, 100, -1, 96, "empty"},
        {PictureFormat::Pdf, 100, 100, 0, "resolution"},
        {PictureFormat::Wmf, 40000, 100, 96, "32767 pixels on a side"},
        {PictureFormat::Emf, 100, 100, 0, "resolution"},
    };
    for (const Case& c : cases) {
        const Picture p = Export(c.format, c.width, c.height, PictureContent::Window, c.dpi);
        EXPECT_FALSE(p.status.ok()) << c.message;
        EXPECT_NE(p.status.message().find(c.message), std::string::npos) << p.status.message();
        EXPECT_EQ(p.bytes, "") << c.message;
    }

    // A stream that takes nothing.
    Sundial dial = NewDial();
    std::ostringstream broken;
    // With badbit set, every insertion fails. The expected message names the writing rather than
    // the picture's options.
    broken.setstate(std::ios::badbit);
    const Status s = WriteDialPicture(broken, dial, PictureOptions{}, SettingsFor(dial));
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("could not be written"), std::string::npos) << s.message();
}

// ---- Listings ------------------------------------------------------------------------------

TEST_F(ExportTest, ListingsAreDatedAndNameTheProgramInTheirLanguage) {
    // std::tm counts months from zero, so the listing prints the month one higher than tm_mon.
    std::tm now{};
    now.tm_year = 2024 - 1900;
    now.tm_mon = 11;
    now.tm_mday = 16;
    now.tm_hour = 10;
    now.tm_min = 20;
    now.tm_sec = 30;
    // EnglishUI is a global that the listing might touch. It is saved here and restored after the
    // loop, and the two titles must differ, or the title check could not tell the languages apart.
    const bool saved = EnglishUI;
    EnglishUI = true;
    const std::string englishTitle = ApplicationTitle();
    EnglishUI = false;
    const std::string frenchTitle = ApplicationTitle();
    ASSERT_NE(englishTitle, frenchTitle);

    struct Case {
        bool english;
        std::string date;
        std::string title;
    };
    // The French date line uses the Latin-1 byte 0xE9. The literal is split after it because 'd'
    // is a hex digit and would otherwise be taken into the escape. Lines end in CR LF.
    const Case cases[] = {
        {false,
         "//  Date d'\xE9"
         "dition :16/12/2024 10:20:30\r\n",
         frenchTitle},
        {true, "//  Edition date:16/12/2024 10:20:30\r\n", englishTitle},
    };
    for (const Case& c : cases) {
        // The same listing whatever language the interface was in, which is then as it was.
        std::string first;
        // The same listing is written under both interface languages. The text must match the
        // first one exactly, and EnglishUI must come back unchanged.
        for (const bool interface : {false, true}) {
            EnglishUI = interface;
            Sundial dial = NewDial();
            std::ostringstream out;
            ASSERT_TRUE(WriteDialListing(out, dial, c.english, now, SettingsFor(dial)).ok());
            EXPECT_EQ(EnglishUI, interface);
            const std::string text = out.str();
            EXPECT_NE(text.find(c.date), std::string::npos) << c.english;
            EXPECT_NE(text.find("GPL v3 - " + c.title + "\r\n"), std::string::npos) << c.english;
            // This section heading is in French whichever language the listing is in.
            EXPECT_NE(text.find("\r\n// Contours du cadran\r\n"), std::string::npos);
            if (first.empty()) {
                first = text;
            } else {
                EXPECT_EQ(text, first) << "the interface's language leaked into the listing";
            }
        }
    }
    EnglishUI = saved;

    Sundial dial = NewDial();
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(WriteDialListing(broken, dial, false, now, SettingsFor(dial)).ok());
}

// ---- Files written whole -------------------------------------------------------------------

TEST(FileWritable, NamesWhyAFileCannotBeWritten) {
    // The scratch folder holds a plain file, a subfolder, a link to the file, and a link whose
    // target folder does not exist.
    ScratchDir dir;
    WriteBytes(dir / "old.txt", "old");
    fs::create_directory(dir.path() / "folder");
    fs::create_symlink(dir.path() / "old.txt", dir.path() / "link.txt");
    fs::create_symlink(dir.path() / "absent" / "x.txt", dir.path() / "dangling.txt");
    struct Case {
        std::string path;
        const char* reason; // nullptr when it can be written
    };
    std::vector<std::string> names = {"dangling.txt", "folder", "link.txt", "old.txt"};
    std::vector<Case> cases = {
        {dir / "new.txt", nullptr},
        {dir / "old.txt", nullptr},
        {dir / "link.txt", nullptr},
        {dir / "folder/new.txt", nullptr},
        {dir / "absent/x.txt", "No such file or directory"},
        {dir / "dangling.txt", nullptr}, // the link is replaced by the file
        {dir / "folder", "Is a directory"},
        {dir / "old.txt/x.txt", "Not a directory"},
        {"/dev/null", "not a regular file"},
    };
    // Running as the superuser ignores these permissions, so the two refusals are added only for
    // other users.
    if (::geteuid() != 0) { // permissions do not stop the superuser
        fs::create_directory(dir.path() / "locked");
        fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        WriteBytes(dir / "readonly.txt", "kept");
        fs::permissions(dir.path() / "readonly.txt", fs::perms::owner_read);
        cases.push_back({dir / "locked/x.txt", "Permission denied"});
        cases.push_back({dir / "readonly.txt", "Permission denied"});
        names.insert(names.end(), {"locked", "readonly.txt"});
        // The expected names stay in alphabetical order, like the initial list.
        std::sort(names.begin(), names.end());
    }
    for (const Case& c : cases) {
        const Status s = CheckFileWritable(c.path);
        if (c.reason == nullptr) {
            EXPECT_TRUE(s.ok()) << c.path << ": " << s.message();
        } else {
            // The message is the path, a colon and the system's text for the error.
            EXPECT_EQ(s.message(), c.path + ": " + c.reason);
        }
    }
    // The check must not create any file or folder; the listing of names is unchanged.
    EXPECT_EQ(FolderNames(dir.path()), names) << "the check made a file";
}

TEST_F(ExportTest, AFileIsWrittenWholeOrNotAtAll) {
    ScratchDir dir;
    const std::string target = dir / "out.bin";
    const std::string before(5000, 'o');
    WriteBytes(target, before);
    const std::string content = std::string(60000, 'n') + "end";
    int calls = 0;
    // Writes 60003 bytes and succeeds; calls counts how often WriteFileWhole runs a writer.
    const StreamWriter writeContent = [&](std::ostream& out) {
        ++calls;
        out << content;
        return Status::Ok();
    };
    // Writes a part of the content, then fails, so a partly filled temporary file must be
    // discarded.
    const StreamWriter failHalfway = [&](std::ostream& out) {
        ++calls;
        out << content.substr(0, 100);
        return Status::Fail("the trace stopped");
    };
    Sundial dial = NewDial();
    PictureOptions huge;
    huge.width = 9000;
    huge.height = 9000;
    // A 9000 × 9000 picture is 324000000 bytes at 4 a pixel, about 309 MiB, so the size check
    // refuses it before anything is drawn.
    const StreamWriter hugePicture = [&](std::ostream& out) {
        ++calls;
        return WriteDialPicture(out, dial, huge, SettingsFor(dial));
    };

    struct Case {
        const char* what;
        const StreamWriter* writer;
        std::string path;
        const char* message; // a part of the failure
        int calls;           // of the writer
    };
    // A call count of 0 means the path was refused before the writer ran; 1 means the writer ran
    // and its failure was passed on.
    const Case failures[] = {
        {"a writer that fails", &failHalfway, target, "the trace stopped", 1},
        {"a picture too large", &hugePicture, target, "256 MiB", 1},
        {"a file in a missing folder", &writeContent, dir / "absent/out.bin", "absent/out.bin", 0},
        {"a folder", &writeContent, dir.path().string(), "Is a directory", 0},
    };
    for (const Case& c : failures) {
        calls = 0;
        const Status s = WriteFileWhole(c.path, *c.writer);
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_NE(s.message().find(c.message), std::string::npos) << c.what << ": " << s.message();
        EXPECT_EQ(calls, c.calls) << c.what;
        // After every failure, the target keeps its old 5000 bytes and no temporary file is left
        // beside it.
        EXPECT_EQ(ReadBytes(target), before) << c.what;
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"out.bin"}) << c.what;
    }

    // The disk refuses the bytes halfway: the temporary file goes, the old content stays.
    {
        // With the process's file size capped at 4096 bytes, the 60003-byte content cannot be
        // written, and the system reports "File too large".
        const FileSizeLimit limit(4096);
        const Status s = WriteFileWhole(target, writeContent);
        EXPECT_FALSE(s.ok());
        EXPECT_NE(s.message().find("File too large"), std::string::npos) << s.message();
    }
    EXPECT_EQ(ReadBytes(target), before);
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"out.bin"});

    // Written: the new content replaces the old, and a new file appears whole.
    ASSERT_TRUE(WriteFileWhole(target, writeContent).ok());
    EXPECT_EQ(ReadBytes(target), content);
    ASSERT_TRUE(WriteFileWhole(dir / "fresh.bin", writeContent).ok());
    EXPECT_EQ(ReadBytes(dir / "fresh.bin"), content);
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"fresh.bin", "out.bin"}));
}

TEST_F(ExportTest, PicturesAndListingsReachTheirFiles) {
    ScratchDir dir;
    Sundial dial = NewDial();
    PictureOptions options;
    options.format = PictureFormat::Png;
    options.width = 90;
    options.height = 60;
    // The picture writer is passed as the stream writer; reading the file back as an image checks
    // that its bytes are a complete PNG of the asked size.
    ASSERT_TRUE(WriteFileWhole(dir / "d.png", [&](std::ostream& out) {
                    return WriteDialPicture(out, dial, options, SettingsFor(dial));
                }).ok());
    EXPECT_EQ(QImage(QString::fromStdString(dir / "d.png")).size(), QSize(90, 60));

    std::tm now{};
    // std::tm counts years from 1900, and tm_mday is set to 1 because a day of zero is not a valid
    // date.
    now.tm_year = 100;
    now.tm_mday = 1;
    ASSERT_TRUE(WriteFileWhole(dir / "d.txt", [&](std::ostream& out) {
                    return WriteDialListing(out, dial, false, now, SettingsFor(dial));
                }).ok());
    // The file must hold exactly what a string stream receives, so writing to a file changes no
    // bytes, including the CR LF line ends.
    std::ostringstream expected;
    ASSERT_TRUE(WriteDialListing(expected, dial, false, now, SettingsFor(dial)).ok());
    EXPECT_EQ(ReadBytes(dir / "d.txt"), expected.str());
}

} // namespace
} // namespace umbrak
