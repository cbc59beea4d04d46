// SPDX-License-Identifier: GPL-3.0-or-later
// A .sol file of any bytes: loaded as the program loads it, traced on a surface that draws
// nothing, and written as the coordinate listing. Bytes past the record give the instant of
// the shadow simulation, so that the sun's spot and the style's shadow are traced too.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "astro/datetime.h"
#include "model/services.h"
#include "model/sundial.h"
#include "model/sundialfile.h"
#include "trace/basicsurface.h"
#include "trace/listing.h"
#include "trace/tracedial.h"

namespace {

class QuietMessages final : public umbrak::MessageService {
public:
    void ShowMessage(const std::string&, const std::string&, umbrak::MessageIcon, bool) override {}
};

// The file the loader reads, in a folder of its own that goes at exit.
class Scratch {
public:
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern =
            std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/umbrak-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder_ = pattern;
        home_ = std::filesystem::current_path();
        path_ = folder_ + "/dial.sol";
        umbrak::SetMessageService(&messages_);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) {
            std::abort();
        }
        return path_;
    }

    // The loader makes the dial's folder the current one; the fuzzer's own paths may be
    // relative to where it started.
    void GoHome() const { std::filesystem::current_path(home_); }

private:
    QuietMessages messages_;
    std::filesystem::path home_;
    std::string folder_;
    std::string path_;
};

// An instant the simulation can be given (1 January of year 1 to the end of year 9999, to the
// second), chosen by up to eight bytes.
umbrak::DateTimeValue InstantFrom(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof(bits)));
    static const double first = umbrak::EncodeDateTime({1, 1, 1, 0, 0, 0, 0});
    static const double last = umbrak::EncodeDateTime({9999, 12, 31, 23, 59, 59, 0});
    static const auto seconds = static_cast<std::uint64_t>((last - first) * 86400.0 + 0.5) + 1;
    return first + static_cast<double>(bits % seconds) / 86400.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scratch scratch;
    const std::size_t recordBytes = std::min(size, umbrak::kSundialSize);
    umbrak::Sundial dial;
    umbrak::InitSundial(dial);
    const bool loaded = umbrak::LoadSundial(dial, scratch.Write(data, recordBytes));
    scratch.GoHome();
    if (!loaded) {
        return 0;
    }

    umbrak::TraceSettings settings = umbrak::SettingsFor(dial);
    if (size > umbrak::kSundialSize) {
        settings.shadow = true;
        settings.shadowTime = InstantFrom(data + umbrak::kSundialSize, size - umbrak::kSundialSize);
    }
    umbrak::Sundial drawn = dial;
    umbrak::NullSurface surface;
    (void)umbrak::TraceDial(drawn, surface, 0, 0, settings);

    std::ostringstream listing;
    const std::tm edition{};
    (void)umbrak::WriteListing(listing, dial, false, edition, umbrak::SettingsFor(dial));
    return 0;
}
