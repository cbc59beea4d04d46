// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ui/dialogs/spinedit.h"

namespace umbrak {
namespace {

// Types `text` into a fresh field and leaves it; returns what the field then holds.
int TypeAndLeave(int minimum, int maximum, int start, const QString& text) {
    TSpinEdit field(minimum, maximum, 1);
    field.setValue(start);
    field.show();
    QLineEdit* edit = field.findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab); // focus may be missing offscreen: finish as on leaving
    field.interpretText();
    return field.value();
}

TEST(SpinEdit, TypedValuesAreBoundedOnLeaving) {
    struct Case {
        int minimum, maximum, start;
        const char* typed;
        int expected;
    } cases[] = {
        {1, 60, 15, "75", 60},    // beyond the top: the upper bound
        {0, 100, 5, "-5", 0},     // below: the lower bound
        {50, 3000, 300, "7", 50}, // a short number below the range
        {1, 60, 15, "", 1},       // nothing typed reads as the lower bound
        {-1500, 1500, 100, "-", -1500},
        {1, 60, 15, "abc", 1}, // letters do not enter: the field is left empty
        {1, 60, 15, "42", 42},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypeAndLeave(c.minimum, c.maximum, c.start, QString::fromLatin1(c.typed)),
                  c.expected)
            << c.typed << " in " << c.minimum << ".." << c.maximum;
    }
}

TEST(SpinEdit, ValuesSetByTheProgramAreBounded) {
    TSpinEdit field(50, 3000, 50);
    field.setValue(3142);
    EXPECT_EQ(field.value(), 3000);
    EXPECT_EQ(field.singleStep(), 50);
    field.setValue(-4);
    EXPECT_EQ(field.value(), 50);
}

} // namespace
} // namespace umbrak
