// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

#include <set>
#include <string>

#include "model/sundial.h"
#include "support/scriptedui.h"
#include "trace/paramtexts.h"
#include "ui/dialogs/arcdatedialog.h"
#include "ui/dialogs/coloursdialog.h"
#include "ui/dialogs/commentdialog.h"
#include "ui/dialogs/dialtypedialog.h"
#include "ui/dialogs/parametersdialog.h"
#include "ui/dialogs/parampagetexts.h"
#include "ui/dialogs/positiondialog.h"
#include "ui/dialwindow/magnifier.h"
#include "ui/dialwindow/photoviewer.h"
#include "ui/dialwindow/simulationtimedialog.h"
#include "ui/programdialogs.h"
#include "ui/shell/aboutdialog.h"
#include "ui/shell/creationwizard.h"
#include "ui/shell/systeminfodialog.h"
#include "ui/texts/uitext.h"
#include "ui/texts/widgettexts.h"
#include "ui/tools/analemmawindow.h"
#include "ui/tools/charts.h"
#include "ui/tools/chartwindow.h"
#include "ui/tools/equationoftimewindow.h"
#include "ui/tools/summarysheet.h"
#include "ui/tools/sunazimuthtool.h"
#include "ui/tools/wallmeasurementwindow.h"

namespace umbrak {
namespace {

// The texts written alike in both tables: words both languages share, figures and units, and
// the wizard's farewell caption, French in the English interface too.
const std::set<UiText> kSameInBothLanguages = {
    UiText::Ok,
    UiText::View3DNorth,
    UiText::View3DSouth,
    UiText::View3DEast,
    UiText::Date,
    UiText::WizardFarewellCaption,
    UiText::AboutVersion,
    UiText::ViewerTitle,
    UiText::DimensionsPage,
    UiText::OrientationPage,
    UiText::StylePage,
    UiText::XEquals,
    UiText::YEquals,
    UiText::AutoButton,
    UiText::CsvFileFilter,
    UiText::WidthRange,
    UiText::HeightRange,
    UiText::MinutesRange,
    UiText::HorizontalDownButton,
    UiText::AnglesLabel,
    UiText::DiagramStyle,
    UiText::ArcStepRange,
    UiText::DateColumnHeading,
    UiText::IntervalRange,
    UiText::MmUnit,
    UiText::LatitudeHeading,
    UiText::MinutesShort,
    UiText::SecondsShort,
    UiText::LongitudeHeading,
    UiText::HoursUnit,
    UiText::MinutesUnit,
    UiText::ChartMinutes,
    UiText::WallXColumn,
    UiText::WallYColumn,
};

TEST(UiText, EachTextIsInTheInterfacesLanguage) {
    const struct {
        UiText text;
        const char* french;
        const char* english;
    } cases[] = {
        {UiText::Cancel, "Annuler", "Cancel"},
        {UiText::OverwriteQuestion, "Ecrasement du fichier existant?", "Overwrite existing file?"},
        {UiText::ChartMinutes, "Minutes", "Minutes"},
        {UiText::MapWestLetter, "O", "W"},
    };
    for (const auto& c : cases) {
        for (const bool english : {false, true}) {
            const ScopedEnglishUI language(english);
            const QString want = QString::fromUtf8(english ? c.english : c.french);
            EXPECT_EQ(Text(c.text), want) << c.french;
            EXPECT_EQ(Text(c.text, english), want) << c.french;
        }
    }
}

// An English text that is its French one word for word was never translated, unless it is one
// of the few texts both languages write alike; and every text of both tables says something.
TEST(UiText, EveryEnglishTextIsTranslated) {
    const auto french = FrenchTexts();
    const auto english = EnglishTexts();
    ASSERT_EQ(french.size(), kUiTextCount);
    ASSERT_EQ(english.size(), kUiTextCount);
    for (std::size_t i = 0; i < kUiTextCount; ++i) {
        const auto name = static_cast<UiText>(i);
        const std::string fr = french[i].text;
        const std::string en = english[i].text;
        EXPECT_FALSE(fr.empty()) << "entry " << i;
        EXPECT_FALSE(en.empty()) << "entry " << i << ", French \"" << fr << '"';
        EXPECT_EQ(fr == en, kSameInBothLanguages.contains(name))
            << "entry " << i << ": \"" << fr << "\" / \"" << en << '"';
    }
}

// A placeholder of a table's text ("%1") stands for any text in a window.
QRegularExpression TextPattern(const QString& text) {
    QString pattern = QRegularExpression::escape(text);
    // escape() writes "%1" as a backslash and "%1": both go.
    pattern.replace(QRegularExpression(QStringLiteral("\\\\%[1-9]")), QStringLiteral(".*"));
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

bool InTable(const QString& shown, bool english) {
    for (const UiTextEntry& entry : english ? EnglishTexts() : FrenchTexts()) {
        const QString text = QString::fromUtf8(entry.text);
        if (shown == text ||
            (text.contains(QLatin1Char('%')) && TextPattern(text).match(shown).hasMatch())) {
            return true;
        }
    }
    return false;
}

// The toolkit's calendar writes its own month and day names, in the locale's language.
bool InsideCalendar(const QObject* object) {
    for (; object != nullptr; object = object->parent()) {
        if (qobject_cast<const QCalendarWidget*>(object) != nullptr) {
            return true;
        }
    }
    return false;
}

// What a user reads in `window`, each with where it was found: its title, the texts of its
// labels, buttons, group boxes, tabs and menu items, and the hints of its widgets.
std::vector<std::pair<std::string, QString>> ShownTexts(QWidget& window) {
    std::vector<std::pair<std::string, QString>> shown;
    const auto add = [&shown](const QObject* where, const char* what, const QString& text) {
        if (!text.isEmpty()) {
            shown.emplace_back(where->objectName().toStdString() + " " + what, text);
        }
    };
    add(&window, "title", window.windowTitle());
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (const QWidget* widget : widgets) {
        if (InsideCalendar(widget)) {
            continue;
        }
        add(widget, "hint", widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            add(label, "text", label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(button, "text", button->text());
        } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            add(box, "title", box->title());
        } else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs, "tab", tabs->tabText(i));
            }
        }
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (!InsideCalendar(action)) {
            add(action, "item", action->text());
        }
    }
    return shown;
}

// Every text a window of ours shows when it is made comes from the table of the interface's
// language: in English, a text left in French, or written in the code past the tables, fails.
TEST(UiText, WindowsShowOnlyTheirLanguagesTexts) {
    test::ScriptedUi ui;
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        const ScopedEnglishUI language(english);
        QWidget owner;
        ProgramDialogs dialogs(&owner);
        CreationWizard wizard(&owner);
        WallMeasurementWindow wall(&owner);
        QWidget* const windows[] = {
            &dialogs.TypeChoice(),
            &dialogs.Colours(),
            &dialogs.Parameters(),
            &dialogs.ArcDate(),
            &dialogs.Comment(),
            &dialogs.Summary(),
            &dialogs.Position(),
            &dialogs.MagnifierWindow(),
            &dialogs.Viewer(),
            &dialogs.TimeDialog(),
            &dialogs.SunAzimuth(),
            &dialogs.About(),
            &dialogs.SystemInfo(),
            &dialogs.EquationOfTimeChart(),
            &dialogs.AnalemmaChart(),
            &wizard,
            &wall,
        };
        int checked = 0;
        for (QWidget* window : windows) {
            for (const auto& [where, text] : ShownTexts(*window)) {
                EXPECT_TRUE(InTable(text, english)) << window->objectName().toStdString() << ", "
                                                    << where << ": \"" << text.toStdString() << '"';
                ++checked;
            }
        }
        EXPECT_GT(checked, 200);

        // The charts' own words.
        const QWidget* charts[] = {dialogs.EquationOfTimeChart().Chart(),
                                   dialogs.AnalemmaChart().Chart(),
                                   wall.findChild<QWidget*>(QStringLiteral("Chart1"))};
        for (const QWidget* shown : charts) {
            const ChartContents chart = ChartContentsOf(shown);
            for (const QString& text : {chart.title, chart.xTitle, chart.yTitle}) {
                EXPECT_TRUE(InTable(text, english)) << text.toStdString();
            }
        }
    }
}

// Opened on dials of several types in the English interface, the parameters dialog writes its
// type-dependent captions and the labels it computes from the dial in English.
TEST(UiText, ParametersDialogFollowsTheDialInEnglish) {
    test::ScriptedUi ui;
    const ScopedEnglishUI language(true);
    ArcDateDialog date;
    ParametersDialog parameters(date);
    Sundial dial;
    InitSundial(dial);
    dial.TimeZoneHours = -3;
    dial.TimeZoneMinutes = 30;
    parameters.SetDial(&dial, {});
    const auto text = [&](const char* name) {
        const auto* widget = parameters.findChild<QWidget*>(QLatin1String(name));
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            return button->text();
        }
        return qobject_cast<const QLabel*>(widget)->text();
    };
    const auto* pages = parameters.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    const std::string point = QLocale().decimalPoint().toStdString();

    const char* const winter = "Hours with the equation of time (21 Dec to 21 Jun)";
    const struct {
        int type;
        const char* linesPage;
        const char* winterHours;
    } cases[] = {
        {kDialPolarStyle, "Declination lines", winter},
        {kDialAnalemmatic, "Style positions", winter}, // as the polar-style dial left it
        {kDialAltitude, "Style positions", "Hours with the equation of time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        dial.DialType = static_cast<std::uint8_t>(c.type);
        parameters.hide();
        parameters.show();
        EXPECT_EQ(pages->tabText(3), QString::fromUtf8(c.linesPage));
        EXPECT_EQ(text("EqTempsHiverCB"), QString::fromUtf8(c.winterHours));
        EXPECT_EQ(text("HLegaleCB"), QStringLiteral("Legal time   UT -3 h. 30 min."));
        EXPECT_EQ(text("LongStyleLb"), QString::fromStdString(AltitudeStyleLengthText(
                                           dial.Height, dial.Latitude.Value(), point, true)));
        const StyleGeometryTexts style = StyleGeometryLabels(dial, point, true);
        EXPECT_EQ(text("PoleLb"), QString::fromStdString(style.pole));
        EXPECT_EQ(text("StyleLb"), QString::fromStdString(style.style));
    }
    parameters.hide();
}

// The pages' tables name widgets their forms have, with a text of the kind each has; a name
// no widget has is reported.
TEST(UiText, PageTablesFindTheirWidgets) {
    ArcDateDialog date;
    ParametersDialog parameters(date);
    const auto* pages = parameters.findChild<QTabWidget*>(QStringLiteral("PageControl"));
    ASSERT_NE(pages, nullptr);
    const std::span<const WidgetText> tables[] = {
        kDimensionsPageTexts, kOrientationPageTexts, kStylePageTexts, kDateArcsPageTexts,
        kHourLinesPageTexts,  kMottoPageTexts,       kWiresPageTexts,
    };
    ASSERT_EQ(pages->count(), static_cast<int>(std::size(tables)));
    for (int i = 0; i < pages->count(); ++i) {
        for (const WidgetText* missed : SetWidgetTexts(*pages->widget(i), tables[i])) {
            ADD_FAILURE() << "page " << i << ": " << missed->widget;
        }
    }

    const WidgetText wrong[] = {
        {"NoSuchWidget", WidgetProperty::Text, UiText::WidthLabel},
        {"LargeurEdit", WidgetProperty::Title, UiText::WidthLabel}, // a spin box has no title
        {"LargeurLb", WidgetProperty::Text, UiText::WidthLabel},
    };
    const auto missed = SetWidgetTexts(*pages->widget(0), wrong);
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0], &wrong[0]);
    EXPECT_EQ(missed[1], &wrong[1]);
}

} // namespace
} // namespace umbrak
