// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's texts in French, in the order of UiText.
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

constexpr UiTextEntry kTexts[] = {
    // Words shared by several windows.
    {UiText::OverwriteQuestion, "Ecrasement du fichier existant?"},
};
static_assert(FirstMisplacedText(kTexts) == kUiTextCount,
              "the French table gives every UiText once, in the order of the list");

} // namespace

std::span<const UiTextEntry> FrenchTexts() {
    return kTexts;
}

} // namespace umbrak
