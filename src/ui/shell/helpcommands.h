// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the main window's help menu: the read-me text, the documentation and the web
// site, and where the user's guide is found.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace umbrak {

// The folders the user's guide is looked for in, in order: <program folder>/../share/umbrak
// (an installed program) then <program folder>/share/umbrak (the copy of the build tree), or the
// folders given to SetGuideFolders.
QStringList GuideFolders();
// Replaces the folders of GuideFolders; nullopt brings back the program's own.
void SetGuideFolders(std::optional<QStringList> folders);

// The path of the guide's file `name` in the first of `folders` that has it, the English
// interface (EnglishUI) looking in the folders' "en" subfolders first; empty when none has it.
QString GuideFile(const QString& name, const QStringList& folders);
QString GuideFile(const QString& name);

// The setting that holds the product's web address, and the address it gives: the setting
// when it is an http or https address, the home page the program was built with when there is
// no setting, empty when the setting is anything else.
inline constexpr char kSiteSettingKey[] = "Internet/Site";
QString SiteAddress();

// "Lisez moi...": the read-me in the desktop's text editor; a warning over `parent` when it is
// missing or no editor shows it.
void ShowReadMe(QWidget* parent);
// "Documentation...": the HTML documentation in the desktop's program for it; a warning over
// `parent` when the guide is missing or nothing could open it (it then names the file, which
// the user may open by hand).
void ShowDocumentation(QWidget* parent);
// "Site internet Umbrak...": the product's web site in the browser; a warning over `parent`
// when it was not opened.
void ShowWebSite(QWidget* parent);

} // namespace umbrak
