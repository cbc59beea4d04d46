// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace umbrak {

// Without a runtime folder (root in a terminal, a script under cron, a virtual X server) Qt
// makes one in the temporary folder and warns about it on stderr at every start; this makes the
// same private folder quietly, before the application object is created.
void PrepareQtRuntimeFolder();

} // namespace umbrak
