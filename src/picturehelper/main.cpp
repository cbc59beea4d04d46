// SPDX-License-Identifier: GPL-3.0-or-later
// umbrak-picture FILE: decodes one Windows metafile picture (.emf or .wmf, told by the
// extension in any case) and writes it as SVG on standard output. Errors go to standard error,
// one line, with exit status 1 (2 for bad arguments).
//
// The file may come from anywhere: the process limits itself before it reads a byte, so that a
// hostile picture can take neither the machine's memory, nor its time, nor its disk. The output
// is meant for a pipe: no file may be written, standard output included when it is one.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "picturehelper/metafile.h"

namespace {

constexpr rlim_t kMemoryBytes = rlim_t{512} << 20;
constexpr rlim_t kCpuSeconds = 10;
// A metafile larger than this is refused before it is decoded: the program's pictures are
// drawings of a few megabytes at most.
constexpr off_t kMaxInputBytes = off_t{64} << 20;

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    if (::setrlimit(resource, &limit) != 0) {
        std::perror("umbrak-picture: setrlimit");
        std::exit(kExitFailed);
    }
}

// Memory, processor time, files written and core dumps, for this process and what it starts.
void LimitSelf() {
    Limit(RLIMIT_AS, kMemoryBytes);
    Limit(RLIMIT_CPU, kCpuSeconds);
    Limit(RLIMIT_FSIZE, 0);
    Limit(RLIMIT_CORE, 0);
}

// Standard output and error are pipes or terminals: the limit on files written would end the
// process at its first line into a regular file.
bool WritesToPipes() {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            return false;
        }
    }
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "umbrak-picture: %s\n", message.c_str());
    return kExitFailed;
}

bool WriteAll(const char* data, std::size_t size) {
    return std::fwrite(data, 1, size, stdout) == size && std::fflush(stdout) == 0;
}

std::string LowerExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The whole file, or an empty vector with `error` set. Only a regular file is read: a pipe or a
// device named like a picture would never end.
std::vector<char> ReadFile(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return {};
    }
    std::vector<char> bytes;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": this is no file";
    } else if (info.st_size > kMaxInputBytes) {
        error = path + ": the file is too large for a picture (more than 64 MiB)";
    } else if (info.st_size == 0) {
        error = path + ": the file is empty";
    } else {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                error = path + ": the file cannot be read";
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!error.empty()) {
        bytes.clear();
    }
    return bytes;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!WritesToPipes()) {
        std::fputs("umbrak-picture: standard output and error must be pipes, not files\n", stderr);
        return kExitUsage;
    }
    LimitSelf();
    if (argc != 2) {
        std::fputs("usage: umbrak-picture FILE.emf|FILE.wmf > FILE.svg (a pipe)\n", stderr);
        return kExitUsage;
    }
    const std::string path = argv[1];
    const std::string extension = LowerExtension(path);
    if (extension != "emf" && extension != "wmf") {
        return Fail(path + ": only .emf and .wmf pictures are decoded here");
    }
    std::string error;
    std::vector<char> bytes = ReadFile(path, error);
    if (!error.empty()) {
        return Fail(error);
    }
    std::string svg;
    const umbrak::MetafileKind kind =
        extension == "emf" ? umbrak::MetafileKind::Emf : umbrak::MetafileKind::Wmf;
    if (!umbrak::DecodeMetafile(kind, bytes, svg, error)) {
        return Fail(path + ": " + error);
    }
    return WriteAll(svg.data(), svg.size()) ? 0 : Fail("the picture cannot be written out");
}
