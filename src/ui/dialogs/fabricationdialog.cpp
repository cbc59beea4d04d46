// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/fabricationdialog.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "model/sundial.h"
#include "output/fabfiles.h"
#include "trace/tracesettings.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/programsettings.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

// The thickest style plate the dialog takes (mm), and its steps.
constexpr double kMaxThicknessMm = 50;
// The spin box takes 0 to 50 mm with one decimal, and its arrows move by half a millimetre: 0,
// 0.5, 1.0 and so on.
constexpr double kThicknessStepMm = 0.5;

// Inside the program's settings the keys read as "Fabrication/Folder" and "Fabrication/Thickness".
constexpr const char* kSettingsGroup = "Fabrication";
constexpr const char* kFolderKey = "Folder";
constexpr const char* kThicknessKey = "Thickness";

// The buddy lets the label's shortcut letter move focus to its field.
QLabel* NewLabel(UiText text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(Text(text), parent);
    label->setBuddy(buddy);
    return label;
}

// The pack's files that `folder` already holds.
QStringList ExistingFiles(const QString& folder, const std::vector<std::string>& names) {
    QStringList existing;
    for (const std::string& name : names) {
        const QString file = QString::fromStdString(name);
        if (QFileInfo::exists(QDir(folder).filePath(file))) {
            existing.append(file);
        }
    }
    return existing;
}

// Called only after OK and before the pack is written, so a cancelled dialog keeps the last
// values, while a failed write still records the new ones.
void Remember(const FabricationDialog& dialog) {
    ProgramSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    settings.setValue(QLatin1String(kFolderKey), dialog.Folder());
    settings.setValue(QLatin1String(kThicknessKey), dialog.Options().thicknessMm);
    settings.endGroup();
}

// With nothing stored, the folder starts at the home folder and the thickness at 0; a stored
// thickness above 50 is clamped to 50 by the spin box.
void Recall(FabricationDialog& dialog) {
    ProgramSettings settings;
    settings.beginGroup(QLatin1String(kSettingsGroup));
    // Setting the text fires textChanged, which enables OK when the recalled folder is not blank.
    dialog.SetFolder(settings.value(QLatin1String(kFolderKey), QDir::homePath()).toString());
    dialog.SetThickness(settings.value(QLatin1String(kThicknessKey), 0.0).toDouble());
    settings.endGroup();
}

// The file names of `paths`, one a line.
QString FileList(const std::vector<std::string>& paths) {
    QStringList names;
    for (const std::string& path : paths) {
        names.append(QFileInfo(QString::fromStdString(path)).fileName());
    }
    return names.join(QLatin1Char('\n'));
}

} // namespace

FabricationDialog::FabricationDialog(bool analemmatic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FabricationDlg"));
    setWindowTitle(Text(UiText::FabricationTitle));
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("FolderEdit"));
    auto* browse = new QPushButton(Text(UiText::FabricationBrowse), this);
    browse->setObjectName(QStringLiteral("BrowseBtn"));
    thickness_ = new QDoubleSpinBox(this);
    thickness_->setObjectName(QStringLiteral("ThicknessEdit"));
    thickness_->setRange(0, kMaxThicknessMm);
    thickness_->setDecimals(1);
    thickness_->setSingleStep(kThicknessStepMm);
    dateScaleApart_ = new QCheckBox(Text(UiText::FabricationDateScaleApart), this);
    dateScaleApart_->setObjectName(QStringLiteral("DateScaleApartCheck"));
    // For a dial that is not analemmatic the box stays disabled, and Options then reports false
    // whatever its check.
    dateScaleApart_->setEnabled(analemmatic);
    ok_ = NewOkButton("OkBtn", this);
    auto* cancel = NewCancelButton("CancelBtn", this);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(NewLabel(UiText::FabricationFolder, folder_, this), folderRow);
    form->addRow(NewLabel(UiText::FabricationThickness, thickness_, this), thickness_);
    form->addRow(QString(), dateScaleApart_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(browse, &QPushButton::clicked, this, &FabricationDialog::BrowseBtnClick);
    // Trimmed, so a folder made only of spaces keeps OK disabled.
    connect(folder_, &QLineEdit::textChanged, this,
            [this](const QString& text) { ok_->setEnabled(!text.trimmed().isEmpty()); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // OK starts disabled: the line edit starts empty, and only a change of its text turns OK on.
    ok_->setEnabled(false);
}

QString FabricationDialog::Folder() const {
    return folder_->text().trimmed();
}

void FabricationDialog::SetFolder(const QString& folder) {
    folder_->setText(folder);
}

FabOptions FabricationDialog::Options() const {
    FabOptions options;
    options.thicknessMm = thickness_->value();
    options.dateScaleApart = dateScaleApart_->isEnabled() && dateScaleApart_->isChecked();
    options.english = EnglishUI;
    return options;
}

void FabricationDialog::SetThickness(double mm) {
    thickness_->setValue(mm);
}

void FabricationDialog::BrowseBtnClick() {
    // The folder dialog starts at the typed folder; an empty answer leaves the field as it was.
    const QString chosen = Ui().ExistingFolder(this, Text(UiText::FabricationTitle), Folder());
    if (!chosen.isEmpty()) {
        SetFolder(chosen);
    }
}

void FabricationCommand(QWidget* parent, Sundial& dial, const TraceSettings& settings) {
    FabricationDialog dialog(dial.DialType == kDialAnalemmatic, parent);
    Recall(dialog);
    if (Ui().ExecDialog(dialog) != QDialog::Accepted) {
        return;
    }
    Remember(dialog);
    // A relative folder is resolved against the current working folder, so "pack" becomes a folder
    // pack inside it; this one absolute path serves the check, the writing and the messages.
    const QString folder = QFileInfo(dialog.Folder()).absoluteFilePath();
    const FabOptions options = dialog.Options();
    const QStringList existing = ExistingFiles(folder, FabricationFileNames(dial, options));
    // The question comes only when some files would be replaced; any answer but Yes ends the
    // command before anything is written.
    if (!existing.isEmpty() &&
        Ui().Ask(parent,
                 Text(UiText::FabricationReplaceQuestion).arg(existing.join(QLatin1Char('\n'))),
                 Text(UiText::FabricationTitle), MessageIcon::Question,
                 AskButtons::YesNo) != Answer::Yes) {
        return;
    }
    std::vector<std::string> written;
    // `written` collects the paths of the files made, and the closing message lists them by name.
    const Status status =
        WriteFabricationFiles(folder.toStdString(), dial, settings, options, &written);
    // A failed Status ends the command with the failure message naming the folder, and the success
    // message is not shown.
    if (!status) {
        TellSaveFailure(parent, status, folder);
        return;
    }
    // The folder and the file list fill the text's two lowest-numbered markers.
    Ui().Ask(parent, Text(UiText::FabricationWritten).arg(folder, FileList(written)),
             Text(UiText::FabricationTitle), MessageIcon::Information, AskButtons::Ok);
}

} // namespace umbrak
