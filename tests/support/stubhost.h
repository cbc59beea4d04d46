// SPDX-License-Identifier: GPL-3.0-or-later
// A host for a sundial window in tests: it records what the window tells the main window.
#pragma once

#include <QString>

#include "ui/dialwindow/dialhost.h"

namespace umbrak::test {

class StubHost final : public DialWindowHost {
public:
    void SetStatusLine(const QString& text) override { statusLine = text; }
    void UpdateStatusBar() override { ++statusBarUpdates; }
    void ClearDialPanels() override { ++panelClears; }
    void UpdateTimeText() override { ++timeTextUpdates; }
    bool SlideShow() const override { return slideShow; }
    ProgramDialogs* Dialogs() override { return dialogs; }
    ProgramPrinter* Printer() override { return printer; }

    QString statusLine;
    int statusBarUpdates = 0;
    int panelClears = 0;
    int timeTextUpdates = 0;
    bool slideShow = false;
    ProgramDialogs* dialogs = nullptr;
    ProgramPrinter* printer = nullptr;
};

} // namespace umbrak::test
