// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "model/sundial.h"
#include "support/scriptedui.h"
#include "ui/dialogs/positiondialog.h"
#include "ui/dialogs/spinedit.h"
#include "ui/dialogs/worldmap.h"

namespace umbrak {
namespace {

// The dialog's size that leaves the map 800 × 400 pixels beside its 103 px and 67 px panels.
const QSize kSizeFor800Map(903, 467);

// What the boxes show, as one comparable value.
struct Shown {
    // Only the degree boxes, the two hemisphere choices and the whole hours of the offset; the
    // minute and second boxes are checked separately where a test needs them.
    bool north;
    double latitude;
    bool west;
    double longitude;
    int hours;
};

class PositionDialogTest : public ::testing::Test {
protected:
    // Gives the dialog a freshly initialised record and finds every control by its object name;
    // the ASSERT stops the test if any one is missing, so no test body runs with a null control.
    void SetUp() override {
        InitSundial(dial_);
        form_.SetDial(&dial_);
        map_ = form_.findChild<TWorldMap*>(QStringLiteral("Image1"));
        latiDegre_ = form_.findChild<QDoubleSpinBox*>(QStringLiteral("LatiDegreEdit"));
        latiMin_ = form_.findChild<TSpinEdit*>(QStringLiteral("LatiMinEdit"));
        latiSec_ = form_.findChild<TSpinEdit*>(QStringLiteral("LatiSecEdit"));
        nord_ = form_.findChild<QRadioButton*>(QStringLiteral("RadioNord"));
        sud_ = form_.findChild<QRadioButton*>(QStringLiteral("RadioSud"));
        longiDegre_ = form_.findChild<QDoubleSpinBox*>(QStringLiteral("LongiDegreEdit"));
        longiMin_ = form_.findChild<TSpinEdit*>(QStringLiteral("LongiMinEdit"));
        longiSec_ = form_.findChild<TSpinEdit*>(QStringLiteral("LongiSecEdit"));
        ouest_ = form_.findChild<QRadioButton*>(QStringLiteral("RadOuest"));
        est_ = form_.findChild<QRadioButton*>(QStringLiteral("RadEst"));
        gmt_ = form_.findChild<TSpinEdit*>(QStringLiteral("GMTEdit"));
        gmtMin_ = form_.findChild<TSpinEdit*>(QStringLiteral("GMTMinEdit"));
        ok_ = form_.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        cancel_ = form_.findChild<QPushButton*>(QStringLiteral("BitBtn2"));
        ASSERT_TRUE(map_ && latiDegre_ && latiMin_ && latiSec_ && nord_ && sud_ && longiDegre_ &&
                    longiMin_ && longiSec_ && ouest_ && est_ && gmt_ && gmtMin_ && ok_ && cancel_);
    }

    Shown Boxes() const {
        // Each pair of radio buttons must have exactly one checked, so north and west alone say
        // which hemispheres are shown.
        EXPECT_NE(nord_->isChecked(), sud_->isChecked());
        EXPECT_NE(ouest_->isChecked(), est_->isChecked());
        return {nord_->isChecked(), latiDegre_->value(), ouest_->isChecked(), longiDegre_->value(),
                gmt_->value()};
    }

    // Replaces the text of a box as the user types it, without leaving the box.
    static void Type(QAbstractSpinBox* box, const QString& text) {
        // Selecting the whole text first makes the keystrokes replace it instead of being inserted
        // at the cursor.
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(box, text);
    }

    test::ScriptedUi ui_;
    // Declared before form_, so the dialog is destroyed before the record it was given.
    Sundial dial_{};
    PositionDialog form_;
    TWorldMap* map_ = nullptr;
    QDoubleSpinBox* latiDegre_ = nullptr;
    TSpinEdit* latiMin_ = nullptr;
    TSpinEdit* latiSec_ = nullptr;
    QRadioButton* nord_ = nullptr;
    QRadioButton* sud_ = nullptr;
    QDoubleSpinBox* longiDegre_ = nullptr;
    TSpinEdit* longiMin_ = nullptr;
    TSpinEdit* longiSec_ = nullptr;
    QRadioButton* ouest_ = nullptr;
    QRadioButton* est_ = nullptr;
    TSpinEdit* gmt_ = nullptr;
    TSpinEdit* gmtMin_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// Degrees compare with EXPECT_DOUBLE_EQ, which allows a few units in the last place; what labels
// each failure.
void ExpectShown(const Shown& got, const Shown& want, const char* what) {
    EXPECT_EQ(got.north, want.north) << what;
    EXPECT_DOUBLE_EQ(got.latitude, want.latitude) << what;
    EXPECT_EQ(got.west, want.west) << what;
    EXPECT_DOUBLE_EQ(got.longitude, want.longitude) << what;
    EXPECT_EQ(got.hours, want.hours) << what;
}

TEST_F(PositionDialogTest, FormPanelsAndMap) {
    form_.show();
    EXPECT_EQ(form_.objectName(), QStringLiteral("PositionForm"));
    EXPECT_EQ(form_.windowTitle(), QStringLiteral("Position géographique et fuseau horaire"));
    EXPECT_EQ(form_.size(), QSize(750, 550));
    EXPECT_NE(form_.minimumSize(), form_.maximumSize());
    // The map takes what the 103 px and 67 px panels leave, and follows the dialog's size.
    EXPECT_EQ(form_.findChild<QFrame*>(QStringLiteral("LatitudePanel"))->width(), 103);
    EXPECT_EQ(form_.findChild<QFrame*>(QStringLiteral("LongitudePanel"))->height(), 67);
    // 647 = 750 − 103 and 483 = 550 − 67; kSizeFor800Map follows from the same sums, 903 − 103 and
    // 467 − 67.
    EXPECT_EQ(map_->geometry(), QRect(0, 0, 647, 483));
    form_.resize(kSizeFor800Map);
    // Lets the layout apply the new size before the map is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(map_->size(), QSize(800, 400));
    EXPECT_EQ(map_->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_TRUE(ok_->isDefault());
    EXPECT_EQ(form_.focusWidget(), ok_);
}

TEST_F(PositionDialogTest, ControlsCaptionsAndHints) {
    const QString minutes =
        QStringLiteral("Minutes d'angle (Conversion automatique en ° décimaux)");
    const QString seconds =
        QStringLiteral("Secondes d'angle (Conversion automatique en ° décimaux)");
    // Each spin box's range, step and hint; the minute and second boxes accept 60 itself, and the
    // offset's minutes move in steps of 15 within ±59.
    struct Spin {
        TSpinEdit* box;
        int minimum, maximum, step;
        QString hint;
    } spins[] = {
        {latiMin_, 0, 60, 1, minutes},
        {latiSec_, 0, 60, 1, seconds},
        {longiMin_, 0, 60, 1, minutes},
        {longiSec_, 0, 60, 1, seconds},
        {gmt_, -12, 12, 1,
         QStringLiteral("Decalage horaire par rapport à l'heure du méridien de Greenwich")},
        {gmtMin_, -59, 59, 15,
         QStringLiteral("Décalage en minutes (utilisé dans certains fuseaux horaires)")},
    };
    for (const Spin& s : spins) {
        EXPECT_EQ(s.box->minimum(), s.minimum) << s.box->objectName().toStdString();
        EXPECT_EQ(s.box->maximum(), s.maximum) << s.box->objectName().toStdString();
        EXPECT_EQ(s.box->singleStep(), s.step) << s.box->objectName().toStdString();
        EXPECT_EQ(s.box->toolTip(), s.hint) << s.box->objectName().toStdString();
    }
    const std::pair<QDoubleSpinBox*, QString> degrees[] = {
        {latiDegre_, QStringLiteral("Latitude, en degrés décimaux")},
        {longiDegre_, QStringLiteral("Longitude, en degrés décimaux")},
    };
    for (const auto& [box, hint] : degrees) {
        EXPECT_EQ(box->decimals(), 6);
        EXPECT_EQ(box->alignment(), Qt::AlignCenter);
        EXPECT_LE(box->minimum(), -1e6); // any number: OK brings it within the limits
        EXPECT_GE(box->maximum(), 1e6);
        EXPECT_EQ(box->toolTip(), hint);
    }
    const std::tuple<QRadioButton*, const char*, const char*> radios[] = {
        {nord_, "Nord", "Hémisphère Nord"},
        {sud_, "Sud", "Hémisphère Sud"},
        {ouest_, "Ouest", "Ouest du méridien de Greenwich"},
        {est_, "Est", "Est du méridien de Greenwich"},
    };
    for (const auto& [radio, caption, hint] : radios) {
        EXPECT_EQ(radio->text(), QString::fromUtf8(caption));
        EXPECT_EQ(radio->toolTip(), QString::fromUtf8(hint));
    }
    EXPECT_EQ(ok_->text(), QStringLiteral("OK"));
    EXPECT_EQ(cancel_->text(), QStringLiteral("Annuler"));

    // Each label names its box.
    const std::pair<const char*, QWidget*> labels[] = {
        {"&Degrés", latiDegre_}, {"Min.", latiMin_},  {"Sec.", latiSec_}, {"Degrés", longiDegre_},
        {"Min.", longiMin_},     {"Sec.", longiSec_}, {"TU +/-", gmt_},
    };
    // All labels of the dialog, searched by text since several share a caption, such as Min. and
    // Sec.
    const QList<QLabel*> all = form_.findChildren<QLabel*>();
    for (const auto& [text, buddy] : labels) {
        const bool found = std::any_of(all.begin(), all.end(), [&](const QLabel* l) {
            return l->text() == QString::fromUtf8(text) && l->buddy() == buddy;
        });
        EXPECT_TRUE(found) << text << " for " << buddy->objectName().toStdString();
    }
    // These labels are only checked to exist, with no buddy.
    for (const char* text : {"LATITUDE", "LONGITUDE", "(Temps Universel)", "h", "min"}) {
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const QLabel* l) {
            return l->text() == QString::fromUtf8(text);
        })) << text;
    }
}

// The map is a plate carrée Earth with Greenwich in the middle and north up: the Sahara lies
// east of the meridian and the open Atlantic west of it; Australia lies south of the equator
// and the open Pacific north of it.
TEST_F(PositionDialogTest, MapPictureIsTheEarthCentredOnGreenwich) {
    const QImage& picture = map_->Picture();
    ASSERT_EQ(picture.size(), QSize(2048, 1024));
    // Plate carrée lookup: 20° E, 25° N gives x = 200 × 2048 / 360 = 1137 and y = 65 × 1024 / 180
    // = 369, integer division truncating both.
    const auto at = [&](int east, int north) {
        return picture.pixelColor((east + 180) * 2048 / 360, (90 - north) * 1024 / 180);
    };
    const struct {
        int east, north;
        bool land;
    } places[] = {{20, 25, true}, {-20, 25, false}, {140, -25, true}, {140, 25, false}};
    for (const auto& p : places) {
        const QColor c = at(p.east, p.north);
        // Land is told from sea by red outweighing blue.
        EXPECT_EQ(c.red() > c.blue(), p.land) << p.east << "E " << p.north << "N";
    }
}

// Over the picture: thin meridians every 15°, the Greenwich meridian stronger still.
TEST_F(PositionDialogTest, GraticuleIsDrawnOverTheMap) {
    form_.resize(kSizeFor800Map);
    form_.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(map_->size(), QSize(800, 400));
    const QImage drawn = map_->grab().toImage();
    // At 800 × 400 a degree is 400 / 180 ≈ 2.22 px, so 40° S is 200 + 88.9 ≈ 289.
    const int y = 289; // 40° S, the open South Atlantic
    // The reddest pixel of a column and its neighbour: a line may straddle two pixels.
    const auto red = [&](int x) {
        return std::max(drawn.pixelColor(x, y).red(), drawn.pixelColor(x + 1, y).red());
    };
    const int ocean = red(410);
    // 15° W is 400 − 15 × 800 / 360, between columns 366 and 367, which red() reads together;
    // column 410, about 4.5° E, lies between meridians and gives the ocean's level.
    const int meridian15W = red(366); // x = 366.7
    const int greenwich = red(399);   // x = 400
    EXPECT_GT(meridian15W, ocean + 30);
    EXPECT_GT(greenwich, meridian15W + 40);
}

TEST_F(PositionDialogTest, OpensFromTheRecord) {
    // The record keeps latitude positive north and longitude positive west: −3 opens as 3° east,
    // 2.3522 as west. An offset of −14 h shows as −12, the box's limit, while −45 min fits its box
    // and shows as it is.
    struct Case {
        double latitude, longitude;
        int hours, minutes;
        Shown shown;
        const char* what;
    } cases[] = {
        {43.0, -3.0, 1, 0, {true, 43.0, false, 3.0, 1}, "a new dial"},
        {-33.868, -151.209, 10, 30, {false, 33.868, false, 151.209, 10}, "south and east"},
        {0.0, 0.0, 0, 0, {true, 0.0, false, 0.0, 0}, "Greenwich opens as east"},
        {48.8566, 2.3522, -14, -45, {true, 48.8566, true, 2.3522, -12}, "west"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(dial_.Latitude.Set(c.latitude));
        ASSERT_TRUE(dial_.Longitude.Set(c.longitude));
        dial_.TimeZoneHours = static_cast<std::int16_t>(c.hours);
        dial_.TimeZoneMinutes = static_cast<std::int16_t>(c.minutes);
        // Minutes and seconds are set before each showing to prove that showing clears all four to
        // zero.
        latiMin_->setValue(30);
        longiSec_->setValue(12);
        form_.show();
        ExpectShown(Boxes(), c.shown, c.what);
        EXPECT_EQ(gmtMin_->value(), c.minutes) << c.what;
        EXPECT_EQ(latiMin_->value() + latiSec_->value() + longiMin_->value() + longiSec_->value(),
                  0)
            << c.what;
        form_.hide();
    }
    // The last case leaves the latitude box showing six decimals in the current locale's notation.
    EXPECT_EQ(latiDegre_->text(), QLocale().toString(48.8566, 'f', 6));
}

TEST_F(PositionDialogTest, PicksOnTheMap) {
    form_.resize(kSizeFor800Map);
    form_.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(map_->size(), QSize(800, 400));
    latiMin_->setValue(30);
    longiSec_->setValue(15);
    gmtMin_->setValue(45);
    // On the 800 × 400 map each pixel is 0.45°, measured from the centre (400, 200); the boxes
    // show whole degrees and the hours follow the longitude at 15° an hour, east positive. 349 is
    // 51 px west, 22.95°, shown as 23° W with −2 h; 351 is 22.05°, shown as 22° W with −1 h.
    struct Case {
        QPoint point;
        Shown shown;
    } cases[] = {
        {{400, 200}, {true, 0, true, 0, 0}},     // the centre
        {{500, 200}, {true, 0, false, 45, 3}},   // 100 px east of the centre
        {{349, 100}, {true, 45, true, 23, -2}},  // 22.95° W
        {{351, 300}, {false, 45, true, 22, -1}}, // 22.05° W
        {{416, 200}, {true, 0, false, 7, 0}},    // 7.2° E
        {{0, 400}, {false, 90, true, 180, -12}},
    };
    for (const Case& c : cases) {
        // Each pick goes through the press and release handlers at one point, as a click would.
        form_.MapMouseDown(c.point);
        form_.MapMouseUp(c.point);
        ExpectShown(Boxes(), c.shown, "pick");
    }
    // Picking leaves the minutes, the seconds and the offset's minutes alone.
    EXPECT_EQ(latiMin_->value(), 30);
    EXPECT_EQ(longiSec_->value(), 15);
    EXPECT_EQ(gmtMin_->value(), 45);
}

TEST_F(PositionDialogTest, DraggingWithTheRightButton) {
    form_.resize(kSizeFor800Map);
    form_.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(map_->size(), QSize(800, 400));

    // A right-button press picks at once, as a click does.
    QTest::mousePress(map_, Qt::RightButton, {}, QPoint(400, 200));
    ExpectShown(Boxes(), {true, 0, true, 0, 0}, "press");
    // While the button is held each move picks again: 100 px east and 100 px north of the centre
    // is 45° E, 45° N, and 3 h.
    QTest::mouseMove(map_, QPoint(500, 100));
    ExpectShown(Boxes(), {true, 45, false, 45, 3}, "move");
    // Beyond the map's edges: 112.5° S and 202.5° W show as the limits.
    QTest::mouseMove(map_, QPoint(-50, 450));
    ExpectShown(Boxes(), {false, 90, true, 180, -12}, "beyond the edges");
    // The release picks at its own point, 600, which is 90° E and 6 h.
    QTest::mouseRelease(map_, Qt::RightButton, {}, QPoint(600, 200));
    ExpectShown(Boxes(), {true, 0, false, 90, 6}, "release");

    // Released, moving picks nothing.
    form_.MapMouseMove(QPoint(100, 100));
    ExpectShown(Boxes(), {true, 0, false, 90, 6}, "after the release");
    EXPECT_TRUE(ui_.questions.empty());
}

TEST_F(PositionDialogTest, OkWritesTheRecord) {
    // Each case types into every box as a user would, then presses OK; the expected record is
    // south-negative and west-positive. 45°30′36″ is 45 + 0.5 + 0.01 = 45.51, south gives −45.51;
    // 2°21′ is 2.35, east gives −2.35.
    struct Case {
        const char *latDeg, *latMin, *latSec;
        bool south;
        const char *lonDeg, *lonMin, *lonSec;
        bool east;
        const char *hours, *minutes;
        double latitude, longitude;
        int zoneHours, zoneMinutes;
    } cases[] = {
        {"45", "30", "36", true, "2", "21", "0", true, "1", "0", -45.51, -2.35, 1, 0},
        {"95", "0", "0", false, "200", "0", "0", false, "5", "-45", 90.0, 180.0, 5, -45},
        {"-10", "0", "0", false, "-3", "0", "0", true, "-12", "30", 0.0, 0.0, -12, 30},
        // Typed beyond their boxes and not left: bounded all the same.
        {"89", "75", "0", false, "179", "59", "60", true, "14", "-90", 90.0, -180.0, 12, -59},
    };
    // Out-of-range entries end at the limits: 95 becomes 90, 200 becomes 180, −10 and −3 end at 0,
    // and in the last case 179°59′60″ is exactly 180, east gives −180, with 14 h and −90 min held
    // to 12 and −59.
    for (const Case& c : cases) {
        // Every case starts from a freshly initialised record, so a value left by the previous
        // case cannot pass for this one's.
        Sundial before;
        InitSundial(before);
        dial_ = before;
        // The script runs while ExecDialog holds the dialog open, and its OK click is what ends
        // the run with Accepted.
        ui_.dialogScripts.push_back([&](QDialog&) {
            Type(latiDegre_, QString::fromLatin1(c.latDeg));
            Type(latiMin_, QString::fromLatin1(c.latMin));
            Type(latiSec_, QString::fromLatin1(c.latSec));
            (c.south ? sud_ : nord_)->click();
            Type(longiDegre_, QString::fromLatin1(c.lonDeg));
            Type(longiMin_, QString::fromLatin1(c.lonMin));
            Type(longiSec_, QString::fromLatin1(c.lonSec));
            (c.east ? est_ : ouest_)->click();
            Type(gmt_, QString::fromLatin1(c.hours));
            Type(gmtMin_, QString::fromLatin1(c.minutes));
            ok_->click();
        });
        ASSERT_EQ(Ui().ExecDialog(form_), QDialog::Accepted) << c.latDeg;
        EXPECT_NEAR(dial_.Latitude.Value(), c.latitude, 1e-9) << c.latDeg;
        EXPECT_NEAR(dial_.Longitude.Value(), c.longitude, 1e-9) << c.lonDeg;
        EXPECT_EQ(dial_.TimeZoneHours, c.zoneHours) << c.hours;
        EXPECT_EQ(dial_.TimeZoneMinutes, c.zoneMinutes) << c.minutes;

        // Nothing else of the record changes.
        Sundial after = dial_;
        after.Latitude = before.Latitude;
        after.Longitude = before.Longitude;
        after.TimeZoneHours = before.TimeZoneHours;
        after.TimeZoneMinutes = before.TimeZoneMinutes;
        EXPECT_EQ(std::memcmp(&after, &before, sizeof(Sundial)), 0) << c.latDeg;
    }
}

TEST_F(PositionDialogTest, DecimalDegreesInTheLocalesNotation) {
    ui_.dialogScripts.push_back([&](QDialog&) {
        // The numbers are typed in the current locale's decimal notation with four decimals, and
        // must be read back exactly.
        Type(latiDegre_, QLocale().toString(48.8566, 'f', 4));
        nord_->click();
        Type(longiDegre_, QLocale().toString(2.3522, 'f', 4));
        est_->click();
        ok_->click();
    });
    ASSERT_EQ(Ui().ExecDialog(form_), QDialog::Accepted);
    EXPECT_NEAR(dial_.Latitude.Value(), 48.8566, 1e-9);
    // East makes the longitude negative in the record.
    EXPECT_NEAR(dial_.Longitude.Value(), -2.3522, 1e-9);
}

TEST_F(PositionDialogTest, CancelAndTheCloseBoxWriteNothing) {
    ASSERT_TRUE(dial_.Latitude.Set(-12.5));
    dial_.TimeZoneHours = 4;
    const Sundial before = dial_;
    // Changes the user can make without closing: a map pick near the top-left corner, a typed
    // minute and a typed offset minute.
    const auto change = [&] {
        form_.MapMouseDown(QPoint(10, 10));
        form_.MapMouseUp(QPoint(10, 10));
        Type(latiMin_, QStringLiteral("20"));
        Type(gmtMin_, QStringLiteral("30"));
    };
    // The two scripts are used in order: the first run ends with Annuler, the second with the
    // window's close box.
    ui_.dialogScripts.push_back([&](QDialog&) {
        change();
        cancel_->click();
    });
    ui_.dialogScripts.push_back([&](QDialog& d) {
        change();
        d.close();
    });
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Ui().ExecDialog(form_), QDialog::Rejected) << run;
        // Both ways end Rejected with every byte of the record as before.
        EXPECT_EQ(std::memcmp(&dial_, &before, sizeof(Sundial)), 0) << run;
    }
    // Each showing starts again from the record.
    form_.show();
    // −12.5 shows as 12.5 south, and the longitude is the 3° E the record was initialised with;
    // the 20 typed into the minutes is gone.
    ExpectShown(Boxes(), {false, 12.5, false, 3.0, 4}, "reopened");
    EXPECT_EQ(latiMin_->value(), 0);
}

} // namespace
} // namespace umbrak
