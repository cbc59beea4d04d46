// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/texts/widgettexts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace umbrak {
namespace {

// Sets one text according to the widget's real class and returns false when that class has no such
// text, so the caller can report the entry. A Text goes to a QLabel first, then to any
// QAbstractButton; any other widget refuses it.
bool SetWidgetText(QWidget& widget, WidgetProperty property, const QString& text) {
    switch (property) {
    case WidgetProperty::Text:
        if (auto* label = qobject_cast<QLabel*>(&widget)) {
            label->setText(text);
            return true;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
            button->setText(text);
            return true;
        }
        return false;
    // Every QWidget has a tool tip, so this case cannot fail.
    case WidgetProperty::ToolTip:
        widget.setToolTip(text);
        return true;
    case WidgetProperty::Title:
        // Only a QGroupBox takes a Title here; a widget of any other class returns false.
        if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
            box->setTitle(text);
            return true;
        }
        return false;
    }
    // Reached only when `property` holds a value outside the three enumerators.
    return false;
}

} // namespace

// Each entry is handled on its own, and a failing one does not stop the rest. The returned
// pointers point into `texts`, so they are valid only while that storage lives.
std::vector<const WidgetText*> SetWidgetTexts(QWidget& form, std::span<const WidgetText> texts) {
    std::vector<const WidgetText*> missed;
    for (const WidgetText& entry : texts) {
        // findChild searches every descendant of `form`, not only its direct children. When
        // several widgets share a name, only one of them gets the text.
        auto* widget = form.findChild<QWidget*>(QLatin1String(entry.widget));
        if (widget == nullptr || !SetWidgetText(*widget, entry.property, Text(entry.text))) {
            missed.push_back(&entry);
        }
    }
    return missed;
}

} // namespace umbrak
