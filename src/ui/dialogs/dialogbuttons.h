// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPushButton;
class QWidget;

namespace umbrak {

// The buttons that end a dialog of ours, named for the tests and the reader. OK ("OK") is the
// default button and answers Enter; Cancel ("Annuler") is never pressed by Enter.
QPushButton* NewOkButton(const char* name, QWidget* parent);
QPushButton* NewCancelButton(const char* name, QWidget* parent);

} // namespace umbrak
