// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/texts/qtwords.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace umbrak {
namespace {

// One Qt text to replace: the context and English source text Qt asks for, and the French answered
// for them, all as UTF-8 C strings.
struct QtWord {
    const char* context;
    const char* english;
    const char* french;
};

// What Qt's French catalogue does not translate in the dialogs the program shows.
constexpr QtWord kMissingWords[] = {
    {"QPrintSettingsOutput", "Double Sided Printing", "Impression recto verso"},
    {"QPrintSettingsOutput", "Off", "Désactivée"},
    {"QPrintSettingsOutput", "Long side binding", "Reliure bord long"},
    {"QPrintSettingsOutput", "Short side binding", "Reliure bord court"},
};

// Answers only the words of kMissingWords. The empty string returned for everything else makes Qt
// go on to the next installed translator.
class MissingFrenchWords final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A plain linear search matching context and source text exactly. The disambiguation and
    // plural count are ignored, so every form of a listed text gets the same French.
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        // std::strcmp must not be given a null pointer, so a call without context or text is
        // answered as untranslated.
        if (context == nullptr || sourceText == nullptr) {
            return {};
        }
        for (const QtWord& word : kMissingWords) {
            if (std::strcmp(context, word.context) == 0 &&
                std::strcmp(sourceText, word.english) == 0) {
                return QString::fromUtf8(word.french);
            }
        }
        return {};
    }

    // There is no loaded file behind this translator, so it reports itself as not empty.
    bool isEmpty() const override { return false; }
};

} // namespace

// Both translators are children of owner, so Qt deletes them with it. The result tells only
// whether Qt's catalogue was found; our words are installed either way.
bool InstallQtFrenchWords(QObject& owner) {
    auto* qtWords = new QTranslator(&owner);
    // Looks in Qt's translations folder for a file named qtbase_ followed by one of the French
    // locale's language names, such as qtbase_fr.
    const bool loaded =
        qtWords->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // A translator that failed to load is not installed, but it stays a child of owner until owner
    // goes.
    if (loaded) {
        QCoreApplication::installTranslator(qtWords);
    }
    // Installed last, asked first: Qt's catalogue answers whatever ours leaves.
    QCoreApplication::installTranslator(new MissingFrenchWords(&owner));
    return loaded;
}

} // namespace umbrak
