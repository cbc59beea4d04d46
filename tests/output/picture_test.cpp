// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "output/picture.h"
#include "support/canvas.h"
#include "support/metafiles.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;

// A decoder set for one test, and the one before put back; the pictures drawn so far are
// forgotten both times.
class DecoderScope {
public:
    explicit DecoderScope(MetafileDecoder decoder) : saved_(CurrentMetafileDecoder()) {
        SetMetafileDecoder(decoder);
        DrawnPictures().Clear();
    }
    ~DecoderScope() {
        SetMetafileDecoder(saved_);
        DrawnPictures().Clear();
    }
    DecoderScope(const DecoderScope&) = delete;
    DecoderScope& operator=(const DecoderScope&) = delete;

private:
    MetafileDecoder saved_;
};

// An executable shell script at `path`.
void WriteScript(const std::string& path, const std::string& body) {
    test::WriteBytes(path, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all);
}

bool IsRed(QColor c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool IsBlue(QColor c) {
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

// The box the tests draw into, and where it falls on the canvas (0.1 pixel per unit).
constexpr Rect kBox{-500, 500, 500, -500};
const QRect kBoxPixels(QPoint(150, 100), QPoint(249, 199));

// Bytes of a little-endian file changed in place.
void Put32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}
void Put16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xff);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// Where the records of the test pictures are: an EMF's first record after its header gives its
// own size at byte 4; a WMF's records follow its 22-byte placeable header and 18-byte header.
constexpr std::size_t kEmfHeaderSizeAt = 4;
constexpr std::size_t kEmfDescriptionLengthAt = 60; // UTF-16 units
constexpr std::size_t kEmfDescriptionAt = 64;       // from the start of the header
constexpr std::size_t kWmfHeaderAt = 22;
constexpr std::size_t kWmfFirstRecordAt = 40;

// Draws `path` into kBox of a fresh canvas; the status of the drawing and the image.
std::pair<Status, QImage> DrawOnCanvas(const std::string& path) {
    test::Canvas canvas;
    const Status drawn = canvas.surface->DrawPicture(kBox, path);
    return {drawn, canvas.Finish()};
}

// A 64 × 32 JPEG photograph, blue with a red 16 × 16 block in its top-left corner, as a phone
// stores it: with an EXIF segment whose Orientation tag (1 to 8) tells how to turn it for
// viewing. Qt writes no EXIF, so the segment (big-endian TIFF, one IFD entry) is put by hand
// right after the start-of-image marker.
std::string PhoneJpeg(std::uint16_t orientation) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, 16, 16, Qt::red); // whole 16 × 16 blocks: no colour bleeds
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPG", 100));
    const unsigned char exif[] = {
        0xFF,
        0xE1,
        0x00,
        0x22, // APP1, 34 bytes with this length
        'E',
        'x',
        'i',
        'f',
        0x00,
        0x00, // EXIF identifier
        'M',
        'M',
        0x00,
        0x2A,
        0x00,
        0x00,
        0x00,
        0x08, // TIFF header, IFD at 8
        0x00,
        0x01, // one entry
        0x01,
        0x12,
        0x00,
        0x03,
        0x00,
        0x00,
        0x00,
        0x01, // Orientation, SHORT, 1 value
        static_cast<unsigned char>(orientation >> 8),
        static_cast<unsigned char>(orientation),
        0x00,
        0x00, // the value, padded
        0x00,
        0x00,
        0x00,
        0x00, // no next IFD
    };
    std::string bytes(jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
    bytes.insert(2, reinterpret_cast<const char*>(exif), sizeof(exif));
    return bytes;
}

// Photographs and wallpapers are shown as the camera meant them: turned by their orientation.
TEST(RasterPicture, APhotographIsTurnedAsItsExifOrientationSays) {
    const struct {
        std::uint16_t orientation;
        QSize size;
        QPoint red; // a pixel inside the red block once turned
        QPoint blue;
    } cases[] = {
        {1, {64, 32}, {4, 4}, {60, 28}}, // as stored
        {3, {64, 32}, {59, 27}, {4, 4}}, // half a turn: the block goes to the bottom right
        {6, {32, 64}, {27, 4}, {4, 4}},  // a quarter turn clockwise: top right
        {8, {32, 64}, {4, 59}, {27, 4}}, // a quarter turn anticlockwise: bottom left
    };
    test::ScratchDir dir;
    for (const auto& c : cases) {
        const std::string path = dir / ("photo" + std::to_string(c.orientation) + ".jpg");
        test::WriteBytes(path, PhoneJpeg(c.orientation));
        Picture picture;
        ASSERT_TRUE(ReadPicture(path, picture)) << c.orientation;
        const QImage& image = picture.Image();
        EXPECT_EQ(image.size(), c.size) << "orientation " << c.orientation;
        EXPECT_TRUE(IsRed(image.pixelColor(c.red))) << "orientation " << c.orientation;
        EXPECT_TRUE(IsBlue(image.pixelColor(c.blue))) << "orientation " << c.orientation;
    }
}

// The kinds of picture that can be drawn go by the extension of the file's name, in any case;
// any other is refused with a message that lists them, in the interface's language.
TEST(PictureKinds, GoByTheExtensionAndTheRefusalListsThem) {
    const struct {
        const char* name;
        bool picture;
    } cases[] = {
        {"a.bmp", true},      {"a.BMP", true},      {"a.jpg", true},  {"a.JPEG", true},
        {"a.wmf", true},      {"a.Emf", true},      {"a.png", false}, {"a.svg", false},
        {"bmp", false},       {"a.bmp.txt", false}, {"a.jpe", false}, {"a.", false},
        {"dir.bmp/a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPictureFileName(c.name), c.picture) << c.name;
    }
    const std::string path = "/nowhere/photo.png";
    Picture picture;
    const Status refused = ReadPicture(path, picture);
    EXPECT_EQ(refused.message(),
              path + ": only .bmp, .jpg, .jpeg, .wmf and .emf pictures can be drawn");
    const ScopedEnglishUI french(false);
    EXPECT_EQ(PictureFailureText(path, refused),
              path + " : seules les images .bmp, .jpg, .jpeg, .wmf et .emf peuvent être dessinées");
}

TEST(MetafilePicture, EmfAndWmfAreDrawnAsVectorsStretchedOverTheBox) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::WriteTestEmf(dir / "wall.emf"));
    ASSERT_TRUE(test::WriteTestWmf(dir / "wall.wmf"));
    fs::copy_file(dir / "wall.emf", dir / "WALL.EMF");
    // A header with an empty description that still gives it an offset draws all the same.
    std::string blank = test::ReadBytes(dir / "wall.emf");
    Put32(blank, kEmfDescriptionLengthAt, 0);
    Put32(blank, kEmfDescriptionAt, static_cast<unsigned char>(blank[kEmfHeaderSizeAt]));
    test::WriteBytes(dir / "blank.emf", blank);
    for (const std::string name : {"wall.emf", "wall.wmf", "WALL.EMF", "blank.emf"}) {
        SCOPED_TRACE(name);
        Picture picture;
        const Status read = ReadPicture(dir / name, picture);
        ASSERT_TRUE(read) << read.message();
        EXPECT_TRUE(picture.IsVector());
        // Its own size: the EMF's bounds in device pixels (both ends counted by the decoder),
        // the WMF's size in inches at 96 pixels per inch.
        EXPECT_NEAR(picture.Size().width(), test::kMetafileWidth, 1);
        EXPECT_NEAR(picture.Size().height(), test::kMetafileHeight, 1);

        // The 2 × 1 picture in a square box: its left half red, its right half blue, over the
        // whole height, and nothing outside the box.
        const auto [drawn, image] = DrawOnCanvas(dir / name);
        ASSERT_TRUE(drawn) << drawn.message();
        const QRect ink = test::InkBounds(image);
        EXPECT_NEAR(ink.left(), kBoxPixels.left(), 1);
        EXPECT_NEAR(ink.right(), kBoxPixels.right(), 1);
        EXPECT_NEAR(ink.top(), kBoxPixels.top(), 1);
        EXPECT_NEAR(ink.bottom(), kBoxPixels.bottom(), 1);
        for (const int y : {103, 150, 196}) {
            EXPECT_TRUE(IsRed(image.pixelColor(153, y))) << y;
            EXPECT_TRUE(IsRed(image.pixelColor(195, y))) << y;
            EXPECT_TRUE(IsBlue(image.pixelColor(205, y))) << y;
            EXPECT_TRUE(IsBlue(image.pixelColor(246, y))) << y;
        }

        // As an image at its own size.
        const QImage own = picture.Image();
        EXPECT_EQ(own.size(), picture.Size());
        EXPECT_TRUE(IsRed(own.pixelColor(10, own.height() / 2)));
        EXPECT_TRUE(IsBlue(own.pixelColor(own.width() - 10, own.height() / 2)));
    }
}

// An EMF record of type EMR_STRETCHDIBITS that declares a bitmap of side × side pixels at 32
// bits, with 64 bytes of pixels.
std::string HugeBitmapRecord(std::int32_t side) {
    std::string header(40, '\0'); // BITMAPINFOHEADER
    Put32(header, 0, 40);
    Put32(header, 4, static_cast<std::uint32_t>(side));
    Put32(header, 8, static_cast<std::uint32_t>(side));
    Put16(header, 12, 1);
    Put16(header, 14, 32);
    const std::size_t fixed = 80;
    std::string record(fixed, '\0');
    Put32(record, 0, 81);
    Put32(record, 4, static_cast<std::uint32_t>(fixed + header.size() + 64));
    Put32(record, 40, static_cast<std::uint32_t>(side)); // cxSrc
    Put32(record, 44, static_cast<std::uint32_t>(side)); // cySrc
    Put32(record, 48, fixed);                            // offBmiSrc
    Put32(record, 52, 40);                               // cbBmiSrc
    Put32(record, 56, fixed + 40);                       // offBitsSrc
    Put32(record, 60, 0xffffffffU);                      // cbBitsSrc
    Put32(record, 68, 0x00CC0020);                       // SRCCOPY
    Put32(record, 72, 100);
    Put32(record, 76, 50);
    return record + header + std::string(64, '\0');
}

// Pictures made to hurt their reader: each is refused with a message that names the file, and
// nothing of it is drawn.
TEST(MetafilePicture, HostilePicturesAreRefusedWithAMessage) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::WriteTestEmf(dir / "good.emf"));
    ASSERT_TRUE(test::WriteTestWmf(dir / "good.wmf"));
    const std::string emf = test::ReadBytes(dir / "good.emf");
    const std::string wmf = test::ReadBytes(dir / "good.wmf");
    const std::size_t emfHeader = static_cast<unsigned char>(emf[kEmfHeaderSizeAt]);

    std::string emfEndless = emf; // the record after the header says it is 0 bytes long
    Put32(emfEndless, emfHeader + 4, 0);
    std::string wmfEndless = wmf;
    Put32(wmfEndless, kWmfFirstRecordAt, 0);
    std::string emfHugeRecord = emf;
    Put32(emfHugeRecord, emfHeader + 4, 0x7ffffff0U);
    std::string wmfHugeRecord = wmf;
    Put32(wmfHugeRecord, kWmfFirstRecordAt, 0x7fffffffU);
    std::string emfHugeBitmap =
        emf.substr(0, emfHeader) + HugeBitmapRecord(30000) + emf.substr(emfHeader);
    Put32(emfHugeBitmap, 48, static_cast<std::uint32_t>(emfHugeBitmap.size()));
    std::string noise(4000, '\0');
    std::uint32_t state = 12345;
    for (char& c : noise) {
        state = state * 1664525U + 1013904223U;
        c = static_cast<char>(state >> 24);
    }

    struct Case {
        std::string name;
        std::string bytes;
        std::string says;
    };
    const Case cases[] = {
        {"truncated.emf", emf.substr(0, emf.size() / 2), "no enhanced metafile"},
        {"truncated.wmf", wmf.substr(0, wmf.size() / 2), "no Windows metafile"},
        {"headers only.wmf", wmf.substr(0, kWmfFirstRecordAt), "ends too early"},
        {"endless.emf", emfEndless, "no enhanced metafile"},
        {"endless.wmf", wmfEndless, "no Windows metafile"},
        {"huge-record.emf", emfHugeRecord, "no enhanced metafile"},
        {"huge-record.wmf", wmfHugeRecord, "no Windows metafile"},
        {"huge-bitmap.emf", emfHugeBitmap, "no enhanced metafile"},
        {"noise.emf", noise, "no enhanced metafile"},
        {"noise.wmf", noise, "no Windows metafile"},
        {"empty.wmf", "", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        test::WriteBytes(path, c.bytes);
        Picture picture;
        const Status read = ReadPicture(path, picture);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.message().rfind(path + ": ", 0), 0u) << read.message();
        EXPECT_NE(read.message().find(c.says), std::string::npos) << read.message();
        EXPECT_TRUE(picture.IsNull());
        const auto [drawn, image] = DrawOnCanvas(path);
        EXPECT_FALSE(drawn);
        EXPECT_TRUE(test::InkBounds(image).isEmpty());
    }
}

// Bytes changed at random after the header: whatever the reader makes of them, the program
// gets either a picture that draws or a message that names the file.
TEST(MetafilePicture, FuzzedPicturesGiveAPictureOrAMessage) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::WriteTestEmf(dir / "good.emf"));
    ASSERT_TRUE(test::WriteTestWmf(dir / "good.wmf"));
    std::uint32_t state = 2024;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    int refused = 0;
    for (const std::string kind : {"emf", "wmf"}) {
        const std::string good = test::ReadBytes(dir / ("good." + kind));
        const std::size_t first = kind == "emf" ? 8 : kWmfHeaderAt;
        for (int round = 0; round < 8; ++round) {
            std::string bytes = good;
            for (int i = 0; i < 12; ++i) {
                bytes[first + next() % (bytes.size() - first)] = static_cast<char>(next());
            }
            const std::string path = dir / ("fuzzed" + std::to_string(round) + "." + kind);
            test::WriteBytes(path, bytes);
            Picture picture;
            const Status read = ReadPicture(path, picture);
            if (read) {
                EXPECT_TRUE(picture.IsVector()) << path;
                EXPECT_FALSE(picture.Size().isEmpty()) << path;
            } else {
                ++refused;
                EXPECT_EQ(read.message().rfind(path + ": ", 0), 0u) << read.message();
            }
        }
    }
    EXPECT_GT(refused, 0); // the reader does look at what it reads
}

// The program's side of the helper, with helpers that misbehave: each costs a message, and the
// program goes on.
TEST(MetafilePicture, AHelperThatMisbehavesCostsAMessage) {
    test::ScratchDir dir;
    ASSERT_TRUE(test::WriteTestEmf(dir / "wall.emf"));
    const std::string picture = dir / "wall.emf";
    struct Case {
        std::string name;
        std::string script;
        int timeoutMs;
        std::string says;
    };
    const Case cases[] = {
        {"sleeps", "exec sleep 60", 300, ": reading the metafile took too long; it was abandoned"},
        {"floods", "exec yes '<svg>'", 15000, ": the metafile makes too large a drawing"},
        {"crashes", "kill -KILL $$", 15000,
         ": the metafile cannot be read (its reader stopped on it)"},
        {"fails", "echo \"umbrak-picture: $1: the metafile ends too early\" >&2; exit 1", 15000,
         ": the metafile ends too early"},
        {"points outside",
         "echo '<svg xmlns=\"http://www.w3.org/2000/svg\" "
         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"10\" height=\"10\">"
         "<image xlink:href=\"/etc/hostname\" width=\"10\" height=\"10\"/></svg>'",
         15000, ": the metafile cannot be read (its drawing is not valid)"},
        {"writes no drawing", "echo 'this is not a drawing'", 15000,
         ": the metafile cannot be read (its drawing is not valid)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string helper = dir / "helper.sh";
        WriteScript(helper, c.script);
        const DecoderScope scope({helper, c.timeoutMs, std::int64_t{1} << 20});
        Picture read;
        const Status status = ReadPicture(picture, read);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.message(), picture + c.says);
    }

    const DecoderScope missing({dir / "no-helper", 15000, std::int64_t{1} << 20});
    Picture read;
    const Status status = ReadPicture(picture, read);
    ASSERT_FALSE(status);
    EXPECT_NE(status.message().find("cannot be started"), std::string::npos) << status.message();
}

// A picture drawn again and again is decoded once while its file stays the same.
TEST(MetafilePicture, TheHelperIsFoundBesideTheProgramOrWhereItIsInstalled) {
    // A prefix as an installation lays it out: bin/ and libexec/umbrak/.
    test::ScratchDir prefix;
    const fs::path bin = prefix.path() / "bin";
    const fs::path libexec = prefix.path() / "libexec" / "umbrak";
    fs::create_directories(bin);
    fs::create_directories(libexec);
    const auto touch = [](const fs::path& file) { std::ofstream(file) << "#!/bin/sh\n"; };

    // Nothing anywhere: the name beside the program, for the message that it is missing.
    EXPECT_EQ(PictureHelperFor(bin.string()), (bin / "umbrak-picture").string());
    touch(libexec / "umbrak-picture");
    EXPECT_EQ(PictureHelperFor(bin.string()), (libexec / "umbrak-picture").string());
    // The build tree's copy beside the program comes first.
    touch(bin / "umbrak-picture");
    EXPECT_EQ(PictureHelperFor(bin.string()), (bin / "umbrak-picture").string());
}

TEST(MetafilePicture, TheCacheDecodesAFileAgainOnlyWhenItChanges) {
    test::ScratchDir dir;
    const std::string picture = dir / "wall.emf";
    ASSERT_TRUE(test::WriteTestEmf(picture));
    // The real helper, behind a script that counts its runs.
    const std::string runs = dir / "runs";
    WriteScript(dir / "counting.sh",
                "echo run >> '" + runs + "'\nexec '" + DefaultPictureHelper() + "' \"$1\"");
    const DecoderScope scope({dir / "counting.sh", 15000, std::int64_t{64} << 20});
    const auto runCount = [&] {
        const std::string text = test::ReadBytes(runs);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };

    for (int paint = 0; paint < 3; ++paint) {
        const auto [drawn, image] = DrawOnCanvas(picture);
        ASSERT_TRUE(drawn) << drawn.message();
        EXPECT_TRUE(IsRed(image.pixelColor(160, 150)));
    }
    EXPECT_EQ(runCount(), 1);
    const PictureCache::Entry& kept = DrawnPictures().Read(picture);
    EXPECT_FALSE(kept.fresh);
    EXPECT_TRUE(kept.status);

    // Spoilt in place, the size unchanged, the time later: read again, and the failure kept.
    std::string spoilt = test::ReadBytes(picture);
    Put32(spoilt, static_cast<unsigned char>(spoilt[kEmfHeaderSizeAt]) + 4, 0);
    test::WriteBytes(picture, spoilt);
    const fs::file_time_type written = fs::last_write_time(picture);
    fs::last_write_time(picture, written + std::chrono::seconds(5));
    const auto [refused, blank] = DrawOnCanvas(picture);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(test::InkBounds(blank).isEmpty());
    EXPECT_EQ(runCount(), 2);
    EXPECT_FALSE(DrawnPictures().Read(picture).fresh);
    EXPECT_FALSE(DrawOnCanvas(picture).first);
    EXPECT_EQ(runCount(), 2);

    // Mended: read again.
    ASSERT_TRUE(test::WriteTestEmf(picture));
    fs::last_write_time(picture, written + std::chrono::seconds(10));
    const PictureCache::Entry& mended = DrawnPictures().Read(picture);
    EXPECT_TRUE(mended.fresh);
    EXPECT_TRUE(mended.status) << mended.status.message();
    EXPECT_EQ(runCount(), 3);
}

} // namespace
} // namespace umbrak
