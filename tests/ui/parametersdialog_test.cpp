// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>
#include <set>

#include "astro/ephemeris.h"
#include "model/sundial.h"
#include "support/scriptedui.h"
#include "trace/paramtexts.h"
#include "ui/dialogs/arcdatedialog.h"
#include "ui/dialogs/parametersdialog.h"
#include "ui/dialogs/spinedit.h"

namespace umbrak {
namespace {

// Checks the parameters dialog through its child widgets, found by object name, and checks the
// Sundial record it edits. The fixture gives the dialog a date dialog and a freshly initialised
// record with a callback that counts repaints, and it rebuilds the sun table when a test ends. A
// test sets record fields, opens the dialog (hide then show, which loads the fields), acts on
// controls, then presses OK, Appliquer, Annuler or Escape and reads the record. Modal runs are
// answered by scripts queued on the scripted UI before the click that starts them. Lengths shown
// in millimetres are stored in tenths, so 600 becomes 6000.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A parameters dialog on a new dial, with scripted modal runs; the sun table that the date
// dialog may change is rebuilt afterwards.
class ParametersDialogTest : public ::testing::Test {
protected:
    // dateDlg is declared before param, so it is already constructed when param takes it. dial is
    // initialised in the body, after every member exists, and only then handed over, together with
    // a callback that counts repaints for the tests to read.
    ParametersDialogTest() : param(dateDlg) {
        InitSundial(dial);
        param.SetDial(&dial, [this] { ++repaints; });
    }
    ~ParametersDialogTest() override { BuildSunTable(); }

    // A missing child records a failure naming it but still returns null, so callers that
    // dereference in a loop guard the result with ASSERT_NE first.
    template <class T> T* Find(const char* name) {
        T* widget = param.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QSpinBox* Spin(const char* name) { return Find<QSpinBox>(name); }
    QCheckBox* Check(const char* name) { return Find<QCheckBox>(name); }
    QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
    QLabel* Label(const char* name) { return Find<QLabel>(name); }
    QListWidget* List() { return Find<QListWidget>("ArcList"); }
    QTabWidget* Pages() { return Find<QTabWidget>("PageControl"); }

    // An opening as the caller's modal run makes it: the dialog shown, hence activated.
    void Open() {
        // show() on a widget that is already visible does nothing. Hiding first makes every call a
        // fresh show, so each opening reloads the fields from the record as the tests expect.
        param.hide();
        param.show();
    }
    // OK, on the dialog as it stands.
    void Ok() { Button("BitBtn1")->click(); }

    // Types `text` into a spin field and leaves it.
    void TypeAndLeave(QSpinBox* field, const QString& text) {
        // The spin box's line edit takes the keys. Selecting all and deleting first makes the
        // typed text replace the value instead of being added to it.
        QLineEdit* edit = field->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        // The focus-out is sent straight to the spin box. The dialog's leave-the-field handling
        // then runs without a real focus change, which a test window may never get.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }

    // The row is zero-based and must lie within the list's 18 rows.
    QString Row(int row) { return List()->item(row)->text(); }

    // Tests push scripts onto its dialogScripts before a modal run starts, and they read the
    // object names of past runs from dialogRuns.
    test::ScriptedUi ui;
    ArcDateDialog dateDlg;
    ParametersDialog param;
    Sundial dial;
    // Raised only by the callback given to SetDial; OK alone is expected to leave it at zero.
    int repaints = 0;
};

TEST_F(ParametersDialogTest, FrameAndPages) {
    EXPECT_EQ(param.objectName(), Q("Param"));
    EXPECT_EQ(param.windowTitle(), Q("Paramètrage"));
    const char* const captions[] = {"Dimensions",       "Orientation",     "Style",
                                    "Arcs diurnes",     "Lignes horaires", "Devise",
                                    "Position des fils"};
    const char* const names[] = {"Dimensions", "Orientation", "Style", "ArcsDIurnes",
                                 "Lignes",     "TabSheet1",   "Fils"};
    // ASSERT stops the test before the loop reads seven tabs that may not exist.
    ASSERT_EQ(Pages()->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Pages()->tabText(i), Q(captions[i]));
        EXPECT_EQ(Pages()->widget(i)->objectName(), Q(names[i]));
    }
    EXPECT_EQ(Pages()->currentIndex(), 0);
    EXPECT_EQ(Button("BitBtn1")->text(), Q("OK"));
    EXPECT_TRUE(Button("BitBtn1")->isDefault());
    EXPECT_EQ(Button("BtnAnnul")->text(), Q("Annuler"));
    EXPECT_EQ(Button("AppliquerBtn")->text(), Q("Appliquer"));
    Open();
    // Opening leaves the keyboard focus on the default OK button.
    EXPECT_EQ(param.focusWidget(), Button("BitBtn1"));
    // It fits the smallest screen we support.
    EXPECT_LE(param.sizeHint().width(), 1280);
    EXPECT_LE(param.sizeHint().height(), 760);
}

TEST_F(ParametersDialogTest, SpinFieldsRangesStepsAndHints) {
    const struct {
        const char* name;
        int minimum, maximum, step;
        const char* hint;
    } fields[] = {
        {"LargeurEdit", 50, 3000, 50, "Largeur du cadran, en millimetres."},
        {"HauteurEdit", 50, 3000, 50, "Hauteur du cadran, en millimetres."},
        {"DiametreEdit", 16, 1000, 1, "Diametre du cadran, en millimetres."},
        {"DecliEdit", 0, 180, 1, "Déclinaison du cadran"},
        {"DecliMinEdit", 0, 59, 1, ""},
        {"IncliEdit", 0, 180, 1, "Inclinaison du cadran"},
        {"IncliMinEdit", 0, 59, 1, ""},
        {"gEdit", 1, 3000, 5, ""},
        {"gxEdit", -1500, 1500, 5, ""},
        {"gyEdit", -1500, 1500, 5, ""},
        {"PrecisionEdit", 1, 60, 1, "Intervalle entre deux points de l'arc"},
        {"jourEdit", 1, 30, 1, ""},
        {"IncrementEdit", 1, 30, 1, "Intervalle entre deux points successifs d'une ligne horaire"},
        {"IntervalleEdit", 1, 60, 1, "Intervalle entre deux lignes horaires"},
        {"RHsinEdit", 0, 3000, 5, "Rayon maximum du tracé des heures sinueuses"},
        {"DevxEdit", -1500, 1500, 5, ""},
        {"DevyEdit", -1500, 1500, 5, ""},
        {"FilHorEdit", 0, 3000, 1, ""},
        {"FilVerEdit", 0, 3000, 1, ""},
        {"xfilEdit", -1500, 1500, 5, ""},
        {"yFilEdit", -1500, 1500, 5, ""},
    };
    // Every listed field must be a TSpinEdit. An empty hint means the tooltip must be an empty
    // string, not merely absent from the table.
    for (const auto& f : fields) {
        QSpinBox* field = Spin(f.name);
        ASSERT_NE(field, nullptr);
        EXPECT_NE(qobject_cast<TSpinEdit*>(field), nullptr) << f.name;
        EXPECT_EQ(field->minimum(), f.minimum) << f.name;
        EXPECT_EQ(field->maximum(), f.maximum) << f.name;
        EXPECT_EQ(field->singleStep(), f.step) << f.name;
        EXPECT_EQ(field->toolTip(), Q(f.hint)) << f.name;
    }
    // The day used by the same-day preset starts at 15, which SameDayOfEveryMonth relies on.
    EXPECT_EQ(Spin("jourEdit")->value(), 15);
}

TEST_F(ParametersDialogTest, CaptionsAndHints) {
    const struct {
        const char* name;
        const char* text;
        const char* hint;
    } controls[] = {
        {"CarreBtn", "Carré", "Cadran carré"},
        {"LongStyleLb", nullptr, nullptr},
        {"DiametreLb", "Diamétre:", ""},
        {"DecliOuestRB", "Ouest", ""},
        {"DecliEstRB", "Est", ""},
        {"PleinSudBtn", "Sud (0°)", "Cadran orienté plein Sud"},
        {"PleinNordBtn", "Nord (180°)", "Cadran orienté plein Nord"},
        {"Declinant90Btn", "Déclinant (90°)", "Cadran déclinant, plein Est ou plein Ouest"},
        {"Label11", "Inclinaison", ""},
        {"Label12", "(degrés 0..180)", ""},
        {"Label13", "(minutes 0..60)", ""},
        {"Horizontal0Btn", "Horizontal(0°)",
         "Cadran horizontal, style droit vertical, tourné vers le haut"},
        {"VerticalBtn", "Vertical(90°)", "Cadran vertical, style droit horizontal"},
        {"Horizontal180Btn", "Horizontal (180°)",
         "Cadran horizontal, style droit vertical, tourné vers le bas"},
        {"PaintBoxDecli", nullptr, "Bleu: plan du cadran Rouge: style droit"},
        {"PaintBoxIncli", nullptr, "Bleu: plan du cadran  Rouge: style droit"},
        {"AutoBtn", "Auto",
         "Détermination automatique d'une longueur de style droit, en fonction des dimensions"},
        {"StyleDiagram", nullptr, "Shéma indicatif, hors échelle"},
        {"PrecisLb1", "Précision du tracé:", ""},
        {"PrecisLb2", "(1..60 minutes)", ""},
        {"SolsticesCBox", "&Solstices et équinoxes", ""},
        {"AjouterBtn", "&Modifier", "Modification de la date sélectionnée"},
        {"SupprimerBtn", "&Effacer", "Effacement de l'arc sélectionné"},
        {"PremierCB", "&Le", ""},
        {"ZodiaqueCB", "Dates zodiacales", ""},
        {"CBAfficheDate", "Ecriture des dates sur le cadran", ""},
        {"ArcList", nullptr,
         "Dates des arcs diurnes (jour/mois), et déclinaison du soleil (en degrés)"},
        {"DateHeadLb", " Date", ""},
        {"DeclinaisonHeadLb", "Déclinaison", ""},
        {"IncLb1", "Précision du tracé:", ""},
        {"IncLbl2", "(1..30jours)", ""},
        {"HeureSolCB", "Heures", "Tracé des lignes horaires"},
        {"DemiHeureCB", "Demi-heures", "Tarcé des lignes pour les demi-heures"},
        {"HLegaleCB", nullptr, "Correction de l'heure, suivant la longitude et le fuseau horaire"},
        {"EqTempsHiverCB", "Heures avec Equation du temps (du 21/12 au 21/6)",
         "Correction de l'équation du temps (Hivers et Printemps)"},
        {"EqTempsEteCB", "Heures avec Equation du temps (du 21/6 au 21/12)",
         "Correction de l'équation du temps (Eté et Automne)"},
        {"HBabCB", "Heures babyloniques", "Heures comptées jusqu'au coucher  du soleil"},
        {"HItaCB", "Heures italiques", "Heures comptées depuis de lever du soleil"},
        {"HAntiqCB", "Heures antiques (ou inégales)", "Partage du jour solaire en 12 heures"},
        {"IntervalleLbl1", "Intervalle:", ""},
        {"IntervalleLbl2", "(1,2,3,4,5,10,12,15,20,30,60 minutes)", "(Diviseur de 60)"},
        {"HSinCB", "Heures sinueuses", ""},
        {"HsinRLb", "Rayon:", ""},
        {"HsinmmLb", "(mm)", ""},
        {"AutoFilsButton", "Auto", "Détermination automatique, en fonction des dimentions"},
    };
    // A null text or hint skips that check. Reading the generic "text" property works for labels,
    // buttons, radio buttons and check boxes alike, so one loop covers them all.
    for (const auto& c : controls) {
        QWidget* widget = Find<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        if (c.text != nullptr) {
            const QVariant text = widget->property("text");
            EXPECT_EQ(text.toString(), Q(c.text)) << c.name;
        }
        if (c.hint != nullptr) {
            EXPECT_EQ(widget->toolTip(), Q(c.hint)) << c.name;
        }
    }
    // The texts of the pages without names of their own.
    const QStringList texts = [this] {
        // Labels and group boxes anywhere in the dialog are gathered, so each text only has to
        // exist somewhere, not on a particular page.
        QStringList all;
        for (const QLabel* label : param.findChildren<QLabel*>()) {
            all << label->text();
        }
        for (const QGroupBox* group : param.findChildren<QGroupBox*>()) {
            all << group->title();
        }
        return all;
    }();
    for (const char* text :
         {"Largeur:",
          "(1..3000 mm)",
          "Hauteur:",
          " (1..3000mm)",
          "Declinaison",
          "(degrés 0..180)",
          "(minutes 0..60)",
          "Style droit (GS):",
          "(en mm)",
          "(Le style droit est orthogonal au plan du cadran)",
          "Position du style droit (Coordonnées de G)",
          "X=",
          "Y=",
          "(0 , 0): Centre du rectangle",
          "Longueurs:",
          "Angles:",
          "de chaque mois",
          "Devise du cadran",
          "Position de la devise",
          "Position du croisement des fils:",
          "(0;0): centre du rectangle",
          "(Coordonnées du croisement des projections orthogonales des fils sur le plan du "
          "cadran)",
          "Distance du plan du cadran au...    ",
          "Fil horizontal:",
          "Fil vertical:"}) {
        // Only presence is checked; the same text may appear more than once, as the degree and
        // minute ranges do.
        EXPECT_TRUE(texts.contains(Q(text))) << text;
    }
}

// Which pages and controls each type shows; the three hour families also need a latitude
// strictly inside the polar circles.
TEST_F(ParametersDialogTest, VisibilityFollowsTheDialType) {
    // These are the dial types the test runs through. Each page and control below lists the subset
    // of them for which it must be shown.
    const std::set<int> all = {0, 1, 5, 6, 7};
    const struct {
        int page;
        std::set<int> types;
    } pages[] = {{0, all},          {1, {1, 7}}, {2, {1}}, {3, {1, 5, 7}},
                 {4, {1, 5, 6, 7}}, {5, all},    {6, {7}}};
    const struct {
        std::vector<const char*> names;
        std::set<int> types;
        bool polarCircle; // also hidden from 66.56 degrees on
    } controls[] = {
        {{"DemiHeureCB"}, {1, 5, 7}, false},
        {{"IncrementEdit", "IncLb1", "IncLbl2"}, {1, 6, 7}, false},
        {{"PrecisionEdit", "PrecisLb1", "PrecisLb2"}, {1, 7}, false},
        {{"DiametreEdit", "DiametreLb", "LongStyleLb"}, {6}, false},
        {{"EqTempsHiverCB"}, {1, 6, 7}, false},
        {{"EqTempsEteCB"}, {1, 7}, false},
        {{"HBabCB", "HItaCB", "HAntiqCB"}, {1, 7}, true},
        {{"IntervalleEdit", "IntervalleLbl1", "IntervalleLbl2"}, {1, 7}, false},
        {{"AngleSaLbl", "AnglessLbl"}, {1}, false},
        {{"Label11", "Label12", "Label13", "IncliEdit", "IncliMinEdit", "Horizontal0Btn",
          "VerticalBtn", "Horizontal180Btn", "PaintBoxIncli"},
         {1},
         false},
        {{"HSinCB", "RHsinEdit", "HsinRLb", "HsinmmLb"}, {1}, false},
        {{"LargeurEdit", "HeureSolCB", "HLegaleCB", "ArcList", "DecliEdit", "gEdit", "DeviseBox",
          "FilHorEdit", "SolsticesCBox", "CBAfficheDate"},
         all,
         false},
    };
    // The record holds no latitude of exactly 66.56: the nearest on each side.
    for (const double latitude : {43.0, -66.5599, 66.5601, -70.0}) {
        // Every type is tried at every latitude. A control gated on the polar circle must be
        // hidden at 66.5601 and -70 and shown at 43 and -66.5599, wherever its type shows it at
        // all.
        for (const int type : all) {
            dial.DialType = static_cast<std::uint8_t>(type);
            ASSERT_TRUE(dial.Latitude.Set(latitude));
            Open();
            // fabs makes the rule the same in both hemispheres: -66.5599 is inside, 66.5601 is
            // outside.
            const bool inside = std::fabs(latitude) < 66.56;
            for (const auto& p : pages) {
                // Hidden pages keep their tab index, so indices 0 to 6 name the same pages for
                // every type.
                EXPECT_EQ(Pages()->isTabVisible(p.page), p.types.count(type) == 1)
                    << "page " << p.page << " type " << type;
            }
            for (const auto& c : controls) {
                const bool shown = c.types.count(type) == 1 && (!c.polarCircle || inside);
                for (const char* name : c.names) {
                    // isHidden reads the widget's own hidden flag. A control on a page that is not
                    // current therefore still counts as shown, where isVisible would report false.
                    EXPECT_EQ(!Find<QWidget>(name)->isHidden(), shown)
                        << name << " type " << type << " latitude " << latitude;
                }
            }
        }
    }
}

TEST_F(ParametersDialogTest, TypeDependentCaptions) {
    const QString longWinter = Q("Heures avec Equation du temps (du 21/12 au 21/6)");
    const struct {
        int type;
        const char* arcsPage;
        const char* winter;
    } steps[] = {
        {5, "Positions du style", "Heures avec Equation du temps (du 21/12 au 21/6)"},
        {6, "Positions du style", "Heures avec Equation du temps"}, // the page keeps its text
        {0, "Positions du style", "Heures avec Equation du temps"}, // nothing changes for 0
        {7, "Arcs diurnes", "Heures avec Equation du temps (du 21/12 au 21/6)"},
        {6, "Arcs diurnes", "Heures avec Equation du temps"},
        {1, "Arcs diurnes", "Heures avec Equation du temps (du 21/12 au 21/6)"},
    };
    // The steps run in order on one dialog. The rows for types 6 and 0 check that those types keep
    // the page caption left by the step before, and type 0 also keeps the short winter caption
    // that type 6 set.
    for (const auto& s : steps) {
        dial.DialType = static_cast<std::uint8_t>(s.type);
        Open();
        EXPECT_EQ(Pages()->tabText(3), Q(s.arcsPage)) << s.type;
        EXPECT_EQ(Check("EqTempsHiverCB")->text(), Q(s.winter)) << s.type;
    }
}

TEST_F(ParametersDialogTest, DeclinationInDegreesMinutesAndSide) {
    const struct {
        double declination;
        int degrees, minutes;
        bool west;
        double stored;
    } cases[] = {
        {-10.5, 10, 30, true, -10.5},   {0.0, 0, 0, false, 0.0},
        {12.345, 12, 21, false, 12.35}, {0.999, 0, 59, false, 59.0 / 60},
        {-180.0, 180, 0, true, -180.0}, {45.0, 45, 0, false, 45.0},
    };
    // West maps to a negative declination, and the fields show its magnitude. For 12.345 the
    // dialog shows 12 degrees and 20.7 minutes, rounded to 21, and stores 12 + 21/60 = 12.35. For
    // 0.999 it shows 59.94 minutes, which would round to 60, but the field's maximum is 59, so
    // 59/60 comes back. For -180 it shows 180 with Ouest.
    for (const auto& c : cases) {
        ASSERT_TRUE(dial.Declination.Set(c.declination));
        Open();
        EXPECT_EQ(Spin("DecliEdit")->value(), c.degrees) << c.declination;
        EXPECT_EQ(Spin("DecliMinEdit")->value(), c.minutes) << c.declination;
        EXPECT_EQ(Find<QRadioButton>("DecliOuestRB")->isChecked(), c.west) << c.declination;
        EXPECT_EQ(Find<QRadioButton>("DecliEstRB")->isChecked(), !c.west) << c.declination;
        // OK rebuilds the value from the fields, so the stored number is the shown one, not the
        // one set before opening.
        Ok();
        EXPECT_NEAR(dial.Declination.Value(), c.stored, 1e-9) << c.declination;
    }
}

TEST_F(ParametersDialogTest, HalfTurnIgnoresMinutes) {
    // At 180 degrees the minutes field is ignored for both declination and inclination, so 180
    // degrees 30 minutes stores exactly 180. The side radio still picks the sign of the
    // declination.
    for (const bool west : {false, true}) {
        Open();
        Spin("DecliEdit")->setValue(180);
        Spin("DecliMinEdit")->setValue(30);
        Spin("IncliEdit")->setValue(180);
        Spin("IncliMinEdit")->setValue(30);
        Find<QRadioButton>(west ? "DecliOuestRB" : "DecliEstRB")->setChecked(true);
        Ok();
        EXPECT_EQ(dial.Declination.Value(), west ? -180.0 : 180.0);
        EXPECT_EQ(dial.Inclination.Value(), 180.0);
    }
}

TEST_F(ParametersDialogTest, OrientationPresets) {
    const struct {
        const char* button;
        bool west;
        double declination, inclination;
    } cases[] = {
        {"Declinant90Btn", true, -90.0, 12.5},     {"Declinant90Btn", false, 90.0, 12.5},
        {"PleinSudBtn", true, 0.0, 12.5},          {"PleinNordBtn", false, 180.0, 12.5},
        {"Horizontal0Btn", true, -33.25, 0.0},     {"VerticalBtn", true, -33.25, 90.0},
        {"Horizontal180Btn", true, -33.25, 180.0},
    };
    // Each case starts from a declination of -33.25 and an inclination of 12.5. The declination
    // presets keep the inclination and the inclination presets keep the declination.
    // Declinant90Btn takes its sign from the side checked before the click (Ouest gives -90, Est
    // gives 90), while PleinSudBtn gives 0 even with Ouest checked.
    for (const auto& c : cases) {
        ASSERT_TRUE(dial.Declination.Set(-33.25));
        ASSERT_TRUE(dial.Inclination.Set(12.5));
        Open();
        Find<QRadioButton>(c.west ? "DecliOuestRB" : "DecliEstRB")->setChecked(true);
        Button(c.button)->click();
        Ok();
        EXPECT_EQ(dial.Declination.Value(), c.declination) << c.button;
        EXPECT_EQ(dial.Inclination.Value(), c.inclination) << c.button;
    }
}

TEST_F(ParametersDialogTest, BifilarDialIsVertical) {
    // For the bifilar type, opening forces the inclination degrees to 90 whatever the record
    // holds.
    dial.DialType = kDialBifilar;
    ASSERT_TRUE(dial.Inclination.Set(45.0));
    Open();
    EXPECT_EQ(Spin("IncliEdit")->value(), 90);
    Ok();
    EXPECT_EQ(dial.Inclination.Value(), 90.0);
    // The minutes loaded stay.
    ASSERT_TRUE(dial.Inclination.Set(30.25));
    Open();
    Ok();
    EXPECT_EQ(dial.Inclination.Value(), 90.25);
}

TEST_F(ParametersDialogTest, WidthHeightDiameterAndSquare) {
    // A new dial is 750 by 500 mm. The diameter shown is the width divided by pi, rounded: 750/pi
    // is about 238.7, which gives 239.
    Open();
    EXPECT_EQ(Spin("LargeurEdit")->value(), 750);
    EXPECT_EQ(Spin("HauteurEdit")->value(), 500);
    EXPECT_EQ(Spin("DiametreEdit")->value(), 239);
    // Carré sets both sides to their mean, (750 + 500) / 2 = 625. The diameter follows: 625/pi is
    // about 198.9, which gives 199.
    Button("CarreBtn")->click();
    EXPECT_EQ(Spin("LargeurEdit")->value(), 625);
    EXPECT_EQ(Spin("HauteurEdit")->value(), 625);
    EXPECT_EQ(Spin("DiametreEdit")->value(), 199); // follows the width

    // A diameter sets the width on leaving its field, within the width's bounds.
    TypeAndLeave(Spin("DiametreEdit"), Q("1000"));
    EXPECT_EQ(Spin("LargeurEdit")->value(), 3000);
    EXPECT_EQ(Spin("DiametreEdit")->value(), 955);
    // 100 times pi is about 314.16, so the width becomes 314.
    TypeAndLeave(Spin("DiametreEdit"), Q("100"));
    EXPECT_EQ(Spin("LargeurEdit")->value(), 314);
    Ok();
    // Both values are stored in tenths: 314 becomes 3140 and 625 becomes 6250.
    EXPECT_EQ(dial.Width, 3140);
    EXPECT_EQ(dial.Height, 6250);
}

TEST_F(ParametersDialogTest, AltitudeDialStyleLength) {
    // The label follows the default locale's decimal separator. The test saves the locale, sets
    // French and then C, and restores it at the end.
    const QLocale saved;
    dial.DialType = kDialAltitude;
    ASSERT_TRUE(dial.Latitude.Set(43.0));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Open();
    EXPECT_EQ(Label("LongStyleLb")->text(), Q("Longueur du style: 159,9 mm"));
    // The label is recomputed as the height field changes, before any OK. At latitude 43, 500 mm
    // of height gives 159.9 mm.
    Spin("HauteurEdit")->setValue(1000); // twice the height, twice the style
    EXPECT_EQ(Label("LongStyleLb")->text(), Q("Longueur du style: 319,8 mm"));
    QLocale::setDefault(QLocale::c());
    Open();
    EXPECT_EQ(Label("LongStyleLb")->text(), Q("Longueur du style: 159.9 mm"));
    QLocale::setDefault(saved);
}

TEST_F(ParametersDialogTest, StyleGeometryOfTheStoredDialAndRefreshAfterApply) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The foot G is at (0, 175.0) mm and the pole P at (0, -400.0) mm, with a 50 mm style. GP =
    // 175 + 400 = 575.0. PS is the square root of 575² + 50² = 333125, about 577.2. The angle
    // between style and sub-style is atan(50/575), about 4.97, shown as 5.0. Equal X values put
    // the sub-style on the vertical axis, hence 0.0.
    dial.StyleFootX = 0;
    dial.StyleFootY = 1750;
    dial.StyleLength = 500;
    dial.PoleX = 0;
    dial.PoleY = -4000;
    Open();
    EXPECT_EQ(Label("PoleLb")->text(), Q("Pole du style:   X= 0,0  Y= -400,0 (Coordonnées de P)"));
    EXPECT_EQ(Label("StyleLb")->text(), Q("Style  PS: 577,2 mm "));
    EXPECT_EQ(Label("SousStyleLb")->text(), Q("Sous-stylaire  GP: 575,0 mm "));
    EXPECT_EQ(Label("AngleSaLbl")->text(), Q("Sous-stylaire,axe vertical: 0,0°"));
    EXPECT_EQ(Label("AnglessLbl")->text(), Q("Style,sous-stylaire: 5,0°"));

    // The fields do not move the labels; the drawing that Appliquer asks for does.
    Spin("gEdit")->setValue(100);
    EXPECT_EQ(Label("StyleLb")->text(), Q("Style  PS: 577,2 mm "));
    // This callback replaces the first one. It runs inside Appliquer after the fields are stored
    // (StyleLength becomes 1000) and before the labels are rebuilt, so a PoleX of 32000 shows the
    // parallel-style text and blank labels.
    param.SetDial(&dial, [this] {
        ++repaints;
        dial.PoleX = 32000; // as a drawing that finds no pole point
    });
    Button("AppliquerBtn")->click();
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(dial.StyleLength, 1000);
    EXPECT_EQ(Label("PoleLb")->text(),
              Q("Style paralléle aux lignes horaires et au plan du cadran."));
    EXPECT_EQ(Label("StyleLb")->text(), QString());
    EXPECT_EQ(Label("AnglessLbl")->text(), QString());
    QLocale::setDefault(saved);
}

TEST_F(ParametersDialogTest, AutomaticStyleAndWiresUseTheStoredHeight) {
    // AutoBtn and AutoFilsButton work from the height stored in the record, 500 mm, not from the
    // 100 mm typed. That gives a 50 mm style with its foot at (0, 100), and wires of 50 and 60 mm
    // crossing at (0, 100).
    Open(); // height 5000 stored
    Spin("HauteurEdit")->setValue(1000);
    Button("AutoBtn")->click();
    EXPECT_EQ(Spin("gEdit")->value(), 50);
    EXPECT_EQ(Spin("gxEdit")->value(), 0);
    EXPECT_EQ(Spin("gyEdit")->value(), 100);
    Button("AutoFilsButton")->click();
    EXPECT_EQ(Spin("FilHorEdit")->value(), 50);
    EXPECT_EQ(Spin("FilVerEdit")->value(), 60);
    EXPECT_EQ(Spin("xfilEdit")->value(), 0);
    EXPECT_EQ(Spin("yFilEdit")->value(), 100);
}

// Every spin field of a polar-style dial reaches its field through OK.
TEST_F(ParametersDialogTest, OkStoresEveryFieldOfAPolarStyleDial) {
    // Each control is paired with a record member through a pointer to member. Lengths and
    // positions are stored in tenths (600 becomes 6000, -20 becomes -200). The step and interval
    // counts are stored as typed, and 12 already divides 60, so OK keeps it.
    const struct {
        const char* control;
        int value;
        std::int16_t Sundial::*field;
        int stored;
    } fields[] = {
        {"LargeurEdit", 600, &Sundial::Width, 6000},
        {"HauteurEdit", 400, &Sundial::Height, 4000},
        {"PrecisionEdit", 7, &Sundial::ArcStep, 7},
        {"IncrementEdit", 3, &Sundial::HourLineStep, 3},
        {"IntervalleEdit", 12, &Sundial::HourInterval, 12},
        {"DevxEdit", -105, &Sundial::MottoX, -1050},
        {"DevyEdit", 205, &Sundial::MottoY, 2050},
        {"gEdit", 75, &Sundial::StyleLength, 750},
        {"gxEdit", -20, &Sundial::StyleFootX, -200},
        {"gyEdit", 135, &Sundial::StyleFootY, 1350},
        {"RHsinEdit", 95, &Sundial::SecondLength, 950},
    };
    Open();
    // The sinuous radius is stored only while HSinCB is checked, as
    // StyleFieldsUntouchedByOtherTypes shows.
    Check("HSinCB")->setChecked(true);
    for (const auto& f : fields) {
        Spin(f.control)->setValue(f.value);
    }
    Ok();
    EXPECT_EQ(param.result(), QDialog::Accepted);
    for (const auto& f : fields) {
        EXPECT_EQ(dial.*f.field, f.stored) << f.control;
    }
    EXPECT_TRUE(dial.Modified);
    // The store writes -1 as its true value, not 1.
    EXPECT_EQ(dial.Modified.raw, -1);
}

TEST_F(ParametersDialogTest, OkStoresEveryCheckBox) {
    const struct {
        const char* control;
        Flag Sundial::*field;
    } flags[] = {
        {"SolsticesCBox", &Sundial::ShowSolstices},  {"HeureSolCB", &Sundial::ShowSolarHours},
        {"HLegaleCB", &Sundial::ShowLegalHours},     {"DemiHeureCB", &Sundial::ShowHalfHours},
        {"EqTempsHiverCB", &Sundial::ShowEotWinter}, {"EqTempsEteCB", &Sundial::ShowEotSummer},
        {"HBabCB", &Sundial::ShowBabylonian},        {"HItaCB", &Sundial::ShowItalic},
        {"HAntiqCB", &Sundial::ShowAntiqueHours},    {"HSinCB", &Sundial::ShowSinuousHours},
        {"CBAfficheDate", &Sundial::ShowDates},
    };
    // Each flag is tried alone on a reset record. Loading treats any non-zero raw value as
    // checked. Storing writes -1 for checked and 0 for unchecked, so a raw 1 comes back as -1
    // after an OK that changed nothing.
    for (const auto& f : flags) {
        InitSundial(dial);
        (dial.*f.field).raw = 1; // any non-zero value is true
        Open();
        EXPECT_TRUE(Check(f.control)->isChecked()) << f.control;
        Ok();
        EXPECT_EQ((dial.*f.field).raw, -1) << f.control;
        Open();
        Check(f.control)->setChecked(false);
        Ok();
        EXPECT_EQ((dial.*f.field).raw, 0) << f.control;
    }
}

TEST_F(ParametersDialogTest, OkStoresTheWiresOfABifilarDial) {
    // On a bifilar dial the wire page writes into the style members, each in tenths: the
    // horizontal wire goes to StyleLength (40 becomes 400), the vertical wire to SecondLength, and
    // the crossing to StyleFootX and StyleFootY. The Style page and the sinuous check are not
    // stored, so the 99s are lost and ShowSinuousHours stays false.
    dial.DialType = kDialBifilar;
    Open();
    Spin("FilHorEdit")->setValue(40);
    Spin("FilVerEdit")->setValue(55);
    Spin("xfilEdit")->setValue(-30);
    Spin("yFilEdit")->setValue(90);
    Spin("gEdit")->setValue(99); // the Style page is not this dial's
    Spin("RHsinEdit")->setValue(99);
    Check("HSinCB")->setChecked(true);
    Ok();
    EXPECT_EQ(dial.StyleLength, 400);
    EXPECT_EQ(dial.SecondLength, 550);
    EXPECT_EQ(dial.StyleFootX, -300);
    EXPECT_EQ(dial.StyleFootY, 900);
    EXPECT_FALSE(dial.ShowSinuousHours);
}

TEST_F(ParametersDialogTest, StyleFieldsUntouchedByOtherTypes) {
    // Values a store would change (not whole millimetres).
    const auto setOdd = [this] {
        dial.StyleLength = 1234;
        dial.SecondLength = 1237;
        dial.StyleFootX = -1231;
        dial.StyleFootY = 1749;
    };
    // For types 0, 5 and 6 neither the style nor the wire fields are stored, and the sinuous flag
    // stays false even when checked.
    for (const int type : {0, 5, 6}) {
        InitSundial(dial);
        dial.DialType = static_cast<std::uint8_t>(type);
        setOdd();
        Open();
        for (const char* name : {"gEdit", "gxEdit", "gyEdit", "RHsinEdit", "FilHorEdit",
                                 "FilVerEdit", "xfilEdit", "yFilEdit"}) {
            Spin(name)->setValue(10);
        }
        Check("HSinCB")->setChecked(true);
        Ok();
        EXPECT_EQ(dial.StyleLength, 1234) << type;
        EXPECT_EQ(dial.SecondLength, 1237) << type;
        EXPECT_EQ(dial.StyleFootX, -1231) << type;
        EXPECT_EQ(dial.StyleFootY, 1749) << type;
        EXPECT_FALSE(dial.ShowSinuousHours) << type;
    }
    // A polar-style dial without sinuous hours keeps its radius.
    InitSundial(dial);
    setOdd();
    Open();
    Check("HSinCB")->setChecked(false);
    Spin("RHsinEdit")->setValue(10);
    Ok();
    EXPECT_EQ(dial.SecondLength, 1237);
    // Loading keeps whole millimetres by dropping the tenths: 1234 becomes 123 and then 1230,
    // -1231 becomes -1230, and 1749 becomes 174 and then 1740. The tenths are cut, not rounded.
    EXPECT_EQ(dial.StyleLength, 1230); // its own fields are stored, in whole millimetres
    EXPECT_EQ(dial.StyleFootX, -1230);
    EXPECT_EQ(dial.StyleFootY, 1740);
}

// The caller's way: a copy of the record, a modal run, the copy put back unless OK.
TEST_F(ParametersDialogTest, ApplyThenCancelLeavesTheRecordAsBefore) {
    // before is the caller's own copy. applied captures the record right after Appliquer.
    const Sundial before = dial;
    Sundial applied{};
    ui.dialogScripts.push_back([&](QDialog&) {
        Spin("LargeurEdit")->setValue(600);
        Check("PremierCB")->setChecked(true); // date slots are written at once
        // Appliquer stores the fields, calls the repaint callback once and takes a new activation
        // copy, leaving the dialog open. It also reloads the fields, so 600/pi, about 191.0, shows
        // as the diameter.
        Button("AppliquerBtn")->click();
        EXPECT_EQ(repaints, 1);
        EXPECT_EQ(dial.Width, 6000);
        EXPECT_EQ(dial.Arcs[0].day, 15);
        EXPECT_TRUE(dial.Modified);
        EXPECT_EQ(Spin("DiametreEdit")->value(), 191); // activated again
        EXPECT_TRUE(param.isVisible());
        applied = dial;
        Spin("HauteurEdit")->setValue(800);
        Check("ZodiaqueCB")->setChecked(true);
        // Annuler goes back to the copy taken at Appliquer, not to the record as it stood at the
        // first opening.
        Button("BtnAnnul")->click();
        // The dialog goes back to what Appliquer stored.
        EXPECT_EQ(std::memcmp(&dial, &applied, sizeof dial), 0);
    });
    // ExecDialog runs the queued script in place of user input. The result is Rejected, and the
    // caller then restores its own copy, which also undoes what Appliquer stored.
    const bool ok = Ui().ExecDialog(param) == QDialog::Accepted;
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ui.dialogScripts.empty());
    if (!ok) {
        dial = before;
    }
    EXPECT_EQ(std::memcmp(&dial, &before, sizeof dial), 0);
}

TEST_F(ParametersDialogTest, CloseBoxAndEscapePutTheActivationCopyBack) {
    // With a filled first row, Effacer on the row selected at opening changes the record.
    dial.Arcs[0] = {3, 3};
    Open();
    const Sundial before = dial;
    // Effacer writes into the record at once, before any OK.
    Button("SupprimerBtn")->click();
    ASSERT_NE(std::memcmp(&dial, &before, sizeof dial), 0);
    // Closing through the window's close box rejects the dialog and restores the copy taken at
    // opening.
    param.close();
    EXPECT_EQ(param.result(), QDialog::Rejected);
    EXPECT_EQ(std::memcmp(&dial, &before, sizeof dial), 0);

    Open();
    Check("ZodiaqueCB")->setChecked(true);
    ASSERT_NE(std::memcmp(&dial, &before, sizeof dial), 0);
    // Escape does the same, here undoing the slots that the zodiac preset wrote.
    QTest::keyClick(&param, Qt::Key_Escape);
    EXPECT_EQ(std::memcmp(&dial, &before, sizeof dial), 0);
}

TEST_F(ParametersDialogTest, OkThroughTheModalRun) {
    // The script presses OK inside the run, and 300 mm is stored as 3000.
    ui.dialogScripts.push_back([&](QDialog&) {
        Spin("HauteurEdit")->setValue(300);
        Ok();
    });
    EXPECT_EQ(Ui().ExecDialog(param), QDialog::Accepted);
    EXPECT_EQ(dial.Height, 3000);
    EXPECT_EQ(repaints, 0); // the caller repaints after the run
}

TEST_F(ParametersDialogTest, DateListLooks) {
    QListWidget* list = List();
    ASSERT_EQ(list->count(), 18);
    // An empty slot shows blank day and month around the slash, eight spaces where the declination
    // would go, then the degree sign.
    for (int row = 0; row < 18; ++row) {
        EXPECT_EQ(Row(row), Q("  /  ") + QString(8, u' ') + Q("°"));
    }
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->font().family(), Q("Courier New"));
    // The family is read from the requested font, while fixed pitch is checked on the font
    // actually resolved.
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(255, 255, 0));

    dial.Arcs[0] = {1, 5};
    dial.Arcs[17] = {21, 12};
    Open();
    // FormatArcRow takes the 1-based row number, the day and the month. Day and month are padded
    // to two characters, as " 1/ 5" shows.
    EXPECT_EQ(Row(0).toStdString(), FormatArcRow(1, 1, 5));
    EXPECT_TRUE(Row(0).startsWith(Q(" 1/ 5")));
    EXPECT_EQ(Row(17).toStdString(), FormatArcRow(18, 21, 12));
    // Opening makes row 0 current and selects it alone.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->selectedItems().size(), 1);
}

TEST_F(ParametersDialogTest, ModifierProposesADateAndWalksDownTheList) {
    dial.Arcs[1] = {14, 7};
    Open();
    const QDate today = QDate::currentDate();
    int shownDay = 0;
    int shownMonth = 0;
    // Each call queues a script for the next date-dialog run. The script records the date the
    // dialog proposes, enters the given date, and presses OK (BitBtn1) or Cancel (BitBtn2). day,
    // month and ok are captured by value because the script runs after answer has returned.
    const auto answer = [&](int day, int month, bool ok) {
        ui.dialogScripts.push_back([&, day, month, ok](QDialog& d) {
            auto& date = static_cast<ArcDateDialog&>(d);
            shownDay = date.Day();
            shownMonth = date.Month();
            date.SetMonth(month);
            date.SetDay(day);
            d.findChild<QPushButton*>(QLatin1String(ok ? "BitBtn1" : "BitBtn2"))->click();
        });
    };

    // Row 0 is empty and current after opening, so the dialog proposes today's date. OK writes 1/5
    // into slot 0 and moves the current row to 1.
    answer(1, 5, true); // an empty row proposes today
    Button("AjouterBtn")->click();
    EXPECT_EQ(ui.dialogRuns.back(), Q("FDate"));
    EXPECT_EQ(shownDay, today.day());
    EXPECT_EQ(shownMonth, today.month());
    EXPECT_EQ(dial.Arcs[0].day, 1);
    EXPECT_EQ(dial.Arcs[0].month, 5);
    EXPECT_EQ(Row(0).toStdString(), FormatArcRow(1, 1, 5));
    EXPECT_EQ(List()->currentRow(), 1);

    answer(3, 3, false); // a filled row proposes its date; cancelling changes nothing
    Button("AjouterBtn")->click();
    EXPECT_EQ(shownDay, 14);
    EXPECT_EQ(shownMonth, 7);
    EXPECT_EQ(dial.Arcs[1].day, 14);
    EXPECT_EQ(dial.Arcs[1].month, 7);
    // The current row moves down even when the date dialog is cancelled.
    EXPECT_EQ(List()->currentRow(), 2);

    List()->setCurrentRow(17); // the last row stays current
    answer(9, 9, true);
    Button("AjouterBtn")->click();
    // Row 17 is the last of the 18 rows, so the current row cannot advance and stays there.
    EXPECT_EQ(dial.Arcs[17].day, 9);
    EXPECT_EQ(List()->currentRow(), 17);

    // A double click on a row does the same.
    answer(2, 2, true);
    QListWidget* list = List();
    const QRect rect = list->visualItemRect(list->item(5));
    // The single click makes row 5 current, so the double click edits that row. Afterwards the
    // current row moves to 6, as it does with the button.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(dial.Arcs[5].day, 2);
    EXPECT_EQ(dial.Arcs[5].month, 2);
    EXPECT_EQ(list->currentRow(), 6);
    // Every queued script was consumed by a date-dialog run.
    EXPECT_TRUE(ui.dialogScripts.empty());
}

TEST_F(ParametersDialogTest, ModifierKeepsTheUnsavedFields) {
    Open();
    Spin("LargeurEdit")->setValue(600);
    Check("HBabCB")->setChecked(true);
    // before holds the record as first opened; the width and the check change so far live only in
    // the fields.
    const Sundial before = dial;
    ui.dialogScripts.push_back(
        [](QDialog& d) { d.findChild<QPushButton*>(QLatin1String("BitBtn1"))->click(); });
    // Coming back from the date dialog must neither reload the fields from the record nor retake
    // the activation copy, or the 600 and the check would be lost.
    Button("AjouterBtn")->click();
    EXPECT_EQ(Spin("LargeurEdit")->value(), 600);
    EXPECT_TRUE(Check("HBabCB")->isChecked());
    // The activation copy is still the one from the opening.
    param.reject();
    EXPECT_EQ(std::memcmp(&dial, &before, sizeof dial), 0);
}

TEST_F(ParametersDialogTest, EffacerClearsEverySelectedRow) {
    // Slots 0 to 4 hold 10/1 through 14/5.
    for (int i = 0; i < 5; ++i) {
        dial.Arcs[i] = {static_cast<std::int16_t>(10 + i), static_cast<std::int16_t>(i + 1)};
    }
    Open();
    for (const int row : {0, 2, 4}) {
        List()->item(row)->setSelected(true);
    }
    // Every selected row is cleared to 0/0 and redrawn. Rows 1 and 3 were not selected, so they
    // keep 11 and 13.
    Button("SupprimerBtn")->click();
    for (const int row : {0, 2, 4}) {
        EXPECT_EQ(dial.Arcs[row].day, 0) << row;
        EXPECT_EQ(dial.Arcs[row].month, 0) << row;
        EXPECT_EQ(Row(row).toStdString(), FormatArcRow(row + 1, 0, 0)) << row;
    }
    EXPECT_EQ(dial.Arcs[1].day, 11);
    EXPECT_EQ(dial.Arcs[3].day, 13);
}

TEST_F(ParametersDialogTest, SameDayOfEveryMonth) {
    Open();
    // Checking writes the jourEdit day, 15 by default, into slots 0 to 11 with months 1 to 12.
    // Slot 12 is left alone.
    Check("PremierCB")->setChecked(true);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(dial.Arcs[m - 1].day, 15) << m;
        EXPECT_EQ(dial.Arcs[m - 1].month, m) << m;
        EXPECT_EQ(Row(m - 1).toStdString(), FormatArcRow(m, 15, m));
    }
    // While the box is checked, a new day rewrites all twelve slots at once.
    Spin("jourEdit")->setValue(20);
    EXPECT_EQ(dial.Arcs[0].day, 20);
    EXPECT_EQ(dial.Arcs[11].day, 20);
    EXPECT_EQ(dial.Arcs[12].day, 0);

    // A date changed by hand goes too.
    dial.Arcs[2] = {7, 3};
    // Unchecking clears slots 0 to 11, whatever they hold.
    Check("PremierCB")->setChecked(false);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(dial.Arcs[m - 1].day, 0) << m;
        EXPECT_EQ(dial.Arcs[m - 1].month, 0) << m;
    }
    // Unchecked, a new day clears the twelve slots again.
    dial.Arcs[4] = {7, 5};
    Spin("jourEdit")->setValue(25);
    EXPECT_EQ(dial.Arcs[4].day, 0);
}

TEST_F(ParametersDialogTest, PresetsStayFromOneOpeningToTheNext) {
    Open();
    Check("PremierCB")->setChecked(true);
    Spin("jourEdit")->setValue(5);
    Check("ZodiaqueCB")->setChecked(true);
    Pages()->setCurrentIndex(4);
    Ok();

    // PremierCB, the day, ZodiaqueCB and the current page belong to the dialog rather than the
    // record, so they carry over to another record. The solstices box is loaded from the new
    // record.
    Sundial other;
    InitSundial(other);
    param.SetDial(&other, [] {});
    Open();
    EXPECT_TRUE(Check("PremierCB")->isChecked());
    EXPECT_EQ(Spin("jourEdit")->value(), 5);
    EXPECT_TRUE(Check("ZodiaqueCB")->isChecked());
    EXPECT_EQ(Pages()->currentIndex(), 4);
    EXPECT_EQ(other.Arcs[0].day, 0); // an opening runs no preset
    EXPECT_FALSE(Check("SolsticesCBox")->isChecked());
}

TEST_F(ParametersDialogTest, ZodiacDates) {
    Open();
    Check("ZodiaqueCB")->setChecked(true);
    // Slots 12 to 15, shown as rows 13 to 16, get the 21st of months 1, 2, 4 and 5. The solstices
    // box is checked along with them.
    const int expected[4][2] = {{21, 1}, {21, 2}, {21, 4}, {21, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dial.Arcs[12 + i].day, expected[i][0]);
        EXPECT_EQ(dial.Arcs[12 + i].month, expected[i][1]);
        EXPECT_EQ(Row(12 + i).toStdString(), FormatArcRow(13 + i, expected[i][0], expected[i][1]));
    }
    EXPECT_TRUE(Check("SolsticesCBox")->isChecked());
    Ok();
    EXPECT_TRUE(dial.ShowSolstices);

    Open();
    // Unchecking clears those four slots and unchecks the solstices box.
    Check("ZodiaqueCB")->setChecked(false);
    for (int i = 12; i < 16; ++i) {
        EXPECT_EQ(dial.Arcs[i].day, 0);
        EXPECT_EQ(dial.Arcs[i].month, 0);
    }
    EXPECT_FALSE(Check("SolsticesCBox")->isChecked());
}

TEST_F(ParametersDialogTest, HalfHoursOnlyWithHours) {
    // DemiHeureCB is enabled only while HeureSolCB is checked, both at opening and as the box is
    // toggled.
    dial.ShowSolarHours = false;
    Open();
    EXPECT_FALSE(Check("DemiHeureCB")->isEnabled());
    Check("HeureSolCB")->setChecked(true);
    EXPECT_TRUE(Check("DemiHeureCB")->isEnabled());
    Check("HeureSolCB")->setChecked(false);
    EXPECT_FALSE(Check("DemiHeureCB")->isEnabled());
}

TEST_F(ParametersDialogTest, HourIntervalBecomesADivisorOf60) {
    Open();
    const struct {
        const char* typed;
        int shown;
    } cases[] = {{"7", 10}, {"6", 6}, {"75", 60}, {"0", 1}, {"13", 15}, {"-4", 1}};
    for (const auto& c : cases) {
        TypeAndLeave(Spin("IntervalleEdit"), Q(c.typed));
        EXPECT_EQ(Spin("IntervalleEdit")->value(), c.shown) << c.typed;
    }
    // OK rounds a value that never left the field.
    Spin("IntervalleEdit")->setValue(25);
    // A value set in code never got a focus-out, so OK does the rounding itself: 25 becomes 30,
    // which is also written back to the field.
    Ok();
    EXPECT_EQ(dial.HourInterval, 30);
    EXPECT_EQ(Spin("IntervalleEdit")->value(), 30);
}

TEST_F(ParametersDialogTest, LegalTimeCaption) {
    Open();
    // The caption is built at opening from the record's time zone. With no minutes it ends at
    // "h.". The record is reopened after the change because the caption is only rebuilt on
    // opening.
    EXPECT_EQ(Check("HLegaleCB")->text(), Q("Heure légale   TU +0 h. "));
    dial.TimeZoneHours = -3;
    dial.TimeZoneMinutes = 30;
    Open();
    EXPECT_EQ(Check("HLegaleCB")->text(), Q("Heure légale   TU -3 h. 30 min."));
}

TEST_F(ParametersDialogTest, Mottos) {
    auto* box = Find<QComboBox>("DeviseBox");
    EXPECT_TRUE(box->isEditable());
    ASSERT_EQ(box->count(), 56);
    // The list holds 56 entries; these three are empty.
    for (const int empty : {14, 21, 54}) {
        EXPECT_EQ(box->itemText(empty), QString()) << empty;
    }
    EXPECT_EQ(box->itemText(0), Q("Chaque heure blesse, la dernière tue"));
    EXPECT_EQ(box->itemText(55),
              Q("ARRESTO TI PASSANT, REGARDO QUANTO ES D'OURO ET FOUTO MI LO CAMP"));

    // The motto is held as bytes, one per character. Opening turns the bytes into text, and OK
    // turns the text back into bytes.
    dial.Motto.SetBytes("Hora \xE9st");
    Open();
    EXPECT_EQ(box->currentText(), Q("Hora ést"));
    box->setCurrentIndex(15);
    Ok();
    EXPECT_EQ(dial.Motto.Bytes(), "FESTINA LENTE");

    Open();
    // 300 characters are cut to 255 bytes.
    box->setEditText(QString(300, u'é'));
    Ok();
    EXPECT_EQ(dial.Motto.Bytes(), std::string(255, '\xE9'));
    EXPECT_EQ(box->count(), 56); // typing adds nothing to the list

    Open();
    // A character with no single-byte form is written as a question mark.
    box->setEditText(Q("Tempus 日 fugit"));
    Ok();
    EXPECT_EQ(dial.Motto.Bytes(), "Tempus ? fugit");
}

// The previews as painted: where the red style and the blue plane fall around the centre.
TEST_F(ParametersDialogTest, OrientationPreviews) {
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    Open();
    auto* decli = Find<QWidget>("PaintBoxDecli");
    auto* incli = Find<QWidget>("PaintBoxIncli");
    ASSERT_EQ(decli->width(), decli->height());
    // e is the centre of the square box. The pixels tested sit half-way along each line: s = e/8
    // on the style and p = e/2 on the plane, which is checked on both sides of the centre.
    const int e = decli->width() / 2;
    const int s = e / 8; // half-way along the style
    const int p = e / 2; // half-way along the plane
    const struct {
        int degrees;
        bool west;
        QPoint style, plane; // offsets from the centre
    } declinations[] = {
        {0, false, {0, s}, {p, 0}},    // south: style down, plane across
        {90, false, {s, 0}, {0, p}},   // east: style to the right
        {90, true, {-s, 0}, {0, p}},   // west: to the left
        {180, false, {0, -s}, {p, 0}}, // north: up
    };
    // Each case sets the fields and grabs the box as painted. The side radio only mirrors the
    // style left or right, and the plane stays vertical at 90 degrees.
    for (const auto& c : declinations) {
        Spin("DecliEdit")->setValue(c.degrees);
        Find<QRadioButton>(c.west ? "DecliOuestRB" : "DecliEstRB")->setChecked(true);
        const QImage image = decli->grab().toImage();
        EXPECT_EQ(image.pixelColor(QPoint(e, e) + c.style), red) << c.degrees << c.west;
        EXPECT_EQ(image.pixelColor(QPoint(e, e) + c.plane), blue) << c.degrees << c.west;
        EXPECT_EQ(image.pixelColor(QPoint(e, e) - c.plane), blue) << c.degrees << c.west;
    }
    // The compass letters, in the grey they are written in, near the rim: N at the top, S at
    // the bottom, E to the right, O to the left (a north-facing plane is one the style leaves
    // toward the N).
    const QImage compass = decli->grab().toImage();
    // Scans a square about e/3 wide around a point for a neutral grey whose channels are all equal
    // and lie in 100 to 199, the shade the compass letters are drawn in.
    const auto greyNear = [&](QPoint centre) {
        for (int dy = -e / 6; dy <= e / 6; ++dy) {
            for (int dx = -e / 6; dx <= e / 6; ++dx) {
                const QColor c = compass.pixelColor(centre + QPoint(dx, dy));
                if (c.red() == c.green() && c.green() == c.blue() && c.red() >= 100 &&
                    c.red() < 200) {
                    return true;
                }
            }
        }
        return false;
    };
    // rim = e - e/5 puts the probes near the edge, where the letters are. The diagonal probe at
    // 0.6 rim on each axis must find no grey, which shows the grey is not spread over the whole
    // box.
    const int rim = e - e / 5;
    for (const QPoint& letter :
         {QPoint(0, -rim), QPoint(rim, 0), QPoint(0, rim), QPoint(-rim, 0)}) {
        EXPECT_TRUE(greyNear(QPoint(e, e) + letter)) << letter.x() << "," << letter.y();
    }
    EXPECT_FALSE(greyNear(QPoint(e, e) + QPoint(rim, rim) * 6 / 10));
    const struct {
        int degrees;
        QPoint style, plane;
    } inclinations[] = {
        {0, {0, -s}, {p, 0}},  // horizontal facing up: style up
        {90, {s, 0}, {0, p}},  // vertical: style to the right
        {180, {0, s}, {p, 0}}, // facing down: style down
    };
    // ei is the centre of the inclination box. An inclination of 0 puts the style up, 90 to the
    // right and 180 down, with the plane across or upright to match.
    const int ei = incli->width() / 2;
    for (const auto& c : inclinations) {
        Spin("IncliEdit")->setValue(c.degrees);
        const QImage image = incli->grab().toImage();
        EXPECT_EQ(image.pixelColor(QPoint(ei, ei) + c.style), red) << c.degrees;
        EXPECT_EQ(image.pixelColor(QPoint(ei, ei) + c.plane), blue) << c.degrees;
    }
}

} // namespace
} // namespace umbrak
