// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMessageBox>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>

#include <optional>

#include "support/scriptedui.h"
#include "ui/shell/splash.h"
#include "ui/shell/startup.h"
#include "ui/uiservices.h"

namespace umbrak {
namespace {

// Pipe-separated description|pattern pairs become Qt's ";;"-separated entries. A description that
// already ends in parentheses is kept as it is. Otherwise " (patterns)" is appended, with ";"
// between patterns turned into spaces and "*.*" written as "*".
TEST(UiServices, WindowsFiltersBecomeQtFilters) {
    EXPECT_EQ(
        QtFilter(QStringLiteral("Cadrans solaires (*.sol)|*.sol|Tous les fichiers (*.*)|*.*")),
        QStringLiteral("Cadrans solaires (*.sol);;Tous les fichiers (*)"));
    EXPECT_EQ(QtFilter(QStringLiteral("Fichier texte|*.txt")),
              QStringLiteral("Fichier texte (*.txt)"));
    EXPECT_EQ(
        QtFilter(QStringLiteral("Tout fichier:   *.bmp; *.emf|*.bmp;*.emf|Bitmaps (*.bmp)|*.bmp")),
        QStringLiteral("Tout fichier:   *.bmp; *.emf (*.bmp *.emf);;Bitmaps (*.bmp)"));
}

// The suffix comes from the first pattern inside the parentheses: "(*.bmp *.emf)" gives "bmp". A
// bare "*" and an entry without parentheses both give an empty suffix.
TEST(UiServices, AFilterEntryGivesTheSuffixOfItsFirstPattern) {
    const struct {
        const char* entry;
        const char* suffix;
    } cases[] = {
        {"CSV (*.csv)", "csv"},
        {"Tout fichier:   *.bmp; *.emf (*.bmp *.emf)", "bmp"},
        {"Tous les fichiers (*)", ""},
        {"Fichier texte (*.txt)", "txt"},
        {"Bitmaps", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FilterSuffix(QString::fromUtf8(c.entry)), QString::fromUtf8(c.suffix)) << c.entry;
    }
}

// When the text is only a path, the caption becomes both the title and the box's text, and the
// path moves to the informative text. Text that is more than a path stays the box's text, keeps
// the caption as its title and has no informative text.
TEST(UiServices, ABarePathAlsoShowsItsCaptionInsideTheBox) {
    const struct {
        const char* text;
        const char* caption;
        const char* title;
        const char* boxText;
        const char* informative;
    } cases[] = {
        // "FICHIER INEXISTANT" with the path as its text: a title bar alone would carry the why.
        {"/home/u/cadran.sol", "FICHIER INEXISTANT", "FICHIER INEXISTANT", "FICHIER INEXISTANT",
         "/home/u/cadran.sol"},
        {"/home/u/vide.sol", "FichierVide", "FichierVide", "FichierVide", "/home/u/vide.sol"},
        // A sentence stays the box's text, with its path as the title.
        {"Ce fichier ne contient PAS un cadran solaire.", "/home/u/texte.sol", "/home/u/texte.sol",
         "Ce fichier ne contient PAS un cadran solaire.", ""},
        {"Fichier /home/u/a.sol\nplus", "Erreur", "Erreur", "Fichier /home/u/a.sol\nplus", ""},
    };
    for (const auto& c : cases) {
        const MessageBoxTexts box =
            BoxTexts(QString::fromUtf8(c.text), QString::fromUtf8(c.caption));
        EXPECT_EQ(box.title, QString::fromUtf8(c.title)) << c.text;
        EXPECT_EQ(box.text, QString::fromUtf8(c.boxText)) << c.text;
        EXPECT_EQ(box.informativeText, QString::fromUtf8(c.informative)) << c.text;
    }
}

// The button clicked in a real message box becomes the answer; a box closed without a choice
// answers its way out.
TEST(MessageBoxAnswers, ClickedButtonOrTheWayOut) {
    // A clicked button maps to its own answer. NoButton, a box closed without a choice, gives
    // Cancel when the buttons offer it, No for YesNo and Ok for Ok alone.
    const struct {
        int clicked;
        AskButtons buttons;
        Answer answer;
    } cases[] = {
        {QMessageBox::Ok, AskButtons::Ok, Answer::Ok},
        {QMessageBox::Ok, AskButtons::OkCancel, Answer::Ok},
        {QMessageBox::Cancel, AskButtons::OkCancel, Answer::Cancel},
        {QMessageBox::Yes, AskButtons::YesNo, Answer::Yes},
        {QMessageBox::No, AskButtons::YesNoCancel, Answer::No},
        {QMessageBox::Cancel, AskButtons::YesNoCancel, Answer::Cancel},
        {QMessageBox::NoButton, AskButtons::Ok, Answer::Ok},
        {QMessageBox::NoButton, AskButtons::OkCancel, Answer::Cancel},
        {QMessageBox::NoButton, AskButtons::YesNo, Answer::No},
        {QMessageBox::NoButton, AskButtons::YesNoCancel, Answer::Cancel},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnswerOf(c.clicked, c.buttons), c.answer)
            << c.clicked << " " << static_cast<int>(c.buttons);
    }
}

// "--english" counts wherever it stands. The first other argument is the start file, and
// hasStartFile tells an empty first argument from none at all.
TEST(StartArguments, EnglishSwitchAndTheFirstOtherArgument) {
    const struct {
        QStringList arguments;
        bool english;
        std::optional<QString> startFile;
    } cases[] = {
        {{}, false, std::nullopt},
        {{QStringLiteral("a.sol")}, false, QStringLiteral("a.sol")},
        {{QStringLiteral("--english")}, true, std::nullopt},
        {{QStringLiteral("a.sol"), QStringLiteral("b.sol"), QStringLiteral("--english")},
         true,
         QStringLiteral("a.sol")},
        {{QStringLiteral("--english"), QStringLiteral(""), QStringLiteral("b.sol")},
         true,
         QStringLiteral("")}, // an empty first argument is the start file, and opens nothing
    };
    for (const auto& c : cases) {
        const StartOptions options = ParseStartArguments(c.arguments);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(options.english, c.english) << what;
        EXPECT_EQ(options.hasStartFile, c.startFile.has_value()) << what;
        // value_or turns "no start file" into an empty QString; the hasStartFile check above is
        // what separates that case from an empty argument.
        EXPECT_EQ(options.startFile, c.startFile.value_or(QString())) << what;
    }
}

// Every argument other than the switch is kept, in order, including duplicates and names with
// spaces.
TEST(StartArguments, EveryOtherArgumentIsADialToOpenInItsOrder) {
    const struct {
        QStringList arguments;
        QStringList startFiles;
    } cases[] = {
        {{}, {}},
        {{QStringLiteral("--english")}, {}},
        {{QStringLiteral("a.sol"), QStringLiteral("--english"), QStringLiteral("b c.sol"),
          QStringLiteral("a.sol")},
         {QStringLiteral("a.sol"), QStringLiteral("b c.sol"), QStringLiteral("a.sol")}},
    };
    for (const auto& c : cases) {
        const StartOptions options = ParseStartArguments(c.arguments);
        EXPECT_EQ(options.startFiles, c.startFiles)
            << c.arguments.join(QLatin1Char(' ')).toStdString();
    }
}

// Sets environment variables for a test and puts them back.
class ScopedEnvironment {
public:
    // The previous state is recorded before the change; a null value unsets the variable. Only the
    // name pointer is kept, so it must outlive this object, as the string literals used here do.
    void Set(const char* name, const char* value) {
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        if (value == nullptr) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    ~ScopedEnvironment() {
        // The variables are restored newest first, so a name set twice ends with its earliest
        // saved state. For example, saves of (DISPLAY unset) and then (DISPLAY ":1") restore ":1"
        // and then unset it.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->set) {
                qputenv(it->name, it->value);
            } else {
                qunsetenv(it->name);
            }
        }
    }

private:
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

TEST(StartDisplay, NoDisplayAndAnUnreachableOneAreToldNotAborted) {
    {
        ScopedEnvironment env;
        // With all three variables unset, no display of any kind is named, and the message
        // suggests running the program under xvfb-run.
        env.Set("DISPLAY", nullptr);
        env.Set("WAYLAND_DISPLAY", nullptr);
        env.Set("QT_QPA_PLATFORM", nullptr);
        // The program name passed in is the one the suggested command line repeats.
        const QString problem = DisplayProblem("umbrak");
        EXPECT_TRUE(problem.contains(QLatin1String("no display"))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QLatin1String("xvfb-run -a umbrak")));
    }
    {
        // A display number no server listens on (an X socket path that cannot exist).
        ScopedEnvironment env;
        env.Set("DISPLAY", ":65000");
        env.Set("WAYLAND_DISPLAY", nullptr);
        env.Set("QT_QPA_PLATFORM", nullptr);
        const QString problem = DisplayProblem("umbrak");
        EXPECT_TRUE(problem.contains(QLatin1String("the display :65000 cannot be reached")))
            << problem.toStdString();
    }
    {
        // The platform chosen is not X: nothing to ask of an X server.
        ScopedEnvironment env;
        env.Set("DISPLAY", ":65000");
        // Choosing the offscreen platform makes DisplayProblem report nothing, even though DISPLAY
        // still names an unreachable server.
        env.Set("QT_QPA_PLATFORM", "offscreen");
        EXPECT_TRUE(DisplayProblem("umbrak").isEmpty());
    }
}

TEST(FontDialog, ItsColourButtonChoosesTheLetteringColour) {
    test::ScriptedUi ui;
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(20);
    TFontDialog dialog(font, QColor(Qt::red));
    EXPECT_EQ(dialog.Colour(), QColor(Qt::red));
    EXPECT_EQ(dialog.currentFont().family(), QStringLiteral("Liberation Serif"));

    // The button sits with OK and Cancel, where the user sees it.
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ColourBtn"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Couleur..."));
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->buttons().contains(button));

    // ScriptedUi answers colour dialogs in this order: the first is cancelled, and the second
    // accepts chosenColour. colourDialogs counts both.
    ui.colourAnswers = {false, true};
    ui.chosenColour = QColor(0x11, 0x22, 0x33);
    button->click(); // cancelled: the colour stays
    EXPECT_EQ(dialog.Colour(), QColor(Qt::red));
    button->click();
    EXPECT_EQ(dialog.Colour(), QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(ui.colourDialogs, 2);
}

TEST(Splash, APlateWithTheTitleAsLargeAsItsPicture) {
    // The same title is used for the picture and the splash, so their sizes can be compared.
    const QPixmap picture = TSplashForm::MakePicture(QStringLiteral("Umbrak 5.3"));
    ASSERT_FALSE(picture.isNull());
    TSplashForm splash(QStringLiteral("Umbrak 5.3"));
    EXPECT_EQ(splash.size(), picture.size());
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));

    // The plate is the stone colour at its middle, the background elsewhere, and the title
    // is drawn: another title gives another picture.
    const QImage image = picture.toImage();
    // (5, 5) is near the corner, in the background; (60, 60) is on the plate.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(0x2b, 0x3a, 0x4a));
    EXPECT_EQ(image.pixelColor(60, 60), QColor(0xf3, 0xec, 0xdc));
    // Only the title differs, so a different image shows that the title is drawn onto the picture.
    EXPECT_NE(TSplashForm::MakePicture(QStringLiteral("Umbrak 9.9")).toImage(), image);
}

} // namespace
} // namespace umbrak
