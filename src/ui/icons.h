// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the main window's tool buttons, drawn as SVG files (resources/icons) and
// compiled into the program (resources/umbrak.qrc).
#pragma once

#include <QIcon>
#include <QString>

namespace umbrak {

enum class ToolPicture { Exit, Open, Save, Print, Copy, Font };

// Every picture, in the order of the tool bar.
inline constexpr ToolPicture kToolPictures[] = {ToolPicture::Exit, ToolPicture::Open,
                                                ToolPicture::Save, ToolPicture::Print,
                                                ToolPicture::Copy, ToolPicture::Font};

// The resource path of a picture, ":/icons/NAME.svg".
QString ToolIconPath(ToolPicture picture);

// The picture as an icon that draws at any size (Qt's SVG icon engine). Needs a
// QGuiApplication.
QIcon ToolIcon(ToolPicture picture);

} // namespace umbrak
