// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace umbrak {

// `umbrak-cli wall`: the wall's declination and inclination fitted to nailboard readings, or its
// declination from two points of a map, and the hours of sun it receives; --apply writes the
// result into the dial. `args` follow the word "wall".
int WallCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace umbrak
