// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

#include "ui/shell/memorystatus.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace umbrak {

// "Informations système": the operating system, and the physical and paged memory in use and
// free, refreshed every second while the window is shown. Controls: OS, PhysMem, AvailPhys,
// Gauge1, PageMem, AvailPage, Gauge2, OKBtn; timer Timer1.
// Form "FormInfoSys".
class SystemInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit SystemInfoDialog(QWidget* parent = nullptr);

    // Where the memory figures come from; an empty function brings back the machine's own.
    void SetMemorySource(std::function<MemoryStatus()> source);

    // On showing: the system line and the figures, then the timer runs.
    void FormActivate();
    // One tick of Timer1: the figures again.
    void TimerTick();

protected:
    void showEvent(QShowEvent* event) override;
    // However the window closes, its timer stops.
    void hideEvent(QHideEvent* event) override;

private:
    void ShowMemory();

    std::function<MemoryStatus()> source_;
    QTimer* timer_ = nullptr;
    QLabel* os_ = nullptr;
    QLabel* physicalMemory_ = nullptr;
    QLabel* physicalFree_ = nullptr;
    QProgressBar* physicalGauge_ = nullptr;
    QLabel* pagedMemory_ = nullptr;
    QLabel* pagedFree_ = nullptr;
    QProgressBar* pagedGauge_ = nullptr;
};

// The system line: the kernel's name (capitalised) and version, and the distribution's name in
// brackets when there is one ("Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))").
QString SystemLine(const QString& kernelType, const QString& kernelVersion,
                   const QString& productName);
// A count of bytes in whole mebibytes with the default locale's thousands separators, nothing
// for 0, then the unit: " Mo", " MB" in English.
QString MebibyteText(std::uint64_t bytes);
// The free share in whole per cent, 0 when there is nothing at all.
int FreePercent(std::uint64_t avail, std::uint64_t total);

} // namespace umbrak
