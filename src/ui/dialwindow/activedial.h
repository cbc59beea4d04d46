// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace umbrak {

class DialWindow;

// Where the magnifier and the picture viewer find the main window's active sundial window at
// the moment they need it; an empty function, or nullptr returned, means there is none.
using ActiveDialSource = std::function<DialWindow*()>;

} // namespace umbrak
