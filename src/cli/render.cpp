// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/render.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "astro/datetime.h"
#include "cli/commands.h"
#include "model/status.h"
#include "model/sundialfile.h"
#include "output/export.h"
#include "output/formats.h"
#include "output/qtenvironment.h"
#include "output/wallpaper.h"
#include "trace/tracesettings.h"

namespace umbrak {

namespace {

namespace fs = std::filesystem;

struct RenderOptions {
    std::string dial;
    std::string output;
    PictureFormat format = PictureFormat::Png;
    int width = 1200;
    int height = 800;
    std::optional<DateTimeValue> shadow;
    bool english = false;
};

// A client area larger than this on either side is surely a typing error.
constexpr int kMaxSide = 20000;
// CSS pixels, the unit of SVG drawings; the PDF page and the metafiles are measured with the
// same pixel.
constexpr int kPictureDpi = 96;

int Usage(std::ostream& err) {
    err << RenderUsage();
    return kExitUsage;
}

// `text` broken at its spaces into lines of at most `width` characters, each ending in a line
// break; a word longer than a line has a line of its own.
std::string Wrapped(std::string_view text, std::size_t width) {
    std::string wrapped;
    std::size_t lineStart = 0;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        if (wrapped.size() > lineStart) {
            if (wrapped.size() - lineStart + 1 + word.size() > width) {
                wrapped += '\n';
                lineStart = wrapped.size();
            } else {
                wrapped += ' ';
            }
        }
        wrapped += word;
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return wrapped + '\n';
}

// The width of the usage's lines of prose.
constexpr std::size_t kUsageWidth = 80;

// Digits only, at most `maxDigits` of them.
std::optional<int> ParseNumber(const std::string& text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// "WxH", both sides from 1 to kMaxSide pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return false;
    }
    const auto w = ParseNumber(text.substr(0, x), 5);
    const auto h = ParseNumber(text.substr(x + 1), 5);
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide) {
        return false;
    }
    width = *w;
    height = *h;
    return true;
}

int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// "YYYY-MM-DD HH:MM:SS", a real date and time of day.
std::optional<DateTimeValue> ParseLocalTime(const std::string& text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    const auto year = ParseNumber(text.substr(0, 4), 4);
    const auto month = ParseNumber(text.substr(5, 2), 2);
    const auto day = ParseNumber(text.substr(8, 2), 2);
    const auto hour = ParseNumber(text.substr(11, 2), 2);
    const auto minute = ParseNumber(text.substr(14, 2), 2);
    const auto second = ParseNumber(text.substr(17, 2), 2);
    if (!year || !month || !day || !hour || !minute || !second || *year < 1 || *month < 1 ||
        *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
        *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return EncodeDateTime({*year, *month, *day, *hour, *minute, *second, 0});
}

// The value of an option given as "--name value" or "--name=value"; advances `i` past it.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       const std::string& name) {
    const std::string& arg = args[i];
    if (arg == name) {
        if (i + 1 >= args.size()) {
            return std::nullopt;
        }
        return args[++i];
    }
    return arg.substr(name.size() + 1);
}

bool IsOption(const std::string& arg, const std::string& name) {
    return arg == name || arg.starts_with(name + "=");
}

bool ParseArguments(const std::vector<std::string>& args, RenderOptions& options,
                    std::ostream& err) {
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (IsOption(arg, "--size")) {
            const auto value = OptionValue(args, i, "--size");
            if (!value || !ParseSize(*value, options.width, options.height)) {
                err << "umbrak-cli: render: --size needs WxH, pixels from 1 to " << kMaxSide
                    << " on each side\n";
                return false;
            }
        } else if (IsOption(arg, "--shadow")) {
            const auto value = OptionValue(args, i, "--shadow");
            options.shadow = value ? ParseLocalTime(*value) : std::nullopt;
            if (!options.shadow) {
                err << "umbrak-cli: render: --shadow needs a date and time "
                       "\"YYYY-MM-DD HH:MM:SS\"\n";
                return false;
            }
        } else if (arg == "--english") {
            options.english = true;
        } else if (arg.starts_with("--")) {
            err << "umbrak-cli: render: unknown option " << arg << '\n';
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) {
        return false;
    }
    options.dial = positional[0];
    options.output = positional[1];
    const auto format = PictureFormatFromExtension(fs::path(options.output).extension().string());
    if (!format) {
        err << "umbrak-cli: render: " << options.output << ": the picture must be a "
            << JoinList(ExtensionsOf(PictureFormats(), "."), ", ", " or ") << " file\n";
        return false;
    }
    options.format = *format;
    const Status fits = CheckPictureSize(options.format, options.width, options.height);
    if (!fits) {
        err << "umbrak-cli: render: --size " << options.width << 'x' << options.height << ": "
            << fits.message() << '\n';
        return false;
    }
    return true;
}

// The dial in its own lettering, with the style's shadow when asked.
TraceSettings RenderSettings(const Sundial& dial, const RenderOptions& options) {
    TraceSettings settings = SettingsFor(dial);
    settings.shadow = options.shadow.has_value();
    if (options.shadow) {
        settings.shadowTime = *options.shadow;
    }
    return settings;
}

// The picture the options ask for, written to `path` whole or not at all; the failure names
// the file.
Status WritePicture(Sundial& dial, const RenderOptions& options, const fs::path& path) {
    PictureOptions picture;
    picture.format = options.format;
    picture.width = options.width;
    picture.height = options.height;
    picture.dpi = kPictureDpi;
    picture.title = fs::path(dial.FileName.Utf8()).stem().string();
    picture.description = "A sundial drawn by Umbrak";
    // The wallpaper under the lines, as the window shows it (its problems go to stderr).
    picture.hooks.wallpaper = [&dial](const Sundial&, Surface& view) { DrawWallpaper(dial, view); };
    const TraceSettings settings = RenderSettings(dial, options);
    Status drawn = Status::Ok();
    const Status written = WriteFileWhole(path.string(), [&](std::ostream& out) {
        drawn = WriteDialPicture(out, dial, picture, settings);
        return drawn;
    });
    if (!drawn) {
        return Status::Fail(path.string() +
                            ": the picture could not be written: " + drawn.message());
    }
    return written;
}

} // namespace

std::string RenderOutputs() {
    return JoinList(ExtensionsOf(PictureFormats(), "OUT."), "|", "|");
}

const std::string& RenderUsage() {
    static const std::string usage = [] {
        std::vector<std::string> names;
        for (const PictureFormatInfo& info : PictureFormats()) {
            names.emplace_back(info.name);
        }
        return "usage: umbrak-cli render DIAL.sol " + RenderOutputs() + " [--size WxH]\n" +
               "                         [--shadow \"YYYY-MM-DD HH:MM:SS\"] [--english]\n" +
               Wrapped("Draws the dial as its window shows it, in a client area of W x H pixels "
                       "(default 1200x800), as " +
                           JoinList(names, ", ", " or ") +
                           "; --shadow adds the style's shadow at that local legal time.",
                       kUsageWidth);
    }();
    return usage;
}

bool EnsureGuiApplication() {
    if (qGuiApp != nullptr) {
        return true;
    }
    if (QCoreApplication::instance() != nullptr) {
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    PrepareQtRuntimeFolder();
    // Qt keeps argc and argv for the application's lifetime, which is the process's.
    static int argc = 1;
    static char name[] = "umbrak-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = nullptr;
    application = new QGuiApplication(argc, argv);
    return application != nullptr;
}

int RenderCommand(const std::vector<std::string>& args, std::ostream& /*out*/, std::ostream& err) {
    RenderOptions options;
    if (!ParseArguments(args, options, err)) {
        return Usage(err);
    }
    // Loading a dial moves the current directory to the dial's folder: the picture's path is
    // taken from where the command was given.
    std::error_code error;
    const fs::path output = fs::absolute(options.output, error);
    if (error) {
        err << "umbrak-cli: render: " << options.output << ": " << error.message() << '\n';
        return kExitFailed;
    }
    if (SameExistingFile(options.dial, options.output)) {
        err << "umbrak-cli: render: " << options.output
            << ": this is the dial file itself; the picture would replace it\n";
        return kExitFailed;
    }
    if (!EnsureGuiApplication()) {
        err << "umbrak-cli: render: fonts cannot be used without a graphical application\n";
        return kExitFailed;
    }

    const ScopedEnglishUI language(options.english);
    Sundial dial;
    if (!LoadSundial(dial, options.dial)) {
        return kExitFailed; // the load has told why
    }
    const Status written = WritePicture(dial, options, output);
    if (!written) {
        err << "umbrak-cli: render: " << written.message() << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace umbrak
