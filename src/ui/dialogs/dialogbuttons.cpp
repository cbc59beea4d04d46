// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/dialogbuttons.h"

#include <QPushButton>

namespace umbrak {

QPushButton* NewOkButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("OK"), parent);
    button->setObjectName(QLatin1String(name));
    button->setDefault(true);
    return button;
}

QPushButton* NewCancelButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Annuler"), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace umbrak
