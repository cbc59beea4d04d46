// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace umbrak {

// The program: start-up, the main window and its dialogs, the event loop. Returns the exit
// code.
int RunUmbrak(int argc, char** argv);

} // namespace umbrak
