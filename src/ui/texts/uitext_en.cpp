// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's texts in English, in the order of UiText.
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

constexpr UiTextEntry kTexts[] = {
    // Words shared by several windows.
    {UiText::Ok, "OK"},
    {UiText::Cancel, "Cancel"},
    {UiText::OverwriteQuestion, "Overwrite existing file?"},
    {UiText::Date, "Date"},
    {UiText::West, "West"},
    {UiText::East, "East"},

    // Main window and its file commands.
    {UiText::SundialBaseName, "Sundial"},
    {UiText::RecentDialsMenu, "&Recent dials"},
    {UiText::QuitQuestion, "Quit?"},
    {UiText::AlreadyOpen, "%1 is already open: its window is brought to the front."},
    {UiText::OpenInAnotherWindow,
     "This file is open in the window \"%1\".\n"
     "Save under another name, or close that window first."},
    {UiText::OpenTitle, "Open..."},
    {UiText::OpenFilter, "Umbrak files (*.sol)|*.sol|All files (*.*)|*.*"},
    {UiText::SaveAsTitle, "Save as..."},
    {UiText::SaveAsFilter,
     "Umbrak files (*.sol)|*.sol|ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf|All "
     "files (*.*)|*.*"},
    {UiText::RecentFileGone, "%1 no longer exists: it is taken off the recent dials."},
    {UiText::ExportScaleFilter,
     "SVG drawings (*.svg)|*.svg|PDF documents (*.pdf)|*.pdf|DXF drawings (*.dxf)|*.dxf"},

    // Help menu.
    {UiText::GuideMissing, "The user's guide (%1) cannot be found."},
    {UiText::GuideNoBrowser,
     "No browser could open the user's guide:\n"
     "%1\n"
     "Open this file in a web browser."},

    // Creation wizard.
    {UiText::WizardQuestion, "Want to be assisted you in the creation of a Sundial?"},
    {UiText::WizardClosesDials,
     "\n\n"
     "The open sundials will be closed; those with unsaved changes will ask whether to save them."},
    {UiText::WizardQuestionCaption, "Creation assistant"},

    // Printing.
    {UiText::PrintingPage, "Printing page %1"},
    {UiText::PrintingCopy, " (copy %1 of %2)"},
    {UiText::PrintFailedBecause, "The dial could not be printed: "},
    {UiText::PrintToFileTitle, "Print to file"},
    {UiText::PrintToFileFilter, "PDF documents (*.pdf);;All files (*)"},
    {UiText::FontColourButton, "Colour..."},

    // Sundial window.
    {UiText::FileChangedOutside, "The file has been changed outside this window. Replace it?"},
    {UiText::CoordinatesFileTitle, "TextFile of coordinates"},
    {UiText::DialsOwnFile, "This is the sundial's own file:\n"},
    {UiText::CoordinatesFileWritten, "The coordinates file was written here:\n"},
    {UiText::PathNotKept, "This path holds characters the sundial cannot keep:\n"},
    {UiText::PhotographTitle, "Picture of sundial"},
    {UiText::WallpaperTitle, "Wall paper"},
    {UiText::PhotographFilter,
     "Al files:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|Bitmaps "
     "(*.bmp)|*.bmp|ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf|Compressed Files "
     "(*.jpg;*.jpeg)|*.jpg;*.jpeg"},
    {UiText::WallpaperFilter,
     "All files:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|Bitmaps "
     "(*.bmp)|*.bmp|ExtendedMétaFiles (*.emf)|*.emf|MetaFiles (*.wmf)|*.wmf|Compressed Files "
     "(*.jpg;*.jpeg)|*.jpg;*.jpeg"},
    {UiText::PhotographNotFound, "Photograph not found"},
    {UiText::ReadingPicture, "Reading %1..."},

    // Picture viewer.
    {UiText::ViewerTitle, "View Form"},
    {UiText::ViewerPrint, "Print"},
    {UiText::ViewerFit, "Fit"},
    {UiText::ViewerClose, "Close"},

    // Date and time of the sundial.
    {UiText::SimulationTimeTitle, "Date and time of the sundial"},
    {UiText::TimeLabel, "Time"},
    {UiText::SystemTimeButton, "System date and time"},

    // Date of a declination line.
    {UiText::ArcDateTitle, "Date of the line"},
    {UiText::DayLabel, "Day"},
    {UiText::MonthLabel, "Month"},
    {UiText::ArcDateDeclination, "Declination of the sun, in degrees: "},
    {UiText::ArcDateDeclinationHint, "(mean value) Change it if need be. "},
    {UiText::BadDate, "Invalid argument to date encode"},

    // Colours and thicknesses.
    {UiText::ColoursTitle, "Colours and thicknesses"},
    {UiText::ColourHourLines, "&Hour lines"},
    {UiText::ColourHalfHours, "Half hours and &marks"},
    {UiText::ColourItalianHours, "&Italian hours"},
    {UiText::ColourBabylonianHours, "&Babylonian hours"},
    {UiText::ColourDateArcs, "&Declination lines"},
    {UiText::ColourMeanTime, "Lines with the &equation of time"},
    {UiText::ColourOutline, "Outline and substyle"},
    {UiText::ColourWidthHint, "Thickness in tenths of a mm"},
    {UiText::ColourWidthUnit, "(1/10 mm)"},
    {UiText::DialSurfaceButton, "Dial surface"},
    {UiText::DialSurfaceHint, "Colour of the dial's surface"},
    {UiText::BackgroundButton, "Background"},
    {UiText::BackgroundHint, "Colour of the window's background"},

    // Comment.
    {UiText::CommentTitle, "Comment"},
    {UiText::CommentHint, "Comment on the sundial (2000 characters at most)"},

    // Type of sundial.
    {UiText::DialTypeTitle, "Type of sundial"},
    {UiText::PolarStyleDial, "Sundial with a polar style"},
    {UiText::PolarStyleDialHint,
     "The most common type. The style is fixed. The dial may be vertical, horizontal, declining, "
     "reclining..."},
    {UiText::AnalemmaticDial, "Analemmatic sundial"},
    {UiText::AnalemmaticDialHint, "Horizontal; the style is moved according to the date."},
    {UiText::BifilarDial, "Vertical bifilar sundial"},
    {UiText::BifilarDialHint,
     "The time (and the date) is read where the shadows of two wires cross."},
    {UiText::AltitudeDial, "Altitude sundial"},
    {UiText::AltitudeDialHint, "A portable sundial: its style must be turned toward the sun."},
    {UiText::OtherDialType, "Other type?"},
    {UiText::OtherDialTypeHint, "Type not determined. Do not use."},

    // Geographical position and time zone.
    {UiText::PositionTitle, "Geographical position and time zone"},
    {UiText::ArcMinutesHint, "Minutes of arc (turned into decimal degrees automatically)"},
    {UiText::ArcSecondsHint, "Seconds of arc (turned into decimal degrees automatically)"},
    {UiText::LatitudeHeading, "LATITUDE"},
    {UiText::LatitudeHint, "Latitude, in decimal degrees"},
    {UiText::North, "North"},
    {UiText::NorthHint, "Northern hemisphere"},
    {UiText::South, "South"},
    {UiText::SouthHint, "Southern hemisphere"},
    {UiText::MinutesShort, "Min."},
    {UiText::SecondsShort, "Sec."},
    {UiText::DegreesMnemonic, "&Degrees"},
    {UiText::LongitudeHeading, "LONGITUDE"},
    {UiText::LongitudeHint, "Longitude, in decimal degrees"},
    {UiText::Degrees, "Degrees"},
    {UiText::WestHint, "West of the Greenwich meridian"},
    {UiText::EastHint, "East of the Greenwich meridian"},
    {UiText::ZoneHoursHint, "Time offset from Greenwich Mean Time"},
    {UiText::ZoneMinutesHint, "Offset in minutes (used by some time zones)"},
    {UiText::UniversalTimeOffset, "UT +/-"},
    {UiText::UniversalTime, "(Universal Time)"},
    {UiText::HoursUnit, "h"},
    {UiText::MinutesUnit, "min"},
    {UiText::MapWestLetter, "W"},
};
static_assert(FirstMisplacedText(kTexts) == kUiTextCount,
              "the English table gives every UiText once, in the order of the list");

} // namespace

std::span<const UiTextEntry> EnglishTexts() {
    return kTexts;
}

} // namespace umbrak
