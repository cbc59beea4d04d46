// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/startup.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>

#include "astro/datetime.h"
#include "astro/ephemeris.h"
#include "output/picturedecoder.h"
#include "output/qtenvironment.h"
#include "trace/tracestate.h"
#include "ui/dialwindow/heurecad.h"
#include "ui/dialwindow/udate.h"
#include "ui/shell/mainform.h"
#include "ui/shell/splash.h"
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

int RunUmbrak(int argc, char** argv) {
    // What the program's units set up before anything else: the sun table, no listing, the
    // simulation off at the present instant. The current directory is the one the program
    // was started in: dials are saved there, not beside the program.
    BuildSunTable();
    ListingMode = false;
    ShadowSimulation = false;

    QString title = QStringLiteral(UMBRAK_TITLE);
    QString startFile;
    bool startFileSeen = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--english")) {
            title = QStringLiteral(UMBRAK_ENGLISH_TITLE);
        } else if (!startFileSeen) {
            startFile = arg;
            startFileSeen = true;
        }
    }

    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "umbrak: there is no display to show the program's windows.\n"
                     "Start it from a desktop session, or under a virtual X server:\n"
                     "    xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }

    PrepareQtRuntimeFolder();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Umbrak"));
    QApplication::setApplicationDisplayName(title);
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
    QTranslator qtWords;
    if (!EnglishUI &&
        qtWords.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtWords);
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
        TFDate dateDlg(&mainForm);
        THeureDlg heureDlg(mainForm, &mainForm);
        mainForm.SetDialogs(&heureDlg, &dateDlg);
        if (startFileSeen) {
            mainForm.SetStartFile(startFile);
        }
        splash.hide();
        mainForm.show();
        status = app.exec();
    }
    SetPictureDecoder(nullptr);
    SetMessageService(nullptr);
    SetUiServices(nullptr);
    return status;
}

} // namespace umbrak
