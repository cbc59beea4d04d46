// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;

namespace umbrak {

class ProgramDialogs;
class ProgramPrinter;
class DialWindow;

// What a sundial window needs of the window that holds it (the main window in the program, a
// stub in tests): the status bar, the simulated time display, the slide show, and the dialogs
// and tools that the program keeps one of.
class DialWindowHost {
public:
    virtual ~DialWindowHost() = default;

    // The StatusLine panel: the mouse reading and hints.
    virtual void SetStatusLine(const QString& text) = 0;
    // The active dial's comment and position in the status bar.
    virtual void UpdateStatusBar() = 0;
    // Empties the comment and position panels (a closing window does it).
    virtual void ClearDialPanels() = 0;
    // The simulated instant, after the shadow simulation was switched.
    virtual void UpdateTimeText() = 0;
    // True while the slide show is on.
    virtual bool SlideShow() const = 0;
    // The single-instance dialogs and tools; nullptr when there are none (some tests).
    virtual ProgramDialogs* Dialogs() = 0;
    // The program's printer, whose page size the page grid shows; nullptr when there is none.
    virtual ProgramPrinter* Printer() = 0;
    // A dial was written to `path` (absolute) by the window's own save.
    virtual void DialSaved(const QString& path) { static_cast<void>(path); }
    // Before `asking` writes its dial to `path`: when another window holds that file (the
    // same file on disk), the user is told which one and true is returned, and nothing may
    // be written. Two windows on one file would each overwrite the other's changes.
    virtual bool RefuseFileOfAnotherWindow(const QString& path, const DialWindow* asking) {
        static_cast<void>(path);
        static_cast<void>(asking);
        return false;
    }
};

} // namespace umbrak
