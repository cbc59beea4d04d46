// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/icons.h"

#include <QtGlobal>

// The resources live in a static library, where nothing else pulls their initialiser into the
// program: register them by hand, once. Q_INIT_RESOURCE must be used outside any namespace.
static void InitUmbrakResources() {
    Q_INIT_RESOURCE(umbrak);
}

namespace umbrak {

QString ToolIconPath(ToolPicture picture) {
    switch (picture) {
    case ToolPicture::Exit:
        return QStringLiteral(":/icons/exit.svg");
    case ToolPicture::Open:
        return QStringLiteral(":/icons/open.svg");
    case ToolPicture::Save:
        return QStringLiteral(":/icons/save.svg");
    case ToolPicture::Print:
        return QStringLiteral(":/icons/print.svg");
    case ToolPicture::Copy:
        return QStringLiteral(":/icons/copy.svg");
    case ToolPicture::Font:
        return QStringLiteral(":/icons/font.svg");
    }
    return {};
}

QIcon ToolIcon(ToolPicture picture) {
    static const bool registered = [] {
        InitUmbrakResources();
        return true;
    }();
    Q_UNUSED(registered);
    return QIcon(ToolIconPath(picture));
}

} // namespace umbrak
