// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/windowtitle.h"

#include <QWidget>

namespace umbrak {
namespace {

const QLatin1String kMarkPlace("[*]");

} // namespace

QString DialWindowTitle(const QString& name) {
    // A "[*]" of the name itself is doubled, which the toolkit reads as the text "[*]".
    QString title = name;
    title.replace(kMarkPlace, QStringLiteral("[*][*]"));
    return title + kMarkPlace;
}

QString DialWindowName(const QWidget& window) {
    QString name = window.windowTitle();
    if (name.endsWith(kMarkPlace)) {
        name.chop(kMarkPlace.size());
    }
    name.replace(QStringLiteral("[*][*]"), kMarkPlace);
    return name;
}

QString ShownTitle(const QWidget& window) {
    // As the toolkit reads a title: in each run of places, an odd count leaves its last one
    // standing for the mark; the pairs left are the text "[*]".
    QString title = window.windowTitle();
    qsizetype index = title.indexOf(kMarkPlace);
    while (index != -1) {
        index += kMarkPlace.size();
        int count = 1;
        while (title.indexOf(kMarkPlace, index) == index) {
            ++count;
            index += kMarkPlace.size();
        }
        if (count % 2 != 0) {
            const qsizetype last = index - kMarkPlace.size();
            const QString mark = window.isWindowModified() ? QStringLiteral("*") : QString();
            title.replace(last, kMarkPlace.size(), mark);
            index = last + mark.size();
        }
        index = title.indexOf(kMarkPlace, index);
    }
    title.replace(QStringLiteral("[*][*]"), kMarkPlace);
    return title;
}

} // namespace umbrak
