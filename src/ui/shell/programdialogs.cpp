// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/programdialogs.h"

#include "ui/dialwindow/heurecad.h"
#include "ui/dialwindow/udate.h"

namespace umbrak {

ProgramDialogs::ProgramDialogs(QWidget* owner)
    : dateDlg_(std::make_unique<TFDate>(owner)), heureDlg_(std::make_unique<THeureDlg>(owner)) {}

ProgramDialogs::~ProgramDialogs() = default;

} // namespace umbrak
