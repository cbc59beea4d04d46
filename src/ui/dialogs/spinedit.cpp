// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/spinedit.h"

#include <algorithm>

namespace umbrak {
namespace {

// The digits of the field without prefix and suffix, as typed.
bool ParseWhole(const QString& text, qlonglong& value) {
    bool ok = false;
    value = text.trimmed().toLongLong(&ok);
    return ok;
}

} // namespace

TSpinEdit::TSpinEdit(int minimum, int maximum, int step, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setSingleStep(step);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setAccelerated(true);
}

int TSpinEdit::BoundedValue(const QString& text) const {
    qlonglong value = 0;
    if (!ParseWhole(text, value)) {
        return minimum();
    }
    return static_cast<int>(std::clamp<qlonglong>(value, minimum(), maximum()));
}

// Any whole number may be typed (out of range it is only "intermediate", to be bounded on
// leaving); an empty field or a lone sign may stand while the user types; nothing else enters.
QValidator::State TSpinEdit::validate(QString& text, int&) const {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+")) {
        return QValidator::Intermediate;
    }
    qlonglong value = 0;
    if (!ParseWhole(t, value) || t.size() > 11) {
        return QValidator::Invalid;
    }
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                    : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& text) const {
    text = QString::number(BoundedValue(text));
}

} // namespace umbrak
