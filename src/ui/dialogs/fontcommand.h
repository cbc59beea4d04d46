// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/sundial.h"

class QWidget;

namespace umbrak {

// The dial font command (the tool bar's font button and the sundial window's font item): the
// font dialog started on the dial's DialFont and TextColor, sizes shown ten times smaller than
// the dial's heights (tenths of a millimetre). On confirmation the chosen font, ten times its
// size, becomes the dial's DialFont and the program's DialLogFont, the chosen colour its
// TextColor, and Modified is set; true then. Cancelling changes nothing and gives false.
bool FontCommand(QWidget* parent, Sundial& dial);

} // namespace umbrak
