// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the parameters dialog's pages, by object name of their widgets: the Designer
// forms hold them in French only, and the dialog sets them from the tables in the interface's
// language once each form is built.

#include "ui/texts/widgettexts.h"

namespace umbrak {

// ParametersPageDimensions (parameterspage_dimensions.ui).
inline constexpr WidgetText kDimensionsPageTexts[] = {
    {"LargeurLb", WidgetProperty::Text, UiText::WidthLabel},
    {"LargeurEdit", WidgetProperty::ToolTip, UiText::WidthHint},
    {"LargeurNoteLb", WidgetProperty::Text, UiText::WidthRange},
    {"CarreBtn", WidgetProperty::ToolTip, UiText::SquareButtonHint},
    {"CarreBtn", WidgetProperty::Text, UiText::SquareButton},
    {"HauteurLb", WidgetProperty::Text, UiText::HeightLabel},
    {"HauteurEdit", WidgetProperty::ToolTip, UiText::HeightHint},
    {"HauteurNoteLb", WidgetProperty::Text, UiText::HeightRange},
    {"DiametreLb", WidgetProperty::Text, UiText::DiameterLabel},
    {"DiametreEdit", WidgetProperty::ToolTip, UiText::DiameterHint},
};

// ParametersPageOrientation (parameterspage_orientation.ui).
inline constexpr WidgetText kOrientationPageTexts[] = {
    {"Label10", WidgetProperty::Text, UiText::DeclinationHeading},
    {"DecliEdit", WidgetProperty::ToolTip, UiText::DeclinationHint},
    {"Label8", WidgetProperty::Text, UiText::DegreesRange},
    {"Label9", WidgetProperty::Text, UiText::MinutesRange},
    {"DecliOuestRB", WidgetProperty::Text, UiText::West},
    {"DecliEstRB", WidgetProperty::Text, UiText::East},
    {"PleinSudBtn", WidgetProperty::ToolTip, UiText::DueSouthHint},
    {"PleinSudBtn", WidgetProperty::Text, UiText::DueSouthButton},
    {"PleinNordBtn", WidgetProperty::ToolTip, UiText::DueNorthHint},
    {"PleinNordBtn", WidgetProperty::Text, UiText::DueNorthButton},
    {"Declinant90Btn", WidgetProperty::ToolTip, UiText::DecliningHint},
    {"Declinant90Btn", WidgetProperty::Text, UiText::DecliningButton},
    {"PaintBoxDecli", WidgetProperty::ToolTip, UiText::DeclinationPreviewHint},
    {"Label11", WidgetProperty::Text, UiText::InclinationHeading},
    {"IncliEdit", WidgetProperty::ToolTip, UiText::InclinationHint},
    {"Label12", WidgetProperty::Text, UiText::DegreesRange},
    {"Label13", WidgetProperty::Text, UiText::MinutesRange},
    {"Horizontal0Btn", WidgetProperty::ToolTip, UiText::HorizontalUpHint},
    {"Horizontal0Btn", WidgetProperty::Text, UiText::HorizontalUpButton},
    {"VerticalBtn", WidgetProperty::ToolTip, UiText::VerticalHint},
    {"VerticalBtn", WidgetProperty::Text, UiText::VerticalButton},
    {"Horizontal180Btn", WidgetProperty::ToolTip, UiText::HorizontalDownHint},
    {"Horizontal180Btn", WidgetProperty::Text, UiText::HorizontalDownButton},
    {"PaintBoxIncli", WidgetProperty::ToolTip, UiText::InclinationPreviewHint},
};

// ParametersPageStyle (parameterspage_style.ui).
inline constexpr WidgetText kStylePageTexts[] = {
    {"gLb", WidgetProperty::Text, UiText::GnomonLabel},
    {"gmmLb", WidgetProperty::Text, UiText::InMm},
    {"AutoBtn", WidgetProperty::ToolTip, UiText::AutoGnomonHint},
    {"AutoBtn", WidgetProperty::Text, UiText::AutoButton},
    {"OrthoLb", WidgetProperty::Text, UiText::GnomonPerpendicular},
    {"GroupBox1", WidgetProperty::Title, UiText::GnomonPosition},
    {"gxLb", WidgetProperty::Text, UiText::XEquals},
    {"gyLb", WidgetProperty::Text, UiText::YEquals},
    {"CentreLb", WidgetProperty::Text, UiText::RectangleCentre},
    {"StyleDiagram", WidgetProperty::ToolTip, UiText::StyleDiagramHint},
    {"LongueursLb", WidgetProperty::Text, UiText::LengthsLabel},
    {"AnglesLb", WidgetProperty::Text, UiText::AnglesLabel},
};

// ParametersPageDates (parameterspage_dates.ui).
inline constexpr WidgetText kDateArcsPageTexts[] = {
    {"PrecisLb1", WidgetProperty::Text, UiText::DrawingPrecision},
    {"PrecisionEdit", WidgetProperty::ToolTip, UiText::ArcStepHint},
    {"PrecisLb2", WidgetProperty::Text, UiText::ArcStepRange},
    {"SolsticesCBox", WidgetProperty::Text, UiText::SolsticesEquinoxes},
    {"DateHeadLb", WidgetProperty::Text, UiText::DateColumnHeading},
    {"DeclinaisonHeadLb", WidgetProperty::Text, UiText::DeclinationColumnHeading},
    {"ArcList", WidgetProperty::ToolTip, UiText::ArcListHint},
    {"AjouterBtn", WidgetProperty::ToolTip, UiText::EditDateHint},
    {"AjouterBtn", WidgetProperty::Text, UiText::EditDateButton},
    {"SupprimerBtn", WidgetProperty::ToolTip, UiText::RemoveDateHint},
    {"SupprimerBtn", WidgetProperty::Text, UiText::RemoveDateButton},
    {"PremierCB", WidgetProperty::Text, UiText::FirstOfMonth},
    {"ChaqueMoisLb", WidgetProperty::Text, UiText::OfEachMonth},
    {"ZodiaqueCB", WidgetProperty::Text, UiText::ZodiacDates},
    {"CBAfficheDate", WidgetProperty::Text, UiText::WriteDates},
};

// ParametersPageLines (parameterspage_lines.ui).
inline constexpr WidgetText kHourLinesPageTexts[] = {
    {"IncLb1", WidgetProperty::Text, UiText::DrawingPrecision},
    {"IncrementEdit", WidgetProperty::ToolTip, UiText::HourLineStepHint},
    {"IncLbl2", WidgetProperty::Text, UiText::HourLineStepRange},
    {"HeureSolCB", WidgetProperty::ToolTip, UiText::SolarHoursHint},
    {"HeureSolCB", WidgetProperty::Text, UiText::SolarHours},
    {"DemiHeureCB", WidgetProperty::ToolTip, UiText::HalfHoursHint},
    {"DemiHeureCB", WidgetProperty::Text, UiText::HalfHours},
    {"HLegaleCB", WidgetProperty::ToolTip, UiText::LegalTimeHint},
    {"HLegaleCB", WidgetProperty::Text, UiText::LegalTime},
    {"EqTempsHiverCB", WidgetProperty::ToolTip, UiText::EotWinterHint},
    {"EqTempsHiverCB", WidgetProperty::Text, UiText::EotWinterHours},
    {"EqTempsEteCB", WidgetProperty::ToolTip, UiText::EotSummerHint},
    {"EqTempsEteCB", WidgetProperty::Text, UiText::EotSummerHours},
    {"HBabCB", WidgetProperty::ToolTip, UiText::BabylonianHint},
    {"HBabCB", WidgetProperty::Text, UiText::BabylonianHours},
    {"HItaCB", WidgetProperty::ToolTip, UiText::ItalianHint},
    {"HItaCB", WidgetProperty::Text, UiText::ItalianHours},
    {"HAntiqCB", WidgetProperty::ToolTip, UiText::AntiqueHint},
    {"HAntiqCB", WidgetProperty::Text, UiText::AntiqueHours},
    {"IntervalleLbl1", WidgetProperty::Text, UiText::IntervalLabel},
    {"IntervalleEdit", WidgetProperty::ToolTip, UiText::IntervalHint},
    {"IntervalleLbl2", WidgetProperty::ToolTip, UiText::IntervalRangeHint},
    {"IntervalleLbl2", WidgetProperty::Text, UiText::IntervalRange},
    {"HSinCB", WidgetProperty::Text, UiText::SinuousHours},
    {"HsinRLb", WidgetProperty::Text, UiText::RadiusLabel},
    {"RHsinEdit", WidgetProperty::ToolTip, UiText::SinuousRadiusHint},
    {"HsinmmLb", WidgetProperty::Text, UiText::MmUnit},
};

// ParametersPageMotto (parameterspage_motto.ui).
inline constexpr WidgetText kMottoPageTexts[] = {
    {"DeviseLb", WidgetProperty::Text, UiText::MottoLabel},
    {"GroupBox3", WidgetProperty::Title, UiText::MottoPosition},
    {"DevxLb", WidgetProperty::Text, UiText::XEquals},
    {"DevyLb", WidgetProperty::Text, UiText::YEquals},
    {"DevCentreLb", WidgetProperty::Text, UiText::RectangleCentre},
};

// ParametersPageWires (parameterspage_wires.ui).
inline constexpr WidgetText kWiresPageTexts[] = {
    {"CroisementLb", WidgetProperty::Text, UiText::WireCrossing},
    {"xfilLb", WidgetProperty::Text, UiText::XEquals},
    {"yFilLb", WidgetProperty::Text, UiText::YEquals},
    {"FilCentreLb", WidgetProperty::Text, UiText::WireCrossingCentre},
    {"ProjectionLb", WidgetProperty::Text, UiText::WireProjections},
    {"GroupBox4", WidgetProperty::Title, UiText::WireDistances},
    {"FilHorLb", WidgetProperty::Text, UiText::HorizontalWire},
    {"FilHormmLb", WidgetProperty::Text, UiText::InMm},
    {"FilVerLb", WidgetProperty::Text, UiText::VerticalWire},
    {"FilVermmLb", WidgetProperty::Text, UiText::InMm},
    {"AutoFilsButton", WidgetProperty::ToolTip, UiText::AutoWiresHint},
    {"AutoFilsButton", WidgetProperty::Text, UiText::AutoButton},
};

} // namespace umbrak
