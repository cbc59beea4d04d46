// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sundialfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <set>

#include "model/domains.h"
#include "model/filewrite.h"
#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::MessageRecorder;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

// Copies the whole in-memory record, reserved bytes included. Two equal strings mean every byte of
// the dial is the same.
std::string RecordBytes(const Sundial& dial) {
    return std::string(reinterpret_cast<const char*>(&dial), sizeof(dial));
}

// A dial initialised as the program starts a new one.
Sundial NewDial() {
    Sundial d;
    InitSundial(d);
    return d;
}

// Writes a value in the six-byte real format at a byte offset. The optional from FromDouble is
// dereferenced, so the value must be one it can encode.
void PutReal(std::string& bytes, std::size_t offset, double value) {
    const Real6 r = *Real6::FromDouble(value);
    std::memcpy(bytes.data() + offset, r.bytes.data(), 6);
}

// Writes a 16-bit word at a byte offset in native byte order, as Word reads it in the other test
// file.
void PutWord(std::string& bytes, std::size_t offset, std::int16_t value) {
    std::memcpy(bytes.data() + offset, &value, 2);
}

// The smallest valid files of each picture kind the dial reads.
const unsigned char kBmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                              0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                              0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};

// The kBmp bytes as a string, for writing picture files and comparing them afterwards.
std::string BmpBytes() {
    return std::string(reinterpret_cast<const char*>(kBmp), sizeof(kBmp));
}

// Each test gets its own scratch folder and a recorder. The recorder captures the messages the
// code would show, so tests can check their text, caption, icon and count.
class SundialFileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    MessageRecorder messages;

    // Joins the recorded messages as "caption: text" lines, to print when a count check fails.
    std::string Messages() const {
        std::string all;
        for (const auto& m : messages.messages) {
            all += m.caption + ": " + m.text + "\n";
        }
        return all;
    }
};

// Covers refused loads: a missing path, a folder, an empty file, and files whose tag at bytes 18
// to 23 is either a foreign value or zero.
TEST_F(SundialFileTest, RefusedFilesLeaveTheDialAsItWas) {
    WriteBytes(dir / "empty.sol", "");
    std::string foreign = RecordBytes(NewDial());
    // A tag value that is neither of the two versions the other tests load.
    PutReal(foreign, 18, 5935.5);
    WriteBytes(dir / "foreign.sol", foreign);
    std::string zeroTag = foreign;
    PutReal(zeroTag, 18, 0.0);
    WriteBytes(dir / "zero.sol", zeroTag);
    fs::create_directory(dir / "folder.sol");

    struct Case {
        std::string file;
        std::string text;
        std::string caption;
        MessageIcon icon;
    };
    // For missing, folder and empty files, the path is the text (or the caption for the empty
    // file). For non-dial files, the path is the caption and the text gives the reason, with an
    // error icon.
    const Case cases[] = {
        {dir / "missing.sol", dir / "missing.sol", "FICHIER INEXISTANT", MessageIcon::Exclamation},
        {dir / "folder.sol", dir / "folder.sol", "FICHIER INEXISTANT", MessageIcon::Exclamation},
        {dir / "empty.sol", dir / "empty.sol", "FichierVide", MessageIcon::Exclamation},
        {dir / "foreign.sol", "Ce fichier ne contient PAS un cadran solaire.", dir / "foreign.sol",
         MessageIcon::Error},
        {dir / "zero.sol", "Ce fichier ne contient PAS un cadran solaire.", dir / "zero.sol",
         MessageIcon::Error},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        Sundial d = NewDial();
        (void)d.Motto.SetUtf8("untouched");
        const std::string before = RecordBytes(d);
        EXPECT_FALSE(LoadSundial(d, c.file)) << c.file;
        // Byte for byte, the dial must be exactly as it was before the refused load.
        EXPECT_EQ(RecordBytes(d), before) << c.file;
        ASSERT_EQ(messages.messages.size(), 1u) << Messages();
        EXPECT_EQ(messages.messages[0].text, c.text);
        EXPECT_EQ(messages.messages[0].caption, c.caption);
        EXPECT_EQ(messages.messages[0].icon, c.icon);
    }
}

// Only the first 100 bytes of a current-layout record are written. The load takes those bytes from
// the file, the rest must equal a new dial, and one notice suggests saving again.
TEST_F(SundialFileTest, ShortCurrentFileKeepsNewDialValuesForTheRest) {
    Sundial source = NewDial();
    (void)source.Latitude.Set(48.85);
    source.Width = 1234;
    source.ShowAxes = true; // beyond the first 100 bytes: must not come through
    std::string bytes = RecordBytes(source).substr(0, 100);
    WriteBytes(dir / "short.sol", bytes);

    Sundial d = NewDial();
    // Height lies within the first 100 bytes, so the file's 5000 must replace the 1 set here.
    d.Height = 1;
    ASSERT_TRUE(LoadSundial(d, dir / "short.sol"));
    EXPECT_NEAR(d.Latitude.Value(), 48.85, 1e-10);
    EXPECT_EQ(d.Width, 1234);
    EXPECT_EQ(d.Height, 5000);
    EXPECT_FALSE(d.ShowAxes);
    // Bytes 100 up to 2234 are not in the file, so they must match a freshly initialised dial
    // exactly.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&d) + 100,
                          RecordBytes(NewDial()).data() + 100, 2234 - 100),
              0);
    // After a load, FileName holds the path that was read.
    EXPECT_EQ(d.FileName.Utf8(), dir / "short.sol");
    ASSERT_EQ(messages.messages.size(), 1u) << Messages();
    EXPECT_EQ(messages.messages[0].text,
              "    Fichier créé par une version antérieure de UMBRAK.\r\n"
              "Il est recommandé de l'enregistrer avec la version actuelle.");
    EXPECT_EQ(messages.messages[0].caption, dir / "short.sol");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
    // A successful load makes the dial's folder the current directory, which is where bare picture
    // names are later resolved.
    EXPECT_EQ(fs::current_path(), dir.path());
}

// A file must reach the end of the format tag (bytes 18 to 23) to be a dial: a shorter one,
// read over a new dial, would otherwise borrow the new dial's tag and load.
TEST_F(SundialFileTest, FilesTooShortToHoldTheTagAreNotDials) {
    // Plain text cut to 1, 6 and 23 bytes, and a real dial cut one byte short of the tag's end.
    // All four must be refused as non-dials.
    const std::string text = "Liste des courses : pain, lait, beurre.";
    const std::string dialStart = RecordBytes(NewDial());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"one.sol", text.substr(0, 1)},
        {"six.sol", text.substr(0, 6)},
        {"twentythree.sol", text.substr(0, 23)},
        {"dialstart.sol", dialStart.substr(0, 23)}, // the tag but for its last byte
    };
    // A refused file must not move the current directory either.
    const fs::path startDir = fs::current_path();
    for (const Case& c : cases) {
        messages.messages.clear();
        const std::string path = dir / c.name;
        WriteBytes(path, c.bytes);
        Sundial d = NewDial();
        (void)d.Motto.SetUtf8("untouched");
        const std::string before = RecordBytes(d);
        EXPECT_FALSE(LoadSundial(d, path)) << c.name;
        EXPECT_EQ(RecordBytes(d), before) << c.name;
        // Loading never changes the file itself.
        EXPECT_TRUE(ReadBytes(path) == c.bytes) << c.name;
        EXPECT_EQ(fs::current_path(), startDir) << c.name;
        ASSERT_EQ(messages.messages.size(), 1u) << c.name << "\n" << Messages();
        EXPECT_EQ(messages.messages[0].text, "Ce fichier ne contient PAS un cadran solaire.");
        EXPECT_EQ(messages.messages[0].caption, path);
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
    }

    // With the whole tag, a short file of the current layout loads, with the notice.
    messages.messages.clear();
    // 24 bytes reach the end of the tag, the shortest file of the current layout that loads.
    WriteBytes(dir / "tag.sol", dialStart.substr(0, 24));
    Sundial d = NewDial();
    ASSERT_TRUE(LoadSundial(d, dir / "tag.sol"));
    ASSERT_EQ(messages.messages.size(), 1u) << Messages();
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
    EXPECT_NE(messages.messages[0].text.find("version antérieure"), std::string::npos);
}

// The notice shown for a file tagged with the older version, 5934.
const char kVersion5Notice[] =
    "Fichier créé par une version de UMBRAK antérieure à la version 5.\r\n"
    "   Il est INDISPENSABLE de préciser La longueur du STYLE DROIT,\r\n"
    "        et d'ENREGISTRER avec la version actuelle.";

// Old dial types 2, 3 and 4 become DialType 1 with fixed inclination and declination. Any other
// old type becomes the DialType itself, keeping the file's inclination and its declination with
// the sign flipped: 12.5 becomes -12.5.
TEST_F(SundialFileTest, OlderLayoutIsUpgraded) {
    struct Case {
        int oldType;
        double inclination;
        double declination;
        int dialType;
    };
    // The older layout counted longitude and declination the other way round.
    const Case cases[] = {
        {2, 0.0, 180.0, 1},  // horizontal
        {3, 90.0, 90.0, 1},  // facing east
        {4, 90.0, -90.0, 1}, // facing west
        {1, 45.0, -12.5, 1}, // any other type keeps its code and orientation
        {5, 45.0, -12.5, 5},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        std::string bytes = RecordBytes(NewDial());
        // 5934 in the tag marks the older layout.
        PutReal(bytes, 18, 5934.0);
        // 2.5 in the file must read back as -2.5, since the older layout counted longitude the
        // other way round.
        PutReal(bytes, 6, 2.5);     // longitude
        PutReal(bytes, 12, 12.5);   // declination
        PutReal(bytes, 2760, 45.0); // inclination
        bytes[48] = static_cast<char>(c.oldType);
        // DialType is set to 9 only to show it is overwritten from the old type byte at 48.
        bytes[3042] = 9;            // ignored: the old type decides
        PutWord(bytes, 2122, 1);    // Italic hours in the old layout
        PutWord(bytes, 2124, 0x22); // antique hours in the old layout
        PutWord(bytes, 44, 0);      // mean time: winter off, summer on
        PutWord(bytes, 46, 7);
        // These four words must come out with the opposite sense: -1 turns the flag off and 0
        // turns it on.
        PutWord(bytes, 2184, -1); // axes, coordinates and pages go off,
        PutWord(bytes, 2186, -1);
        PutWord(bytes, 2188, 0); // the sub-style line comes on
        PutWord(bytes, 2232, -1);
        WriteBytes(dir / "old.sol", bytes);

        Sundial d = NewDial();
        ASSERT_TRUE(LoadSundial(d, dir / "old.sol"));
        EXPECT_DOUBLE_EQ(d.Longitude.Value(), -2.5);
        EXPECT_DOUBLE_EQ(d.Inclination.Value(), c.inclination) << c.oldType;
        EXPECT_DOUBLE_EQ(d.Declination.Value(), c.declination) << c.oldType;
        EXPECT_EQ(d.DialType, c.dialType);
        // The old words come through as their raw values, not turned into -1.
        EXPECT_EQ(d.ShowAntiqueHours.raw, 0x22);
        EXPECT_EQ(d.ShowItalic.raw, 1);
        EXPECT_EQ(d.ShowBabylonian.raw, 1);
        // Both of these flags end up -1 from the old pair 0 and 7.
        EXPECT_EQ(d.ShowEotWinter.raw, -1);
        EXPECT_EQ(d.ShowEotSummer.raw, -1);
        EXPECT_FALSE(d.ShowAxes);
        EXPECT_FALSE(d.ShowCoordinates);
        EXPECT_TRUE(d.ShowSubstyle);
        EXPECT_FALSE(d.ShowPages);
        // The tag keeps the old version after loading; the next save rewrites it.
        EXPECT_EQ(d.FileVersion.Value(), 5934.0); // until the next save
        ASSERT_EQ(messages.messages.size(), 1u) << Messages();
        EXPECT_EQ(messages.messages[0].text, kVersion5Notice);
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
    }
}

// A short file of the older layout gets the version 5 notice alone, not the short-file notice as
// well.
TEST_F(SundialFileTest, ShortOlderFileShowsOnlyTheVersion5Notice) {
    std::string bytes = RecordBytes(NewDial()).substr(0, 60);
    PutReal(bytes, 18, 5934.0);
    WriteBytes(dir / "oldshort.sol", bytes);
    Sundial d = NewDial();
    ASSERT_TRUE(LoadSundial(d, dir / "oldshort.sol"));
    ASSERT_EQ(messages.messages.size(), 1u) << Messages();
    EXPECT_EQ(messages.messages[0].text, kVersion5Notice);

    // Saved again, it is a file of the current layout.
    ASSERT_TRUE(SaveSundial(d, dir / "oldshort.sol"));
    EXPECT_EQ(d.FileVersion.Value(), 5935.0);
    EXPECT_EQ(ReadBytes(dir / "oldshort.sol").size(), kSundialSize);
}

TEST_F(SundialFileTest, SaveWritesTheRecordAndClearsModified) {
    Sundial d = NewDial();
    d.Modified = true;
    // A reserved byte is written as it stands, since the file must equal the in-memory record.
    d.Reserved2128[7] = 0x5A; // kept as it stands
    (void)d.Comment.SetUtf8("Cadran de l'église\r\nplein sud");
    ASSERT_TRUE(SaveSundial(d, dir / "Cadran1.sol"));
    EXPECT_TRUE(messages.messages.empty()) << Messages();
    // A successful save clears Modified and sets FileName to the saved path.
    EXPECT_FALSE(d.Modified);
    EXPECT_EQ(d.FileName.Utf8(), dir / "Cadran1.sol");
    const std::string written = ReadBytes(dir / "Cadran1.sol");
    // The file holds exactly the record bytes, with nothing added or converted.
    EXPECT_EQ(written, RecordBytes(d));

    Sundial back = NewDial();
    ASSERT_TRUE(LoadSundial(back, dir / "Cadran1.sol"));
    // Loading the saved file back gives an identical record.
    EXPECT_EQ(RecordBytes(back), RecordBytes(d));
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// ".sol" is added only when the path has no dot anywhere. The dot in the folder "my.dials" counts,
// so "Cadran" there is saved without an extension.
TEST_F(SundialFileTest, SolIsAppendedOnlyWhenThePathHasNoDot) {
    fs::create_directory(dir / "plain");
    fs::create_directory(dir / "my.dials");
    Sundial d = NewDial();
    ASSERT_TRUE(SaveSundial(d, dir / "plain/Cadran"));
    EXPECT_TRUE(fs::exists(dir / "plain/Cadran.sol"));
    EXPECT_EQ(d.FileName.Utf8(), dir / "plain/Cadran.sol");
    ASSERT_TRUE(SaveSundial(d, dir / "my.dials/Cadran"));
    EXPECT_TRUE(fs::exists(dir / "my.dials/Cadran"));
    EXPECT_EQ(d.FileName.Utf8(), dir / "my.dials/Cadran");
}

// Saving copies each picture beside the dial and keeps only its bare name in the record. Loading
// resolves bare names against the dial's folder and turns them back into full paths.
TEST_F(SundialFileTest, PicturesTravelWithTheDial) {
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(dir / "first");
    WriteBytes(dir / "elsewhere/wall.bmp", BmpBytes());
    WriteBytes(dir / "elsewhere/photo.bmp", BmpBytes());

    Sundial d = NewDial();
    ASSERT_TRUE(d.WallpaperFile.SetUtf8(dir / "elsewhere/wall.bmp"));
    ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "elsewhere/photo.bmp"));
    ASSERT_TRUE(SaveSundial(d, dir / "first/dial.sol")) << Messages();
    EXPECT_EQ(d.WallpaperFile.Utf8(), "wall.bmp");
    EXPECT_EQ(d.PhotoFile.Utf8(), "photo.bmp");
    EXPECT_EQ(ReadBytes(dir / "first/wall.bmp"), BmpBytes());
    EXPECT_EQ(ReadBytes(dir / "first/photo.bmp"), BmpBytes());
    Sundial onDisk = NewDial();
    // Reads the saved file straight into a record, to check what is stored on disk and not just
    // what is in memory.
    std::memcpy(&onDisk, ReadBytes(dir / "first/dial.sol").data(), kSundialSize);
    EXPECT_EQ(onDisk.WallpaperFile.Utf8(), "wall.bmp");

    // Moved together to another folder, the dial still finds its pictures.
    fs::rename(dir / "first", dir / "moved");
    Sundial back = NewDial();
    ASSERT_TRUE(LoadSundial(back, dir / "moved/dial.sol"));
    EXPECT_EQ(back.WallpaperFile.Utf8(), dir / "moved/wall.bmp");
    EXPECT_EQ(back.PhotoFile.Utf8(), dir / "moved/photo.bmp");
    // Loading made the moved folder the current directory.
    EXPECT_EQ(fs::current_path(), dir.path() / "moved");

    // Saving where the pictures already are rewrites nothing but the dial.
    ASSERT_TRUE(SaveSundial(back, dir / "moved/dial.sol")) << Messages();
    // The picture already beside the dial keeps its bytes.
    EXPECT_EQ(ReadBytes(dir / "moved/wall.bmp"), BmpBytes());
}

// A Windows-style path in the record: only the part after the last backslash is kept and looked
// for beside the dial.
TEST_F(SundialFileTest, WindowsPicturePathsKeepTheirBareName) {
    Sundial d = NewDial();
    d.WallpaperFile.SetBytes("C:\\Cadrans\\mur.bmp");
    WriteBytes(dir / "win.sol", RecordBytes(d));
    WriteBytes(dir / "mur.bmp", BmpBytes());
    ASSERT_TRUE(LoadSundial(d, dir / "win.sol"));
    EXPECT_EQ(d.WallpaperFile.Utf8(), dir / "mur.bmp");
}

// A picture that no longer exists does not stop the save. Its bare name is stored, so a copy put
// beside the dial later is found.
TEST_F(SundialFileTest, MissingPictureKeepsItsNameAcrossSaveAndLoad) {
    fs::create_directory(dir / "elsewhere");
    Sundial d = NewDial();
    ASSERT_TRUE(d.WallpaperFile.SetUtf8(dir / "elsewhere/gone.jpg"));
    ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "photo.bmp"));
    ASSERT_TRUE(SaveSundial(d, dir / "dial.sol")) << Messages();
    EXPECT_EQ(d.WallpaperFile.Utf8(), "gone.jpg"); // looked for beside the dial, as a copy is
    EXPECT_EQ(d.PhotoFile.Utf8(), "photo.bmp");

    // Put back beside the dial, the pictures come back with it.
    Sundial back = NewDial();
    ASSERT_TRUE(LoadSundial(back, dir / "dial.sol"));
    EXPECT_EQ(back.WallpaperFile.Utf8(), dir / "gone.jpg");
    EXPECT_EQ(back.PhotoFile.Utf8(), dir / "photo.bmp");
    // Once photo.bmp exists beside the dial, the next save finds it there and keeps the bare name.
    WriteBytes(dir / "photo.bmp", BmpBytes());
    ASSERT_TRUE(SaveSundial(back, dir / "dial.sol")) << Messages();
    EXPECT_EQ(back.PhotoFile.Utf8(), "photo.bmp");
    EXPECT_EQ(back.WallpaperFile.Utf8(), "gone.jpg");
}

// Every picture is checked before anything is written. bad.jpg is not a picture, so neither the
// dial file nor the good picture's copy appears.
TEST_F(SundialFileTest, UnreadablePictureStopsTheSaveBeforeAnythingIsWritten) {
    Sundial old = NewDial();
    ASSERT_TRUE(SaveSundial(old, dir / "dial.sol"));
    const std::string oldBytes = ReadBytes(dir / "dial.sol");

    fs::create_directory(dir / "pics");
    WriteBytes(dir / "pics/good.bmp", BmpBytes());
    // Text with no picture header, so the picture check fails.
    WriteBytes(dir / "pics/bad.jpg", "this is not a picture");
    Sundial d = NewDial();
    d.Modified = true;
    ASSERT_TRUE(d.WallpaperFile.SetUtf8(dir / "pics/good.bmp"));
    ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "pics/bad.jpg"));
    const std::string before = RecordBytes(d);
    EXPECT_FALSE(SaveSundial(d, dir / "dial.sol"));
    EXPECT_TRUE(ReadBytes(dir / "dial.sol") == oldBytes);
    EXPECT_FALSE(fs::exists(dir / "good.bmp")); // not even the good picture was copied
    // The dial is unchanged, including Modified and both full picture paths.
    EXPECT_EQ(RecordBytes(d), before);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
    // The error message names the picture that failed.
    EXPECT_NE(messages.messages[0].text.find("bad.jpg"), std::string::npos);
}

// A save that cannot be completed keeps the old file byte for byte and the dial as it was.
void ExpectFailedSaveKeepsEverything(const MessageRecorder& messages, const Sundial& before,
                                     const Sundial& after, const std::string& path) {
    // The dial is byte for byte as before, with Modified still set.
    EXPECT_EQ(RecordBytes(after), RecordBytes(before));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "ENREGISTREMENT IMPOSSIBLE\r\nLe fichier dépasse la taille permise.\r\nUtilisez "
              "\"Enregistrer sous...\" pour l'enregistrer ailleurs ou sous un autre nom.");
    EXPECT_EQ(messages.messages[0].caption, path);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
    // The failure beeps exactly once, alongside its one message.
    EXPECT_EQ(messages.beeps, 1);
}

TEST_F(SundialFileTest, FailedWriteLeavesTheOldFileIntact) {
    Sundial old = NewDial();
    ASSERT_TRUE(SaveSundial(old, dir / "dial.sol"));
    const std::string oldBytes = ReadBytes(dir / "dial.sol");

    Sundial d = NewDial();
    ASSERT_TRUE(d.Motto.SetUtf8("Carpe diem"));
    d.Modified = true;
    // A copy of the dial, to compare against once the save has failed.
    const Sundial before = d;

    // The file size limit makes the write stop part way, as a full disk would.
    bool saved_ok = true;
    {
        // The limit object lives only inside this block, around the save alone. Later reads and
        // checks run outside it.
        const test::FileSizeLimit limit(1000);
        saved_ok = SaveSundial(d, dir / "dial.sol");
    }

    EXPECT_FALSE(saved_ok);
    // The old file survives byte for byte. The folder count below shows that no partial file is
    // left beside it.
    EXPECT_TRUE(ReadBytes(dir / "dial.sol") == oldBytes);
    ExpectFailedSaveKeepsEverything(messages, before, d, dir / "dial.sol");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The number goes just before the last extension: "archive.tar.gz" with 2 becomes
// "archive.tar-2.gz". A name whose only dot is its first character, like ".cache", takes the
// number at the end.
TEST(NumberedNameTest, PutsTheNumberBeforeTheExtension) {
    struct Case {
        const char* name;
        int n;
        const char* want;
    };
    const Case cases[] = {
        {"photo.jpg", 1, "photo-1.jpg"},
        {"photo.jpg", 12, "photo-12.jpg"},
        {"photo", 1, "photo-1"},
        {"archive.tar.gz", 2, "archive.tar-2.gz"},
        {"mur de l'église.bmp", 3, "mur de l'église-3.bmp"},
        {".cache", 1, ".cache-1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberedName(c.name, c.n), c.want) << c.name;
    }
}

// Puts the head bytes before rest, so the picture check accepts the result as a JPEG whatever rest
// holds.
std::string JpegBytes(const std::string& rest) {
    const char head[] = {'\xFF', '\xD8', '\xFF'};
    return std::string(head, sizeof(head)) + rest;
}

// The names in a folder, to see that nothing was added or left behind.
std::set<std::string> Listing(const fs::path& folder) {
    // A set, so listings compare regardless of the order the directory returns them in.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The inode of the path itself (lstat does not follow a link), or 0 if the path cannot be read. An
// unchanged inode shows the entry was never replaced.
ino_t Inode(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A save copies a picture beside the dial, but a file already there under its name is never
// replaced: it is used when it holds the same bytes, else the copy takes a numbered name.
TEST_F(SundialFileTest, PictureNamesTakenByOtherFilesAreNeverReplaced) {
    const std::string source = JpegBytes("the photograph of the wall");
    fs::create_directory(dir / "from");
    WriteBytes(dir / "from/photo.jpg", source);

    // Kinds of entry already holding the name: the same bytes, other bytes, a folder, or a link
    // pointing nowhere.
    enum class Kind { Same, Other, Folder, DanglingLink };
    struct Existing {
        const char* name;
        Kind kind;
        std::string bytes; // for Other
    };
    // Same size as the source and differing only in the last byte, so the comparison must read to
    // the very end.
    std::string lastByteDiffers = source;
    lastByteDiffers.back() = 'X';
    struct Case {
        const char* note;
        std::vector<Existing> existing;
        const char* want;
    };
    // Same bytes at the name mean that file is reused. Anything else sends the copy to the first
    // numbered name that is free, or to one already holding the same bytes.
    const Case cases[] = {
        {"free name", {}, "photo.jpg"},
        {"same bytes already there", {{"photo.jpg", Kind::Same, ""}}, "photo.jpg"},
        {"another photo", {{"photo.jpg", Kind::Other, JpegBytes("another wall")}}, "photo-1.jpg"},
        {"same size, last byte differs",
         {{"photo.jpg", Kind::Other, lastByteDiffers}},
         "photo-1.jpg"},
        {"same bytes and more", {{"photo.jpg", Kind::Other, source + "!"}}, "photo-1.jpg"},
        {"first two names taken",
         {{"photo.jpg", Kind::Other, JpegBytes("one")}, {"photo-1.jpg", Kind::Other, "two"}},
         "photo-2.jpg"},
        {"an earlier numbered copy",
         {{"photo.jpg", Kind::Other, JpegBytes("one")}, {"photo-1.jpg", Kind::Same, ""}},
         "photo-1.jpg"},
        {"a folder of that name", {{"photo.jpg", Kind::Folder, ""}}, "photo-1.jpg"},
        {"a dangling link", {{"photo.jpg", Kind::DanglingLink, ""}}, "photo-1.jpg"},
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        messages.messages.clear();
        // Each case gets a fresh folder (to1, to2, ...) so the cases cannot see each other's
        // files.
        const fs::path folder = dir.path() / ("to" + std::to_string(++caseNumber));
        fs::create_directory(folder);
        for (const Existing& e : c.existing) {
            const fs::path at = folder / e.name;
            switch (e.kind) {
            case Kind::Same:
                WriteBytes(at, source);
                break;
            case Kind::Other:
                WriteBytes(at, e.bytes);
                break;
            case Kind::Folder:
                fs::create_directory(at);
                break;
            case Kind::DanglingLink:
                fs::create_symlink(folder / "nowhere.jpg", at);
                break;
            }
        }
        // The inodes are taken before saving, so an entry replaced even with equal bytes still
        // shows.
        std::vector<ino_t> inodes;
        for (const Existing& e : c.existing) {
            inodes.push_back(Inode(folder / e.name));
        }
        // Afterwards the folder must hold what was there, the chosen picture name and dial.sol,
        // and nothing else.
        std::set<std::string> expected = Listing(folder);
        expected.insert(c.want);
        expected.insert("dial.sol");

        // Saved twice, as a user saves again: the second save finds its own copy.
        for (int save = 1; save <= 2; ++save) {
            // Each save starts from a fresh dial naming the source picture. The second save must
            // therefore find its own earlier copy instead of making another numbered one.
            Sundial d = NewDial();
            ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "from/photo.jpg"));
            ASSERT_TRUE(SaveSundial(d, folder / "dial.sol")) << c.note << "\n" << Messages();
            EXPECT_EQ(d.PhotoFile.Utf8(), c.want) << c.note;
            Sundial onDisk = NewDial();
            std::memcpy(&onDisk, ReadBytes(folder / "dial.sol").data(), kSundialSize);
            EXPECT_EQ(onDisk.PhotoFile.Utf8(), c.want) << c.note;
            EXPECT_TRUE(ReadBytes(folder / c.want) == source) << c.note;
            EXPECT_EQ(Listing(folder), expected) << c.note << ", save " << save;
        }
        // What was there before is there still, untouched.
        for (std::size_t i = 0; i < c.existing.size(); ++i) {
            const Existing& e = c.existing[i];
            const std::string at = folder / e.name;
            // Every entry that was there keeps its inode and its contents, whatever its kind.
            EXPECT_EQ(Inode(at), inodes[i]) << c.note << ": " << e.name;
            switch (e.kind) {
            case Kind::Same:
                EXPECT_TRUE(ReadBytes(at) == source) << c.note;
                break;
            case Kind::Other:
                EXPECT_TRUE(ReadBytes(at) == e.bytes) << c.note;
                break;
            case Kind::Folder:
                EXPECT_TRUE(fs::is_directory(at)) << c.note;
                break;
            case Kind::DanglingLink:
                EXPECT_TRUE(fs::is_symlink(at) && !fs::exists(at)) << c.note;
                break;
            }
        }
        // The source picture is never changed.
        EXPECT_TRUE(ReadBytes(dir / "from/photo.jpg") == source) << c.note;
    }
}

TEST_F(SundialFileTest, TwoPicturesOfTheSameNameBothTravel) {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    fs::create_directories(dir / "dial");
    std::string other = BmpBytes();
    // Same size as the first picture but one byte different, so the two files of the same name are
    // told apart.
    other[54] = 'Z'; // another colour of pixel
    WriteBytes(dir / "a/pic.bmp", BmpBytes());
    WriteBytes(dir / "b/pic.bmp", other);

    Sundial d = NewDial();
    ASSERT_TRUE(d.WallpaperFile.SetUtf8(dir / "a/pic.bmp"));
    ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "b/pic.bmp"));
    ASSERT_TRUE(SaveSundial(d, dir / "dial/dial.sol")) << Messages();
    EXPECT_EQ(d.WallpaperFile.Utf8(), "pic.bmp");
    // The second picture has the same name but other bytes, so it takes pic-1.bmp.
    EXPECT_EQ(d.PhotoFile.Utf8(), "pic-1.bmp");
    EXPECT_TRUE(ReadBytes(dir / "dial/pic.bmp") == BmpBytes());
    EXPECT_TRUE(ReadBytes(dir / "dial/pic-1.bmp") == other);

    // One file as both pictures is copied once.
    Sundial same = NewDial();
    // Saving in b, where pic.bmp already is, with that one file as both pictures: nothing is
    // copied and both fields become the bare name.
    ASSERT_TRUE(same.WallpaperFile.SetUtf8(dir / "b/pic.bmp"));
    ASSERT_TRUE(same.PhotoFile.SetUtf8(dir / "b/pic.bmp"));
    ASSERT_TRUE(SaveSundial(same, dir / "b/dial.sol")) << Messages();
    EXPECT_EQ(same.WallpaperFile.Utf8(), "pic.bmp");
    EXPECT_EQ(same.PhotoFile.Utf8(), "pic.bmp");
    EXPECT_EQ(Listing(dir.path() / "b"), (std::set<std::string>{"dial.sol", "pic.bmp"}));
}

TEST_F(SundialFileTest, PictureBesideTheDialIsNotCopiedOntoItself) {
    fs::create_directories(dir / "from");
    fs::create_directories(dir / "dial");
    WriteBytes(dir / "from/photo.jpg", JpegBytes("first"));
    WriteBytes(dir / "dial/photo.jpg", JpegBytes("someone else's"));
    Sundial d = NewDial();
    ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "from/photo.jpg"));
    ASSERT_TRUE(SaveSundial(d, dir / "dial/dial.sol")) << Messages();
    // The name photo.jpg is taken by a file with other bytes, so the copy goes to photo-1.jpg.
    ASSERT_EQ(d.PhotoFile.Utf8(), "photo-1.jpg");
    const ino_t copy = Inode(dir / "dial/photo-1.jpg");

    // Opened there, the dial names its picture by its full path in that folder.
    Sundial back = NewDial();
    ASSERT_TRUE(LoadSundial(back, dir / "dial/dial.sol"));
    ASSERT_EQ(back.PhotoFile.Utf8(), dir / "dial/photo-1.jpg");
    // Saved with a full path into the dial's own folder, the picture is recognised as already
    // there. It is not copied onto itself and gets no new numbered name.
    ASSERT_TRUE(SaveSundial(back, dir / "dial/dial.sol")) << Messages();
    EXPECT_EQ(back.PhotoFile.Utf8(), "photo-1.jpg");
    // And with the bare name, which the current directory resolves.
    ASSERT_TRUE(SaveSundial(back, dir / "dial/dial.sol")) << Messages();
    EXPECT_EQ(back.PhotoFile.Utf8(), "photo-1.jpg");
    // Same inode and same bytes: the copy was never rewritten by the later saves.
    EXPECT_EQ(Inode(dir / "dial/photo-1.jpg"), copy);
    EXPECT_TRUE(ReadBytes(dir / "dial/photo-1.jpg") == JpegBytes("first"));
    EXPECT_TRUE(ReadBytes(dir / "dial/photo.jpg") == JpegBytes("someone else's"));
    EXPECT_EQ(Listing(dir.path() / "dial"),
              (std::set<std::string>{"dial.sol", "photo.jpg", "photo-1.jpg"}));
}

// Bytes of a large picture: varied, so that a chunk copied twice or out of order shows.
std::string BigPicture(std::size_t size) {
    // A fixed seed gives the same bytes on every run.
    std::mt19937 random(1402);
    std::string bytes = JpegBytes("");
    bytes.reserve(size);
    while (bytes.size() < size) {
        bytes += static_cast<char>(random());
    }
    return bytes;
}

TEST_F(SundialFileTest, LargePicturesAreCopiedWhole) {
    // Not a whole number of copy chunks, and only the last byte tells it from the file there.
    const std::string big = BigPicture(5 * 1024 * 1024 + 12345);
    // Flipping the lowest bit of the last byte makes the file in the dial folder differ only at
    // its very end.
    std::string almost = big;
    almost.back() = static_cast<char>(almost.back() ^ 1);
    fs::create_directories(dir / "from");
    fs::create_directories(dir / "dial");
    WriteBytes(dir / "from/photo.jpg", big);
    WriteBytes(dir / "dial/photo.jpg", almost);

    Sundial d = NewDial();
    ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "from/photo.jpg"));
    ASSERT_TRUE(SaveSundial(d, dir / "dial/dial.sol")) << Messages();
    EXPECT_EQ(d.PhotoFile.Utf8(), "photo-1.jpg");
    // The whole copy is compared at once, so any lost, repeated or reordered chunk fails it.
    EXPECT_TRUE(ReadBytes(dir / "dial/photo-1.jpg") == big);
    EXPECT_TRUE(ReadBytes(dir / "dial/photo.jpg") == almost);
}

TEST_F(SundialFileTest, PictureCopyThatFailsLeavesNoPartOfIt) {
    Sundial old = NewDial();
    ASSERT_TRUE(SaveSundial(old, dir / "dial.sol"));
    const std::string oldBytes = ReadBytes(dir / "dial.sol");
    fs::create_directories(dir / "from");
    WriteBytes(dir / "from/photo.jpg", BigPicture(300000));

    Sundial d = NewDial();
    ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "from/photo.jpg"));
    d.Modified = true;
    const Sundial before = d;

    // Room for the dial but not for the picture, as on a nearly full disk.
    bool savedOk = true;
    {
        // Room for the dial's record but not for the 300000-byte picture.
        const test::FileSizeLimit limit(100000);
        savedOk = SaveSundial(d, dir / "dial.sol");
    }

    EXPECT_FALSE(savedOk);
    EXPECT_TRUE(ReadBytes(dir / "dial.sol") == oldBytes);
    ExpectFailedSaveKeepsEverything(messages, before, d, dir / "dial.sol");
    // No partial picture and no temporary file are left. Only the old dial and the source folder
    // remain.
    EXPECT_EQ(Listing(dir.path()), (std::set<std::string>{"dial.sol", "from"}));
}

// Root reads and writes anywhere, so what must be refused for want of permission runs in a
// child process that gives up root when it has it. The body's result is the child's exit code.
template <typename Body> int WithoutRoot(Body body) {
    // The body runs in a child process, so giving up root changes nothing for the test process
    // itself.
    const pid_t child = fork();
    if (child == 0) {
        // Running as root, the child switches to an unprivileged user. If that fails, it exits
        // with 10, a code none of the bodies here return.
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(10);
        }
        // _exit ends the child without running the destructors and exit handlers it copied from
        // the test process.
        _exit(body());
    }
    int status = 0;
    // A failed fork, a failed wait, or a child ended by a signal all give -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// A save that must be refused: 0 refused as it should be, 1 saved, 2 dial changed, 3 wrong
// message.
int SaveWithoutRoot(const std::string& path) {
    return WithoutRoot([&] {
        MessageRecorder inChild;
        Sundial d = NewDial();
        d.Modified = true;
        (void)d.Motto.SetUtf8("new");
        const Sundial before = d;
        const bool ok = SaveSundial(d, path);
        // Compares the whole record, just as the RecordBytes comparisons do in the parent tests.
        const bool kept = std::memcmp(&d, &before, sizeof(d)) == 0;
        // Exactly one message, starting with the access-refused text, with the path as caption and
        // one beep.
        const bool told = inChild.messages.size() == 1 &&
                          inChild.messages[0].text.starts_with(
                              "ENREGISTREMENT IMPOSSIBLE\r\nL'accès est refusé") &&
                          inChild.messages[0].caption == path && inChild.beeps == 1;
        // The first failed check decides the code. A successful save counts as the worst outcome.
        return ok ? 1 : !kept ? 2 : !told ? 3 : 0;
    });
}

TEST_F(SundialFileTest, UnreadableFileShowsTheReadErrorThenNothingWasRead) {
    Sundial old = NewDial();
    ASSERT_TRUE(SaveSundial(old, dir / "locked.sol"));
    // The file loses all its permissions. The folder stays fully open to its owner and readable
    // and listable by the others.
    fs::permissions(dir / "locked.sol", fs::perms::none);
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    const std::string path = dir / "locked.sol";
    const int result = WithoutRoot([&] {
        MessageRecorder inChild;
        Sundial d = NewDial();
        if (LoadSundial(d, path)) {
            return 1;
        }
        const auto& m = inChild.messages;
        // Two messages are expected. First the system-modal read error with its code in the
        // caption, then the empty-file notice, since nothing was read.
        const bool readError = m.size() == 2 && m[0].text == "Fichier " + path &&
                               m[0].caption == "Erreur de lecture 13" &&
                               m[0].icon == MessageIcon::None && m[0].systemModal;
        const bool empty = m.size() == 2 && m[1].caption == "FichierVide" && m[1].text == path;
        return readError && empty ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: loaded, 2: wrong messages";
}

TEST_F(SundialFileTest, PathsTheRecordCannotHoldAreRefusedClearly) {
    // The path holds characters with no Windows-1252 byte, so FileName cannot store it.
    const std::string cyrillic = dir / "Москва.sol";
    Sundial d = NewDial();
    // Refused before any file is created, and FileName keeps "SansNom".
    EXPECT_FALSE(SaveSundial(d, cyrillic));
    EXPECT_FALSE(fs::exists(cyrillic));
    EXPECT_EQ(d.FileName.Utf8(), "SansNom");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text.rfind("ENREGISTREMENT IMPOSSIBLE", 0), 0u);

    // A dial copied there by other means: refused with the reason, not misnamed.
    WriteBytes(cyrillic, RecordBytes(NewDial()));
    messages.messages.clear();
    // A valid dial at such a path is refused too, with an error message that contains the path.
    EXPECT_FALSE(LoadSundial(d, cyrillic));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find(cyrillic), std::string::npos);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
}

TEST_F(SundialFileTest, SaveIntoAReadOnlyFolderOrFileIsRefused) {
    Sundial old = NewDial();
    fs::create_directory(dir / "ro");
    fs::create_directory(dir / "rw");
    ASSERT_TRUE(SaveSundial(old, dir / "ro/dial.sol"));
    ASSERT_TRUE(SaveSundial(old, dir / "rw/dial.sol"));
    const std::string oldRo = ReadBytes(dir / "ro/dial.sol");
    const std::string oldRw = ReadBytes(dir / "rw/dial.sol");
    // Read and execute only. Adding owner write to the scratch folder keeps it removable
    // afterwards.
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(dir.path(), readOnly | exec | fs::perms::owner_write);
    // ro is a read-only folder. rw is open, but its dial file is read-only.
    fs::permissions(dir / "ro", readOnly | exec);
    fs::permissions(dir / "rw", fs::perms::all);
    fs::permissions(dir / "rw/dial.sol", readOnly);

    // Both kinds of refusal must leave the old file untouched and add nothing to the folder.
    EXPECT_EQ(SaveWithoutRoot(dir / "ro/dial.sol"), 0);
    EXPECT_TRUE(ReadBytes(dir / "ro/dial.sol") == oldRo);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ro"), fs::directory_iterator()), 1);

    EXPECT_EQ(SaveWithoutRoot(dir / "rw/dial.sol"), 0);
    EXPECT_TRUE(ReadBytes(dir / "rw/dial.sol") == oldRw);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "rw"), fs::directory_iterator()), 1);
}

// Saving through a link writes the target, leaves the link a link, and keeps the target's
// permission bits.
TEST_F(SundialFileTest, SaveKeepsTheFilePermissionsAndFollowsLinks) {
    Sundial d = NewDial();
    ASSERT_TRUE(SaveSundial(d, dir / "real.sol"));
    fs::permissions(dir / "real.sol",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(dir / "real.sol", dir / "link.sol");
    d.Width = 4321;
    ASSERT_TRUE(SaveSundial(d, dir / "link.sol"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.sol"));
    Sundial back = NewDial();
    ASSERT_TRUE(LoadSundial(back, dir / "real.sol"));
    EXPECT_EQ(back.Width, 4321);
    EXPECT_EQ(fs::status(dir / "real.sol").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Loading is the program's main door from outside: any bytes, any length, must be taken
// calmly. With the sanitizers on, this also checks that nothing is read out of bounds.
TEST_F(SundialFileTest, AnyBytesAtAllLoadWithoutHarm) {
    // A fixed seed makes every run load the same 300 files.
    std::mt19937 random(20261216);
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = random() % 5000;
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        // Half the rounds put a known tag at bytes 18 to 23, so the random bytes get past the tag
        // check: the current version in one round out of four, the older one in another.
        if (round % 2 == 0 && size >= 24) {
            PutReal(bytes, 18, round % 4 == 0 ? 5935.0 : 5934.0); // past the tag check
        }
        WriteBytes(dir / "random.sol", bytes);
        Sundial d = NewDial();
        messages.messages.clear();
        const bool loaded = LoadSundial(d, dir / "random.sol");
        if (loaded) {
            // Whatever the file held, its texts can be read back and the dial saved.
            (void)d.Comment.Utf8();
            (void)d.Motto.Utf8();
            (void)d.DialFont.FaceName();
            // and every field the load bounds lies within its domain.
            for (const FieldDomain& domain : FieldDomains()) {
                // Only domains marked clampOnLoad are checked. Each covers count fields, spaced
                // stride bytes apart from its offset.
                for (int i = 0; domain.clampOnLoad && i < domain.count; ++i) {
                    const std::size_t offset =
                        domain.offset + static_cast<std::size_t>(i) * domain.stride;
                    EXPECT_EQ(OutsideDomain(d, offset), std::nullopt) << offset;
                }
            }
            // A loaded dial is not marked modified, even when the load had to bound its values.
            EXPECT_FALSE(d.Modified);
            // Whatever was loaded must save again without an error.
            EXPECT_TRUE(SaveSundial(d, dir / "again.sol")) << Messages();
        } else {
            // A refused file shows exactly one message.
            EXPECT_EQ(messages.messages.size(), 1u);
        }
    }
}

TEST_F(SundialFileTest, AFileChangedElsewhereIsReplacedOnlyWhenTheUserSaysSo) {
    Sundial mine = NewDial();
    // The guard holds the stamp of the file as last known (known) and the stamp this save leaves
    // (written). It also holds a callback asked when the file on disk no longer matches known.
    SaveGuard guard;
    ASSERT_TRUE(SaveSundial(mine, dir / "dial.sol", &guard));
    const FileStamp known = guard.written;

    // Not changed: written without a question.
    int asked = 0;
    // known now matches the file on disk, so the callback must not be asked.
    guard.known = known;
    guard.replaceChanged = [&] {
        ++asked;
        return false;
    };
    mine.Width = 1111;
    ASSERT_TRUE(SaveSundial(mine, dir / "dial.sol", &guard));
    EXPECT_EQ(asked, 0);

    // Changed by someone else: No writes nothing, says nothing, and leaves the dial as it was.
    Sundial theirs = NewDial();
    ASSERT_TRUE(LoadSundial(theirs, dir / "dial.sol"));
    theirs.Height = 2222;
    // Saved without a guard, standing in for another writer, so the disk no longer matches the
    // stamp kept in known.
    ASSERT_TRUE(SaveSundial(theirs, dir / "dial.sol"));
    const std::string theirBytes = ReadBytes(dir / "dial.sol");
    guard.known = guard.written;
    mine.Width = 3333;
    mine.Modified = true;
    const std::string before = RecordBytes(mine);
    messages.messages.clear();
    // The callback answers no: the save returns false, the file and the dial stay as they were,
    // and no message is shown.
    EXPECT_FALSE(SaveSundial(mine, dir / "dial.sol", &guard));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ReadBytes(dir / "dial.sol"), theirBytes);
    EXPECT_EQ(RecordBytes(mine), before);
    EXPECT_TRUE(messages.messages.empty()) << Messages();

    // Yes replaces it; and a file deleted meanwhile asks too.
    guard.replaceChanged = [&] {
        ++asked;
        return true;
    };
    // The callback answers yes: the save goes ahead and replaces the other writer's file.
    ASSERT_TRUE(SaveSundial(mine, dir / "dial.sol", &guard));
    EXPECT_EQ(asked, 2);
    Sundial back = NewDial();
    ASSERT_TRUE(LoadSundial(back, dir / "dial.sol"));
    EXPECT_EQ(back.Width, 3333);
    guard.known = guard.written;
    // A file deleted since the stamp was taken also differs from known, so the save asks first.
    fs::remove(dir / "dial.sol");
    ASSERT_TRUE(SaveSundial(mine, dir / "dial.sol", &guard));
    EXPECT_EQ(asked, 3);
}

TEST_F(SundialFileTest, ADialReachedThroughALinkKeepsItsPicturesBesideTheRealFile) {
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    fs::create_directories(dir / "from");
    WriteBytes(dir / "from/wall.bmp", BmpBytes());
    Sundial d = NewDial();
    ASSERT_TRUE(SaveSundial(d, dir / "real/dial.sol"));
    fs::create_symlink(dir / "real/dial.sol", dir / "links/dial.sol");

    Sundial viaLink = NewDial();
    ASSERT_TRUE(LoadSundial(viaLink, dir / "links/dial.sol"));
    ASSERT_TRUE(viaLink.WallpaperFile.SetUtf8(dir / "from/wall.bmp"));
    ASSERT_TRUE(SaveSundial(viaLink, dir / "links/dial.sol")) << Messages();
    EXPECT_TRUE(fs::is_symlink(dir / "links/dial.sol"));
    // The picture goes beside the link's target, not beside the link.
    EXPECT_EQ(ReadBytes(dir / "real/wall.bmp"), BmpBytes());
    EXPECT_FALSE(fs::exists(dir / "links/wall.bmp"));

    // Read again through the link or directly, the wallpaper is found.
    for (const char* path : {"links/dial.sol", "real/dial.sol"}) {
        Sundial back = NewDial();
        ASSERT_TRUE(LoadSundial(back, dir / path));
        // Through the link or not, the wallpaper resolves to its place beside the real file.
        EXPECT_EQ(back.WallpaperFile.Utf8(), dir / "real/wall.bmp") << path;
    }
}

TEST_F(SundialFileTest, ASaveThatFailsSaysWhyAndWhatToDo) {
    fs::create_directories(dir / "folder.sol");
    WriteBytes(dir / "plainfile", "not a folder");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {dir / "folder.sol", "Ce nom est celui d'un dossier."},
        {dir / "missing/dial.sol", "Le dossier n'existe pas."},
        {dir / "plainfile/dial.sol", "Une partie du chemin n'est pas un dossier."},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        Sundial d = NewDial();
        d.Modified = true;
        // Modified stays set, since nothing was saved.
        EXPECT_FALSE(SaveSundial(d, c.path));
        EXPECT_TRUE(d.Modified);
        ASSERT_EQ(messages.messages.size(), 1u) << c.path;
        // Each cause has its own reason line, between the fixed heading and the advice to save
        // elsewhere or under another name.
        EXPECT_EQ(messages.messages[0].text,
                  std::string("ENREGISTREMENT IMPOSSIBLE\r\n") + c.reason +
                      "\r\nUtilisez \"Enregistrer sous...\" pour l'enregistrer ailleurs ou sous un "
                      "autre nom.");
    }
    // The folder and the plain file in the way are left as they were.
    EXPECT_TRUE(fs::is_directory(dir / "folder.sol"));
    EXPECT_EQ(ReadBytes(dir / "plainfile"), "not a folder");
}

} // namespace
} // namespace umbrak
