// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace umbrak {
namespace {

constexpr const char* kRecentKey = "Files/Recent";
constexpr const char* kLastFolderKey = "Files/LastFolder";

QString Absolute(const QString& path) {
    // Paths are compared after being made absolute and cleaned, so "./x" and "x" from the same
    // working directory are one entry.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

RecentFiles::RecentFiles(const QStringList& paths) {
    // Adding from the last path to the first leaves the first on top, keeping the stored order;
    // Add drops empties, repeats and anything past kMax.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) {
        Add(*it);
    }
}

void RecentFiles::Add(const QString& path) {
    if (path.isEmpty()) {
        return;
    }
    const QString absolute = Absolute(path);
    // Any earlier copy is removed before prepending, so each path stays once.
    paths_.removeAll(absolute);
    paths_.prepend(absolute);
    while (paths_.size() > kMax) {
        paths_.removeLast();
    }
}

bool RecentFiles::Remove(const QString& path) {
    // An empty path returns false without touching the list.
    return !path.isEmpty() && paths_.removeAll(Absolute(path)) > 0;
}

QStringList RecentFiles::DropMissing() {
    QStringList dropped;
    // Missing files are collected first and removed afterwards, so the list is not changed while
    // it is iterated.
    for (const QString& path : std::as_const(paths_)) {
        if (!QFileInfo(path).isFile()) {
            dropped << path;
        }
    }
    for (const QString& path : std::as_const(dropped)) {
        paths_.removeAll(path);
    }
    return dropped;
}

RecentFiles LoadRecentFiles(const QSettings& settings) {
    return RecentFiles(settings.value(QLatin1String(kRecentKey)).toStringList());
}

void SaveRecentFiles(QSettings& settings, const RecentFiles& files) {
    settings.setValue(QLatin1String(kRecentKey), files.Paths());
}

QString LoadLastFolder(const QSettings& settings) {
    const QString folder = settings.value(QLatin1String(kLastFolderKey)).toString();
    // A kept folder that is no longer a directory falls back to the current directory.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

void SaveLastFolder(QSettings& settings, const QString& filePath) {
    // Only the folder of the file is kept, made absolute.
    settings.setValue(QLatin1String(kLastFolderKey), QFileInfo(filePath).absolutePath());
}

} // namespace umbrak
