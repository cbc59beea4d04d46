// SPDX-License-Identifier: GPL-3.0-or-later
// umbrak-cli: the dial core without windows, for scripts and batch work.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/services.h"
#include "output/picturedecoder.h"

int main(int argc, char* argv[]) {
    umbrak::QtPictureDecoder pictures;
    umbrak::SetPictureDecoder(&pictures);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = umbrak::RunCli(args, std::cout, std::cerr);
    umbrak::SetPictureDecoder(nullptr);
    std::cout.flush();
    return status;
}
