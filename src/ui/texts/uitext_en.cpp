// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's texts in English, in the order of UiText.
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

constexpr UiTextEntry kTexts[] = {
    // Words shared by several windows.
    {UiText::OverwriteQuestion, "Overwrite existing file?"},
};
static_assert(FirstMisplacedText(kTexts) == kUiTextCount,
              "the English table gives every UiText once, in the order of the list");

} // namespace

std::span<const UiTextEntry> EnglishTexts() {
    return kTexts;
}

} // namespace umbrak
