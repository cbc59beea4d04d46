// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;
using test::WriteBytes;

std::string Bytes(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// An enhanced metafile's header record: type 1 (EMR_HEADER), its size, the bounds and frame
// (left zero here), then the signature " EMF" at byte 40 and the version.
std::string EmfHeader() {
    std::string b = Bytes({0x01, 0x00, 0x00, 0x00, 0x58, 0x00, 0x00, 0x00}); // type, size 88
    b.resize(40, '\0');
    b += Bytes({0x20, 0x45, 0x4D, 0x46}); // " EMF"
    b += Bytes({0x00, 0x00, 0x01, 0x00}); // version 0x10000
    b.resize(88, '\0');
    return b;
}

// A Windows metafile header, 18 bytes: type (1 in memory, 2 on disk), header size 9 words,
// version 0x0300, then sizes.
std::string WmfHeader(unsigned char type, unsigned char headerWords = 9) {
    return Bytes({type, 0x00, headerWords, 0x00, 0x00, 0x03, 0x24, 0x00, 0x00, 0x00, 0x01, 0x00,
                  0x09, 0x00, 0x00, 0x00, 0x00, 0x00});
}

// The 22-byte placeable header (key 9AC6CDD7, little-endian) before a plain header.
std::string PlaceableWmf() {
    std::string b = Bytes({0xD7, 0xCD, 0xC6, 0x9A});
    b += Bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE8, 0x03, 0xE8, 0x03, 0xA0, 0x05, 0x00, 0x00,
                0x00, 0x00, 0x00, 0x00}); // handle, bounds, units per inch, reserved, sum
    return b + WmfHeader(1);
}

TEST(PictureSignatureTest, MetafilesAreKnownByTheirHeader) {
    std::string emfWrongType = EmfHeader();
    emfWrongType[0] = 2;
    std::string emfSwappedSignature = EmfHeader();
    emfSwappedSignature.replace(40, 4, "EMF ");
    std::string wrongKey = PlaceableWmf();
    wrongKey[3] = static_cast<char>(0x9B);

    struct Case {
        const char* name;
        std::string bytes;
        const char* failure; // the start of the message, nullptr when the picture passes
    };
    const Case cases[] = {
        {"dial.emf", EmfHeader(), nullptr},
        {"DIAL.EMF", EmfHeader(), nullptr}, // the extension is compared in lower case
        {"Dial.Emf", EmfHeader(), nullptr},
        {"header-only.emf", EmfHeader().substr(0, 44), nullptr},
        {"placeable.wmf", PlaceableWmf(), nullptr},
        {"PLACEABLE.WMF", PlaceableWmf(), nullptr},
        {"memory.wmf", WmfHeader(1), nullptr},
        {"disk.wmf", WmfHeader(2), nullptr},

        {"cut.emf", EmfHeader().substr(0, 43), "Invalid picture: "},
        {"empty.emf", "", "Invalid picture: "},
        {"type2.emf", emfWrongType, "Invalid picture: "},
        {"swapped.emf", emfSwappedSignature, "Invalid picture: "},
        {"wmf-inside.emf", WmfHeader(1), "Invalid picture: "},
        {"emf-inside.wmf", EmfHeader(), "Invalid picture: "},
        {"type3.wmf", WmfHeader(3), "Invalid picture: "},
        {"header8.wmf", WmfHeader(1, 8), "Invalid picture: "},
        {"cut.wmf", WmfHeader(2).substr(0, 17), "Invalid picture: "},
        {"key.wmf", wrongKey, "Invalid picture: "},
        {"key-cut.wmf", PlaceableWmf().substr(0, 3), "Invalid picture: "},
        {"picture.png", EmfHeader(), "Unknown picture file extension (.png): "},
        {"picture.emf.txt", EmfHeader(), "Unknown picture file extension (.txt): "},
        {"picture", EmfHeader(), "Unknown picture file extension (): "},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        const std::string path = dir / c.name;
        WriteBytes(path, c.bytes);
        const Status status = CheckPictureSignature(path);
        if (c.failure == nullptr) {
            EXPECT_TRUE(status.ok()) << c.name << ": " << status.message();
        } else {
            EXPECT_FALSE(status.ok()) << c.name;
            EXPECT_EQ(status.message(), c.failure + path) << c.name;
        }
    }
}

TEST(PictureSignatureTest, OnlyTheFileNameGivesTheExtension) {
    ScratchDir dir;
    fs::create_directory(dir / "plans.emf");
    const std::string inside = dir / "plans.emf/picture";
    WriteBytes(inside, EmfHeader());
    const Status status = CheckPictureSignature(inside);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "Unknown picture file extension (): " + inside);

    const Status missing = CheckPictureSignature(dir / "absent.emf");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.message(), "Cannot open picture file " + dir / "absent.emf");
}

} // namespace
} // namespace umbrak
