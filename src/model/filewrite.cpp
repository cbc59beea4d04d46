// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/filewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace umbrak {
namespace fs = std::filesystem;
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

} // namespace

Status ReplaceFileContent(const std::string& target, const void* data, std::size_t size) {
    std::error_code ec;
    fs::path real(target);
    if (fs::is_symlink(real, ec)) {
        real = fs::weakly_canonical(real, ec);
        if (ec) {
            return Status::Fail(target + ": " + ec.message());
        }
    }
    mode_t mode = 0;
    struct stat info {};
    if (::stat(real.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return Status::Fail(real.string() + ": " + ErrnoText(EISDIR));
        }
        if (::access(real.c_str(), W_OK) != 0) {
            return Status::Fail(real.string() + ": " + ErrnoText(errno));
        }
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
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
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail(n < 0 ? errno : EIO);
        }
        written += static_cast<std::size_t>(n);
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
    // Make the rename itself durable; a failure here no longer puts the old content at risk.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::Ok();
}

} // namespace umbrak
