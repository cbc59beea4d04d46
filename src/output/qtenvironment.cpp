// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/qtenvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QtGlobal>

#include <cerrno>

namespace umbrak {

// Only when XDG_RUNTIME_DIR is unset or empty, creates <temp>/runtime-<uid> with mode 0700,
// accepts one that already exists, and points XDG_RUNTIME_DIR at it; if mkdir fails otherwise, the
// variable stays unset.
void PrepareQtRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    const QByteArray folder =
        QDir::tempPath().toLocal8Bit() + "/runtime-" + QByteArray::number(::getuid());
    if (::mkdir(folder.constData(), 0700) == 0 || errno == EEXIST) {
        qputenv("XDG_RUNTIME_DIR", folder);
    }
}

} // namespace umbrak
