// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's texts in English, in the order of UiText.
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// Each entry's place must equal its name's value, because Text reads table[value] without
// searching. For example, {UiText::Cancel, "Cancel"} must be second, since Cancel is the enum's
// second name, and a text added to UiText must go in at the same place here. Texts are UTF-8, so
// characters such as ° and › come out as written. Placeholders %1, %2 and the \n and \r\n inside
// texts are kept unchanged. The file filters come in two forms: pairs separated by | and Qt's ;;
// lists. Text hands each over untouched, so the form written is the one its caller receives.
constexpr UiTextEntry kTexts[] = {
    // Words shared by several windows.
    {UiText::Ok, "OK"},
    {UiText::Cancel, "Cancel"},
    {UiText::PrintEllipsis, "Print..."},
    {UiText::PrintQuestion, "Print?"},
    {UiText::PrintImpossible, "Printing is not possible."},
    {UiText::OverwriteQuestion, "Overwrite existing file?"},
    {UiText::SaveChangesQuestion, "Save the changes?"},
    {UiText::Date, "Date"},
    {UiText::West, "West"},
    {UiText::East, "East"},

    // Main window and its file commands.
    {UiText::SundialBaseName, "Sundial"},
    {UiText::RecentDialsMenu, "&Recent dials"},
    {UiText::QuitQuestion, "Quit?"},
    {UiText::AlreadyOpen, "%1 is already open: its window is brought to the front."},
    {UiText::OpenInAnotherWindow, "This file is open in the window \"%1\".\n"
                                  "Save under another name, or close that window first."},
    {UiText::OpenTitle, "Open..."},
    {UiText::DialFilesFilter, "Umbrak files (*.sol)|*.sol"},
    {UiText::AllFilesFilter, "All files (*.*)|*.*"},
    {UiText::SaveAsTitle, "Save as..."},
    {UiText::RecentFileGone, "%1 no longer exists: it is taken off the recent dials."},

    // Help menu.
    {UiText::ReadMeMissing, "File %1 not found!"},
    {UiText::ReadMeNotShown, "File %1 cannot be shown!"},
    {UiText::GuideMissing, "The user's guide (%1) cannot be found."},
    {UiText::GuideNoBrowser, "No browser could open the user's guide:\n"
                             "%1\n"
                             "Open this file in a web browser."},
    {UiText::WebSiteUnreachable, "The web site cannot be reached"},

    // Creation wizard.
    {UiText::WizardQuestion, "Want to be assisted you in the creation of a Sundial?"},
    {UiText::WizardClosesDials,
     "\n\n"
     "The open sundials will be closed; those with unsaved changes will ask whether to save them."},
    {UiText::WizardQuestionCaption, "Creation assistant"},
    {UiText::WizardTitle, "Creation assistant"},
    {UiText::WizardPrevious, "&Previous"},
    {UiText::WizardNext, "&Next"},
    {UiText::WizardAbort, "&Stop"},
    {UiText::WizardStepType, "Begin by choosing the type of the sundial."},
    {UiText::WizardStepPosition, "Then set the geographical position of the sundial:\r\n"
                                 " its latitude and, if the sundial is to show legal time,\r\n"
                                 " its longitude and its time offset from Greenwich Mean Time."},
    {UiText::WizardStepParameters,
     "Now set the parameters of the sundial: its dimensions, hour lines, motto...\r\n"
     "And, depending on the type of sundial: the position and length of the style, the "
     "orientation, the declination lines..."},
    {UiText::WizardStepComment, "You can then write a few personal comments about your sundial."},
    {UiText::WizardStepPhotograph, "If you have a digital photograph (bmp or jpg format)\r\n"
                                   "you can attach it to the sundial."},
    {UiText::WizardStepColours,
     "You can choose the colour and the thickness (in tenths of a mm) of the lines."},
    {UiText::WizardStepFont, "You can choose the font used to letter the sundial."},
    {UiText::WizardStepWallpaper,
     "You can choose a wallpaper as the background of the sundial (a bmp or jpg file)."},
    {UiText::WizardStepSave,
     "Your sundial is finished: you should save it in a file, under a name of your choice."},
    {UiText::WizardStepPrint, "You can print all or part of your sundial, at a scale of 1:1."},
    {UiText::WizardStepSummary,
     "You can also show and print a summary sheet of your sundial, with a reduced drawing of it."},
    {UiText::WizardStepCoordinates,
     "Instead of printing the sundial, you can write the coordinates of the points of its lines "
     "to a text file."},
    {UiText::WizardFarewell, "We hope that you are pleased with this program.\r\n"
                             "If you have any remarks, do not hesitate\r\n"
                             "to let us know."},
    {UiText::WizardFarewellCaption, "Assistant de Création"},

    // Printing.
    {UiText::PrintingPage, "Printing page %1"},
    {UiText::PrintingCopy, " (copy %1 of %2)"},
    {UiText::PrintFailedBecause, "The dial could not be printed: "},
    {UiText::PrintToFileTitle, "Print to file"},
    {UiText::PrintToFileFilter, "PDF documents (*.pdf);;All files (*)"},
    {UiText::FontColourButton, "Colour..."},
    {UiText::PrintAssemblyTab, "Assembly"},
    {UiText::PrintAssemble, "Pages to assemble"},
    {UiText::PrintOverlap, "Overlap between pages:"},
    {UiText::PrintMarks, "Marks: registration crosses, cut lines, page name, 100 mm check bar"},
    {UiText::PrintMap, "Assembly map as the first page"},
    {UiText::PrintCalibrated, "Calibration of printer %1: X = %2, Y = %3"},
    {UiText::PrintNotCalibrated, "Printer %1 is not calibrated (File › Calibrate printer...)."},
    {UiText::PrintToPdfExact, "Printing to a PDF file: at exact scale, without calibration."},
    {UiText::PrintRangeBeyond,
     "The dial now prints on pages 1 to %1: the pages asked for do not exist."},
    {UiText::PrintOverlapTooWide, "An overlap of %1 mm is too wide for this paper: %2 mm at most."},
    {UiText::CalibrationTitle, "Calibrate printer"},
    {UiText::CalibrationSteps,
     "1. Print the calibration page at actual size (100 %).\n2. Measure its rectangle between the "
     "middles of its sides, with a good rule.\n3. Type the two measured lengths: every print to "
     "this printer is then corrected so that the paper measures true."},
    {UiText::CalibrationPrinter, "Printer: %1"},
    {UiText::CalibrationPrintPage, "Print the calibration page"},
    {UiText::CalibrationWidth, "Measured width (%1 mm drawn):"},
    {UiText::CalibrationHeight, "Measured height (%1 mm drawn):"},
    {UiText::CalibrationFactors, "Factors: X = %1, Y = %2"},
    {UiText::CalibrationTypingError, "A measured length is more than 10 % away from the drawn one: "
                                     "probably a typing error. Check the measurement."},
    {UiText::CalibrationForget, "Forget the calibration"},
    {UiText::CalibrationNoRoom, "The printer's paper is too small for the calibration page."},
    {UiText::CalibrationPdfPrinter, "The chosen printer writes a PDF file, which is exact: choose "
                                    "a real printer in File › Printer Set up."},
    {UiText::CalibrationPrintFailed, "The calibration page could not be printed: "},

    // About and system information.
    {UiText::GnomonicsSoftware, "Gnomonics Software"},
    {UiText::AboutTitle, "About %1"},
    {UiText::AboutNotice,
     "Umbrak is a program for designing sundials.\n"
     "It is free software, distributed under the GNU GPL licence, version 3 or later "
     "(GPL-3.0-or-later), WITHOUT ANY WARRANTY."},
    {UiText::AboutCredits, "World map: NASA Visible Earth (visibleearth.nasa.gov)"},
    {UiText::AboutCreationDate, "Creation date:"},
    {UiText::AboutVersion, "Version: %1"},
    {UiText::SystemButton, "System"},
    {UiText::SystemInfoTitle, "System information"},
    {UiText::OperatingSystem, "Operating system:"},
    {UiText::PhysicalMemoryUsed, "Physical memory in use:"},
    {UiText::PagedMemoryUsed, "Paged memory in use: "},
    {UiText::FreeMemory, "Free:"},
    {UiText::MebibyteUnit, " MB"},

    // Sundial window.
    {UiText::FileChangedOutside, "The file has been changed outside this window. Replace it?"},
    {UiText::CoordinatesFileTitle, "TextFile of coordinates"},
    {UiText::TextFileFilter, "Text file|*.txt"},
    {UiText::CsvFileFilter, "CSV|*.csv"},
    {UiText::DialsOwnFile, "This is the sundial's own file:\n"},
    {UiText::CannotWriteIn, "Cannot write in the folder: "},
    {UiText::InputOutputError, "Input/output error: "},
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
    {UiText::NoSlide, "No slide"},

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

    // Parameters: the dialog and its pages.
    {UiText::ParametersTitle, "Parameters"},
    {UiText::ApplyButton, "Apply"},
    {UiText::DimensionsPage, "Dimensions"},
    {UiText::OrientationPage, "Orientation"},
    {UiText::StylePage, "Style"},
    {UiText::DateArcsPage, "Declination lines"},
    {UiText::StylePositionsPage, "Style positions"},
    {UiText::HourLinesPage, "Hour lines"},
    {UiText::MottoPage, "Motto"},
    {UiText::WiresPage, "Wire positions"},
    {UiText::XEquals, "X="},
    {UiText::YEquals, "Y="},
    {UiText::RectangleCentre, "(0 , 0): centre of the rectangle"},
    {UiText::InMm, "(in mm)"},
    {UiText::AutoButton, "Auto"},
    {UiText::DrawingPrecision, "Drawing precision:"},

    // Parameters: Dimensions page.
    {UiText::WidthLabel, "Width:"},
    {UiText::WidthHint, "Width of the dial, in millimetres."},
    {UiText::WidthRange, "(1..3000 mm)"},
    {UiText::SquareButton, "Square"},
    {UiText::SquareButtonHint, "Square dial"},
    {UiText::HeightLabel, "Height:"},
    {UiText::HeightHint, "Height of the dial, in millimetres."},
    {UiText::HeightRange, " (1..3000mm)"},
    {UiText::DiameterLabel, "Diameter:"},
    {UiText::DiameterHint, "Diameter of the dial, in millimetres."},

    // Parameters: Orientation page.
    {UiText::DeclinationHeading, "Declination"},
    {UiText::DeclinationHint, "Declination of the dial"},
    {UiText::DegreesRange, "(degrees 0..180)"},
    {UiText::MinutesRange, "(minutes 0..60)"},
    {UiText::DueSouthButton, "South (0°)"},
    {UiText::DueSouthHint, "Dial facing due south"},
    {UiText::DueNorthButton, "North (180°)"},
    {UiText::DueNorthHint, "Dial facing due north"},
    {UiText::DecliningButton, "Declining (90°)"},
    {UiText::DecliningHint, "Declining dial, facing due east or due west"},
    {UiText::DeclinationPreviewHint, "Blue: dial plane  Red: gnomon"},
    {UiText::InclinationHeading, "Inclination"},
    {UiText::InclinationHint, "Inclination of the dial"},
    {UiText::HorizontalUpButton, "Horizontal (0°)"},
    {UiText::HorizontalUpHint, "Horizontal dial, vertical gnomon pointing up"},
    {UiText::VerticalButton, "Vertical (90°)"},
    {UiText::VerticalHint, "Vertical dial, horizontal gnomon"},
    {UiText::HorizontalDownButton, "Horizontal (180°)"},
    {UiText::HorizontalDownHint, "Horizontal dial, vertical gnomon pointing down"},
    {UiText::InclinationPreviewHint, "Blue: dial plane  Red: gnomon"},

    // Parameters: Style page.
    {UiText::GnomonLabel, "Gnomon (GS):"},
    {UiText::AutoGnomonHint, "A length of gnomon chosen automatically from the dimensions"},
    {UiText::GnomonPerpendicular, "(The gnomon is perpendicular to the dial plane)"},
    {UiText::GnomonPosition, "Position of the gnomon (coordinates of G)"},
    {UiText::StyleDiagramHint, "Diagram for guidance, not to scale"},
    {UiText::LengthsLabel, "Lengths:"},
    {UiText::AnglesLabel, "Angles:"},
    {UiText::DiagramGnomon, "Gnomon"},
    {UiText::DiagramSubstyle, "Substyle"},
    {UiText::DiagramStyle, "Style"},

    // Parameters: declination lines page.
    {UiText::ArcStepHint, "Interval between two points of a line"},
    {UiText::ArcStepRange, "(1..60 minutes)"},
    {UiText::SolsticesEquinoxes, "&Solstices and equinoxes"},
    {UiText::DateColumnHeading, " Date"},
    {UiText::DeclinationColumnHeading, "Declination"},
    {UiText::ArcListHint,
     "Dates of the declination lines (day/month), and declination of the sun (in degrees)"},
    {UiText::EditDateButton, "&Change"},
    {UiText::EditDateHint, "Change the selected date"},
    {UiText::RemoveDateButton, "&Remove"},
    {UiText::RemoveDateHint, "Remove the selected line"},
    {UiText::FirstOfMonth, "&On day"},
    {UiText::OfEachMonth, "of each month"},
    {UiText::ZodiacDates, "Zodiac dates"},
    {UiText::WriteDates, "Write the dates on the dial"},

    // Parameters: Hour lines page.
    {UiText::HourLineStepHint, "Interval between two successive points of an hour line"},
    {UiText::HourLineStepRange, "(1..30 days)"},
    {UiText::SolarHours, "Hours"},
    {UiText::SolarHoursHint, "Draw the hour lines"},
    {UiText::HalfHours, "Half hours"},
    {UiText::HalfHoursHint, "Draw the half-hour lines"},
    {UiText::LegalTime, "Legal time"},
    {UiText::LegalTimeHint, "Time corrected for the longitude and the time zone"},
    {UiText::EotHours, "Hours with the equation of time"},
    {UiText::EotWinterHours, "Hours with the equation of time (21 Dec to 21 Jun)"},
    {UiText::EotWinterHint, "Corrected for the equation of time (winter and spring)"},
    {UiText::EotSummerHours, "Hours with the equation of time (21 Jun to 21 Dec)"},
    {UiText::EotSummerHint, "Corrected for the equation of time (summer and autumn)"},
    {UiText::BabylonianHours, "Babylonian hours"},
    {UiText::BabylonianHint, "Hours counted until sunset"},
    {UiText::ItalianHours, "Italian hours"},
    {UiText::ItalianHint, "Hours counted from sunrise"},
    {UiText::AntiqueHours, "Ancient (or unequal) hours"},
    {UiText::AntiqueHint, "The solar day divided into 12 hours"},
    {UiText::IntervalLabel, "Interval:"},
    {UiText::IntervalHint, "Interval between two hour lines"},
    {UiText::IntervalRange, "(1,2,3,4,5,10,12,15,20,30,60 minutes)"},
    {UiText::IntervalRangeHint, "(A divisor of 60)"},
    {UiText::SinuousHours, "Sinuous hours"},
    {UiText::RadiusLabel, "Radius:"},
    {UiText::SinuousRadiusHint, "Largest radius of the sinuous hour lines"},
    {UiText::MmUnit, "(mm)"},

    // Parameters: Motto page.
    {UiText::MottoLabel, "Motto of the dial"},
    {UiText::MottoPosition, "Position of the motto"},

    // Parameters: wires page.
    {UiText::WireCrossing, "Where the wires cross:"},
    {UiText::WireCrossingCentre, "(0;0): centre of the rectangle"},
    {UiText::WireProjections,
     "(Coordinates where the wires' perpendicular projections on the dial plane cross)"},
    {UiText::WireDistances, "Distance from the dial plane to the...    "},
    {UiText::HorizontalWire, "Horizontal wire:"},
    {UiText::VerticalWire, "Vertical wire:"},
    {UiText::AutoWiresHint, "Chosen automatically from the dimensions"},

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
    {UiText::CompassLetters, "NESW"},

    // Summary sheet.
    {UiText::SummaryTitle, "Summary"},
    {UiText::SummaryFontButton, "Font.."},
    {UiText::SummaryPrintCaption, "UMBRAK summary"},

    // Azimuth and altitude of the sun.
    {UiText::SunAzimuthTitle, "Azimuth and altitude of the sun..."},
    {UiText::SunInPlane, "Date and time when the sun passes through the plane"},
    {UiText::ChangePositionButton, "Change..."},
    {UiText::ChangePositionHint, "Change the geographical position"},
    {UiText::SunAzimuthPrint, "Print..."},
    {UiText::SunAzimuthPrintCaption, "UMBRAK azimuth"},
    {UiText::PreciseSunBox, "precise sun (ephemerides)"},
    {UiText::PreciseSunHint,
     "The real sun of the date's year, instead of the dial's perpetual sun"},

    // Charts of the sun.
    {UiText::EquationOfTimeWindowTitle, "Curve of the equation of time"},
    {UiText::AnalemmaTitle, "Analemma"},
    {UiText::EquationOfTimeChartTitle, "Equation of time"},
    {UiText::ChartValues, "Values"},
    {UiText::ChartMinutes, "Minutes"},
    {UiText::ChartEotMinutes, "Equation of time (min)"},
    {UiText::ChartDeclination, "Declination of the sun (°)"},
    {UiText::FullViewButton, "Whole curve"},
    {UiText::FullViewHint, "The whole curve again, after a zoom"},

    // Wall measurement.
    {UiText::WallTitle, "Wall measurement"},
    {UiText::WallBoardTab, "Nailboard"},
    {UiText::WallMapTab, "Map"},
    {UiText::WallSunlightTab, "Sunlight"},
    {UiText::WallExplanation,
     "Hold a board against the wall with its lower edge level, carrying a nail of length L square "
     "to it. At several times of the day, mark the tip of the nail's shadow and note the clock "
     "time. Then measure each mark from the nail's foot: x to the right as you face the wall, y "
     "upward, in mm. Readings spread over at least three hours also tell how the wall leans."},
    {UiText::WallDateColumn, "Date (YYYY-MM-DD)"},
    {UiText::WallTimeColumn, "Clock time (HH:MM[:SS])"},
    {UiText::WallXColumn, "x (mm)"},
    {UiText::WallYColumn, "y (mm)"},
    {UiText::WallLengthColumn, "Length L (mm)"},
    {UiText::WallResidualColumn, "Residual"},
    {UiText::WallAddButton, "Add"},
    {UiText::WallRemoveButton, "Remove"},
    {UiText::WallPasteButton, "Paste"},
    {UiText::WallPasteHint, "Pastes rows copied from a spreadsheet: date, time, x, y, length"},
    {UiText::WallImportButton, "Import CSV..."},
    {UiText::WallExportButton, "Export CSV..."},
    {UiText::WallVerticalBox, "Vertical wall"},
    {UiText::WallRefractionBox, "Atmospheric refraction"},
    {UiText::WallApplyButton, "Apply to the dial"},
    {UiText::WallDeclinationResult, "Declination: %1"},
    {UiText::WallInclinationResult, "Inclination: %1"},
    {UiText::WallUsedResult, "Readings used: %1 of %2"},
    {UiText::WallRmsResult, "RMS residual: %1° (%2 mm)"},
    {UiText::WallPoorlyConditioned,
     "These readings cannot tell how the wall leans: add readings spread over at least three "
     "hours, mark them carefully, or tick Vertical wall."},
    {UiText::WallNoReadings, "Type, paste or import readings."},
    {UiText::WallAllRefused,
     "No reading can be used: the sun was below the horizon or behind the wall in every one."},
    {UiText::WallNotConverged,
     "The fit did not converge: check the dates, the times and the signs of x and y."},
    {UiText::WallOutlier, "outlier, left out"},
    {UiText::WallSunBelowHorizon, "refused: sun below the horizon"},
    {UiText::WallSunBehindWall, "refused: sun behind the wall"},
    {UiText::WallNoSunForDate, "refused: no sun for this date"},
    {UiText::WallProblemLine, "line %1: %2"},
    {UiText::WallNoHeader, "no header line naming the columns date, time, x, y and length"},
    {UiText::WallMissingColumn, "the header has no column %1"},
    {UiText::WallRepeatedColumn, "the header names the column %1 twice"},
    {UiText::WallWrongFieldCount, "not as many fields as the header has columns"},
    {UiText::WallBadDate, "\"%1\" is not a date (YYYY-MM-DD)"},
    {UiText::WallBadTime, "\"%1\" is not a time (HH:MM or HH:MM:SS, then Z or +HH:MM if any)"},
    {UiText::WallBadNumber, "%1: \"%2\" is not a number"},
    {UiText::WallBadLength, "the nail's length must be more than 0 mm"},
    {UiText::WallReadingsFilter, "Readings (*.csv)|*.csv|All files (*.*)|*.*"},
    {UiText::WallImportTitle, "Import readings"},
    {UiText::WallExportTitle, "Export readings"},
    {UiText::WallFileUnreadable, "Cannot read %1"},
    {UiText::WallGridHasErrors, "First correct the readings marked in red."},
    {UiText::WallMapExplanation,
     "Read on a map or a GPS two points at the foot of the wall, one on the left and one on the "
     "right as you face the wall (decimal degrees, longitude positive east). The Earth is taken as "
     "a sphere: over a wall's length it differs from the ellipsoid far less than a map can be "
     "read."},
    {UiText::WallLeftPoint, "On the left"},
    {UiText::WallRightPoint, "On the right"},
    {UiText::WallNorthLatitude, "North latitude (°)"},
    {UiText::WallEastLongitude, "East longitude (°)"},
    {UiText::WallSamePoints, "The two points are the same: they give no direction."},
    {UiText::WallApplyDeclination, "Apply the declination to the dial"},
    {UiText::WallSunlightCaption,
     "Hours of direct sun on the wall on the 21st of each month of %1, in the dial's legal time; "
     "wall of declination %2 and inclination %3 (%4)."},
    {UiText::WallSunlightFitted, "measured"},
    {UiText::WallSunlightCurrent, "the dial's"},
    {UiText::WallSunlightColumn, "Sun on the wall"},
    {UiText::WallNoSun, "none"},
    {UiText::WallChartTitle, "Residuals of the readings"},
    {UiText::WallChartTime, "Time of day"},
    {UiText::WallChartResidual, "Residual (°)"},
    {UiText::FabricationTitle, "Fabrication files"},
    {UiText::FabricationFolder, "Folder:"},
    {UiText::FabricationBrowse, "Browse..."},
    {UiText::FabricationThickness, "Style plate thickness (mm):"},
    {UiText::FabricationDateScaleApart, "Date scale apart"},
    {UiText::FabricationReplaceQuestion,
     "These files already exist in the folder:\n%1\nReplace them?"},
    {UiText::FabricationWritten, "Files written in %1:\n%2"},
    // 3D view.
    {UiText::View3DTitle, "3D view"},
    {UiText::View3DHelp, "Drag to turn around the dial, wheel to zoom in or out"},
    {UiText::View3DFaceButton, "Face the dial"},
    {UiText::View3DFaceHint, "Look straight at the dial's face"},
    {UiText::View3DSunDown, "The sun is below the horizon"},
    {UiText::View3DSunBehind, "The sun lights the other side of the dial: no shadow"},
    {UiText::View3DNorth, "N"},
    {UiText::View3DSouth, "S"},
    {UiText::View3DEast, "E"},
    {UiText::View3DWest, "W"},
};
// FirstMisplacedText walks the table and stops at the first entry whose name is not its place or
// whose text is null. For example, a dropped entry shifts every later one back by one, so the
// search stops at the dropped name's place. A repeated entry puts a name one place too far. A
// table that ends early gives its shorter length. Each of these differs from kUiTextCount, so
// compilation fails instead of Text showing the wrong words or reading past the end.
static_assert(FirstMisplacedText(kTexts) == kUiTextCount,
              "the English table gives every UiText once, in the order of the list");

} // namespace

// kTexts is a namespace-scope array, so the span stays valid for the whole run. The static_assert
// above fixes its length at kUiTextCount, which is what Text relies on when it indexes by enum
// value.
std::span<const UiTextEntry> EnglishTexts() {
    return kTexts;
}

} // namespace umbrak
