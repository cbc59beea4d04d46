// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/texts/uitext.h"

#include "model/sundial.h"

namespace umbrak {

// Indexes the table by the enum's value, which the static_assert on each table makes the entry's
// own place; text must come before Count.
QString Text(UiText text, bool english) {
    const std::span<const UiTextEntry> table = english ? EnglishTexts() : FrenchTexts();
    return QString::fromUtf8(table[static_cast<std::size_t>(text)].text);
}

// Takes the language from EnglishUI.
QString Text(UiText text) {
    return Text(text, EnglishUI);
}

} // namespace umbrak
