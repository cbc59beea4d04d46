// SPDX-License-Identifier: GPL-3.0-or-later
// A shown sundial window with the program's real dialogs behind a stub host, and scripted
// answers: its commands open their dialogs, which the test drives through `Command`.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QWidget>

#include <functional>
#include <utility>

#include "support/scriptedui.h"
#include "support/stubhost.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"

namespace umbrak::test {

// A control of a dialog by its object name (a test failure when there is none).
template <typename T> T* Control(QDialog& dialog, const char* name) {
    T* control = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name << " in " << dialog.objectName().toStdString();
    return control;
}

// A click on a button of a dialog, as the user's.
inline void Click(QDialog& dialog, const char* name) {
    if (auto* button = Control<QAbstractButton>(dialog, name)) {
        button->click();
    }
}

class DialogWindowTest : public ::testing::Test {
protected:
    DialogWindowTest() : dialogs(&owner), window(host) {
        host.dialogs = &dialogs;
        window.resize(825, 500);
        window.show();
    }
    ~DialogWindowTest() override {
        DialLogFont = savedFont_;
        ShadowSimulation = savedShadow_;
    }

    // Runs the window's command `item` with `script` acting on the dialog it opens.
    void Command(const char* item, std::function<void(QDialog&)> script) {
        ui.dialogScripts.push_back(std::move(script));
        QAction* action = window.findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        EXPECT_TRUE(ui.dialogScripts.empty()) << item << " opened no dialog";
    }

    ScriptedUi ui;
    QWidget owner;
    ProgramDialogs dialogs;
    StubHost host;
    DialWindow window;

private:
    LogFont savedFont_ = DialLogFont;
    bool savedShadow_ = ShadowSimulation;
};

} // namespace umbrak::test
