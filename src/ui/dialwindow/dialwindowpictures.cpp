// SPDX-License-Identifier: GPL-3.0-or-later
// The dial window's pictures: the photograph and the wallpaper chosen, removed and shown.
#include <QDir>
#include <QFileInfo>

#include "model/sundial.h"
#include "ui/dialwindow/dialwindowimpl.h"
#include "ui/programstate.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {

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
        Ui().Ask(this, Text(UiText::PathNotKept) + path, title, MessageIcon::Exclamation,
                 AskButtons::Ok);
        return false;
    }
    RecordChange();
    return true;
}

void DialWindow::ChoosePhotograph() {
    if (ChoosePicture(dial_.PhotoFile, Text(UiText::PhotographTitle),
                      Text(UiText::PhotographFilter))) {
        UpdatePhotoItem();
    }
}

void DialWindow::ChooseWallpaper() {
    if (ChoosePicture(dial_.WallpaperFile, Text(UiText::WallpaperTitle),
                      Text(UiText::WallpaperFilter))) {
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
