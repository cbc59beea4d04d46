// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include "model/sundial.h"
#include "support/dialogwindow.h"
#include "support/scriptedui.h"
#include "ui/programdialogs.h"
#include "ui/shell/aboutdialog.h"
#include "ui/shell/helpcommands.h"
#include "ui/shell/mainform.h"
#include "ui/shell/memorystatus.h"
#include "ui/shell/systeminfodialog.h"
#include "version.h"

namespace umbrak {
namespace {

// 2^20 = 1,048,576 bytes; for example, 512 * kMiB is 536,870,912 bytes.
constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// Parent folders are made first, so a path such as en/documentationV5.htm works in an empty
// temporary folder. The ASSERT only leaves this helper, not the calling test.
void WriteFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("texte\n");
}

// A main window with the program's dialogs, a guide folder and a settings folder of its own.
class HelpMenuTest : public ::testing::Test {
protected:
    // dialogs is built after form, since it is declared after it, so it can take &form. The guide
    // folders are replaced by the empty temporary guide folder. User-scope INI settings are
    // redirected into settingsDir, so SetSite never touches the real configuration.
    HelpMenuTest() : dialogs(&form) {
        form.SetDialogs(&dialogs);
        EnglishUI = false;
        SetGuideFolders(QStringList{guide.path()});
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }
    // Undoes each change made by the constructor. The settings path goes back to the platform's
    // generic config location, and the guide folders go back to the program's own.
    ~HelpMenuTest() override {
        form.SetDialogs(nullptr);
        SetGuideFolders(std::nullopt);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        EnglishUI = savedEnglish_;
    }
    // Writes under the same INI scope the constructor redirected, so the value lands in
    // settingsDir.
    void SetSite(const QString& site) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Umbrak"),
                           QStringLiteral("Umbrak"));
        settings.setValue(QLatin1String(kSiteSettingKey), site);
    }
    // A click on an item of the help menu.
    void Run(const char* item) {
        QAction* action = form.findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        // QAction::trigger does nothing on a disabled action, so without this check a disabled
        // item would pass every "nothing happened" expectation.
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
    }
    // Besides collecting the texts, this checks that every box asked so far was an Exclamation, so
    // each comparison with Texts() checks the icon too.
    QStringList Texts() const {
        QStringList texts;
        for (const test::AskedQuestion& q : ui.questions) {
            EXPECT_EQ(q.icon, MessageIcon::Exclamation) << q.text.toStdString();
            texts << q.text;
        }
        return texts;
    }

    test::ScriptedUi ui;
    TMainForm form;
    ProgramDialogs dialogs;
    QTemporaryDir guide;
    QTemporaryDir settingsDir;

private:
    bool savedEnglish_ = EnglishUI;
};

TEST_F(HelpMenuTest, ReadMeOpensInTheEditorOrSaysWhy) {
    const QString readMe = guide.filePath(QStringLiteral("lisezmoi.txt"));
    const QString before = QDir::currentPath();

    // The guide folder is still empty here, so the first run can only report the missing file.
    Run("Lisezmoi1");
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Fichier lisezmoi.txt absent!")});
    EXPECT_TRUE(ui.openedTextFiles.empty());

    WriteFile(readMe);
    ui.questions.clear();
    Run("Lisezmoi1");
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ui.openedTextFiles, std::vector<QString>{readMe});

    // With the editor failing to start, the file exists but the message changes to say it cannot
    // be shown.
    ui.textEditorStarts = false;
    Run("Lisezmoi1");
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Fichier lisezmoi.txt non visualisable!")});
    // Relative picture names of open dials keep their base.
    EXPECT_EQ(QDir::currentPath(), before);
}

// The guide page opens in the browser; when it is missing or nothing opens it the user is told
// in a box (and given the file's path), rather than left clicking a menu item that does nothing.
TEST_F(HelpMenuTest, DocumentationOpensTheGuidePageOrSaysWhyNot) {
    // No page exists yet: nothing reaches the desktop and the user gets the not-found text.
    Run("Index1");
    EXPECT_TRUE(ui.openedUrls.empty());
    EXPECT_EQ(Texts(), QStringList{QStringLiteral(
                           "Le guide de l'utilisateur (documentationV5.htm) est introuvable.")});

    const QString page = guide.filePath(QStringLiteral("documentationV5.htm"));
    WriteFile(page);
    ui.questions.clear();
    Run("Index1");
    EXPECT_EQ(ui.openedUrls, std::vector<QUrl>{QUrl::fromLocalFile(page)});
    EXPECT_TRUE(ui.questions.empty());

    const struct {
        bool english;
        QString text;
    } cases[] = {
        {false, QStringLiteral("Aucun navigateur n'a pu ouvrir le guide de l'utilisateur :\n%1\n"
                               "Ouvrez ce fichier avec un navigateur web.")},
        {true, QStringLiteral("No browser could open the user's guide:\n%1\n"
                              "Open this file in a web browser.")},
    };
    // The page now exists, but every open fails. The expected text is checked in each language
    // with %1 replaced by the page's path.
    ui.urlOpens = false;
    for (const auto& c : cases) {
        EnglishUI = c.english;
        ui.questions.clear();
        Run("Index1");
        EXPECT_EQ(Texts(), QStringList{c.text.arg(page)});
        EXPECT_EQ(ui.questions.at(0).icon, MessageIcon::Exclamation);
    }
}

TEST_F(HelpMenuTest, WebSiteOpensOnlyAWebAddressFromTheSetting) {
    struct Case {
        const char* setting; // nullptr: no setting
        bool browserStarts;
        const char* opened; // nullptr: nothing given to the desktop
        bool warned;
    };
    // The settings file is never cleared between cases, so the nullptr case has to come first to
    // see no setting at all. Only http and https addresses reach the browser, with surrounding
    // spaces trimmed. Any other scheme, a bare path or an empty value is refused with the same
    // warning a failed browser gets.
    const Case cases[] = {
        {nullptr, true, UMBRAK_HOMEPAGE, false},
        {"https://cadrans.example.org/umbrak", true, "https://cadrans.example.org/umbrak", false},
        {"http://cadrans.example.org/", false, "http://cadrans.example.org/", true},
        {" https://cadrans.example.org/ ", true, "https://cadrans.example.org/", false},
        {"file:///etc/passwd", true, nullptr, true},
        {"javascript:alert(1)", true, nullptr, true},
        {"/usr/bin/xterm", true, nullptr, true},
        {"", true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        if (c.setting != nullptr) {
            SetSite(QString::fromUtf8(c.setting));
        }
        ui.urlOpens = c.browserStarts;
        ui.openedUrls.clear();
        ui.questions.clear();
        Run("SiteinternetUmbrak1");
        if (c.opened != nullptr) {
            EXPECT_EQ(ui.openedUrls, std::vector<QUrl>{QUrl(QString::fromUtf8(c.opened))});
        } else {
            EXPECT_TRUE(ui.openedUrls.empty());
        }
        EXPECT_EQ(Texts(),
                  c.warned ? QStringList{QStringLiteral("Connection impossible")} : QStringList{});
    }
}

// Cases are worked from the files written below. The English documentation comes from built's en/
// copy even though installed has a French one earlier in the list, so the en/ copies are searched
// before any plain name. lisezmoi.txt has no en/ copy, so both languages get built's plain file.
// An absent name gives an empty string.
TEST(GuideFile, FirstFolderThatHasItEnglishFirstForTheEnglishInterface) {
    QTemporaryDir installed;
    QTemporaryDir built;
    WriteFile(built.filePath(QStringLiteral("lisezmoi.txt")));
    WriteFile(installed.filePath(QStringLiteral("documentationV5.htm")));
    WriteFile(built.filePath(QStringLiteral("documentationV5.htm")));
    WriteFile(built.filePath(QStringLiteral("en/documentationV5.htm")));
    const QStringList folders{installed.path(), built.path()};
    struct Case {
        bool english;
        const char* name;
        QString expected;
    };
    const Case cases[] = {
        {false, "lisezmoi.txt", built.filePath(QStringLiteral("lisezmoi.txt"))},
        {true, "lisezmoi.txt", built.filePath(QStringLiteral("lisezmoi.txt"))},
        {false, "documentationV5.htm", installed.filePath(QStringLiteral("documentationV5.htm"))},
        {true, "documentationV5.htm", built.filePath(QStringLiteral("en/documentationV5.htm"))},
        {false, "absent.txt", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.english ? " en" : " fr"));
        const ScopedEnglishUI language(c.english);
        EXPECT_EQ(GuideFile(QString::fromLatin1(c.name), folders), c.expected);
    }
    // The program's own folders: beside it once installed, then the build tree's copy.
    SetGuideFolders(std::nullopt);
    const QDir program(QCoreApplication::applicationDirPath());
    EXPECT_EQ(GuideFolders(),
              (QStringList{QDir::cleanPath(program.filePath(QStringLiteral("../share/umbrak"))),
                           program.filePath(QStringLiteral("share/umbrak"))}));
}

// The day comes first, then the month, then the year, joined by " / ", so 7 March 2004 gives "7 /
// 3 / 2004".
TEST(AboutDateText, DayMonthYearWithoutLeadingZeros) {
    EXPECT_EQ(AboutDateText(QDate(2004, 3, 7)), QStringLiteral("7 / 3 / 2004"));
    EXPECT_EQ(AboutDateText(QDate(1999, 12, 31)), QStringLiteral("31 / 12 / 1999"));
}

// Two scripts are queued in order. The About script clicks SystemeBtn while About is still open,
// so the system window runs inside it and takes the second script; then About's OK is clicked.
// dialogRuns confirms that nesting order.
TEST_F(HelpMenuTest, AboutWindowShowsTitleVersionDateAndRunsTheSystemWindow) {
    QString caption;
    QString version;
    QString date;
    ui.dialogScripts.push_back([&](QDialog& about) {
        caption = about.windowTitle();
        version = test::Control<QLabel>(about, "LabelVersion")->text();
        date = test::Control<QLabel>(about, "DateLb")->text();
        test::Click(about, "SystemeBtn");
        test::Click(about, "OKBtn");
    });
    ui.dialogScripts.push_back([](QDialog& info) { test::Click(info, "OKBtn"); });
    Run("HelpAboutItem");

    EXPECT_EQ(ui.dialogRuns,
              (std::vector<QString>{QStringLiteral("FormAPropos"), QStringLiteral("FormInfoSys")}));
    EXPECT_EQ(caption, QStringLiteral("A propos de ") + form.windowTitle());
    EXPECT_TRUE(caption.startsWith(QStringLiteral("A propos de Umbrak ")));
    EXPECT_EQ(version, QStringLiteral("Version: %1.%2.%3.0")
                           .arg(kUmbrakVersionMajor)
                           .arg(kUmbrakVersionMinor)
                           .arg(kUmbrakVersionPatch));
    // The date shown is the executable file's last-modified date. The pattern also checks its
    // shape: one- or two-digit day and month with no leading zero, then a four-digit year.
    const QDate built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    EXPECT_EQ(date, AboutDateText(built));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-9]\\d? / [1-9]\\d? / \\d{4}$"))
                    .match(date)
                    .hasMatch())
        << date.toStdString();
}

// The system name gets a capital first letter and is followed by the kernel version. The
// distribution is added in parentheses only when given; with an empty one, nothing follows the
// version.
TEST(SystemLine, KernelVersionAndDistribution) {
    EXPECT_EQ(SystemLine(QStringLiteral("linux"), QStringLiteral("6.1.0-18-amd64"),
                         QStringLiteral("Debian GNU/Linux 12 (bookworm)")),
              QStringLiteral("Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))"));
    EXPECT_EQ(SystemLine(QStringLiteral("freebsd"), QStringLiteral("14.0"), QString()),
              QStringLiteral("Freebsd 14.0"));
}

TEST(FreePercent, RoundedShareAndNothingForNoMemory) {
    const struct {
        std::uint64_t avail, total;
        int percent;
    } cases[] = {{128 * kMiB, 512 * kMiB, 25}, {1, 3, 33}, {2, 3, 67}, {0, 0, 0}, {5, 5, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(FreePercent(c.avail, c.total), c.percent) << c.avail << "/" << c.total;
    }
}

TEST(SystemInfo, FiguresFromTheMemoryStatusRefreshedWhileShown) {
    test::ScriptedUi ui;
    SystemInfoDialog info;
    // The fields run total physical, available physical, total swap, available swap. The lambda
    // captures status by reference, so reassigning status inside the script changes what the next
    // tick reads.
    MemoryStatus status{512 * kMiB, 128 * kMiB, 0, 0};
    info.SetMemorySource([&status] { return status; });
    auto* timer = info.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());

    // Figures of four digits and more carry the locale's group separator, so the expected texts
    // are built with it rather than a fixed character.
    const QChar group = QLocale().groupSeparator().at(0);
    ui.dialogScripts.push_back([&](QDialog& dialog) {
        const auto text = [&](const char* name) {
            return test::Control<QLabel>(dialog, name)->text();
        };
        const auto gauge = [&](const char* name) {
            return test::Control<QProgressBar>(dialog, name)->value();
        };
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Informations système"));
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(text("OS").contains(QSysInfo::kernelVersion())) << text("OS").toStdString();
        // PhysMem shows total minus available: 512 - 128 = 384 MiB. Gauge1 is the available share,
        // 128/512 = 25.
        EXPECT_EQ(text("PhysMem"), QStringLiteral("384 Mo"));
        EXPECT_EQ(text("AvailPhys"), QStringLiteral("128 Mo"));
        EXPECT_EQ(gauge("Gauge1"), 25);
        // No swap at all: no figure and an empty gauge.
        EXPECT_EQ(text("PageMem"), QStringLiteral(" Mo"));
        EXPECT_EQ(text("AvailPage"), QStringLiteral(" Mo"));
        EXPECT_EQ(gauge("Gauge2"), 0);

        // Swap total is 2048 MiB and available is 1536 MiB plus 123 bytes. Used is 511.9999 MiB,
        // shown as 511, so the figure is rounded down. Available shows 1536 and Gauge2 shows
        // 1536/2048 = 75.
        status = {4096 * kMiB, 1024 * kMiB, 2048 * kMiB, 1536 * kMiB + 123};
        info.TimerTick();
        EXPECT_EQ(text("PhysMem"), QStringLiteral("3") + group + QStringLiteral("072 Mo"));
        EXPECT_EQ(text("AvailPhys"), QStringLiteral("1") + group + QStringLiteral("024 Mo"));
        EXPECT_EQ(gauge("Gauge1"), 25);
        EXPECT_EQ(text("PageMem"), QStringLiteral("511 Mo"));
        EXPECT_EQ(text("AvailPage"), QStringLiteral("1") + group + QStringLiteral("536 Mo"));
        EXPECT_EQ(gauge("Gauge2"), 75);
        test::Click(dialog, "OKBtn");
    });
    // ExecDialog runs the queued script, which ends with OK. The timer is active only while the
    // dialog is shown.
    EXPECT_EQ(Ui().ExecDialog(info), QDialog::Accepted);
    EXPECT_FALSE(timer->isActive());
}

TEST(ParseMemInfo, TotalsAndFreeFiguresInBytes) {
    const char sample[] = "MemTotal:       16314496 kB\n"
                          "MemFree:         1234567 kB\n"
                          "MemAvailable:    8157248 kB\n"
                          "Buffers:          345678 kB\n"
                          "SwapCached:            0 kB\n"
                          "SwapTotal:       2097148 kB\n"
                          "SwapFree:        2097148 kB\n"
                          "HugePages_Total:       0\n";
    // Each kB figure is multiplied by 1024. Available physical memory comes from MemAvailable
    // (8157248), not MemFree (1234567).
    const MemoryStatus m = ParseMemInfo(sample);
    EXPECT_EQ(m.totalPhys, std::uint64_t{16314496} * 1024);
    EXPECT_EQ(m.availPhys, std::uint64_t{8157248} * 1024);
    EXPECT_EQ(m.totalPage, std::uint64_t{2097148} * 1024);
    EXPECT_EQ(m.availPage, std::uint64_t{2097148} * 1024);

    // An older kernel without MemAvailable, no swap lines, a malformed figure.
    const MemoryStatus old = ParseMemInfo("MemTotal: 1000 kB\nMemFree: 250 kB\nSwapFree: x kB");
    // Without MemAvailable, MemFree gives the available figure. With no SwapTotal line and an
    // unreadable SwapFree, both swap figures are 0.
    EXPECT_EQ(old.totalPhys, 1000u * 1024);
    EXPECT_EQ(old.availPhys, 250u * 1024);
    EXPECT_EQ(old.totalPage, 0u);
    EXPECT_EQ(old.availPage, 0u);

    // A free figure above its total is held to the total.
    EXPECT_EQ(ParseMemInfo("SwapTotal: 10 kB\nSwapFree: 20 kB\n").availPage, 10u * 1024);
}

} // namespace
} // namespace umbrak
