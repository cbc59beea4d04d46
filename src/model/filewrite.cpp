// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/filewrite.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "model/sundial.h"

namespace umbrak {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// Pictures can be large: they are copied and compared this many bytes at a time.
constexpr std::size_t kChunkSize = 64 * 1024;

// How many numbered names a copy tries before giving up on finding a free one.
constexpr int kMaxNumberedNames = 9999;

// The mode a newly created file gets, as open() would give it.
mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the names just given in `folder` durable. A failure here no longer puts any content at
// risk, so it is not reported.
void SyncFolder(const fs::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// Writes all `size` bytes; 0 or the error code.
int WriteAll(int fd, const char* bytes, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads until `size` bytes or the end of the file; the count, or -1 with errno set.
ssize_t ReadFull(int fd, char* bytes, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

// A file descriptor closed when it goes out of scope.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Whether the two regular files hold the same bytes. Anything that cannot be read counts as
// different, so that it is left alone.
bool SameBytes(const std::string& a, const std::string& b) {
    const FileHandle fa(::open(a.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const FileHandle fb(::open(b.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat sa {};
    struct stat sb {};
    if (fa.get() < 0 || fb.get() < 0 || ::fstat(fa.get(), &sa) != 0 ||
        ::fstat(fb.get(), &sb) != 0 || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) ||
        sa.st_size != sb.st_size) {
        return false;
    }
    std::vector<char> bufferA(kChunkSize);
    std::vector<char> bufferB(kChunkSize);
    for (;;) {
        const ssize_t na = ReadFull(fa.get(), bufferA.data(), kChunkSize);
        const ssize_t nb = ReadFull(fb.get(), bufferB.data(), kChunkSize);
        if (na < 0 || nb < 0 || na != nb) {
            return false;
        }
        if (na == 0) {
            return true;
        }
        if (std::memcmp(bufferA.data(), bufferB.data(), static_cast<std::size_t>(na)) != 0) {
            return false;
        }
    }
}

// Whether `target` already is the file `source` or holds the same bytes.
bool AlreadyHolds(const std::string& target, const std::string& source) {
    std::error_code ec;
    return fs::equivalent(source, target, ec) || SameBytes(source, target);
}

// The name every temporary file of ours has: ".umbrak-" and six letters or digits.
constexpr char kTemporaryPrefix[] = ".umbrak-";
constexpr std::size_t kTemporarySuffixLength = 6;

bool IsTemporaryName(const char* name) {
    const std::size_t prefix = sizeof(kTemporaryPrefix) - 1;
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0 ||
        std::strlen(name) != prefix + kTemporarySuffixLength) {
        return false;
    }
    for (std::size_t i = prefix; name[i] != '\0'; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// A random free name for a temporary file in `folder`, as mkstemp would choose it.
std::string TemporaryName(const fs::path& folder) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = kTemporaryPrefix;
    for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) {
        name += kLetters[random() % (sizeof(kLetters) - 1)];
    }
    return (folder / name).string();
}

// A new file being written in a folder: unnamed while it is written where the file system
// allows it (O_TMPFILE), a hidden temporary name otherwise. Its writer holds a lock on it for as
// long as it lives, which tells RemoveStaleTemporaries that the file is not stale. Closed, and
// its temporary name removed, when it goes out of scope.
class NewFile {
public:
    explicit NewFile(fs::path folder) : folder_(std::move(folder)) {}
    ~NewFile() {
        if (!name_.empty()) {
            ::unlink(name_.c_str());
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // 0 or the error code.
    int Create() {
        RemoveStaleTemporaries(folder_.string());
        fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
                return errno;
            }
            // No unnamed files here: a hidden name from the start.
            std::string temp = (folder_ / ".umbrak-XXXXXX").string();
            fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
            if (fd_ < 0) {
                return errno;
            }
            name_ = std::move(temp);
        }
        ::flock(fd_, LOCK_EX); // a fresh file: no one else holds it
        return 0;
    }
    int fd() const { return fd_; }

    // Gives the file the name `target`, which must be free; 0 or the error code (EEXIST when
    // the name is taken).
    int Link(const std::string& target) {
        if (!name_.empty()) {
            if (::renameat2(AT_FDCWD, name_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) ==
                0) {
                name_.clear();
                return 0;
            }
            if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
                return errno;
            }
            // A file system that cannot rename without replacing: a hard link fails on a name
            // that is taken too.
            if (::link(name_.c_str(), target.c_str()) != 0) {
                return errno;
            }
            ::unlink(name_.c_str());
            name_.clear();
            return 0;
        }
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        const int error = errno;
        if (error != ENOENT || ::access("/proc/self/fd", X_OK) == 0) {
            return error;
        }
        // No /proc: the call that needs a privilege, the last way there is.
        return ::linkat(fd_, "", AT_FDCWD, target.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    }

    // Renames the file over `target`, whatever is there; 0 or the error code. The file gets a
    // hidden name first when it has none, for an instant.
    int Replace(const std::string& target) {
        if (name_.empty()) {
            int error = EEXIST;
            for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
                const std::string temp = TemporaryName(folder_);
                error = Link(temp);
                if (error == 0) {
                    name_ = temp;
                }
            }
            if (error != 0) {
                return error;
            }
        }
        if (::rename(name_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        name_.clear();
        return 0;
    }

private:
    fs::path folder_;
    int fd_ = -1;
    std::string name_; // the temporary name, while it has one
};

// Streams `source` into `file`, flushed to disk with the mode of a new file; 0, or the error
// code with `fromSource` telling whether reading the source failed.
int CopyInto(const std::string& source, NewFile& file, bool& fromSource) {
    fromSource = true;
    const FileHandle in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        return errno;
    }
    std::vector<char> buffer(kChunkSize);
    for (;;) {
        const ssize_t n = ReadFull(in.get(), buffer.data(), kChunkSize);
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            break;
        }
        if (const int error = WriteAll(file.fd(), buffer.data(), static_cast<std::size_t>(n))) {
            fromSource = false;
            return error;
        }
    }
    fromSource = false;
    if (::fchmod(file.fd(), NewFileMode()) != 0 || ::fsync(file.fd()) != 0) {
        return errno;
    }
    return 0;
}

} // namespace

std::string NumberedName(const std::string& name, int n) {
    const fs::path path(name);
    return path.stem().string() + "-" + std::to_string(n) + path.extension().string();
}

PlacedCopy PlaceCopyInFolder(const std::string& source, const std::string& folder,
                             const std::string& name) {
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    std::unique_ptr<NewFile> copy; // made once, when a free name is first met
    for (int n = 0; n <= kMaxNumberedNames; ++n) {
        const std::string candidate = n == 0 ? name : NumberedName(name, n);
        const std::string target = (dir / candidate).string();
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0) {
            if (AlreadyHolds(target, source)) {
                return {Status::Ok(), candidate};
            }
            continue; // a different file: it keeps its name
        }
        if (!copy) {
            copy = std::make_unique<NewFile>(dir);
            if (const int error = copy->Create()) {
                return {Status::Fail(dir.string() + ": " + ErrnoText(error), error), {}};
            }
            bool fromSource = false;
            if (const int error = CopyInto(source, *copy, fromSource)) {
                return {Status::Fail((fromSource ? source : dir.string()) + ": " + ErrnoText(error),
                                     error),
                        {}};
            }
        }
        const int error = copy->Link(target);
        if (error == 0) {
            SyncFolder(dir);
            return {Status::Ok(), candidate};
        }
        if (error != EEXIST) {
            return {Status::Fail(target + ": " + ErrnoText(error), error), {}};
        }
        // The name was taken meanwhile: that file stays, and may hold what we wanted anyway.
        if (AlreadyHolds(target, source)) {
            return {Status::Ok(), candidate};
        }
    }
    return {Status::Fail((dir / name).string() + ": " + ErrnoText(EEXIST), EEXIST), {}};
}

namespace {

// The file that writing `target` replaces (a link followed) and the mode its new content keeps
// or takes, when it may be written: an existing regular file it may write, or a new file in a
// folder it may write. The failure names `target` and the reason.
Status ResolveWritableTarget(const std::string& target, fs::path& real, mode_t& mode) {
    const auto fail = [&target](int error) {
        return Status::Fail(target + ": " + ErrnoText(error), error);
    };
    std::error_code ec;
    real = fs::path(target);
    if (fs::is_symlink(real, ec)) {
        real = fs::weakly_canonical(real, ec);
        if (ec) {
            return Status::Fail(target + ": " + ec.message(), ec.value());
        }
    }
    struct stat info {};
    if (::stat(real.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return fail(EISDIR);
        }
        if (!S_ISREG(info.st_mode)) {
            return Status::Fail(target + ": not a regular file", EINVAL);
        }
        if (::access(real.c_str(), W_OK) != 0) {
            return fail(errno);
        }
        mode = info.st_mode & 07777;
        return Status::Ok();
    }
    if (errno != ENOENT) {
        return fail(errno); // a folder of the path is a file, or cannot be searched, ...
    }
    // A new file: its folder must take it.
    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return fail(errno);
    }
    mode = NewFileMode();
    return Status::Ok();
}

} // namespace

Status CheckFileWritable(const std::string& target) {
    fs::path real;
    mode_t mode = 0;
    return ResolveWritableTarget(target, real, mode);
}

Status ReplaceFileContent(const std::string& target, const void* data, std::size_t size,
                          FileStamp* written) {
    fs::path real;
    mode_t mode = 0;
    if (Status writable = ResolveWritableTarget(target, real, mode); !writable) {
        return writable;
    }
    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
    const auto fail = [&](const fs::path& where, int error) {
        return Status::Fail(where.string() + ": " + ErrnoText(error), error);
    };
    NewFile file(folder);
    if (const int error = file.Create()) {
        return fail(folder, error);
    }
    if (const int error = WriteAll(file.fd(), static_cast<const char*>(data), size)) {
        return fail(real, error);
    }
    struct stat info {};
    if (::fchmod(file.fd(), mode) != 0 || ::fsync(file.fd()) != 0 ||
        ::fstat(file.fd(), &info) != 0) {
        return fail(real, errno);
    }
    if (const int error = file.Replace(real.string())) {
        return fail(real, error);
    }
    SyncFolder(folder);
    if (written != nullptr) {
        written->exists = true;
        written->size = static_cast<std::int64_t>(size);
        written->modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
        written->hash = AddToStampHash(kStampHashStart, data, size);
    }
    return Status::Ok();
}

int RemoveStaleTemporaries(const std::string& folder) {
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    DIR* listing = ::opendir(dir.c_str());
    if (listing == nullptr) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name)) {
            continue;
        }
        const int fd = ::openat(::dirfd(listing), entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat opened {};
        struct stat named {};
        // A regular file that nobody holds, still the one of that name once it is locked.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(::dirfd(listing), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
            ::unlinkat(::dirfd(listing), entry->d_name, 0) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

std::uint64_t AddToStampHash(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ULL;
    }
    return hash;
}

FileStamp StampOfFile(const std::string& path) {
    FileStamp stamp;
    const FileHandle fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return stamp;
    }
    std::uint64_t hash = kStampHashStart;
    std::int64_t size = 0;
    std::vector<char> buffer(kChunkSize);
    for (;;) {
        const ssize_t n = ReadFull(fd.get(), buffer.data(), kChunkSize);
        if (n < 0) {
            return stamp;
        }
        if (n == 0) {
            break;
        }
        hash = AddToStampHash(hash, buffer.data(), static_cast<std::size_t>(n));
        size += n;
    }
    stamp.exists = true;
    stamp.size = size;
    stamp.modifiedNs = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
    stamp.hash = hash;
    return stamp;
}

namespace {

// The files this process holds the lock of, as (device, inode): flock() locks belong to an open
// file, so a second lock of the same file in the same process would wait for itself.
std::mutex heldLocksMutex;
std::set<std::pair<std::uint64_t, std::uint64_t>>& HeldLocks() {
    static std::set<std::pair<std::uint64_t, std::uint64_t>> held;
    return held;
}

} // namespace

Status FileLock::Acquire(const std::string& path) {
    Release();
    for (;;) {
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 && errno == EACCES) {
            fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); // a lock needs either
        }
        if (fd < 0) {
            if (errno == ENOENT) {
                return Status::Ok(); // no file, nothing to lose
            }
            const int error = errno;
            return Status::Fail(path + ": " + ErrnoText(error), error);
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Status::Ok(); // not a file of ours: its write will say what is wrong
        }
        const std::pair<std::uint64_t, std::uint64_t> id{opened.st_dev, opened.st_ino};
        {
            const std::lock_guard<std::mutex> guard(heldLocksMutex);
            if (HeldLocks().count(id) != 0) {
                ::close(fd);
                return Status::Ok(); // held by an outer lock of this process
            }
        }
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                const int error = errno;
                ::close(fd);
                return Status::Fail(path + ": " + ErrnoText(error), error);
            }
        }
        // The file may have been replaced while we waited: the lock must be the new file's.
        struct stat named {};
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino) {
            const std::lock_guard<std::mutex> guard(heldLocksMutex);
            HeldLocks().insert(id);
            fd_ = fd;
            device_ = id.first;
            inode_ = id.second;
            return Status::Ok();
        }
        ::close(fd);
    }
}

void FileLock::Release() {
    if (fd_ < 0) {
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(heldLocksMutex);
        HeldLocks().erase({device_, inode_});
    }
    ::close(fd_); // lets the lock go
    fd_ = -1;
}

namespace {

// The reason for an errno value, in the interface's language.
std::string FailureReason(int error) {
    struct Reason {
        int error;
        const char* french;
        const char* english;
    };
    static constexpr Reason kReasons[] = {
        {ENOSPC, "Le disque est plein.", "The disk is full."},
        {EDQUOT, "Le quota de disque est atteint.", "The disk quota is exceeded."},
        {EACCES,
         "L'accès est refusé : vous n'avez pas le droit d'écrire ce fichier ou dans son dossier.",
         "Access is denied: you may not write this file or into its folder."},
        {EPERM,
         "L'accès est refusé : vous n'avez pas le droit d'écrire ce fichier ou dans son dossier.",
         "Access is denied: you may not write this file or into its folder."},
        {EROFS, "Le système de fichiers est en lecture seule.", "The file system is read-only."},
        {ENOENT, "Le dossier n'existe pas.", "The folder does not exist."},
        {ENOTDIR, "Une partie du chemin n'est pas un dossier.",
         "Part of the path is not a folder."},
        {EISDIR, "Ce nom est celui d'un dossier.", "This name is that of a folder."},
        {EINVAL, "Ce nom n'est pas celui d'un fichier ordinaire.",
         "This name is not that of an ordinary file."},
        {ENAMETOOLONG, "Le nom du fichier est trop long.", "The file name is too long."},
        {ELOOP, "Le chemin contient trop de liens symboliques.",
         "The path holds too many symbolic links."},
        {EIO, "Le disque signale une erreur d'écriture.", "The disk reported a write error."},
        {EBUSY, "Le fichier est occupé.", "The file is busy."},
        {ETXTBSY, "Le fichier est occupé.", "The file is busy."},
        {EFBIG, "Le fichier dépasse la taille permise.", "The file is larger than allowed."},
    };
    for (const Reason& reason : kReasons) {
        if (reason.error == error) {
            return EnglishUI ? reason.english : reason.french;
        }
    }
    return {};
}

} // namespace

std::string SaveFailureText(const Status& failure) {
    std::string text = "ENREGISTREMENT IMPOSSIBLE";
    std::string reason = FailureReason(failure.error());
    if (reason.empty()) {
        reason = failure.message(); // no reason of ours: the system's words
    }
    if (!reason.empty()) {
        text += "\r\n" + reason;
    }
    text += EnglishUI ? "\r\nUse \"Save as...\" to save it elsewhere or under another name."
                      : "\r\nUtilisez \"Enregistrer sous...\" pour l'enregistrer ailleurs ou sous "
                        "un autre nom.";
    return text;
}

} // namespace umbrak
