// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "ui/programsettings.h"

class QSettings;

namespace umbrak {

// The dial files opened last, most recent first, each one once (by absolute path), at most
// kMax of them.
class RecentFiles {
public:
    static constexpr int kMax = 8;

    RecentFiles() = default;
    // A list as it was kept: empty names and repeats dropped, cut to kMax.
    explicit RecentFiles(const QStringList& paths);

    // `path` to the top, taken from where it was; the oldest falls off past kMax.
    void Add(const QString& path);
    // False when `path` was not in the list.
    bool Remove(const QString& path);
    // Drops the files that no longer exist; the paths dropped, in list order.
    QStringList DropMissing();

    const QStringList& Paths() const { return paths_; }

private:
    QStringList paths_;
};

// The list kept in `settings`, and the list written there.
RecentFiles LoadRecentFiles(const QSettings& settings);
void SaveRecentFiles(QSettings& settings, const RecentFiles& files);

// The folder of the last dial opened or saved, kept in the settings: where the open and save
// dialogs start. The current directory when none is kept or it is gone.
QString LoadLastFolder(const QSettings& settings);
void SaveLastFolder(QSettings& settings, const QString& filePath);

} // namespace umbrak
