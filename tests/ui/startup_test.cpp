// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ui/shell/splash.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

TEST(UiServices, WindowsFiltersBecomeQtFilters) {
    EXPECT_EQ(
        QtFilter(QStringLiteral("Cadrans solaires (*.sol)|*.sol|Tous les fichiers (*.*)|*.*")),
        QStringLiteral("Cadrans solaires (*.sol);;Tous les fichiers (*)"));
    EXPECT_EQ(QtFilter(QStringLiteral("Fichier texte|*.txt")),
              QStringLiteral("Fichier texte (*.txt)"));
    EXPECT_EQ(
        QtFilter(QStringLiteral("Tout fichier:   *.bmp; *.emf|*.bmp;*.emf|Bitmaps (*.bmp)|*.bmp")),
        QStringLiteral("Tout fichier:   *.bmp; *.emf (*.bmp *.emf);;Bitmaps (*.bmp)"));
}

TEST(Splash, PictureIsDrawn) {
    const QPixmap picture = TSplashForm::MakePicture(QStringLiteral("Umbrak 5.3"));
    ASSERT_FALSE(picture.isNull());
    const QImage image = picture.toImage();
    EXPECT_NE(image.pixel(10, 10), image.pixel(130, 130)); // a plate on a background
}

} // namespace
} // namespace umbrak
