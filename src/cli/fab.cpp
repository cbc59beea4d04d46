// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/fab.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/commands.h"
#include "cli/print.h"
#include "cli/render.h"
#include "model/sundialfile.h"
#include "output/fabfiles.h"
#include "trace/tracesettings.h"

namespace umbrak {
namespace {

// A style plate thicker than this is surely a typing error (mm).
constexpr double kMaxThicknessMm = 50;

// The dial path and output folder are kept as typed, so they are relative to the current directory
// at parse time. Options not given keep FabOptions' defaults.
struct FabArguments {
    std::string dial;
    std::string folder;
    FabOptions options;
};

// Prints only the fab usage line, not the whole tool's usage, and returns exit code 2.
int Usage(std::ostream& err) {
    err << "usage: " << kFabUsage;
    return kExitUsage;
}

// The arguments, or nothing when they are wrong (the reason then on `err`).
std::optional<FabArguments> ParseArguments(const std::vector<std::string>& args,
                                           std::ostream& err) {
    FabArguments parsed;
    std::vector<std::string> words;
    // Options may come before, between or after the two words. --thickness consumes the argument
    // after it, which is why the index is advanced inside the loop.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--thickness") {
            // A --thickness given as the last argument has no value and is refused like an
            // unreadable number, as is any value above kMaxThicknessMm.
            const std::optional<double> mm =
                i + 1 < args.size() ? ParseDecimal(args[++i]) : std::nullopt;
            if (!mm || *mm > kMaxThicknessMm) {
                err << "umbrak-cli: fab: --thickness takes a number of millimetres from 0 to 50\n";
                return std::nullopt;
            }
            parsed.options.thicknessMm = *mm;
        } else if (arg == "--date-scale-apart") {
            parsed.options.dateScaleApart = true;
        } else if (arg == "--english") {
            parsed.options.english = true;
        } else if (arg.starts_with("--")) {
            err << "umbrak-cli: fab: unknown option " << arg << '\n';
            return std::nullopt;
        } else {
            words.push_back(arg);
        }
    }
    // A wrong count of words returns nothing without a message of its own, so the caller prints
    // only the usage.
    if (words.size() != 2) {
        return std::nullopt;
    }
    parsed.dial = words[0];
    parsed.folder = words[1];
    return parsed;
}

} // namespace

const char* const kFabUsage =
    "umbrak-cli fab DIAL.sol OUTDIR [--thickness MM] [--date-scale-apart] [--english]\n";

int FabCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<FabArguments> parsed = ParseArguments(args, err);
    if (!parsed) {
        return Usage(err);
    }
    // The load moves the current directory to the dial's folder.
    std::error_code error;
    // The path is made absolute before the load moves the current directory. The error_code
    // overload reports a failure to read the current directory instead of throwing.
    const std::string folder = std::filesystem::absolute(parsed->folder, error).string();
    if (error) {
        err << "umbrak-cli: fab: " << parsed->folder << ": " << error.message() << '\n';
        return kExitFailed;
    }
    // Checked before the dial is read, so nothing is loaded when fonts are unavailable.
    if (!EnsureGuiApplication()) {
        err << "umbrak-cli: fab: fonts cannot be used without a graphical application\n";
        return kExitFailed;
    }
    const ScopedEnglishUI language(parsed->options.english);
    Sundial dial;
    if (!LoadSundial(dial, parsed->dial)) {
        return kExitFailed; // the load has told why
    }
    // The written paths are printed even when the status is a failure, so files made before the
    // failing one are still listed.
    std::vector<std::string> written;
    const Status status =
        WriteFabricationFiles(folder, dial, SettingsFor(dial), parsed->options, &written);
    for (const std::string& path : written) {
        // Each file is shown under the folder as the user typed it, joined with the file's own
        // name, not as the absolute path used for writing.
        out << (std::filesystem::path(parsed->folder) / std::filesystem::path(path).filename())
                   .string()
            << '\n';
    }
    if (!status) {
        err << "umbrak-cli: fab: " << status.message() << '\n';
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace umbrak
