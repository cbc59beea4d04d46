// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/dialogbuttons.h"

#include <QPushButton>

#include "ui/texts/uitext.h"

namespace umbrak {

QPushButton* NewOkButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(Text(UiText::Ok), parent);
    // Taken as Latin-1, so the names passed are plain ASCII, such as "OKBtn".
    button->setObjectName(QLatin1String(name));
    button->setDefault(true);
    return button;
}

QPushButton* NewCancelButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(Text(UiText::Cancel), parent);
    button->setObjectName(QLatin1String(name));
    // Inside a QDialog a push button otherwise becomes the default while it has focus; turning
    // that off leaves Enter to OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace umbrak
