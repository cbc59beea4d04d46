// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <span>

namespace umbrak {

// The interface's texts other than the captions and hints of the menu items (captions.h):
// messages, questions, window titles, labels, button texts, hints and file filters, one table
// per language. To add a text, name it here, then write its French text in uitext_fr.cpp and
// its English one in uitext_en.cpp at the same place: each table is checked as it is compiled
// to give every name of this list, in this order. A text that is the same in both languages
// is written in both tables.
enum class UiText : int {
    // Words shared by several windows.
    Ok,
    Cancel,
    PrintEllipsis,
    PrintQuestion,
    PrintImpossible,
    OverwriteQuestion,
    SaveChangesQuestion,
    Date,
    West,
    East,

    // Main window and its file commands.
    SundialBaseName,
    RecentDialsMenu,
    QuitQuestion,
    AlreadyOpen,
    OpenInAnotherWindow,
    OpenTitle,
    DialFilesFilter,
    AllFilesFilter,
    SaveAsTitle,
    RecentFileGone,

    // Help menu.
    ReadMeMissing,
    ReadMeNotShown,
    GuideMissing,
    GuideNoBrowser,
    WebSiteUnreachable,

    // Creation wizard.
    WizardQuestion,
    WizardClosesDials,
    WizardQuestionCaption,
    WizardTitle,
    WizardPrevious,
    WizardNext,
    WizardAbort,
    WizardStepType,
    WizardStepPosition,
    WizardStepParameters,
    WizardStepComment,
    WizardStepPhotograph,
    WizardStepColours,
    WizardStepFont,
    WizardStepWallpaper,
    WizardStepSave,
    WizardStepPrint,
    WizardStepSummary,
    WizardStepCoordinates,
    WizardFarewell,
    WizardFarewellCaption,

    // Printing.
    PrintingPage,
    PrintingCopy,
    PrintFailedBecause,
    PrintToFileTitle,
    PrintToFileFilter,
    FontColourButton,
    PrintAssemblyTab,
    PrintAssemble,
    PrintOverlap,
    PrintMarks,
    PrintMap,
    PrintCalibrated,
    PrintNotCalibrated,
    PrintToPdfExact,
    PrintRangeBeyond,
    PrintOverlapTooWide,
    CalibrationTitle,
    CalibrationSteps,
    CalibrationPrinter,
    CalibrationPrintPage,
    CalibrationWidth,
    CalibrationHeight,
    CalibrationFactors,
    CalibrationTypingError,
    CalibrationForget,
    CalibrationNoRoom,
    CalibrationPdfPrinter,
    CalibrationPrintFailed,

    // About and system information.
    GnomonicsSoftware,
    AboutTitle,
    AboutNotice,
    AboutCredits,
    AboutCreationDate,
    AboutVersion,
    SystemButton,
    SystemInfoTitle,
    OperatingSystem,
    PhysicalMemoryUsed,
    PagedMemoryUsed,
    FreeMemory,
    MebibyteUnit,

    // Sundial window.
    FileChangedOutside,
    CoordinatesFileTitle,
    TextFileFilter,
    CsvFileFilter,
    DialsOwnFile,
    CannotWriteIn,
    InputOutputError,
    CoordinatesFileWritten,
    PathNotKept,
    PhotographTitle,
    WallpaperTitle,
    PhotographFilter,
    WallpaperFilter,
    PhotographNotFound,
    ReadingPicture,
    NoSlide,

    // Picture viewer.
    ViewerTitle,
    ViewerPrint,
    ViewerFit,
    ViewerClose,

    // Date and time of the sundial.
    SimulationTimeTitle,
    TimeLabel,
    SystemTimeButton,

    // Date of a declination line.
    ArcDateTitle,
    DayLabel,
    MonthLabel,
    ArcDateDeclination,
    ArcDateDeclinationHint,
    BadDate,

    // Colours and thicknesses.
    ColoursTitle,
    ColourHourLines,
    ColourHalfHours,
    ColourItalianHours,
    ColourBabylonianHours,
    ColourDateArcs,
    ColourMeanTime,
    ColourOutline,
    ColourWidthHint,
    ColourWidthUnit,
    DialSurfaceButton,
    DialSurfaceHint,
    BackgroundButton,
    BackgroundHint,

    // Comment.
    CommentTitle,
    CommentHint,

    // Type of sundial.
    DialTypeTitle,
    PolarStyleDial,
    PolarStyleDialHint,
    AnalemmaticDial,
    AnalemmaticDialHint,
    BifilarDial,
    BifilarDialHint,
    AltitudeDial,
    AltitudeDialHint,
    OtherDialType,
    OtherDialTypeHint,

    // Parameters: the dialog and its pages.
    ParametersTitle,
    ApplyButton,
    DimensionsPage,
    OrientationPage,
    StylePage,
    DateArcsPage,
    StylePositionsPage,
    HourLinesPage,
    MottoPage,
    WiresPage,
    XEquals,
    YEquals,
    RectangleCentre,
    InMm,
    AutoButton,
    DrawingPrecision,

    // Parameters: Dimensions page.
    WidthLabel,
    WidthHint,
    WidthRange,
    SquareButton,
    SquareButtonHint,
    HeightLabel,
    HeightHint,
    HeightRange,
    DiameterLabel,
    DiameterHint,

    // Parameters: Orientation page.
    DeclinationHeading,
    DeclinationHint,
    DegreesRange,
    MinutesRange,
    DueSouthButton,
    DueSouthHint,
    DueNorthButton,
    DueNorthHint,
    DecliningButton,
    DecliningHint,
    DeclinationPreviewHint,
    InclinationHeading,
    InclinationHint,
    HorizontalUpButton,
    HorizontalUpHint,
    VerticalButton,
    VerticalHint,
    HorizontalDownButton,
    HorizontalDownHint,
    InclinationPreviewHint,

    // Parameters: Style page.
    GnomonLabel,
    AutoGnomonHint,
    GnomonPerpendicular,
    GnomonPosition,
    StyleDiagramHint,
    LengthsLabel,
    AnglesLabel,
    DiagramGnomon,
    DiagramSubstyle,
    DiagramStyle,

    // Parameters: declination lines page.
    ArcStepHint,
    ArcStepRange,
    SolsticesEquinoxes,
    DateColumnHeading,
    DeclinationColumnHeading,
    ArcListHint,
    EditDateButton,
    EditDateHint,
    RemoveDateButton,
    RemoveDateHint,
    FirstOfMonth,
    OfEachMonth,
    ZodiacDates,
    WriteDates,

    // Parameters: Hour lines page.
    HourLineStepHint,
    HourLineStepRange,
    SolarHours,
    SolarHoursHint,
    HalfHours,
    HalfHoursHint,
    LegalTime,
    LegalTimeHint,
    EotHours,
    EotWinterHours,
    EotWinterHint,
    EotSummerHours,
    EotSummerHint,
    BabylonianHours,
    BabylonianHint,
    ItalianHours,
    ItalianHint,
    AntiqueHours,
    AntiqueHint,
    IntervalLabel,
    IntervalHint,
    IntervalRange,
    IntervalRangeHint,
    SinuousHours,
    RadiusLabel,
    SinuousRadiusHint,
    MmUnit,

    // Parameters: Motto page.
    MottoLabel,
    MottoPosition,

    // Parameters: wires page.
    WireCrossing,
    WireCrossingCentre,
    WireProjections,
    WireDistances,
    HorizontalWire,
    VerticalWire,
    AutoWiresHint,

    // Geographical position and time zone.
    PositionTitle,
    ArcMinutesHint,
    ArcSecondsHint,
    LatitudeHeading,
    LatitudeHint,
    North,
    NorthHint,
    South,
    SouthHint,
    MinutesShort,
    SecondsShort,
    DegreesMnemonic,
    LongitudeHeading,
    LongitudeHint,
    Degrees,
    WestHint,
    EastHint,
    ZoneHoursHint,
    ZoneMinutesHint,
    UniversalTimeOffset,
    UniversalTime,
    HoursUnit,
    MinutesUnit,
    MapWestLetter,
    // The compass points around the orientation sketch: north, east, south, west.
    CompassLetters,

    // Summary sheet.
    SummaryTitle,
    SummaryFontButton,
    SummaryPrintCaption,

    // Azimuth and altitude of the sun.
    SunAzimuthTitle,
    SunInPlane,
    ChangePositionButton,
    ChangePositionHint,
    SunAzimuthPrint,
    SunAzimuthPrintCaption,
    PreciseSunBox,
    PreciseSunHint,

    // Charts of the sun.
    EquationOfTimeWindowTitle,
    AnalemmaTitle,
    EquationOfTimeChartTitle,
    ChartValues,
    ChartMinutes,
    ChartEotMinutes,
    ChartDeclination,
    FullViewButton,
    FullViewHint,

    // Wall measurement.
    WallTitle,
    WallBoardTab,
    WallMapTab,
    WallSunlightTab,
    WallExplanation,
    WallDateColumn,
    WallTimeColumn,
    WallXColumn,
    WallYColumn,
    WallLengthColumn,
    WallResidualColumn,
    WallAddButton,
    WallRemoveButton,
    WallPasteButton,
    WallPasteHint,
    WallImportButton,
    WallExportButton,
    WallVerticalBox,
    WallRefractionBox,
    WallApplyButton,
    WallDeclinationResult,
    WallInclinationResult,
    WallUsedResult,
    WallRmsResult,
    WallPoorlyConditioned,
    WallNoReadings,
    WallAllRefused,
    WallNotConverged,
    WallOutlier,
    WallSunBelowHorizon,
    WallSunBehindWall,
    WallNoSunForDate,
    WallProblemLine,
    WallNoHeader,
    WallMissingColumn,
    WallRepeatedColumn,
    WallWrongFieldCount,
    WallBadDate,
    WallBadTime,
    WallBadNumber,
    WallBadLength,
    WallReadingsFilter,
    WallImportTitle,
    WallExportTitle,
    WallFileUnreadable,
    WallGridHasErrors,
    WallMapExplanation,
    WallLeftPoint,
    WallRightPoint,
    WallNorthLatitude,
    WallEastLongitude,
    WallSamePoints,
    WallApplyDeclination,
    WallSunlightCaption,
    WallSunlightFitted,
    WallSunlightCurrent,
    WallSunlightColumn,
    WallNoSun,
    WallChartTitle,
    WallChartTime,
    WallChartResidual,

    // The fabrication files' dialog.
    FabricationTitle,
    FabricationFolder,
    FabricationBrowse,
    FabricationThickness,
    FabricationDateScaleApart,
    FabricationReplaceQuestion,
    FabricationWritten,

    // 3D view.
    View3DTitle,
    View3DHelp,
    View3DFaceButton,
    View3DFaceHint,
    View3DSunDown,
    View3DSunBehind,
    View3DNorth,
    View3DSouth,
    View3DEast,
    View3DWest,

    Count // not a text: how many there are
};

inline constexpr std::size_t kUiTextCount = static_cast<std::size_t>(UiText::Count);

struct UiTextEntry {
    UiText name;
    const char* text; // UTF-8
};

// The position of the first entry of `table` that is not at the place of its name or has no
// text; kUiTextCount for a whole table in the order of the names. A table that stops short
// gives its length.
template <std::size_t N> consteval std::size_t FirstMisplacedText(const UiTextEntry (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(table[i].name) != i || table[i].text == nullptr) {
            return i;
        }
    }
    return N;
}

// The tables, in the order of UiText.
std::span<const UiTextEntry> FrenchTexts();
std::span<const UiTextEntry> EnglishTexts();

// A text in the interface's language (EnglishUI), or in English when `english`.
QString Text(UiText text);
QString Text(UiText text, bool english);

} // namespace umbrak
