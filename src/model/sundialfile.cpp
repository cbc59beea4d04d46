// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sundialfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <system_error>

#include "model/cp1252.h"
#include "model/domains.h"
#include "model/filewrite.h"
#include "model/services.h"

namespace umbrak {
namespace fs = std::filesystem;

namespace {

constexpr const char* kOlderVersionNotice =
    "    Fichier créé par une version antérieure de UMBRAK.\r\n"
    "Il est recommandé de l'enregistrer avec la version actuelle.";
constexpr const char* kVersion5Notice =
    "Fichier créé par une version de UMBRAK antérieure à la version 5.\r\n"
    "   Il est INDISPENSABLE de préciser La longueur du STYLE DROIT,\r\n"
    "        et d'ENREGISTRER avec la version actuelle.";
constexpr const char* kNotADial = "Ce fichier ne contient PAS un cadran solaire.";
constexpr const char* kSaveFailed = "ENREGISTREMENT IMPOSSIBLE";
// A file must reach past the format tag to say what it holds; a shorter one is not a dial of
// any version (the tag would otherwise come from the new dial it is read over).
constexpr std::size_t kTagEnd = offsetof(Sundial, FileVersion) + sizeof(Real6);
constexpr const char* kPathTooLong =
    "Ce chemin est trop long ou contient des caractères que le cadran ne peut pas garder :";

// The folder part of a path, with its trailing separator ("" when there is none).
std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The bare file name of a picture path. Files written on Windows may hold backslashes.
std::string BareNameOf(const std::string& path, bool windowsSeparators) {
    const auto slash = path.find_last_of(windowsSeparators ? "/\\" : "/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Absolute(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(path), ec);
    return ec ? path : absolute.string();
}

// Reads up to `size` bytes; the error code, if any, of the open or the read goes to `error`.
// The rest of the file is read too, for the stamp of every byte, which goes to `stamp`.
std::size_t ReadPrefix(const std::string& path, void* buffer, std::size_t size, int& error,
                       FileStamp& stamp) {
    error = 0;
    stamp = FileStamp();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return 0;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    auto* out = static_cast<char*>(buffer);
    std::size_t n = 0;
    std::uint64_t hash = kStampHashStart;
    std::int64_t total = 0;
    char rest[4096];
    for (;;) {
        char* into = n < size ? out + n : rest;
        const std::size_t room = n < size ? size - n : sizeof(rest);
        const ssize_t got = ::read(fd, into, room);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        hash = AddToStampHash(hash, into, static_cast<std::size_t>(got));
        total += got;
        if (n < size) {
            n += static_cast<std::size_t>(got);
        }
    }
    ::close(fd);
    if (known && error == 0) {
        stamp.exists = true;
        stamp.size = total;
        stamp.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
        stamp.hash = hash;
    }
    return n;
}

// The folder where the pictures of the dial file `path` lie: the folder of the file itself,
// which for a symbolic link is the folder of the file it points to.
std::string PictureFolderOf(const std::string& path) {
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        const fs::path real = fs::weakly_canonical(path, ec);
        if (!ec) {
            return FolderOf(real.string());
        }
    }
    return FolderOf(Absolute(path));
}

// Picture paths of a freshly read dial: the file's own folder before the bare name. A path that
// would not fit the field keeps its bare name, which the current directory resolves.
void AttachPictureToFolder(ShortString& picture, const std::string& folderBytes) {
    if (picture.empty()) {
        return;
    }
    const std::string joined = folderBytes + BareNameOf(picture.Bytes(), true);
    picture.SetBytes(joined.size() <= sizeof(picture.chars) ? joined
                                                            : BareNameOf(picture.Bytes(), true));
}

void MakePictureAbsolute(ShortString& picture) {
    if (picture.empty()) {
        return;
    }
    const std::string path = picture.Utf8();
    if (!path.empty() && path[0] == '/') {
        return;
    }
    (void)picture.SetUtf8(Absolute(path)); // too long to hold: the relative name stays
}

// Undoes the differences of the older layout (tag 5934.0).
void UpgradeOlderLayout(Sundial& dial) {
    (void)dial.Longitude.Set(-dial.Longitude.Value());
    (void)dial.Declination.Set(-dial.Declination.Value());

    // Words 2122 and 2124 were the Italic and antique hours; Babylonian hours keep word 2122.
    const std::int16_t word2122 = dial.ShowBabylonian.raw;
    const std::int16_t word2124 = dial.ShowItalic.raw;
    dial.ShowAntiqueHours.raw = word2124;
    dial.ShowItalic.raw = word2122;

    const bool meanTime = dial.ShowEotWinter || dial.ShowEotSummer;
    dial.ShowEotWinter = meanTime;
    dial.ShowEotSummer = meanTime;

    dial.ShowAxes = false;
    dial.ShowCoordinates = false;
    dial.ShowSubstyle = true;
    dial.ShowPages = false;

    dial.DialType = dial.OldDialType;
    switch (dial.OldDialType) {
    case kDialOldHorizontal:
        (void)dial.Inclination.Set(0.0);
        (void)dial.Declination.Set(180.0);
        dial.DialType = kDialPolarStyle;
        break;
    case kDialOldEast:
        (void)dial.Inclination.Set(90.0);
        (void)dial.Declination.Set(90.0);
        dial.DialType = kDialPolarStyle;
        break;
    case kDialOldWest:
        (void)dial.Inclination.Set(90.0);
        (void)dial.Declination.Set(-90.0);
        dial.DialType = kDialPolarStyle;
        break;
    default:
        break;
    }
}

} // namespace

bool LoadSundial(Sundial& dial, const std::string& givenPath, FileStamp* read) {
    const std::string path = givenPath.empty() ? givenPath : Absolute(givenPath);
    std::error_code ec;
    // Only a regular file is read: a pipe or a device could block or never end.
    if (path.empty() || !fs::is_regular_file(path, ec)) {
        Messages().ShowMessage(path, "FICHIER INEXISTANT", MessageIcon::Exclamation);
        return false;
    }

    Sundial work;
    InitSundial(work);
    int error = 0;
    FileStamp stamp;
    const std::size_t n = ReadPrefix(path, &work, sizeof(work), error, stamp);
    if (error != 0) {
        Messages().ShowMessage("Fichier " + path, "Erreur de lecture " + std::to_string(error),
                               MessageIcon::None, true);
    }
    if (n == 0) {
        Messages().ShowMessage(path, "FichierVide", MessageIcon::Exclamation);
        return false;
    }
    const double version = work.FileVersion.Value();
    if (n < kTagEnd || (version != kOldFileVersion && version != kCurrentFileVersion)) {
        Messages().ShowMessage(kNotADial, path, MessageIcon::Error);
        return false;
    }
    if (!work.FileName.SetUtf8(path)) {
        Messages().ShowMessage(std::string(kPathTooLong) + "\r\n" + path, path, MessageIcon::Error);
        return false;
    }

    dial = work;
    if (read != nullptr) {
        *read = stamp;
    }
    std::string folderBytes = FolderOf(dial.FileName.Bytes());
    if (const std::string pictures = PictureFolderOf(path); pictures != FolderOf(path)) {
        // A link: its pictures lie beside the file it points to (a folder the record cannot
        // name keeps the link's).
        folderBytes = Utf8ToCp1252(pictures).value_or(folderBytes);
    }
    AttachPictureToFolder(dial.WallpaperFile, folderBytes);
    AttachPictureToFolder(dial.PhotoFile, folderBytes);
    dial.Modified = false;
    fs::current_path(FolderOf(path), ec); // a folder we just read from; nothing to do if not

    if (n < kSundialSize && version > kOldFileVersion) {
        Messages().ShowMessage(kOlderVersionNotice, path, MessageIcon::Information);
    }
    if (version == kOldFileVersion) {
        UpgradeOlderLayout(dial);
        Messages().ShowMessage(kVersion5Notice, path, MessageIcon::Information);
    }
    ClampToDomains(dial); // after the upgrade, which takes the dial type from the older byte
    MakePictureAbsolute(dial.WallpaperFile);
    MakePictureAbsolute(dial.PhotoFile);
    return true;
}

bool SaveSundial(Sundial& dial, const std::string& givenPath, SaveGuard* guard) {
    const Sundial before = dial;
    std::string path = givenPath;
    if (path.find('.') == std::string::npos) {
        path += ".sol";
    }
    const auto failed = [&](const std::string& text) {
        dial = before;
        Messages().Beep();
        Messages().ShowMessage(text, path, MessageIcon::Exclamation);
        return false;
    };
    if (!dial.FileName.SetUtf8(path)) {
        return failed(std::string(kSaveFailed) + "\r\n" + kPathTooLong + "\r\n" + path);
    }

    // Another writer of this file waits until it is written; one that came first has finished.
    FileLock lock;
    if (Status locked = lock.Acquire(path); !locked) {
        return failed(SaveFailureText(locked));
    }
    if (guard != nullptr && guard->known && StampOfFile(path) != *guard->known) {
        // The question may stay on the screen for long: other writers go on meanwhile.
        lock.Release();
        if (!guard->replaceChanged || !guard->replaceChanged()) {
            dial = before;
            return false;
        }
        if (Status locked = lock.Acquire(path); !locked) {
            return failed(SaveFailureText(locked));
        }
    }

    // Every picture must be readable before anything is written; a picture that is gone keeps
    // its name, which is the user's to mend.
    ShortString* pictures[] = {&dial.WallpaperFile, &dial.PhotoFile};
    bool present[2] = {false, false};
    for (int i = 0; i < 2; ++i) {
        ShortString* picture = pictures[i];
        if (picture->empty()) {
            continue;
        }
        std::error_code ec;
        const std::string source = picture->Utf8();
        if (!fs::is_regular_file(source, ec)) { // gone (a folder is no picture either)
            continue;
        }
        const Status readable = Pictures().CheckPicture(source);
        if (!readable) {
            dial = before;
            Messages().ShowMessage(std::string(kSaveFailed) + "\r\n" + readable.message(),
                                   ApplicationTitle(), MessageIcon::Error);
            return false;
        }
        present[i] = true;
    }
    const std::string folder = PictureFolderOf(path);
    for (int i = 0; i < 2; ++i) {
        ShortString* picture = pictures[i];
        if (picture->empty()) {
            continue;
        }
        const std::string source = picture->Utf8();
        if (!present[i]) {
            // Kept by bare name, as a copy would be: it is looked for beside the dial.
            picture->SetBytes(BareNameOf(picture->Bytes(), true));
            continue;
        }
        // A different picture of the same name may already lie there: it is kept, and the
        // copy takes a numbered name.
        const PlacedCopy copy = PlaceCopyInFolder(source, folder, BareNameOf(source, false));
        if (!copy.status) {
            return failed(SaveFailureText(copy.status));
        }
        if (!picture->SetUtf8(copy.name)) {
            return failed(std::string(kSaveFailed) + "\r\n" + kPathTooLong + "\r\n" + copy.name);
        }
    }

    dial.Modified = false;
    dial.FileVersion = *Real6::FromDouble(kCurrentFileVersion);
    FileStamp stamp;
    if (Status written = ReplaceFileContent(path, &dial, sizeof(dial), &stamp); !written) {
        return failed(SaveFailureText(written));
    }
    if (guard != nullptr) {
        guard->written = stamp;
    }
    return true;
}

} // namespace umbrak
