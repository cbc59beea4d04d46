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

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <emf2svg.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr rlim_t kMemoryBytes = rlim_t{512} << 20;
constexpr rlim_t kCpuSeconds = 10;
// A metafile larger than this is refused before it is decoded: the program's pictures are
// drawings of a few megabytes at most.
constexpr off_t kMaxInputBytes = off_t{64} << 20;

// The resolution at which a Windows metafile's own size, in inches, becomes pixels: the
// screen's usual one, at which raster pictures are shown at their own size.
constexpr double kPixelsPerInch = 96;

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

int DecodeEmf(const std::string& path, std::vector<char>& bytes) {
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    std::size_t length = 0;
    const int ok = emf2svg(bytes.data(), bytes.size(), &svg, &length, &options);
    if (ok == 0 || svg == nullptr || length == 0) {
        std::free(svg);
        return Fail(path + ": this is no enhanced metafile the program can read");
    }
    const bool written = WriteAll(svg, length);
    std::free(svg);
    return written ? 0 : Fail("the picture cannot be written out");
}

const char* WmfError(wmf_error_t error) {
    switch (error) {
    case wmf_E_InsMem:
        return "the picture needs more memory than a picture may take";
    case wmf_E_BadFile:
        return "the file cannot be read";
    case wmf_E_BadFormat:
        return "this is no Windows metafile the program can read";
    case wmf_E_EOF:
        return "the metafile ends too early";
    default:
        return "the metafile cannot be read";
    }
}

int DecodeWmf(const std::string& path, std::vector<char>& bytes) {
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    // Errors are reported by their code, below; the library's own messages would only repeat
    // them in its words.
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI* api = nullptr;
    wmf_error_t error = wmf_api_create(&api, flags, &options);
    if (error != wmf_E_None) {
        if (api != nullptr) {
            wmf_api_destroy(api);
        }
        return Fail(path + ": " + WmfError(error));
    }
    std::string failure;
    char* svg = nullptr;
    unsigned long length = 0;
    error = wmf_mem_open(api, reinterpret_cast<unsigned char*>(bytes.data()),
                         static_cast<long>(bytes.size()));
    wmfD_Rect bounds{};
    if (error == wmf_E_None) {
        error = wmf_scan(api, 0, &bounds);
    }
    if (error == wmf_E_None) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr); // in memory
        char description[] = "umbrak-picture";
        device->Description = description;
        device->bbox = bounds;
        unsigned int width = 0;
        unsigned int height = 0;
        error = wmf_display_size(api, &width, &height, kPixelsPerInch, kPixelsPerInch);
        device->width = width;
        device->height = height;
        device->flags |= WMF_SVG_INLINE_IMAGES; // pictures inside the SVG, never beside it
        if (error == wmf_E_None && (width == 0 || height == 0)) {
            error = wmf_E_BadFormat;
        }
        if (error == wmf_E_None) {
            error = wmf_play(api, 0, &bounds);
        }
        wmf_stream_destroy(api, device->out, &svg, &length);
    }
    if (error != wmf_E_None || svg == nullptr || length == 0) {
        failure = path + ": " + WmfError(error == wmf_E_None ? wmf_E_BadFormat : error);
    }
    // The text belongs to the library, which frees it with everything else.
    const bool written = failure.empty() && WriteAll(svg, length);
    wmf_api_destroy(api);
    if (!failure.empty()) {
        return Fail(failure);
    }
    return written ? 0 : Fail("the picture cannot be written out");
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
    return extension == "emf" ? DecodeEmf(path, bytes) : DecodeWmf(path, bytes);
}
