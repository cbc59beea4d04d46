// SPDX-License-Identifier: GPL-3.0-or-later
// The interface's texts in French, in the order of UiText.
#include "ui/texts/uitext.h"

namespace umbrak {
namespace {

// Table of every French interface text, each entry pairing a UiText value with its string, listed
// in the same order as the UiText enumeration. To add a text, put its entry at the position its
// enumerator holds in UiText; moving an entry also breaks that order. Each string is kept exactly
// as written, including leading or trailing spaces, "\n" or "\r\n" breaks, "&" signs and
// placeholders such as %1 or %2. Some strings, such as WizardClosesDials or PrintingCopy, begin
// with a space or line breaks and are shorter than a sentence. File filters here use two
// separators: "|" in most of them and ";;" in PrintToFileFilter, so copy the form of the entry
// being replaced. The table is constexpr at namespace scope, so it is built at compile time and
// lasts for the whole run.
constexpr UiTextEntry kTexts[] = {
    // Words shared by several windows.
    {UiText::Ok, "OK"},
    {UiText::Cancel, "Annuler"},
    {UiText::PrintEllipsis, "Imprimer..."},
    {UiText::PrintQuestion, "Impression?"},
    {UiText::PrintImpossible, "Impression impossible."},
    {UiText::OverwriteQuestion, "Ecrasement du fichier existant?"},
    {UiText::SaveChangesQuestion, "Enregistrer les modifications?"},
    {UiText::Date, "Date"},
    {UiText::West, "Ouest"},
    {UiText::East, "Est"},

    // Main window and its file commands.
    {UiText::SundialBaseName, "Cadran"},
    {UiText::RecentDialsMenu, "Cadrans &récents"},
    {UiText::QuitQuestion, "Abandon de l'application?"},
    {UiText::AlreadyOpen, "%1 est déjà ouvert : sa fenêtre est activée."},
    {UiText::OpenInAnotherWindow,
     "Ce fichier est ouvert dans la fenêtre « %1 ».\n"
     "Enregistrez sous un autre nom, ou fermez d'abord cette fenêtre."},
    {UiText::OpenTitle, "Ouvrir..."},
    {UiText::DialFilesFilter, "Cadrans solaires (*.sol)|*.sol"},
    {UiText::AllFilesFilter, "Tous les fichiers (*.*)|*.*"},
    {UiText::SaveAsTitle, "Enregistrer..."},
    {UiText::RecentFileGone, "%1 n'existe plus : il est retiré des cadrans récents."},

    // Help menu.
    {UiText::ReadMeMissing, "Fichier %1 absent!"},
    {UiText::ReadMeNotShown, "Fichier %1 non visualisable!"},
    {UiText::GuideMissing, "Le guide de l'utilisateur (%1) est introuvable."},
    {UiText::GuideNoBrowser, "Aucun navigateur n'a pu ouvrir le guide de l'utilisateur :\n"
                             "%1\n"
                             "Ouvrez ce fichier avec un navigateur web."},
    {UiText::WebSiteUnreachable, "Connection impossible"},

    // Creation wizard.
    {UiText::WizardQuestion, "Voulez vous être assisté dans la création d'un Cadran Solaire?"},
    {UiText::WizardClosesDials,
     "\n\n"
     "Les cadrans ouverts seront fermés ; ceux qui ont des modifications non enregistrées vous "
     "demanderont s'il faut les enregistrer."},
    {UiText::WizardQuestionCaption, "Assistant de Création"},
    {UiText::WizardTitle, "Assistant de création"},
    {UiText::WizardPrevious, "&Précédent"},
    {UiText::WizardNext, "&Suivant"},
    {UiText::WizardAbort, "&Abandon"},
    {UiText::WizardStepType, "Vous devez commencer par préciser le type de Cadran"},
    {UiText::WizardStepPosition,
     "Il faut ensuite fixer la position géographique du cadran:\r\n"
     " Latitude et, de plus, si le cadran doit donner l'heure légale:\r\n"
     " Longitude, et decalage horaire par rapport à l'heure du méridien de Greenwitch"},
    {UiText::WizardStepParameters,
     "Vous devez paramètrer le cadran: Choix des dimensions, des lignes horaires, de la "
     "devise...\r\n"
     "Et suivant le type du cadran: position et longueur du style, orientation, arcs diurnes..."},
    {UiText::WizardStepComment,
     "Vous pouvez ensuite noter quelques commentaires personnels sur votre cadran."},
    {UiText::WizardStepPhotograph, "Si vous avez une photo numériseé (format  bmp ou jpg)\r\n"
                                   "Vous pouvez la joindre au cadran."},
    {UiText::WizardStepColours, "La couleur et l'épaisseur des traits (au 1/10 de mm) peuvent être "
                                "choisis par l'utilisateur."},
    {UiText::WizardStepFont,
     "Vous pouvez choisir la police de caractères utilisée pour tracer le cadran."},
    {UiText::WizardStepWallpaper,
     "Il est possible de choisir un papier peint comme fond de cadran (fichier au format bmp ou "
     "jpg)"},
    {UiText::WizardStepSave,
     "Votre cadran est terminé, il est recommandé de l'enregistrer dans un fichier, sous un nom "
     "de votre choix."},
    {UiText::WizardStepPrint,
     "Vous pouvez imprimer tout ou partie de votre cadran, à l'echelle 1:1"},
    {UiText::WizardStepSummary,
     "Vous pouvez également afficher et imprimer un fiche récapitulative de votre cadran, avec un "
     "dessin en réduction."},
    {UiText::WizardStepCoordinates,
     "Au lieu d'imprimer le cadran, vous pouvez écrire les coordonnées des points de tracé dans "
     "un fichier texte."},
    {UiText::WizardFarewell, "Nous espèrons que ce logiciel vous donne satisfaction\r\n"
                             "si vous avez des remarques diverses, n'hésitez pas \r\n"
                             "à nous en faire part."},
    {UiText::WizardFarewellCaption, "Assistant de Création"},

    // Printing.
    {UiText::PrintingPage, "Impression de la page %1"},
    {UiText::PrintingCopy, " (copie %1 sur %2)"},
    {UiText::PrintFailedBecause, "Le cadran n'a pas pu être imprimé : "},
    {UiText::PrintToFileTitle, "Imprimer dans un fichier"},
    {UiText::PrintToFileFilter, "Documents PDF (*.pdf);;Tous les fichiers (*)"},
    {UiText::FontColourButton, "Couleur..."},
    {UiText::PrintAssemblyTab, "Assemblage"},
    {UiText::PrintAssemble, "Pages à assembler"},
    {UiText::PrintOverlap, "Recouvrement entre pages :"},
    {UiText::PrintMarks,
     "Repères : croix de calage, traits de coupe, nom de la page, règle de 100 mm"},
    {UiText::PrintMap, "Plan d'assemblage en première page"},
    {UiText::PrintCalibrated, "Calibration de l'imprimante %1 : X = %2, Y = %3"},
    {UiText::PrintNotCalibrated,
     "L'imprimante %1 n'est pas calibrée (Fichier › Calibrer l'imprimante...)."},
    {UiText::PrintToPdfExact,
     "Impression dans un fichier PDF : à l'échelle exacte, sans calibration."},
    {UiText::PrintRangeBeyond,
     "Le cadran s'imprime maintenant sur les pages 1 à %1 : les pages demandées n'existent pas."},
    {UiText::PrintOverlapTooWide,
     "Un recouvrement de %1 mm est trop large pour ce papier : %2 mm au plus."},
    {UiText::CalibrationTitle, "Calibrer l'imprimante"},
    {UiText::CalibrationSteps,
     "1. Imprimez la page de calibration à taille réelle (100 %).\n2. Mesurez son rectangle entre "
     "les milieux de ses côtés, avec un bon réglet.\n3. Tapez les deux longueurs mesurées : chaque "
     "impression sur cette imprimante sera ensuite corrigée pour que le papier mesure juste."},
    {UiText::CalibrationPrinter, "Imprimante : %1"},
    {UiText::CalibrationPrintPage, "Imprimer la page de calibration"},
    {UiText::CalibrationWidth, "Largeur mesurée (%1 mm tracés) :"},
    {UiText::CalibrationHeight, "Hauteur mesurée (%1 mm tracés) :"},
    {UiText::CalibrationFactors, "Facteurs : X = %1, Y = %2"},
    {UiText::CalibrationTypingError,
     "Une longueur mesurée s'écarte de plus de 10 % de la longueur tracée : c'est sans doute une "
     "faute de frappe. Vérifiez la mesure."},
    {UiText::CalibrationForget, "Oublier la calibration"},
    {UiText::CalibrationNoRoom,
     "Le papier de l'imprimante est trop petit pour la page de calibration."},
    {UiText::CalibrationPdfPrinter,
     "L'imprimante choisie écrit un fichier PDF, qui est exact : choisissez une vraie imprimante "
     "dans Fichier › Configurer l'imprimante."},
    {UiText::CalibrationPrintFailed, "La page de calibration n'a pas pu être imprimée : "},

    // About and system information.
    {UiText::GnomonicsSoftware, "Logiciel de Gnomonique"},
    {UiText::AboutTitle, "A propos de %1"},
    {UiText::AboutNotice,
     "Umbrak est un logiciel de conception de cadrans solaires.\n"
     "C'est un logiciel libre, distribué sous la licence GNU GPL, version 3 ou ultérieure "
     "(GPL-3.0-or-later), SANS AUCUNE GARANTIE."},
    {UiText::AboutCredits, "Carte du monde : NASA Visible Earth (visibleearth.nasa.gov)"},
    {UiText::AboutCreationDate, "Date de  création:"},
    {UiText::AboutVersion, "Version: %1"},
    {UiText::SystemButton, "Système"},
    {UiText::SystemInfoTitle, "Informations système"},
    {UiText::OperatingSystem, "Système d'exploitation:"},
    {UiText::PhysicalMemoryUsed, "Mémoire  physique utilisée:"},
    {UiText::PagedMemoryUsed, "Mémoire paginée utilisée: "},
    {UiText::FreeMemory, "Libre:"},
    {UiText::MebibyteUnit, " Mo"},

    // Sundial window.
    {UiText::FileChangedOutside,
     "Le fichier a été modifié en dehors de cette fenêtre. Le remplacer ?"},
    {UiText::CoordinatesFileTitle, "Fichier des coordonnées"},
    {UiText::TextFileFilter, "Fichier texte|*.txt"},
    {UiText::CsvFileFilter, "CSV|*.csv"},
    {UiText::DialsOwnFile, "Ce fichier est celui du cadran lui-même :\n"},
    {UiText::CannotWriteIn, "Ecriture impossible dans l'unité: "},
    {UiText::InputOutputError, "Erreur d'entrée/sortie: "},
    {UiText::CoordinatesFileWritten, "Le fichier des coordonnées est enregistré ici :\n"},
    {UiText::PathNotKept, "Ce chemin contient des caractères que le cadran ne peut pas garder :\n"},
    {UiText::PhotographTitle, "Photographie du cadran"},
    {UiText::WallpaperTitle, "Papier peint"},
    {UiText::PhotographFilter,
     "Tout fichier:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|Bitmaps "
     "(*.bmp)|*.bmp|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf|Fichier "
     "compressés (*.jpg;*.jpeg)|*.jpg;*.jpeg"},
    {UiText::WallpaperFilter,
     "Tout fichier:   *.bmp; *.emf; *.wmf;*.jpg;*.jpeg|*.bmp;*.emf;*.wmf;*.jpg;*.jpeg|Bitmaps "
     "(*.bmp)|*.bmp|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf|Fichier "
     "compressés (*.jpg;*.jpeg)|*.jpg;*.jpeg"},
    {UiText::PhotographNotFound, "Photographie introuvable"},
    {UiText::ReadingPicture, "Lecture de %1..."},
    {UiText::NoSlide, "Pas de diapositive"},

    // Picture viewer.
    {UiText::ViewerTitle, "View Form"},
    {UiText::ViewerPrint, "Imprimer"},
    {UiText::ViewerFit, "Ajuster"},
    {UiText::ViewerClose, "Fermer"},

    // Date and time of the sundial.
    {UiText::SimulationTimeTitle, "Date et heure du cadran"},
    {UiText::TimeLabel, "Heure"},
    {UiText::SystemTimeButton, "Date et heure système"},

    // Date of a declination line.
    {UiText::ArcDateTitle, "Date des arcs"},
    {UiText::DayLabel, "Jour"},
    {UiText::MonthLabel, "Mois"},
    {UiText::ArcDateDeclination, "Declinaison du soleil, en degrés: "},
    {UiText::ArcDateDeclinationHint, "(valeur moyenne) Modifier si utile. "},
    {UiText::BadDate, "Argument incorrect pour l'encodage de date"},

    // Colours and thicknesses.
    {UiText::ColoursTitle, "Couleurs et épaisseurs"},
    {UiText::ColourHourLines, "Droites &Horaires"},
    {UiText::ColourHalfHours, "&Demi-heures et graduations"},
    {UiText::ColourItalianHours, "Heures &italiques"},
    {UiText::ColourBabylonianHours, "Heures &babyloniques"},
    {UiText::ColourDateArcs, "&Arcs diurnes"},
    {UiText::ColourMeanTime, "Lignes avec &Equation du Temps"},
    {UiText::ColourOutline, "Contour et sous stylaire"},
    {UiText::ColourWidthHint, "Epaisseur en 1/10 de mm"},
    {UiText::ColourWidthUnit, "(1/10 de mm)"},
    {UiText::DialSurfaceButton, "Surface du cadran"},
    {UiText::DialSurfaceHint, "Couleur de la surface du cadran"},
    {UiText::BackgroundButton, "Fond"},
    {UiText::BackgroundHint, "Couleur du fond de la fenêtre"},

    // Comment.
    {UiText::CommentTitle, "Commentaire"},
    {UiText::CommentHint, "Commentaire sur le cadran (2000 caractères au plus)"},

    // Type of sundial.
    {UiText::DialTypeTitle, "Type de cadran"},
    {UiText::PolarStyleDial, "Cadran à style polaire"},
    {UiText::PolarStyleDialHint,
     "Cest le type le plus courant.  Le style est fixe. Le cadran peut être vertical, horizontal, "
     "déclinant, incliné..."},
    {UiText::AnalemmaticDial, "Cadran analemmatique"},
    {UiText::AnalemmaticDialHint, "Horizontal, style mobile en fonction de la date."},
    {UiText::BifilarDial, "Cadran vertical bifilaire"},
    {UiText::BifilarDialHint,
     "L'heure (et la date) est donnée au croisement des  ombres de deux fils."},
    {UiText::AltitudeDial, "Cadran de hauteur"},
    {UiText::AltitudeDialHint,
     "Cadran solaire portatif, le style doit être tourné vers le soleil."},
    {UiText::OtherDialType, "Autre type?"},
    {UiText::OtherDialTypeHint, "Type non déterminé. Ne pas utiliser."},

    // Parameters: the dialog and its pages.
    {UiText::ParametersTitle, "Paramètrage"},
    {UiText::ApplyButton, "Appliquer"},
    {UiText::DimensionsPage, "Dimensions"},
    {UiText::OrientationPage, "Orientation"},
    {UiText::StylePage, "Style"},
    {UiText::DateArcsPage, "Arcs diurnes"},
    {UiText::StylePositionsPage, "Positions du style"},
    {UiText::HourLinesPage, "Lignes horaires"},
    {UiText::MottoPage, "Devise"},
    {UiText::WiresPage, "Position des fils"},
    {UiText::XEquals, "X="},
    {UiText::YEquals, "Y="},
    {UiText::RectangleCentre, "(0 , 0): Centre du rectangle"},
    {UiText::InMm, "(en mm)"},
    {UiText::AutoButton, "Auto"},
    {UiText::DrawingPrecision, "Précision du tracé:"},

    // Parameters: Dimensions page.
    {UiText::WidthLabel, "Largeur:"},
    {UiText::WidthHint, "Largeur du cadran, en millimetres."},
    {UiText::WidthRange, "(1..3000 mm)"},
    {UiText::SquareButton, "Carré"},
    {UiText::SquareButtonHint, "Cadran carré"},
    {UiText::HeightLabel, "Hauteur:"},
    {UiText::HeightHint, "Hauteur du cadran, en millimetres."},
    {UiText::HeightRange, " (1..3000mm)"},
    {UiText::DiameterLabel, "Diamétre:"},
    {UiText::DiameterHint, "Diametre du cadran, en millimetres."},

    // Parameters: Orientation page.
    {UiText::DeclinationHeading, "Declinaison"},
    {UiText::DeclinationHint, "Déclinaison du cadran"},
    {UiText::DegreesRange, "(degrés 0..180)"},
    {UiText::MinutesRange, "(minutes 0..60)"},
    {UiText::DueSouthButton, "Sud (0°)"},
    {UiText::DueSouthHint, "Cadran orienté plein Sud"},
    {UiText::DueNorthButton, "Nord (180°)"},
    {UiText::DueNorthHint, "Cadran orienté plein Nord"},
    {UiText::DecliningButton, "Déclinant (90°)"},
    {UiText::DecliningHint, "Cadran déclinant, plein Est ou plein Ouest"},
    {UiText::DeclinationPreviewHint, "Bleu: plan du cadran Rouge: style droit"},
    {UiText::InclinationHeading, "Inclinaison"},
    {UiText::InclinationHint, "Inclinaison du cadran"},
    {UiText::HorizontalUpButton, "Horizontal(0°)"},
    {UiText::HorizontalUpHint, "Cadran horizontal, style droit vertical, tourné vers le haut"},
    {UiText::VerticalButton, "Vertical(90°)"},
    {UiText::VerticalHint, "Cadran vertical, style droit horizontal"},
    {UiText::HorizontalDownButton, "Horizontal (180°)"},
    {UiText::HorizontalDownHint, "Cadran horizontal, style droit vertical, tourné vers le bas"},
    {UiText::InclinationPreviewHint, "Bleu: plan du cadran  Rouge: style droit"},

    // Parameters: Style page.
    {UiText::GnomonLabel, "Style droit (GS):"},
    {UiText::AutoGnomonHint,
     "Détermination automatique d'une longueur de style droit, en fonction des dimensions"},
    {UiText::GnomonPerpendicular, "(Le style droit est orthogonal au plan du cadran)"},
    {UiText::GnomonPosition, "Position du style droit (Coordonnées de G)"},
    {UiText::StyleDiagramHint, "Shéma indicatif, hors échelle"},
    {UiText::LengthsLabel, "Longueurs:"},
    {UiText::AnglesLabel, "Angles:"},
    {UiText::DiagramGnomon, "Style droit"},
    {UiText::DiagramSubstyle, "Sous stylaire"},
    {UiText::DiagramStyle, "Style"},

    // Parameters: declination lines page.
    {UiText::ArcStepHint, "Intervalle entre deux points de l'arc"},
    {UiText::ArcStepRange, "(1..60 minutes)"},
    {UiText::SolsticesEquinoxes, "&Solstices et équinoxes"},
    {UiText::DateColumnHeading, " Date"},
    {UiText::DeclinationColumnHeading, "Déclinaison"},
    {UiText::ArcListHint,
     "Dates des arcs diurnes (jour/mois), et déclinaison du soleil (en degrés)"},
    {UiText::EditDateButton, "&Modifier"},
    {UiText::EditDateHint, "Modification de la date sélectionnée"},
    {UiText::RemoveDateButton, "&Effacer"},
    {UiText::RemoveDateHint, "Effacement de l'arc sélectionné"},
    {UiText::FirstOfMonth, "&Le"},
    {UiText::OfEachMonth, "de chaque mois"},
    {UiText::ZodiacDates, "Dates zodiacales"},
    {UiText::WriteDates, "Ecriture des dates sur le cadran"},

    // Parameters: Hour lines page.
    {UiText::HourLineStepHint, "Intervalle entre deux points successifs d'une ligne horaire"},
    {UiText::HourLineStepRange, "(1..30jours)"},
    {UiText::SolarHours, "Heures"},
    {UiText::SolarHoursHint, "Tracé des lignes horaires"},
    {UiText::HalfHours, "Demi-heures"},
    {UiText::HalfHoursHint, "Tarcé des lignes pour les demi-heures"},
    {UiText::LegalTime, "Heure légale"},
    {UiText::LegalTimeHint, "Correction de l'heure, suivant la longitude et le fuseau horaire"},
    {UiText::EotHours, "Heures avec Equation du temps"},
    {UiText::EotWinterHours, "Heures avec Equation du temps (du 21/12 au 21/6)"},
    {UiText::EotWinterHint, "Correction de l'équation du temps (Hivers et Printemps)"},
    {UiText::EotSummerHours, "Heures avec Equation du temps (du 21/6 au 21/12)"},
    {UiText::EotSummerHint, "Correction de l'équation du temps (Eté et Automne)"},
    {UiText::BabylonianHours, "Heures babyloniques"},
    {UiText::BabylonianHint, "Heures comptées jusqu'au coucher  du soleil"},
    {UiText::ItalianHours, "Heures italiques"},
    {UiText::ItalianHint, "Heures comptées depuis de lever du soleil"},
    {UiText::AntiqueHours, "Heures antiques (ou inégales)"},
    {UiText::AntiqueHint, "Partage du jour solaire en 12 heures"},
    {UiText::IntervalLabel, "Intervalle:"},
    {UiText::IntervalHint, "Intervalle entre deux lignes horaires"},
    {UiText::IntervalRange, "(1,2,3,4,5,10,12,15,20,30,60 minutes)"},
    {UiText::IntervalRangeHint, "(Diviseur de 60)"},
    {UiText::SinuousHours, "Heures sinueuses"},
    {UiText::RadiusLabel, "Rayon:"},
    {UiText::SinuousRadiusHint, "Rayon maximum du tracé des heures sinueuses"},
    {UiText::MmUnit, "(mm)"},

    // Parameters: Motto page.
    {UiText::MottoLabel, "Devise du cadran"},
    {UiText::MottoPosition, "Position de la devise"},

    // Parameters: wires page.
    {UiText::WireCrossing, "Position du croisement des fils:"},
    {UiText::WireCrossingCentre, "(0;0): centre du rectangle"},
    {UiText::WireProjections,
     "(Coordonnées du croisement des projections orthogonales des fils sur le plan du cadran)"},
    {UiText::WireDistances, "Distance du plan du cadran au...    "},
    {UiText::HorizontalWire, "Fil horizontal:"},
    {UiText::VerticalWire, "Fil vertical:"},
    {UiText::AutoWiresHint, "Détermination automatique, en fonction des dimentions"},

    // Geographical position and time zone.
    {UiText::PositionTitle, "Position géographique et fuseau horaire"},
    {UiText::ArcMinutesHint, "Minutes d'angle (Conversion automatique en ° décimaux)"},
    {UiText::ArcSecondsHint, "Secondes d'angle (Conversion automatique en ° décimaux)"},
    {UiText::LatitudeHeading, "LATITUDE"},
    {UiText::LatitudeHint, "Latitude, en degrés décimaux"},
    {UiText::North, "Nord"},
    {UiText::NorthHint, "Hémisphère Nord"},
    {UiText::South, "Sud"},
    {UiText::SouthHint, "Hémisphère Sud"},
    {UiText::MinutesShort, "Min."},
    {UiText::SecondsShort, "Sec."},
    {UiText::DegreesMnemonic, "&Degrés"},
    {UiText::LongitudeHeading, "LONGITUDE"},
    {UiText::LongitudeHint, "Longitude, en degrés décimaux"},
    {UiText::Degrees, "Degrés"},
    {UiText::WestHint, "Ouest du méridien de Greenwich"},
    {UiText::EastHint, "Est du méridien de Greenwich"},
    {UiText::ZoneHoursHint, "Decalage horaire par rapport à l'heure du méridien de Greenwich"},
    {UiText::ZoneMinutesHint, "Décalage en minutes (utilisé dans certains fuseaux horaires)"},
    {UiText::UniversalTimeOffset, "TU +/-"},
    {UiText::UniversalTime, "(Temps Universel)"},
    {UiText::HoursUnit, "h"},
    {UiText::MinutesUnit, "min"},
    {UiText::MapWestLetter, "O"},
    {UiText::CompassLetters, "NESO"},

    // Summary sheet.
    {UiText::SummaryTitle, "Fiche"},
    {UiText::SummaryFontButton, "Police.."},
    {UiText::SummaryPrintCaption, "Fiche UMBRAK"},

    // Azimuth and altitude of the sun.
    {UiText::SunAzimuthTitle, "Azimuth et hauteur du soleil..."},
    {UiText::SunInPlane, "Date et Heure de passage du soleil dans le plan"},
    {UiText::ChangePositionButton, "Modifier..."},
    {UiText::ChangePositionHint, "Modifier la position géographique"},
    {UiText::SunAzimuthPrint, "Impression..."},
    {UiText::SunAzimuthPrintCaption, "Azimuth UMBRAK"},
    {UiText::PreciseSunBox, "soleil précis (éphémérides)"},
    {UiText::PreciseSunHint,
     "Le soleil réel de l'année de la date, au lieu du soleil perpétuel du cadran"},

    // Charts of the sun.
    {UiText::EquationOfTimeWindowTitle, "Courbe de l'équation du temps"},
    {UiText::AnalemmaTitle, "Analemne"},
    {UiText::EquationOfTimeChartTitle, "Equation du temps"},
    {UiText::ChartValues, "Valeurs"},
    {UiText::ChartMinutes, "Minutes"},
    {UiText::ChartEotMinutes, "Equation du temps (mn)"},
    {UiText::ChartDeclination, "Declinaison du soleil  (°)"},
    {UiText::FullViewButton, "Vue entière"},
    {UiText::FullViewHint, "Toute la courbe, après un zoom"},

    // Wall measurement.
    {UiText::WallTitle, "Mesure du mur"},
    {UiText::WallBoardTab, "Planchette"},
    {UiText::WallMapTab, "Carte"},
    {UiText::WallSunlightTab, "Ensoleillement"},
    {UiText::WallExplanation,
     "Tenez contre le mur une planchette, son bord inférieur de niveau, portant un clou "
     "perpendiculaire de longueur L. À plusieurs heures de la journée, marquez la pointe de "
     "l'ombre du clou et notez l'heure de la montre. Mesurez ensuite chaque marque depuis le pied "
     "du clou : x vers la droite quand on fait face au mur, y vers le haut, en mm. Des relevés "
     "étalés sur au moins trois heures donnent aussi l'inclinaison du mur."},
    {UiText::WallDateColumn, "Date (AAAA-MM-JJ)"},
    {UiText::WallTimeColumn, "Heure (HH:MM[:SS])"},
    {UiText::WallXColumn, "x (mm)"},
    {UiText::WallYColumn, "y (mm)"},
    {UiText::WallLengthColumn, "Longueur L (mm)"},
    {UiText::WallResidualColumn, "Écart"},
    {UiText::WallAddButton, "Ajouter"},
    {UiText::WallRemoveButton, "Supprimer"},
    {UiText::WallPasteButton, "Coller"},
    {UiText::WallPasteHint, "Colle des lignes copiées d'un tableur : date, heure, x, y, longueur"},
    {UiText::WallImportButton, "Importer CSV..."},
    {UiText::WallExportButton, "Exporter CSV..."},
    {UiText::WallVerticalBox, "Mur vertical"},
    {UiText::WallRefractionBox, "Réfraction atmosphérique"},
    {UiText::WallApplyButton, "Appliquer au cadran"},
    {UiText::WallDeclinationResult, "Déclinaison : %1"},
    {UiText::WallInclinationResult, "Inclinaison : %1"},
    {UiText::WallUsedResult, "Relevés utilisés : %1 sur %2"},
    {UiText::WallRmsResult, "Écart quadratique moyen : %1° (%2 mm)"},
    {UiText::WallPoorlyConditioned,
     "Ces relevés ne permettent pas de savoir comment le mur penche : ajoutez des relevés étalés "
     "sur au moins trois heures, marquez-les avec soin, ou cochez Mur vertical."},
    {UiText::WallNoReadings, "Saisissez, collez ou importez des relevés."},
    {UiText::WallAllRefused,
     "Aucun relevé utilisable : le soleil était sous l'horizon ou derrière le mur à chacun."},
    {UiText::WallNotConverged,
     "Le calcul n'a pas abouti : vérifiez les dates, les heures et les signes de x et y."},
    {UiText::WallOutlier, "aberrant, écarté"},
    {UiText::WallSunBelowHorizon, "refusé : soleil sous l'horizon"},
    {UiText::WallSunBehindWall, "refusé : soleil derrière le mur"},
    {UiText::WallNoSunForDate, "refusé : pas de soleil pour cette date"},
    {UiText::WallProblemLine, "ligne %1 : %2"},
    {UiText::WallNoHeader,
     "aucune ligne d'en-tête nommant les colonnes date, time, x, y et length"},
    {UiText::WallMissingColumn, "l'en-tête n'a pas de colonne %1"},
    {UiText::WallRepeatedColumn, "l'en-tête nomme deux fois la colonne %1"},
    {UiText::WallWrongFieldCount, "pas autant de champs que l'en-tête a de colonnes"},
    {UiText::WallBadDate, "« %1 » n'est pas une date (AAAA-MM-JJ)"},
    {UiText::WallBadTime,
     "« %1 » n'est pas une heure (HH:MM ou HH:MM:SS, puis Z ou +HH:MM s'il y a lieu)"},
    {UiText::WallBadNumber, "%1 : « %2 » n'est pas un nombre"},
    {UiText::WallBadLength, "la longueur du clou doit dépasser 0 mm"},
    {UiText::WallReadingsFilter, "Relevés (*.csv)|*.csv|Tous les fichiers (*.*)|*.*"},
    {UiText::WallImportTitle, "Importer des relevés"},
    {UiText::WallExportTitle, "Exporter les relevés"},
    {UiText::WallFileUnreadable, "Lecture impossible de %1"},
    {UiText::WallGridHasErrors, "Corrigez d'abord les relevés marqués en rouge."},
    {UiText::WallMapExplanation,
     "Relevez sur une carte ou au GPS deux points au pied du mur, l'un à gauche et l'autre à "
     "droite quand on fait face au mur (degrés décimaux, longitude positive vers l'est). La Terre "
     "est prise pour une sphère : sur la longueur d'un mur, l'écart avec l'ellipsoïde est bien "
     "plus petit que la précision d'une lecture de carte."},
    {UiText::WallLeftPoint, "À gauche"},
    {UiText::WallRightPoint, "À droite"},
    {UiText::WallNorthLatitude, "Latitude nord (°)"},
    {UiText::WallEastLongitude, "Longitude est (°)"},
    {UiText::WallSamePoints, "Les deux points sont confondus : ils ne donnent aucune direction."},
    {UiText::WallApplyDeclination, "Appliquer la déclinaison au cadran"},
    {UiText::WallSunlightCaption,
     "Heures de soleil direct sur le mur le 21 de chaque mois de %1, en heure légale du cadran ; "
     "mur de déclinaison %2 et d'inclinaison %3 (%4)."},
    {UiText::WallSunlightFitted, "mesurés"},
    {UiText::WallSunlightCurrent, "ceux du cadran"},
    {UiText::WallSunlightColumn, "Soleil sur le mur"},
    {UiText::WallNoSun, "aucun"},
    {UiText::WallChartTitle, "Écarts des relevés"},
    {UiText::WallChartTime, "Heure"},
    {UiText::WallChartResidual, "Écart (°)"},
    {UiText::FabricationTitle, "Fichiers de fabrication"},
    {UiText::FabricationFolder, "Dossier :"},
    {UiText::FabricationBrowse, "Parcourir..."},
    {UiText::FabricationThickness, "Épaisseur du style (mm) :"},
    {UiText::FabricationDateScaleApart, "Échelle des dates à part"},
    {UiText::FabricationReplaceQuestion,
     "Ces fichiers existent déjà dans le dossier :\n%1\nLes remplacer ?"},
    {UiText::FabricationWritten, "Fichiers écrits dans %1 :\n%2"},
    // 3D view.
    {UiText::View3DTitle, "Vue en 3D"},
    {UiText::View3DHelp,
     "Faire glisser pour tourner autour du cadran, molette pour rapprocher ou éloigner"},
    {UiText::View3DFaceButton, "Face au cadran"},
    {UiText::View3DFaceHint, "Regarder le cadran bien en face"},
    {UiText::View3DSunDown, "Le soleil est sous l'horizon"},
    {UiText::View3DSunBehind, "Le soleil éclaire l'autre côté du cadran : pas d'ombre"},
    {UiText::View3DNorth, "N"},
    {UiText::View3DSouth, "S"},
    {UiText::View3DEast, "E"},
    {UiText::View3DWest, "O"},
};
// This check runs at compile time. The build stops unless FirstMisplacedText, run over the whole
// table, returns kUiTextCount, and the message states the rule it enforces: one entry for each
// UiText, in the order of the enumeration. An entry that is missing, repeated or out of place, or
// a new UiText value with no matching line here, therefore stops compilation. The table is never
// left shifted by one, which would show every later string against the wrong key. After adding,
// removing or reordering a UiText value, change this table in the same way.
static_assert(FirstMisplacedText(kTexts) == kUiTextCount,
              "the French table gives every UiText once, in the order of the list");

} // namespace

// Returns a read-only view of the whole table, with no copy. The span's size is the number of
// entries, and the static_assert above ties that number to kUiTextCount. kTexts sits in an unnamed
// namespace at namespace scope, so this function is the only way other files reach it. Its static
// storage means the returned span stays valid for the whole program, and callers may keep it.
// Because the entries are const, nothing outside this file can change a French text.
std::span<const UiTextEntry> FrenchTexts() {
    return kTexts;
}

} // namespace umbrak
