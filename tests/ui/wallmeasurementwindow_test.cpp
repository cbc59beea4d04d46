// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/wallmeasurementwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/precisesun.h"
#include "astro/wallmeasure.h"
#include "model/sundial.h"
#include "support/scriptedui.h"
#include "support/stubhost.h"
#include "support/testsupport.h"
#include "ui/dialwindow/dialwindow.h"
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

constexpr double kDeg = 3.14159265358979323846 / 180.0;

// A wall at Toulouse (legal time UTC+1 in the record), facing a little west of south and leaning
// back by a tenth of a degree, read with a 150 mm nail on 3 May 2026 (summer time, UTC+2).
constexpr double kLatitude = 43.6045;
constexpr double kWestLongitude = -1.4440;
constexpr double kDeclination = -23.2512;
constexpr double kInclination = 89.874;
constexpr double kNail = 150.0;

// Where the nail's shadow falls on the board at a legal time of the day (minutes from
// midnight, UTC+2): the tip at L along the face's normal, its shadow on the face, in the face's
// axes (x to the right, y up the slope), with the sun of that instant.
std::pair<double, double> ShadowMark(int minutes) {
    const auto sun = PreciseSun({2026, 5, 3, minutes / 60, minutes % 60, 0.0, 120.0},
                                {kLatitude, -kWestLongitude, 0.0}, true);
    const double d = kDeclination * kDeg;
    const double i = kInclination * kDeg;
    const double normal[3] = {std::sin(d) * std::sin(i), -std::cos(d) * std::sin(i), std::cos(i)};
    const double right[3] = {std::cos(d), std::sin(d), 0.0};
    const double up[3] = {-std::sin(d) * std::cos(i), std::cos(d) * std::cos(i), std::sin(i)};
    const double s[3] = {sun->east, sun->north, sun->up};
    const auto dot = [&](const double* a) { return a[0] * s[0] + a[1] * s[1] + a[2] * s[2]; };
    return {-kNail * dot(right) / dot(normal), -kNail * dot(up) / dot(normal)};
}

// Ten readings every 40 minutes from 12:00, as a user types them: marks to the hundredth of a
// mm; `late` names a reading whose clock was ten minutes slow.
std::vector<QStringList> TypedRows(int late = -1) {
    std::vector<QStringList> rows;
    for (int n = 0; n < 10; ++n) {
        const int minutes = 12 * 60 + 40 * n;
        const auto [x, y] = ShadowMark(minutes + (n == late ? 10 : 0));
        rows.push_back({QStringLiteral("2026-05-03"),
                        QStringLiteral("%1:%2+02:00")
                            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                            .arg(minutes % 60, 2, 10, QLatin1Char('0')),
                        QString::number(x, 'f', 2), QString::number(y, 'f', 2),
                        QStringLiteral("150")});
    }
    return rows;
}

// The same rows as the core reads them.
std::vector<WallReading> CoreReadings(const std::vector<QStringList>& rows) {
    std::string csv = "date,time,x,y,length\n";
    for (const QStringList& row : rows) {
        csv += row.join(QLatin1Char(',')).toStdString() + '\n';
    }
    return ParseWallReadings(csv).readings;
}

class WallMeasurementWindowTest : public ::testing::Test {
protected:
    WallMeasurementWindowTest() : window(host) {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        Sundial& dial = window.dial();
        EXPECT_TRUE(dial.Latitude.Set(kLatitude));
        EXPECT_TRUE(dial.Longitude.Set(kWestLongitude));
        EXPECT_TRUE(dial.Declination.Set(0.0));
        EXPECT_TRUE(dial.Inclination.Set(90.0));
        dial.TimeZoneHours = 1;
        dial.TimeZoneMinutes = 0;
        // As if read from its file: undo comes back to this, unmodified.
        window.MarkSaved();
        // The place as the record holds it, to its last bit.
        site = {dial.Latitude.Value(), dial.Longitude.Value(), 1.0, 90.0};
    }
    ~WallMeasurementWindowTest() override { QLocale::setDefault(savedLocale_); }

    // The tool as the dial window's Tools item opens it.
    WallMeasurementWindow* Open() {
        auto* item = window.findChild<QAction*>(QStringLiteral("Mesuredumur1"));
        EXPECT_NE(item, nullptr);
        if (item == nullptr) {
            return nullptr;
        }
        item->trigger();
        auto* tool = window.findChild<WallMeasurementWindow*>(QStringLiteral("MesureMur"));
        EXPECT_NE(tool, nullptr);
        EXPECT_TRUE(tool != nullptr && tool->isVisible());
        return tool;
    }

    template <typename T> static T* Find(QWidget* tool, const char* name) {
        auto* widget = tool->findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Types the rows into the grid through its Add button, a decimal comma in the numbers.
    static void Type(WallMeasurementWindow* tool, const std::vector<QStringList>& rows) {
        auto* grid = Find<QTableWidget>(tool, "ReadingsGrid");
        for (const QStringList& row : rows) {
            Find<QPushButton>(tool, "AjouterBtn")->click();
            const int at = grid->rowCount() - 1;
            for (int column = 0; column < row.size(); ++column) {
                QString text = row[column];
                if (column >= WallMeasurementWindow::XColumn) {
                    text.replace(QLatin1Char('.'), QLatin1Char(','));
                }
                grid->item(at, column)->setText(text);
            }
        }
    }

    static QString Cell(WallMeasurementWindow* tool, int row, int column) {
        const QTableWidgetItem* item = Find<QTableWidget>(tool, "ReadingsGrid")->item(row, column);
        return item ? item->text() : QString();
    }

    test::ScriptedUi ui;
    test::StubHost host;
    DialWindow window;
    WallSite site;

private:
    QLocale savedLocale_ = QLocale();
};

TEST_F(WallMeasurementWindowTest, TypedReadingsGiveTheCoresFitAndShowTheOutlier) {
    WallMeasurementWindow* tool = Open();
    ASSERT_NE(tool, nullptr);
    const std::vector<QStringList> rows = TypedRows(4);
    Type(tool, rows);
    const std::vector<WallReading> readings = CoreReadings(rows);
    ASSERT_EQ(readings.size(), 10u);

    struct Case {
        bool vertical;
        bool refraction;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        Find<QCheckBox>(tool, "VerticalBox")->setChecked(c.vertical);
        Find<QCheckBox>(tool, "RefractionBox")->setChecked(c.refraction);
        const WallFit want =
            MeasureWall(readings, site, {.vertical = c.vertical, .refraction = c.refraction}).fit;
        const WallFit& got = tool->Measurement().fit;
        ASSERT_EQ(got.failure, WallFitFailure::None);
        EXPECT_EQ(got.declinationDeg, want.declinationDeg) << c.vertical << c.refraction;
        EXPECT_EQ(got.inclinationDeg, want.inclinationDeg) << c.vertical << c.refraction;
        EXPECT_EQ(got.used, want.used);
    }
    Find<QCheckBox>(tool, "VerticalBox")->setChecked(false);
    Find<QCheckBox>(tool, "RefractionBox")->setChecked(true);

    // -23.2512° is 23° 15′ west of south; the late clock's reading is left out, in orange.
    const QString declination = Find<QLabel>(tool, "DeclinaisonLbl")->text();
    EXPECT_TRUE(declination.startsWith(QStringLiteral("Déclinaison : 23° 15′ Ouest ± ")))
        << declination.toStdString();
    EXPECT_EQ(Find<QLabel>(tool, "UtilisesLbl")->text(),
              QStringLiteral("Relevés utilisés : 9 sur 10"));
    const QString outlier = Text(UiText::WallOutlier);
    auto* grid = Find<QTableWidget>(tool, "ReadingsGrid");
    for (int row = 0; row < 10; ++row) {
        const QString residual = Cell(tool, row, WallMeasurementWindow::ResidualColumn);
        EXPECT_EQ(residual.contains(outlier), row == 4) << residual.toStdString();
        EXPECT_EQ(grid->item(row, 0)->background().style() != Qt::NoBrush, row == 4) << row;
    }
    EXPECT_TRUE(Find<QLabel>(tool, "AvertissementLbl")->text().isEmpty());

    // Reopened from the menu, the tool still holds them.
    tool->close();
    EXPECT_EQ(Open(), tool);
    EXPECT_EQ(grid->rowCount(), 10);
}

TEST_F(WallMeasurementWindowTest, ApplyChangesTheWallOnlyAndUndoesInOneStep) {
    WallMeasurementWindow* tool = Open();
    ASSERT_NE(tool, nullptr);
    auto* apply = Find<QPushButton>(tool, "AppliquerBtn");
    EXPECT_FALSE(apply->isEnabled()); // no readings yet
    Type(tool, TypedRows());
    ASSERT_TRUE(apply->isEnabled());

    const Sundial before = window.dial();
    const int statusUpdates = host.statusBarUpdates;
    apply->click();
    const Sundial& after = window.dial();
    const WallFit& fit = tool->Measurement().fit;
    EXPECT_NEAR(after.Declination.Value(), fit.declinationDeg, 1e-9);
    EXPECT_NEAR(after.Inclination.Value(), fit.inclinationDeg, 1e-9);
    EXPECT_NEAR(after.Declination.Value(), kDeclination, 0.005);
    EXPECT_TRUE(after.Modified);
    EXPECT_GT(host.statusBarUpdates, statusUpdates);
    // Nothing else of the record moved.
    Sundial expected = before;
    expected.Declination = after.Declination;
    expected.Inclination = after.Inclination;
    expected.Modified = after.Modified;
    EXPECT_EQ(std::memcmp(&expected, &after, sizeof(Sundial)), 0);

    window.UndoChange();
    EXPECT_EQ(window.dial().Declination.Value(), 0.0);
    EXPECT_EQ(window.dial().Inclination.Value(), 90.0);
    EXPECT_FALSE(window.dial().Modified);

    // A bad cell holds the fit back: no Apply until it is put right.
    Find<QTableWidget>(tool, "ReadingsGrid")
        ->item(2, WallMeasurementWindow::TimeColumn)
        ->setText(QStringLiteral("12:75"));
    EXPECT_FALSE(apply->isEnabled());
}

// A bad cell shows its reason in the interface's language beside it.
TEST_F(WallMeasurementWindowTest, BadCellsSayWhatIsWrong) {
    WallMeasurementWindow* tool = Open();
    ASSERT_NE(tool, nullptr);
    struct Case {
        int column;
        const char* text;
        bool english;
        const char* reason;
    };
    const Case cases[] = {
        {WallMeasurementWindow::DateColumn, "2026-02-30", false,
         "« 2026-02-30 » n'est pas une date (AAAA-MM-JJ)"},
        {WallMeasurementWindow::TimeColumn, "25:00", true,
         "\"25:00\" is not a time (HH:MM or HH:MM:SS, then Z or +HH:MM if any)"},
        {WallMeasurementWindow::XColumn, "douze", false, "x : « douze » n'est pas un nombre"},
        {WallMeasurementWindow::LengthColumn, "0", true,
         "the nail's length must be more than 0 mm"},
    };
    Type(tool, {TypedRows()[0]});
    for (const Case& c : cases) {
        const ScopedEnglishUI language(c.english);
        const QString good = Cell(tool, 0, c.column);
        Find<QTableWidget>(tool, "ReadingsGrid")
            ->item(0, c.column)
            ->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(Cell(tool, 0, WallMeasurementWindow::ResidualColumn),
                  QString::fromUtf8(c.reason));
        Find<QTableWidget>(tool, "ReadingsGrid")->item(0, c.column)->setText(good);
        EXPECT_NE(Cell(tool, 0, WallMeasurementWindow::ResidualColumn),
                  QString::fromUtf8(c.reason));
    }
}

TEST_F(WallMeasurementWindowTest, PastedRowsFromASpreadsheetAreAdded) {
    WallMeasurementWindow* tool = Open();
    ASSERT_NE(tool, nullptr);
    struct Case {
        const char* clipboard;
        int rowsAfter;
        const char* question; // empty: none asked
    };
    const Case cases[] = {
        // Tabs and decimal commas, as a French spreadsheet copies them, with its header.
        {"Date\tTime\tX\tY\tLength\r\n2026-05-03\t12:00+02:00\t12,5\t-80,25\t150\r\n", 1, ""},
        // Semicolons, no header.
        {"2026-05-03;12:40+02:00;20.5;-82;150\n2026-05-03;13:20+02:00;30;-84;150\n", 3, ""},
        // A bad line adds nothing and says where it is.
        {"2026-05-03,14:00,1,2,150\n2026-05-03,14:40,1,2\n", 3,
         "ligne 3 : pas autant de champs que l'en-tête a de colonnes"},
        // A comment first, whose punctuation says nothing of the separator.
        {"# garden wall; Lyon\ndate,time,x,y,length\n2026-05-03,15:00,1.5,2,150\n", 4, ""},
        {"# wall, garden\n2026-05-03;15:40;3,5;2;150\n", 5, ""},
    };
    for (const Case& c : cases) {
        ui.questions.clear();
        QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        Find<QPushButton>(tool, "CollerBtn")->click();
        EXPECT_EQ(Find<QTableWidget>(tool, "ReadingsGrid")->rowCount(), c.rowsAfter) << c.clipboard;
        ASSERT_EQ(ui.questions.size(), std::strlen(c.question) == 0 ? 0u : 1u) << c.clipboard;
        if (!ui.questions.empty()) {
            EXPECT_EQ(ui.questions[0].text, QString::fromUtf8(c.question));
        }
    }
    EXPECT_EQ(Cell(tool, 0, WallMeasurementWindow::XColumn), QStringLiteral("12,5"));
    EXPECT_EQ(Cell(tool, 0, WallMeasurementWindow::YColumn), QStringLiteral("-80,25"));
    EXPECT_EQ(Cell(tool, 2, WallMeasurementWindow::TimeColumn), QStringLiteral("13:20+02:00"));
    EXPECT_EQ(Cell(tool, 3, WallMeasurementWindow::XColumn), QStringLiteral("1,5"));
    EXPECT_EQ(Cell(tool, 4, WallMeasurementWindow::XColumn), QStringLiteral("3,5"));
}

TEST_F(WallMeasurementWindowTest, ExportedReadingsImportBackTheSame) {
    WallMeasurementWindow* tool = Open();
    ASSERT_NE(tool, nullptr);
    const std::vector<QStringList> rows = TypedRows(4);
    Type(tool, rows);
    test::ScratchDir dir;
    const QString path = QString::fromStdString(dir / "readings.csv");
    ui.saveFiles.push_back(path);
    Find<QPushButton>(tool, "ExporterBtn")->click();

    // The file is one the command line reads.
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const ParsedReadings parsed = ParseWallReadings(bytes.str());
    ASSERT_FALSE(parsed.problem.has_value()) << bytes.str();
    ASSERT_EQ(parsed.readings.size(), rows.size());

    WallMeasurementWindow other;
    other.SetDial(&window.dial(), nullptr);
    ui.openFiles.push_back({path});
    Find<QPushButton>(&other, "ImporterBtn")->click();
    ASSERT_EQ(Find<QTableWidget>(&other, "ReadingsGrid")->rowCount(), 10);
    // The same readings, numbers written as short as they read.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < WallMeasurementWindow::ResidualColumn; ++column) {
            const QString typed = Cell(tool, row, column);
            const QString read = Cell(&other, row, column);
            if (column < WallMeasurementWindow::XColumn) {
                EXPECT_EQ(read, typed) << row << ',' << column;
            } else {
                EXPECT_EQ(QLocale().toDouble(read), QLocale().toDouble(typed))
                    << read.toStdString() << " / " << typed.toStdString();
            }
        }
    }
    EXPECT_EQ(other.Measurement().fit.declinationDeg, tool->Measurement().fit.declinationDeg);

    // A file that is not one says why and leaves the grid as it was.
    const std::string bad = dir / "bad.csv";
    std::ofstream(bad) << "date,time,x,y\n2026-05-03,12:00,1,2\n";
    ui.openFiles.push_back({QString::fromStdString(bad)});
    Find<QPushButton>(&other, "ImporterBtn")->click();
    EXPECT_EQ(Find<QTableWidget>(&other, "ReadingsGrid")->rowCount(), 10);
    ASSERT_FALSE(ui.questions.empty());
    EXPECT_EQ(ui.questions.back().text,
              QStringLiteral("ligne 1 : l'en-tête n'a pas de colonne length"));
}

// Facing the wall, the left point and the right point: the declination, and its Apply.
TEST_F(WallMeasurementWindowTest, TheMapGivesTheDeclinationOfAWallOfKnownBearing) {
    WallMeasurementWindow* tool = Open();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(window.dial().Inclination.Set(80.0));
    window.MarkSaved();
    struct Case {
        double lat1, lon1, lat2, lon2;
        const char* shown;
        double declination;
    };
    const Case cases[] = {
        {43.6, 1.4400, 43.6, 1.4410, "Déclinaison : 0° 00′", 0.0}, // west to east: south
        {43.6010, 1.44, 43.6000, 1.44, "Déclinaison : 90° 00′ Ouest", -90.0},
        {43.6000, 1.44, 43.6010, 1.44, "Déclinaison : 90° 00′ Est", 90.0},
        {-33.9, 151.2, -33.9010, 151.2, "Déclinaison : 90° 00′ Ouest", -90.0},
    };
    const char* names[] = {"LatGaucheEdit", "LonGaucheEdit", "LatDroiteEdit", "LonDroiteEdit"};
    for (const Case& c : cases) {
        const double values[] = {c.lat1, c.lon1, c.lat2, c.lon2};
        for (int n = 0; n < 4; ++n) {
            Find<QDoubleSpinBox>(tool, names[n])->setValue(values[n]);
        }
        EXPECT_EQ(Find<QLabel>(tool, "CarteResultatLbl")->text(), QString::fromUtf8(c.shown));
        Find<QPushButton>(tool, "AppliquerCarteBtn")->click();
        EXPECT_NEAR(window.dial().Declination.Value(), c.declination, 0.01) << c.shown;
        EXPECT_EQ(window.dial().Inclination.Value(), 80.0);
    }
    window.UndoChange();
    EXPECT_NEAR(window.dial().Declination.Value(), 90.0, 0.01);

    for (int n = 0; n < 4; ++n) {
        Find<QDoubleSpinBox>(tool, names[n])->setValue(10.0);
    }
    EXPECT_EQ(Find<QLabel>(tool, "CarteResultatLbl")->text(), Text(UiText::WallSamePoints));
    EXPECT_FALSE(Find<QPushButton>(tool, "AppliquerCarteBtn")->isEnabled());
}

// The sunlight tab follows the fit, or the dial's wall without one.
TEST_F(WallMeasurementWindowTest, SunlightShowsTheLitHoursOfThe21st) {
    WallMeasurementWindow* tool = Open();
    ASSERT_NE(tool, nullptr);
    auto* table = Find<QTableWidget>(tool, "SunlightGrid");
    const auto clock = [](int minute) {
        return QStringLiteral("%1:%2")
            .arg(minute / 60, 2, 10, QLatin1Char('0'))
            .arg(minute % 60, 2, 10, QLatin1Char('0'));
    };
    const auto check = [&](double declination, double inclination, int year) {
        for (int month = 1; month <= 12; ++month) {
            const auto spans = SunlitSpans(site, declination, inclination, year, month, 21);
            ASSERT_FALSE(spans.empty()) << month;
            const QString shown = table->item(month - 1, 1)->text();
            EXPECT_TRUE(shown.startsWith(clock(spans.front().firstMinute))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(clock(spans.back().lastMinute))) << shown.toStdString();
            EXPECT_EQ(table->item(month - 1, 0)->text(),
                      QStringLiteral("%1-%2-21").arg(year).arg(month, 2, 10, QLatin1Char('0')));
        }
    };
    check(0.0, 90.0, QDate::currentDate().year());
    Type(tool, TypedRows());
    const WallFit& fit = tool->Measurement().fit;
    check(fit.declinationDeg, fit.inclinationDeg, 2026);
}

// Two readings two minutes apart, each mark misread by a few mm, cannot tell how the wall leans:
// the user is told, until the wall is declared vertical.
TEST_F(WallMeasurementWindowTest, ReadingsTooCloseInTimeAskForMoreOrAVerticalWall) {
    WallMeasurementWindow* tool = Open();
    ASSERT_NE(tool, nullptr);
    std::vector<QStringList> rows;
    const double misread[] = {6.0, -6.0};
    for (int n = 0; n < 2; ++n) {
        const int minutes = 12 * 60 + 2 * n;
        const auto [x, y] = ShadowMark(minutes);
        rows.push_back({QStringLiteral("2026-05-03"),
                        QStringLiteral("12:%1+02:00").arg(2 * n, 2, 10, QLatin1Char('0')),
                        QString::number(x - misread[n], 'f', 2),
                        QString::number(y + misread[n], 'f', 2), QStringLiteral("150")});
    }
    Type(tool, rows);
    ASSERT_TRUE(tool->Measurement().fit.poorlyConditioned)
        << tool->Measurement().fit.inclinationSigmaDeg;
    auto* warning = Find<QLabel>(tool, "AvertissementLbl");
    EXPECT_EQ(warning->text(), Text(UiText::WallPoorlyConditioned));
    Find<QCheckBox>(tool, "VerticalBox")->setChecked(true);
    EXPECT_EQ(warning->text(), QString());
    EXPECT_TRUE(Find<QLabel>(tool, "InclinaisonLbl")->text().contains(QStringLiteral("90° 00′")));
}

} // namespace
} // namespace umbrak
