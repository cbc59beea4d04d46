// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "model/sundial.h"

namespace umbrak {

// The colour a dial's colour reference stands for. A reference 00BBGGRR is that colour (the top
// byte only says how a palette device should match it); 80000000 + n is the desktop's system
// colour n (5 window, 8 window text, 15 button face, ...), taken from the application's palette
// when one runs and from a fixed light palette otherwise. A system colour number the desktop
// does not define gives a neutral grey.
QColor ResolveColour(Colour colour);

// The colour reference 00BBGGRR of a colour (its alpha is dropped): what a colour chosen by the
// user is stored as.
Colour ColourReference(const QColor& colour);

} // namespace umbrak
