// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/texts/captions.h"

#include <cstring>

#include "model/sundial.h"

namespace umbrak {
namespace {

// This is a linear scan with strcmp. The first entry whose name matches wins, so with a duplicate
// name any later entry is never seen. The result is nullptr when no entry matches.
const ItemCaption* Find(std::span<const ItemCaption> table, const char* name) {
    for (const ItemCaption& item : table) {
        if (std::strcmp(item.name, name) == 0) {
            return &item;
        }
    }
    return nullptr;
}

QString Text(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

// The French table decides whether a name is known at all. In English, only the non-null fields of
// the English entry replace the French ones, but an empty string counts as non-null and does
// replace them.
CaptionTexts CaptionOf(const char* name, bool english) {
    const ItemCaption* french = Find(FrenchCaptions(), name);
    if (french == nullptr) {
        return {};
    }
    CaptionTexts texts{Text(french->caption), Text(french->hint)};
    if (english) {
        if (const ItemCaption* other = Find(EnglishCaptions(), name)) {
            if (other->caption) {
                texts.caption = Text(other->caption);
            }
            if (other->hint) {
                texts.hint = Text(other->hint);
            }
        }
    }
    return texts;
}

CaptionTexts CaptionOf(const char* name) {
    return CaptionOf(name, EnglishUI);
}

} // namespace umbrak
