// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target's entry on every file of the folders given, in name order, so that the
// inputs that once failed are tried again by the ordinary build. A failure ends the process
// (the sanitizers, an assertion of the target); the name of the input is written first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char* argv[]) {
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(argv[i], ec)) {
            if (entry.is_regular_file()) {
                // Absolute: a target may change the current directory (the dial loader does).
                inputs.push_back(fs::absolute(entry.path()));
            }
        }
        if (ec) {
            std::cerr << argv[i] << ": " << ec.message() << '\n';
            return 2;
        }
    }
    if (inputs.empty()) {
        std::cerr << "no input in the folders given\n";
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
        if (!in.eof() && in.fail()) {
            std::cerr << input.string() << ": cannot be read\n";
            return 2;
        }
        std::cout << input.filename().string() << " (" << bytes.size() << " bytes)" << std::endl;
        // An exact copy: a read past its end is a read past the input.
        std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
        (void)LLVMFuzzerTestOneInput(exact.data(), exact.size());
    }
    std::cout << inputs.size() << " inputs run\n";
    return 0;
}
