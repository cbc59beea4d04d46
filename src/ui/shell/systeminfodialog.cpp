// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/systeminfodialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ui/dialogs/dialogbuttons.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// One refresh of the memory figures per second while the dialog is shown; it is the interval of
// the timer made in the constructor.
constexpr int kRefreshMs = 1000;

// The parent owns the new label. An object name is set only when one is given, so the figure
// labels carry the names listed in the header and the plain caption labels stay unnamed.
QLabel* NewLabel(const QString& text, QWidget* parent, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name != nullptr) {
        label->setObjectName(QLatin1String(name));
    }
    return label;
}

// The range 0 to 100 matches what FreePercent returns. "%p" is replaced by the value in per cent,
// so 38 shows as "38 %", with a space before the sign.
QProgressBar* NewGauge(const char* name, QWidget* parent) {
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(QLatin1String(name));
    gauge->setRange(0, 100);
    gauge->setValue(0);
    gauge->setFormat(QStringLiteral("%p %"));
    return gauge;
}

} // namespace

// Only the first character of the kernel's name is raised to upper case. The trim removes the
// joining space when either part is empty: ("linux", "", "") gives "Linux", not "Linux ".
QString SystemLine(const QString& kernelType, const QString& kernelVersion,
                   const QString& productName) {
    QString kernel = kernelType;
    if (!kernel.isEmpty()) {
        kernel[0] = kernel[0].toUpper();
    }
    QString line = (kernel + QLatin1Char(' ') + kernelVersion).trimmed();
    if (!productName.isEmpty()) {
        line += QStringLiteral(" (") + productName + QLatin1Char(')');
    }
    return line;
}

QString MebibyteText(std::uint64_t bytes) {
    // Shifting by 20 bits is a whole division by 1 048 576 that drops any remainder: 1 572 864
    // bytes give 1. Anything under one mebibyte gives 0, and then only the unit is shown.
    const std::uint64_t mebibytes = bytes >> 20;
    const QString figure = mebibytes == 0 ? QString() : QLocale().toString(qulonglong{mebibytes});
    return figure + Text(UiText::MebibyteUnit);
}

// With no total there is no share to give, so the result is 0 rather than a division by zero.
int FreePercent(std::uint64_t avail, std::uint64_t total) {
    if (total == 0) {
        return 0;
    }
    // Clamping avail to total keeps the result within the gauge's 0 to 100. lround rounds halves
    // away from zero: avail 3 and total 8 give 37.5, which becomes 38.
    return static_cast<int>(std::lround(static_cast<double>(std::min(avail, total)) /
                                        static_cast<double>(total) * 100.0));
}

SystemInfoDialog::SystemInfoDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormInfoSys"));
    setWindowTitle(Text(UiText::SystemInfoTitle));
    // A fixed window with its close box only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    os_ = NewLabel(QString(), this, "OS");
    os_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    physicalMemory_ = NewLabel(QString(), this, "PhysMem");
    physicalFree_ = NewLabel(QString(), this, "AvailPhys");
    physicalGauge_ = NewGauge("Gauge1", this);
    pagedMemory_ = NewLabel(QString(), this, "PageMem");
    pagedFree_ = NewLabel(QString(), this, "AvailPage");
    pagedGauge_ = NewGauge("Gauge2", this);
    // Each figure column is kept as wide as a six-digit figure with its unit, so the columns do
    // not shift as the values change from one refresh to the next.
    for (QLabel* figure : {physicalMemory_, physicalFree_, pagedMemory_, pagedFree_}) {
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figure->setMinimumWidth(figure->fontMetrics().horizontalAdvance(
            QStringLiteral("000 000") + Text(UiText::MebibyteUnit)));
    }

    auto* grid = new QGridLayout;
    grid->addWidget(NewLabel(Text(UiText::OperatingSystem), this), 0, 0, 1, 4);
    grid->addWidget(os_, 1, 0, 1, 4);
    // An empty row of at least 8 pixels separates the system line from the physical memory block;
    // row 5 does the same before the paged block.
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(NewLabel(Text(UiText::PhysicalMemoryUsed), this), 3, 0);
    grid->addWidget(physicalMemory_, 3, 1);
    grid->addWidget(NewLabel(Text(UiText::FreeMemory), this), 3, 2);
    grid->addWidget(physicalFree_, 3, 3);
    grid->addWidget(physicalGauge_, 4, 0, 1, 4);
    grid->setRowMinimumHeight(5, 8);
    grid->addWidget(NewLabel(Text(UiText::PagedMemoryUsed), this), 6, 0);
    grid->addWidget(pagedMemory_, 6, 1);
    grid->addWidget(NewLabel(Text(UiText::FreeMemory), this), 6, 2);
    grid->addWidget(pagedFree_, 6, 3);
    grid->addWidget(pagedGauge_, 7, 0, 1, 4);

    QPushButton* ok = NewOkButton("OKBtn", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The window takes the size its layout asks for and cannot be resized, in keeping with the
    // fixed-size window flags.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The dialog owns the timer. It does not start until FormActivate runs.
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kRefreshMs);
    connect(timer_, &QTimer::timeout, this, &SystemInfoDialog::TimerTick);
}

void SystemInfoDialog::SetMemorySource(std::function<MemoryStatus()> source) {
    source_ = std::move(source);
}

// The system line is read once for each showing. The figures are filled at once so that the first
// second is not blank, and only then does the timer begin its ticks.
void SystemInfoDialog::FormActivate() {
    os_->setText(SystemLine(QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                            QSysInfo::prettyProductName()));
    ShowMemory();
    timer_->start();
}

void SystemInfoDialog::TimerTick() {
    ShowMemory();
}

void SystemInfoDialog::ShowMemory() {
    // An empty source falls back to ReadMemoryStatus, so the dialog works before SetMemorySource
    // is ever called.
    const MemoryStatus m = source_ ? source_() : ReadMemoryStatus();
    // "Used" is the total minus the free amount, with the free amount clamped to the total. This
    // keeps the unsigned subtraction from wrapping when a source reports more free memory than the
    // total.
    physicalMemory_->setText(MebibyteText(m.totalPhys - std::min(m.availPhys, m.totalPhys)));
    physicalFree_->setText(MebibyteText(m.availPhys));
    // Each gauge shows the free share, not the used share shown in the label beside it.
    physicalGauge_->setValue(FreePercent(m.availPhys, m.totalPhys));
    pagedMemory_->setText(MebibyteText(m.totalPage - std::min(m.availPage, m.totalPage)));
    pagedFree_->setText(MebibyteText(m.availPage));
    pagedGauge_->setValue(FreePercent(m.availPage, m.totalPage));
}

void SystemInfoDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system. Only a show that the program itself
    // asks for refreshes the dialog and starts the timer.
    if (!event->spontaneous()) {
        FormActivate();
    }
}

void SystemInfoDialog::hideEvent(QHideEvent* event) {
    // The timer stops on every hide, whatever the cause, so no tick updates a hidden window.
    timer_->stop();
    QDialog::hideEvent(event);
}

} // namespace umbrak
