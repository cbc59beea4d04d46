// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool run in the test's own process, with what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace umbrak::test {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// The value `dump` gives the field `name` ("Name=value" lines), or "<missing name>".
inline std::string DumpValue(const std::string& dump, const std::string& name) {
    const std::string key = name + "=";
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(key)) {
            return line.substr(key.size());
        }
    }
    return "<missing " + name + ">";
}

} // namespace umbrak::test
