// SPDX-License-Identifier: GPL-3.0-or-later
// umbrak: the sundial design program.
#include "ui/shell/startup.h"

int main(int argc, char* argv[]) {
    return umbrak::RunUmbrak(argc, argv);
}
