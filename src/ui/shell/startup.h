// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace umbrak {

// What the command line asks of the program: the English interface (--english), and the other
// arguments, the dial files to open at start (a file manager gives several), the first of them
// apart.
struct StartOptions {
    bool english = false;
    bool hasStartFile = false;
    QString startFile;
    QStringList startFiles;
};

// `arguments` without the program's name.
StartOptions ParseStartArguments(const QStringList& arguments);

// Why the program cannot show its windows on this display: empty when it can (or cannot tell),
// otherwise a message for the terminal. An X display named by DISPLAY that does not answer is
// caught here, before the toolkit would abort on it.
QString DisplayProblem(const char* program);

// The program: start-up, the main window and its dialogs, the event loop. Returns the exit
// code.
int RunUmbrak(int argc, char** argv);

} // namespace umbrak
