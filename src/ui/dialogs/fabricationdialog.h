// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "fab/parts.h"

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace umbrak {

struct Sundial;
struct TraceSettings;

// "Fichiers de fabrication": where the making pack of a dial goes and how it is made: the
// folder (typed, or chosen with "Parcourir..." through the folder dialog), the thickness of the
// style plate, and, for an analemmatic dial only, the date scale as a plate of its own. OK is
// enabled while a folder is given.
// Form "FabricationDlg".
class FabricationDialog : public QDialog {
    Q_OBJECT

public:
    FabricationDialog(bool analemmatic, QWidget* parent = nullptr);

    QString Folder() const;
    void SetFolder(const QString& folder);
    FabOptions Options() const;
    void SetThickness(double mm);

    // The browse button: the folder dialog, started on the folder given.
    void BrowseBtnClick();

private:
    QLineEdit* folder_ = nullptr;
    QDoubleSpinBox* thickness_ = nullptr;
    QCheckBox* dateScaleApart_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The fabrication files command of the File menu on `dial`: the dialog, started on the folder
// and thickness of the last time (settings group "Fabrication"); on OK, the question whether
// to replace the pack's files that the folder already holds; then the pack, and a message
// naming what was written, or why it could not be.
void FabricationCommand(QWidget* parent, Sundial& dial, const TraceSettings& settings);

} // namespace umbrak
