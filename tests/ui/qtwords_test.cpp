// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/texts/qtwords.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QObject>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace umbrak {
namespace {

// The texts of the print dialog's buttons and groups.
QStringList DialogWords(const QPrintDialog& dialog) {
    QStringList words;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        words << button->text();
    }
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        words << box->title();
    }
    return words;
}

// The print dialog of the French program speaks French on every tab, the two-sided printing
// that Qt's catalogue leaves in English included.
TEST(QtFrenchWords, ThePrintDialogIsFrenchThroughout) {
    QPrinter printer;
    {
        QObject owner;
        ASSERT_TRUE(InstallQtFrenchWords(owner)) << "Qt's French catalogue is not installed";
        QPrintDialog dialog(&printer);
        const QStringList words = DialogWords(dialog);
        for (const char* french : {"Impression recto verso", "Reliure bord long", "Imprimer tout",
                                   "Ordre inverse", "Couleur"}) {
            EXPECT_TRUE(words.contains(QString::fromUtf8(french))) << french;
        }
        for (const char* english : {"Double Sided Printing", "Off", "Long side binding",
                                    "Short side binding", "Print all", "Reverse", "Color"}) {
            EXPECT_FALSE(words.contains(QLatin1String(english))) << english;
        }
    }
    // Gone with their owner: the other tests see Qt's own words.
    QPrintDialog dialog(&printer);
    EXPECT_TRUE(DialogWords(dialog).contains(QStringLiteral("Double Sided Printing")));
}

} // namespace
} // namespace umbrak
