// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/startup.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "output/picturedecoder.h"
#include "output/printer.h"
#include "output/qtenvironment.h"
#include "ui/programdialogs.h"
#include "ui/programstate.h"
#include "ui/shell/mainform.h"
#include "ui/shell/splash.h"
#include "ui/texts/qtwords.h"
#include "ui/uiservices.h"
#include "version.h"

#ifndef UMBRAK_TITLE
#define UMBRAK_TITLE UMBRAK_FRENCH_TITLE
#endif

namespace umbrak {
namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Whether the X server of `display` accepts a connection, asked through the X client library
// that the toolkit's X platform itself loads; true when that library is not there to ask.
bool XDisplayAnswers(const QByteArray& display) {
    void* xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (xcb == nullptr) {
        return true;
    }
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* connection = connect(display.constData(), nullptr);
        answers = connection != nullptr && hasError(connection) == 0;
        if (connection != nullptr) {
            disconnect(connection);
        }
    }
    ::dlclose(xcb);
    return answers;
}

// Dates and numbers in the user's locale; a bare C locale gives way to the interface's.
void ChooseLocale(bool english) {
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C) {
        QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                    : QLocale(QLocale::French, QLocale::France));
    } else {
        QLocale::setDefault(system);
    }
}

} // namespace

StartOptions ParseStartArguments(const QStringList& arguments) {
    StartOptions options;
    for (const QString& arg : arguments) {
        if (arg == QLatin1String("--english")) {
            options.english = true;
        } else {
            if (!options.hasStartFile) {
                options.startFile = arg;
                options.hasStartFile = true;
            }
            options.startFiles << arg;
        }
    }
    return options;
}

QString DisplayProblem(const char* program) {
    const QString run = QStringLiteral("Start it from a desktop session, or under a virtual X "
                                       "server:\n    xvfb-run -a %1\n")
                            .arg(QString::fromLocal8Bit(program));
    if (!HasDisplay()) {
        return QStringLiteral("umbrak: there is no display to show the program's windows.\n") + run;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool x11 = platform.isEmpty() ? qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                        : platform.startsWith("xcb");
    const QByteArray display = qgetenv("DISPLAY");
    if (x11 && !display.isEmpty() && !XDisplayAnswers(display)) {
        return QStringLiteral("umbrak: the display %1 cannot be reached.\n")
                   .arg(QString::fromLocal8Bit(display)) +
               run;
    }
    return {};
}

int RunUmbrak(int argc, char** argv) {
    // What the program's units set up before anything else: the sun table, the
    // simulation off at the present instant. The current directory is the one the program
    // was started in: dials are saved there, not beside the program.
    BuildSunTable();
    ShadowSimulation = false;
    // A dial that takes longer to trace than a few milliseconds is traced away from the
    // windows: a dense one would hold the program up at each paint.
    TraceWaitMs = 5;
    // Pictures too: a metafile's helper may take seconds; a small picture is drawn at once.
    PictureWaitMs = 50;

    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const StartOptions options = ParseStartArguments(arguments);
    QString title = QStringLiteral(UMBRAK_TITLE);
    if (options.english) {
        title = QStringLiteral(UMBRAK_ENGLISH_TITLE);
    }

    const QString problem = DisplayProblem(argv[0]);
    if (!problem.isEmpty()) {
        std::fputs(problem.toLocal8Bit().constData(), stderr);
        return 1;
    }

    PrepareQtRuntimeFolder();
    QApplication app(argc, argv);
    // No display name: the toolkit would add it to every window's title, which the program's
    // own titles say already.
    QApplication::setApplicationName(QStringLiteral("Umbrak"));
    QApplication::setWindowIcon(TSplashForm::MakeWindowIcon());
    const CivilDateTime now = [] {
        const QDateTime t = QDateTime::currentDateTime();
        return CivilDateTime{t.date().year(),   t.date().month(),  t.date().day(), t.time().hour(),
                             t.time().minute(), t.time().second(), t.time().msec()};
    }();
    SimulationTime = EncodeDateTime(now);

    // The interface language follows the title.
    EnglishUI = title.contains(QLatin1String("US"));
    ChooseLocale(EnglishUI);
    // Qt's own words (the buttons of message boxes, the file dialogs) in the interface's
    // language.
    if (!EnglishUI) {
        InstallQtFrenchWords(*QCoreApplication::instance());
    }

    DesktopUiServices desktop;
    SetUiServices(&desktop);
    SetMessageService(&desktop);
    QtPictureDecoder pictures;
    SetPictureDecoder(&pictures);

    TSplashForm splash(title);
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    int status = 0;
    {
        TMainForm mainForm;
        desktop.SetFallbackParent(&mainForm);
        ProgramPrinter printer;
        mainForm.SetPrinter(&printer);
        ProgramDialogs dialogs(&mainForm);
        mainForm.SetDialogs(&dialogs);
        mainForm.SetStartFiles(options.startFiles);
        splash.hide();
        mainForm.show();
        status = app.exec();
        mainForm.SetDialogs(nullptr);
        mainForm.SetPrinter(nullptr);
        desktop.SetFallbackParent(nullptr);
    }
    SetPictureDecoder(nullptr);
    SetMessageService(nullptr);
    SetUiServices(nullptr);
    return status;
}

} // namespace umbrak
