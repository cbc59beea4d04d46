// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/fontcommand.h"

#include <QColor>
#include <QFont>

#include <cstdlib>

#include "output/colours.h"
#include "ui/programstate.h"
#include "ui/uiservices.h"

namespace umbrak {

bool FontCommand(QWidget* parent, Sundial& dial) {
    DialLogFont = dial.DialFont;

    // The dialog works in sizes ten times smaller than the dial's heights (tenths of a mm).
    QFont font(QString::fromStdString(DialLogFont.FaceName()));
    // In 64 bits: the height of a record written elsewhere may be INT_MIN.
    const auto size = static_cast<int>(std::llabs(DialLogFont.lfHeight) / 10);
    if (size > 0) {
        font.setPointSize(size);
    }
    font.setWeight(DialLogFont.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(DialLogFont.lfItalic != 0);
    font.setUnderline(DialLogFont.lfUnderline != 0);
    font.setStrikeOut(DialLogFont.lfStrikeOut != 0);
    QColor colour = ResolveColour(dial.TextColor);
    if (!Ui().ChooseFont(parent, font, colour)) {
        return false;
    }

    LogFont chosen = DialLogFont;
    chosen.lfHeight = -font.pointSize() * 10;
    chosen.lfWeight = font.weight() >= QFont::DemiBold ? 700 : 400;
    chosen.lfItalic = font.italic() ? 1 : 0;
    chosen.lfUnderline = font.underline() ? 1 : 0;
    chosen.lfStrikeOut = font.strikeOut() ? 1 : 0;
    // A face name longer than the record holds keeps the previous face.
    static_cast<void>(chosen.SetFaceName(font.family().toStdString()));
    dial.DialFont = chosen;
    DialLogFont = chosen;
    dial.TextColor = static_cast<Colour>(colour.red()) | static_cast<Colour>(colour.green()) << 8 |
                     static_cast<Colour>(colour.blue()) << 16;
    dial.Modified = true;
    return true;
}

} // namespace umbrak
