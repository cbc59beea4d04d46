// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

#include "ui/dialwindow/activedial.h"
#include "ui/dialwindow/photograph.h"

class QAction;
class QLabel;
class QMenu;

namespace umbrak {

class ProgramPrinter;

// The picture viewer: a window on top of the others that shows the active dial's photograph
// at its own size. Controls: Image1 (the picture, at the top left corner), PopupMenu with
// Imprimer1 ("Imprimer": prints the window's image), Ajuster1 ("Ajuster": the picture fills
// the window, stretched) and Fermer1 ("Fermer": hides the viewer). One is made at start-up;
// it is shown and hidden without blocking the program.
// Form "ViewForm".
class PhotoViewer : public QWidget {
    Q_OBJECT

public:
    explicit PhotoViewer(QWidget* parent = nullptr);

    void SetActiveDialSource(ActiveDialSource source) { activeDial_ = std::move(source); }
    // The program's printer, which Imprimer prints on; none: Imprimer does nothing.
    void SetPrinterSource(std::function<ProgramPrinter*()> source) { printer_ = std::move(source); }

    // Each activation: when the active dial has a photograph, Image1 shows it, the client area
    // takes its size and the caption becomes "name  (WxH)". A photograph that cannot be read
    // leaves Image1 empty with the reason in its place, in the interface's language; one being
    // read in the background, with ReadingPictureText, until it is read. Without a
    // photograph, or without an active dial, the viewer keeps what it showed.
    void FormActivate();
    // The window's image printed on the program's printer, at its size on the screen (smaller
    // when the page is too small), without a print dialog.
    // Form item "Imprimer1".
    void PrintItemClick();
    // Inverts the mark; marked, Image1 fills the client area and stretches the picture to it;
    // unmarked, it goes back to the top left corner at the picture's own size.
    // Form item "Ajuster1".
    void FitItemClick();
    // Form item "Fermer1".
    void CloseItemClick();

    // 434 × 260 pixels, the size of the viewer before it shows a picture.
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Image1's place and stretching after the mark of Ajuster1.
    void PlaceImage();
    // Image1 shows `text` in place of a picture, over the whole client area.
    void ShowText(const QString& text);

    ActiveDialSource activeDial_;
    std::function<ProgramPrinter*()> printer_;
    PhotographCache photograph_;
    QLabel* pictureLabel_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QAction* fitItem_ = nullptr;
    // Image1 shows why the photograph could not be read, or that it is being read.
    bool showsReason_ = false;
};

} // namespace umbrak
