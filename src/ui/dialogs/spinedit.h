// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSpinBox>

namespace umbrak {

// The integer spin field of the dialogs. The user may type any whole number; on leaving the
// field a number outside the range is brought to the nearest bound, and a text that is not a
// number (an empty field, a lone sign) reads as the lower bound. Values set by the program are
// bounded the same way.
class TSpinEdit : public QSpinBox {
    Q_OBJECT

public:
    TSpinEdit(int minimum, int maximum, int step, QWidget* parent = nullptr);
    explicit TSpinEdit(QWidget* parent = nullptr) : TSpinEdit(0, 99, 1, parent) {}

    // What `text` gives once the field is left: the lower bound for a text that is not a
    // number, otherwise the number brought within the range.
    int BoundedValue(const QString& text) const;

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
};

} // namespace umbrak
