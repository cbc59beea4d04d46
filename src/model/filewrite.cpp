// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/filewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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

// Streams `source` into a new temporary file in `folder`, flushed to disk; its path goes to
// `temp`. On failure nothing is left.
Status CopyToTemporary(const std::string& source, const fs::path& folder, std::string& temp) {
    const FileHandle in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        return Status::Fail(source + ": " + ErrnoText(errno));
    }
    temp = (folder / ".umbrak-XXXXXX").string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return Status::Fail(folder.string() + ": " + ErrnoText(errno));
    }
    const auto fail = [&](const std::string& what, int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Status::Fail(what + ": " + ErrnoText(error));
    };
    std::vector<char> buffer(kChunkSize);
    for (;;) {
        const ssize_t n = ReadFull(in.get(), buffer.data(), kChunkSize);
        if (n < 0) {
            return fail(source, errno);
        }
        if (n == 0) {
            break;
        }
        if (const int error = WriteAll(fd, buffer.data(), static_cast<std::size_t>(n))) {
            return fail(folder.string(), error);
        }
    }
    if (::fchmod(fd, NewFileMode()) != 0 || ::fsync(fd) != 0) {
        return fail(folder.string(), errno);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Status::Fail(folder.string() + ": " + ErrnoText(error));
    }
    return Status::Ok();
}

// Gives the file `temp` the name `target` unless something already has that name; 0 or the
// error code (EEXIST when the name is taken). Where the file system cannot rename without
// replacing, a hard link does the same: it too fails on a name that is taken.
int NameWithoutReplacing(const std::string& temp, const std::string& target) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return errno;
    }
    if (::link(temp.c_str(), target.c_str()) != 0) {
        return errno;
    }
    ::unlink(temp.c_str());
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
    std::string temp; // made once, when a free name is first met
    const auto done = [&](Status status, std::string placed) {
        if (!temp.empty()) {
            ::unlink(temp.c_str());
        }
        return PlacedCopy{std::move(status), std::move(placed)};
    };
    for (int n = 0; n <= kMaxNumberedNames; ++n) {
        const std::string candidate = n == 0 ? name : NumberedName(name, n);
        const std::string target = (dir / candidate).string();
        struct stat info {};
        if (::lstat(target.c_str(), &info) == 0) {
            if (AlreadyHolds(target, source)) {
                return done(Status::Ok(), candidate);
            }
            continue; // a different file: it keeps its name
        }
        if (temp.empty()) {
            if (Status made = CopyToTemporary(source, dir, temp); !made) {
                temp.clear(); // already removed
                return done(std::move(made), {});
            }
        }
        const int error = NameWithoutReplacing(temp, target);
        if (error == 0) {
            temp.clear(); // it is the copy now
            SyncFolder(dir);
            return done(Status::Ok(), candidate);
        }
        if (error != EEXIST) {
            return done(Status::Fail(target + ": " + ErrnoText(error)), {});
        }
        // The name was taken meanwhile: that file stays, and may hold what we wanted anyway.
        if (AlreadyHolds(target, source)) {
            return done(Status::Ok(), candidate);
        }
    }
    return done(Status::Fail((dir / name).string() + ": " + ErrnoText(EEXIST)), {});
}

namespace {

// The file that writing `target` replaces (a link followed) and the mode its new content keeps
// or takes, when it may be written: an existing regular file it may write, or a new file in a
// folder it may write. The failure names `target` and the reason.
Status ResolveWritableTarget(const std::string& target, fs::path& real, mode_t& mode) {
    const auto fail = [&target](int error) { return Status::Fail(target + ": " + ErrnoText(error)); };
    std::error_code ec;
    real = fs::path(target);
    if (fs::is_symlink(real, ec)) {
        real = fs::weakly_canonical(real, ec);
        if (ec) {
            return Status::Fail(target + ": " + ec.message());
        }
    }
    struct stat info {};
    if (::stat(real.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return fail(EISDIR);
        }
        if (!S_ISREG(info.st_mode)) {
            return Status::Fail(target + ": not a regular file");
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

Status ReplaceFileContent(const std::string& target, const void* data, std::size_t size) {
    fs::path real;
    mode_t mode = 0;
    if (Status writable = ResolveWritableTarget(target, real, mode); !writable) {
        return writable;
    }

    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
    std::string temp = (folder / ".umbrak-XXXXXX").string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return Status::Fail(folder.string() + ": " + ErrnoText(errno));
    }
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Status::Fail(real.string() + ": " + ErrnoText(error));
    };
    if (const int error = WriteAll(fd, static_cast<const char*>(data), size)) {
        return fail(error);
    }
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        return fail(errno);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Status::Fail(real.string() + ": " + ErrnoText(error));
    }
    if (::rename(temp.c_str(), real.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Status::Fail(real.string() + ": " + ErrnoText(error));
    }
    SyncFolder(folder);
    return Status::Ok();
}

} // namespace umbrak
