// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPushButton;
class QWidget;

namespace umbrak {

// The buttons that end a dialog of ours, named for the tests and the reader, captioned in the
// interface's language. OK is the default button and answers Enter; Cancel is never pressed
// by Enter.
QPushButton* NewOkButton(const char* name, QWidget* parent);
QPushButton* NewCancelButton(const char* name, QWidget* parent);

} // namespace umbrak
