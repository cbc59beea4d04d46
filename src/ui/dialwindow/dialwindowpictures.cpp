// SPDX-License-Identifier: GPL-3.0-or-later
// The dial window's pictures: the photograph and the wallpaper chosen, removed and shown.
#include <QDir>
#include <QFileInfo>

#include "model/sundial.h"
#include "ui/programstate.h"
#include "ui/uiservices.h"
#include "ui/dialwindow/dialwindowimpl.h"

namespace umbrak {

namespace {

// The picture dialogs' filters; the French one serves both commands.
constexpr const char* kPictureFilter =
    "Tout fichier:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf|"
    "Fichier compressés (*.jpg;*.jpeg)|*.jpg;*.jpeg";
constexpr const char* kEnglishPhotoFilter =
    "Al files:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf|"
    "Compressed Files (*.jpg;*.jpeg)|*.jpg;*.jpeg";
constexpr const char* kEnglishWallpaperFilter =
    "All files:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|"
    "Bitmaps (*.bmp)|*.bmp|ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf|"
    "Compressed Files (*.jpg;*.jpeg)|*.jpg;*.jpeg";

} // namespace

bool DialWindow::ChoosePicture(ShortString& field, const QString& title, const QString& filter) {
    FileDialogOptions options;
    options.title = title;
    options.filter = QtFilter(filter);
    options.defaultSuffix = QStringLiteral("bmp");
    options.directory = QDir::currentPath();
    options.proposedName = Utf8(field.Utf8());
    const QString path = Ui().OpenFileName(this, options);
    if (path.isEmpty()) {
        return false;
    }
    // The record holds 255 Windows-1252 characters: a longer path is cut, and a path with a
    // character the code page lacks cannot be kept at all.
    const QString kept = path.left(255);
    if (!field.SetUtf8(kept.toStdString())) {
        const QString text =
            EnglishUI
                ? QStringLiteral("This path holds characters the sundial cannot keep:\n")
                : QStringLiteral(
                      "Ce chemin contient des caractères que le cadran ne peut pas garder :\n");
        Ui().Ask(this, text + path, title, MessageIcon::Exclamation, AskButtons::Ok);
        return false;
    }
    RecordChange();
    return true;
}

void DialWindow::ChoosePhotograph() {
    const QString title =
        EnglishUI ? QStringLiteral("Picture of sundial") : QStringLiteral("Photographie du cadran");
    if (ChoosePicture(dial_.PhotoFile, title,
                      Utf8(EnglishUI ? kEnglishPhotoFilter : kPictureFilter))) {
        UpdatePhotoItem();
    }
}

void DialWindow::ChooseWallpaper() {
    const QString title = EnglishUI ? QStringLiteral("Wall paper") : QStringLiteral("Papier peint");
    if (ChoosePicture(dial_.WallpaperFile, title,
                      Utf8(EnglishUI ? kEnglishWallpaperFilter : kPictureFilter))) {
        Repaint();
    }
    UpdateEraseItem();
}

void DialWindow::RemoveWallpaper() {
    if (!dial_.WallpaperFile.empty()) {
        dial_.WallpaperFile.SetBytes("");
        RecordChange();
        Repaint();
    }
    UpdateEraseItem();
}

} // namespace umbrak
