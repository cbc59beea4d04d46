// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QWidget;

namespace umbrak {

class TFDate;
class THeureDlg;

// The dialogs and tools the program keeps one of, made at start-up in their order and living
// until the end of the run; each acts on the record of the active dial window when it is shown.
// The set owns them; they are children of `owner` for their placement and must go before it.
class ProgramDialogs {
public:
    explicit ProgramDialogs(QWidget* owner);
    ~ProgramDialogs();
    ProgramDialogs(const ProgramDialogs&) = delete;
    ProgramDialogs& operator=(const ProgramDialogs&) = delete;

    // "Date des arcs".
    TFDate& DateDlg() const { return *dateDlg_; }
    // "Date et heure du cadran".
    THeureDlg& HeureDlg() const { return *heureDlg_; }

private:
    std::unique_ptr<TFDate> dateDlg_;
    std::unique_ptr<THeureDlg> heureDlg_;
};

} // namespace umbrak
