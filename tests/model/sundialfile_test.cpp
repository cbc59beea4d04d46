// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sundialfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>

#include "support/testsupport.h"

namespace umbrak {
namespace {

namespace fs = std::filesystem;
using test::MessageRecorder;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

std::string RecordBytes(const Sundial& dial) {
    return std::string(reinterpret_cast<const char*>(&dial), sizeof(dial));
}

Sundial NewDial() {
    Sundial d;
    InitSundial(d);
    return d;
}

void PutReal(std::string& bytes, std::size_t offset, double value) {
    const Real6 r = *Real6::FromDouble(value);
    std::memcpy(bytes.data() + offset, r.bytes.data(), 6);
}

void PutWord(std::string& bytes, std::size_t offset, std::int16_t value) {
    std::memcpy(bytes.data() + offset, &value, 2);
}

// The smallest valid files of each picture kind the dial reads.
const unsigned char kBmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                              0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                              0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};

std::string BmpBytes() {
    return std::string(reinterpret_cast<const char*>(kBmp), sizeof(kBmp));
}

class SundialFileTest : public ::testing::Test {
protected:
    ScratchDir dir;
    MessageRecorder messages;

    std::string Messages() const {
        std::string all;
        for (const auto& m : messages.messages) {
            all += m.caption + ": " + m.text + "\n";
        }
        return all;
    }
};

TEST_F(SundialFileTest, RefusedFilesLeaveTheDialAsItWas) {
    WriteBytes(dir / "empty.sol", "");
    std::string foreign = RecordBytes(NewDial());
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
        EXPECT_EQ(RecordBytes(d), before) << c.file;
        ASSERT_EQ(messages.messages.size(), 1u) << Messages();
        EXPECT_EQ(messages.messages[0].text, c.text);
        EXPECT_EQ(messages.messages[0].caption, c.caption);
        EXPECT_EQ(messages.messages[0].icon, c.icon);
    }
}

TEST_F(SundialFileTest, ShortCurrentFileKeepsNewDialValuesForTheRest) {
    Sundial source = NewDial();
    (void)source.Latitude.Set(48.85);
    source.Width = 1234;
    source.ShowAxes = true; // beyond the first 100 bytes: must not come through
    std::string bytes = RecordBytes(source).substr(0, 100);
    WriteBytes(dir / "short.sol", bytes);

    Sundial d = NewDial();
    d.Height = 1;
    ASSERT_TRUE(LoadSundial(d, dir / "short.sol"));
    EXPECT_NEAR(d.Latitude.Value(), 48.85, 1e-10);
    EXPECT_EQ(d.Width, 1234);
    EXPECT_EQ(d.Height, 5000);
    EXPECT_FALSE(d.ShowAxes);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(&d) + 100,
                          RecordBytes(NewDial()).data() + 100, 2234 - 100),
              0);
    EXPECT_EQ(d.FileName.Utf8(), dir / "short.sol");
    ASSERT_EQ(messages.messages.size(), 1u) << Messages();
    EXPECT_EQ(messages.messages[0].text,
              "    Fichier créé par une version antérieure de UMBRAK.\r\n"
              "Il est recommandé de l'enregistrer avec la version actuelle.");
    EXPECT_EQ(messages.messages[0].caption, dir / "short.sol");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(fs::current_path(), dir.path());
}

const char kVersion5Notice[] =
    "Fichier créé par une version de UMBRAK antérieure à la version 5.\r\n"
    "   Il est INDISPENSABLE de préciser La longueur du STYLE DROIT,\r\n"
    "        et d'ENREGISTRER avec la version actuelle.";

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
        PutReal(bytes, 18, 5934.0);
        PutReal(bytes, 6, 2.5);     // longitude
        PutReal(bytes, 12, 12.5);   // declination
        PutReal(bytes, 2760, 45.0); // inclination
        bytes[48] = static_cast<char>(c.oldType);
        bytes[3042] = 9;            // ignored: the old type decides
        PutWord(bytes, 2122, 1);    // Italic hours in the old layout
        PutWord(bytes, 2124, 0x22); // antique hours in the old layout
        PutWord(bytes, 44, 0);      // mean time: winter off, summer on
        PutWord(bytes, 46, 7);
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
        EXPECT_EQ(d.ShowAntiqueHours.raw, 0x22);
        EXPECT_EQ(d.ShowItalic.raw, 1);
        EXPECT_EQ(d.ShowBabylonian.raw, 1);
        EXPECT_EQ(d.ShowEotWinter.raw, -1);
        EXPECT_EQ(d.ShowEotSummer.raw, -1);
        EXPECT_FALSE(d.ShowAxes);
        EXPECT_FALSE(d.ShowCoordinates);
        EXPECT_TRUE(d.ShowSubstyle);
        EXPECT_FALSE(d.ShowPages);
        EXPECT_EQ(d.FileVersion.Value(), 5934.0); // until the next save
        ASSERT_EQ(messages.messages.size(), 1u) << Messages();
        EXPECT_EQ(messages.messages[0].text, kVersion5Notice);
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
    }
}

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
    d.Reserved2128[7] = 0x5A; // kept as it stands
    (void)d.Comment.SetUtf8("Cadran de l'église\r\nplein sud");
    ASSERT_TRUE(SaveSundial(d, dir / "Cadran1.sol"));
    EXPECT_TRUE(messages.messages.empty()) << Messages();
    EXPECT_FALSE(d.Modified);
    EXPECT_EQ(d.FileName.Utf8(), dir / "Cadran1.sol");
    const std::string written = ReadBytes(dir / "Cadran1.sol");
    EXPECT_EQ(written, RecordBytes(d));

    Sundial back = NewDial();
    ASSERT_TRUE(LoadSundial(back, dir / "Cadran1.sol"));
    EXPECT_EQ(RecordBytes(back), RecordBytes(d));
    // Nothing else is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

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
    std::memcpy(&onDisk, ReadBytes(dir / "first/dial.sol").data(), kSundialSize);
    EXPECT_EQ(onDisk.WallpaperFile.Utf8(), "wall.bmp");

    // Moved together to another folder, the dial still finds its pictures.
    fs::rename(dir / "first", dir / "moved");
    Sundial back = NewDial();
    ASSERT_TRUE(LoadSundial(back, dir / "moved/dial.sol"));
    EXPECT_EQ(back.WallpaperFile.Utf8(), dir / "moved/wall.bmp");
    EXPECT_EQ(back.PhotoFile.Utf8(), dir / "moved/photo.bmp");
    EXPECT_EQ(fs::current_path(), dir.path() / "moved");

    // Saving where the pictures already are rewrites nothing but the dial.
    ASSERT_TRUE(SaveSundial(back, dir / "moved/dial.sol")) << Messages();
    EXPECT_EQ(ReadBytes(dir / "moved/wall.bmp"), BmpBytes());
}

TEST_F(SundialFileTest, WindowsPicturePathsKeepTheirBareName) {
    Sundial d = NewDial();
    d.WallpaperFile.SetBytes("C:\\Cadrans\\mur.bmp");
    WriteBytes(dir / "win.sol", RecordBytes(d));
    WriteBytes(dir / "mur.bmp", BmpBytes());
    ASSERT_TRUE(LoadSundial(d, dir / "win.sol"));
    EXPECT_EQ(d.WallpaperFile.Utf8(), dir / "mur.bmp");
}

TEST_F(SundialFileTest, MissingPictureIsDroppedBySave) {
    Sundial d = NewDial();
    ASSERT_TRUE(d.WallpaperFile.SetUtf8(dir / "gone.jpg"));
    ASSERT_TRUE(SaveSundial(d, dir / "dial.sol"));
    EXPECT_TRUE(d.WallpaperFile.empty());
}

TEST_F(SundialFileTest, UnreadablePictureStopsTheSaveBeforeAnythingIsWritten) {
    Sundial old = NewDial();
    ASSERT_TRUE(SaveSundial(old, dir / "dial.sol"));
    const std::string oldBytes = ReadBytes(dir / "dial.sol");

    fs::create_directory(dir / "pics");
    WriteBytes(dir / "pics/good.bmp", BmpBytes());
    WriteBytes(dir / "pics/bad.jpg", "this is not a picture");
    Sundial d = NewDial();
    d.Modified = true;
    ASSERT_TRUE(d.WallpaperFile.SetUtf8(dir / "pics/good.bmp"));
    ASSERT_TRUE(d.PhotoFile.SetUtf8(dir / "pics/bad.jpg"));
    const std::string before = RecordBytes(d);
    EXPECT_FALSE(SaveSundial(d, dir / "dial.sol"));
    EXPECT_TRUE(ReadBytes(dir / "dial.sol") == oldBytes);
    EXPECT_FALSE(fs::exists(dir / "good.bmp")); // not even the good picture was copied
    EXPECT_EQ(RecordBytes(d), before);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Error);
    EXPECT_NE(messages.messages[0].text.find("bad.jpg"), std::string::npos);
}

// A save that cannot be completed keeps the old file byte for byte and the dial as it was.
void ExpectFailedSaveKeepsEverything(const MessageRecorder& messages, const Sundial& before,
                                     const Sundial& after, const std::string& path) {
    EXPECT_EQ(RecordBytes(after), RecordBytes(before));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "ENREGISTREMENT IMPOSSIBLE");
    EXPECT_EQ(messages.messages[0].caption, path);
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(messages.beeps, 1);
}

TEST_F(SundialFileTest, FailedWriteLeavesTheOldFileIntact) {
    Sundial old = NewDial();
    ASSERT_TRUE(SaveSundial(old, dir / "dial.sol"));
    const std::string oldBytes = ReadBytes(dir / "dial.sol");

    Sundial d = NewDial();
    ASSERT_TRUE(d.Motto.SetUtf8("Carpe diem"));
    d.Modified = true;
    const Sundial before = d;

    // The file size limit makes the write stop part way, as a full disk would.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = SaveSundial(d, dir / "dial.sol");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_TRUE(ReadBytes(dir / "dial.sol") == oldBytes);
    ExpectFailedSaveKeepsEverything(messages, before, d, dir / "dial.sol");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Root reads and writes anywhere, so what must be refused for want of permission runs in a
// child process that gives up root when it has it. The body's result is the child's exit code.
template <typename Body> int WithoutRoot(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(10);
        }
        _exit(body());
    }
    int status = 0;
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
        const bool kept = std::memcmp(&d, &before, sizeof(d)) == 0;
        const bool told = inChild.messages.size() == 1 &&
                          inChild.messages[0].text == "ENREGISTREMENT IMPOSSIBLE" &&
                          inChild.messages[0].caption == path && inChild.beeps == 1;
        return ok ? 1 : !kept ? 2 : !told ? 3 : 0;
    });
}

TEST_F(SundialFileTest, UnreadableFileShowsTheReadErrorThenNothingWasRead) {
    Sundial old = NewDial();
    ASSERT_TRUE(SaveSundial(old, dir / "locked.sol"));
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
        const bool readError = m.size() == 2 && m[0].text == "Fichier " + path &&
                               m[0].caption == "Erreur de lecture 13" &&
                               m[0].icon == MessageIcon::None && m[0].systemModal;
        const bool empty = m.size() == 2 && m[1].caption == "FichierVide" && m[1].text == path;
        return readError && empty ? 0 : 2;
    });
    EXPECT_EQ(result, 0) << "1: loaded, 2: wrong messages";
}

TEST_F(SundialFileTest, PathsTheRecordCannotHoldAreRefusedClearly) {
    const std::string cyrillic = dir / "Москва.sol";
    Sundial d = NewDial();
    EXPECT_FALSE(SaveSundial(d, cyrillic));
    EXPECT_FALSE(fs::exists(cyrillic));
    EXPECT_EQ(d.FileName.Utf8(), "SansNom");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text.rfind("ENREGISTREMENT IMPOSSIBLE", 0), 0u);

    // A dial copied there by other means: refused with the reason, not misnamed.
    WriteBytes(cyrillic, RecordBytes(NewDial()));
    messages.messages.clear();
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
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(dir.path(), readOnly | exec | fs::perms::owner_write);
    fs::permissions(dir / "ro", readOnly | exec);
    fs::permissions(dir / "rw", fs::perms::all);
    fs::permissions(dir / "rw/dial.sol", readOnly);

    EXPECT_EQ(SaveWithoutRoot(dir / "ro/dial.sol"), 0);
    EXPECT_TRUE(ReadBytes(dir / "ro/dial.sol") == oldRo);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ro"), fs::directory_iterator()), 1);

    EXPECT_EQ(SaveWithoutRoot(dir / "rw/dial.sol"), 0);
    EXPECT_TRUE(ReadBytes(dir / "rw/dial.sol") == oldRw);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "rw"), fs::directory_iterator()), 1);
}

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
    std::mt19937 random(20261216);
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = random() % 5000;
        std::string bytes(size, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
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
            EXPECT_FALSE(d.Modified);
            EXPECT_TRUE(SaveSundial(d, dir / "again.sol")) << Messages();
        } else {
            EXPECT_EQ(messages.messages.size(), 1u);
        }
    }
}

} // namespace
} // namespace umbrak
