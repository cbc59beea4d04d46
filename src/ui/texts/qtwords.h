// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

namespace umbrak {

// Qt's own words (the buttons of message boxes, the file and print dialogs) in French: Qt's
// French catalogue, and ours for what it leaves in English (the print dialog's two-sided
// printing), for as long as `owner` lives. False when Qt's catalogue cannot be
// read (its words then stay English, but for ours).
bool InstallQtFrenchWords(QObject& owner);

} // namespace umbrak
