// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/helpcommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include "model/sundial.h"
#include "ui/texts/uitext.h"
#include "ui/uiservices.h"
#include "version.h"

namespace umbrak {
namespace {

// Bare file names, looked up in the guide folders through GuideFile.
constexpr char kReadMe[] = "lisezmoi.txt";
constexpr char kDocumentation[] = "documentationV5.htm";

// A function-local static, so it exists on first use. nullopt means the program's own folders are
// used.
std::optional<QStringList>& GivenGuideFolders() {
    static std::optional<QStringList> folders;
    return folders;
}

void Warn(QWidget* parent, const QString& text) {
    Ui().Ask(parent, text, QString::fromStdString(ApplicationTitle()), MessageIcon::Exclamation,
             AskButtons::Ok);
}

} // namespace

QStringList GuideFolders() {
    // An empty list that was given is still used, and GuideFile then finds nothing.
    if (GivenGuideFolders()) {
        return *GivenGuideFolders();
    }
    const QDir program(QCoreApplication::applicationDirPath());
    // cleanPath folds the "..": a program in /usr/bin gives /usr/share/umbrak first. The second
    // path is the program folder's own subfolder.
    return {QDir::cleanPath(program.filePath(QStringLiteral("../share/umbrak"))),
            program.filePath(QStringLiteral("share/umbrak"))};
}

void SetGuideFolders(std::optional<QStringList> folders) {
    GivenGuideFolders() = std::move(folders);
}

// In English, every "en" subfolder is tried before any plain folder: folders A and B give A/en/x,
// B/en/x, A/x, B/x. Only regular files count, so a folder with the same name is passed over.
QString GuideFile(const QString& name, const QStringList& folders) {
    QStringList candidates;
    if (EnglishUI) {
        for (const QString& folder : folders) {
            candidates << QDir(folder).filePath(QStringLiteral("en/") + name);
        }
    }
    for (const QString& folder : folders) {
        candidates << QDir(folder).filePath(name);
    }
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}

QString GuideFile(const QString& name) {
    return GuideFile(name, GuideFolders());
}

QString SiteAddress() {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Umbrak"),
                             QStringLiteral("Umbrak"));
    // Trimmed so that spaces around the address in the INI file do not make it fail to parse.
    const QString site =
        settings.value(QLatin1String(kSiteSettingKey), QStringLiteral(UMBRAK_HOMEPAGE))
            .toString()
            .trimmed();
    // The settings file is anybody's to edit: only a web address is given to the desktop.
    const QUrl url(site, QUrl::StrictMode);
    // The scheme is compared in lower case, so "HTTPS" passes. StrictMode rejects an address with
    // invalid characters rather than correcting it.
    const QString scheme = url.scheme().toLower();
    // Requiring a host rejects addresses such as "http:foo", as well as file addresses, which give
    // an empty string.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return {};
    }
    return site;
}

void ShowReadMe(QWidget* parent) {
    const QString name = QLatin1String(kReadMe);
    const QString path = GuideFile(name);
    if (path.isEmpty()) {
        Warn(parent, Text(UiText::ReadMeMissing).arg(name));
        return;
    }
    if (!Ui().OpenTextFile(path)) {
        Warn(parent, Text(UiText::ReadMeNotShown).arg(name));
    }
}

void ShowDocumentation(QWidget* parent) {
    const QString name = QLatin1String(kDocumentation);
    const QString path = GuideFile(name);
    if (path.isEmpty()) {
        Warn(parent, Text(UiText::GuideMissing).arg(name));
        return;
    }
    // Made absolute so that both the URL and the warning give the full path, even when a guide
    // folder is relative.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A desktop without a browser fails quietly: the user would click again and again.
    if (!Ui().OpenUrl(QUrl::fromLocalFile(absolute))) {
        Warn(parent, Text(UiText::GuideNoBrowser).arg(absolute));
    }
}

void ShowWebSite(QWidget* parent) {
    const QString site = SiteAddress();
    // An empty address is not opened and gives the same warning as a failed open.
    if (site.isEmpty() || !Ui().OpenUrl(QUrl(site, QUrl::StrictMode))) {
        Warn(parent, Text(UiText::WebSiteUnreachable));
    }
}

} // namespace umbrak
