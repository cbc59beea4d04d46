// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace umbrak {

// The title of a dial window named `name`: the name as it is, whatever brackets and stars it
// holds, and the place of the modified mark ("[*]"), which the toolkit shows as "*" while the
// window is modified (QWidget::setWindowModified) and drops otherwise.
QString DialWindowTitle(const QString& name);

// The name DialWindowTitle made `window`'s title of.
QString DialWindowName(const QWidget& window);

// `window`'s title as its frame shows it: the mark's place becomes "*" when the window is
// modified, nothing otherwise; a doubled place ("[*][*]") is the text "[*]".
QString ShownTitle(const QWidget& window);

} // namespace umbrak
