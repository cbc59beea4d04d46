// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <span>

namespace umbrak {

// The captions and hints of the menu items and tool buttons of the main window and the sundial
// windows, one table per interface language, looked up by object name. A hint may be
// "short|long": the tool tip shows the short part, the status line the long one.
struct ItemCaption {
    const char* name;    // object name: "FileNewItem", "Copier1"
    const char* caption; // nullptr: none (tool buttons); in English, keep the French caption
    const char* hint;    // nullptr: none; in English, keep the French hint
};

std::span<const ItemCaption> FrenchCaptions();
std::span<const ItemCaption> EnglishCaptions();

struct CaptionTexts {
    QString caption;
    QString hint;
};

// The caption and hint of an item in the interface's language (EnglishUI): the English text
// where the English table has one, the French one otherwise. Empty texts for an unknown name.
CaptionTexts CaptionOf(const char* name);
CaptionTexts CaptionOf(const char* name, bool english);

} // namespace umbrak
