// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

#include "ui/texts/uitext.h"

class QWidget;

namespace umbrak {

// A text of a widget of a Designer form, which the form itself holds in French only.
enum class WidgetProperty { Text, ToolTip, Title };

struct WidgetText {
    const char* widget; // object name of the widget in its form
    WidgetProperty property;
    UiText text;
};

// Gives the widgets under `form`, found by object name, their texts in the interface's
// language: the text of a label or button, the tool tip of any widget, the title of a group
// box. Returns the entries that found no such widget, or a widget without such a text.
std::vector<const WidgetText*> SetWidgetTexts(QWidget& form, std::span<const WidgetText> texts);

} // namespace umbrak
