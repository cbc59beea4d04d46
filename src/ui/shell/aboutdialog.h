// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;

namespace umbrak {

class SystemInfoDialog;

// "A propos de ...": the program's title, version and date, a notice, the credits, and the
// button "Système" that shows the system information window. Controls: LabelTitre,
// LabelVersion, DateLb, Notice, Credits, Image1 to Image3, SystemeBtn, OKBtn.
// Form "FormAPropos".
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    // infoSys  the program's system information window, run by "Système"
    explicit AboutDialog(SystemInfoDialog& infoSys, QWidget* parent = nullptr);

    // On showing: the caption from the application title, the program file's date and the
    // version.
    void FormActivate();
    // "Système": the system information window, modal.
    // Control "SystemeBtn".
    void SystemButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    SystemInfoDialog& systemInfo_;
    QLabel* dateLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
};

// A date as day " / " month " / " year, without leading zeros ("7 / 3 / 2004").
QString AboutDateText(const QDate& date);

} // namespace umbrak
