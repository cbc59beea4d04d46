// SPDX-License-Identifier: GPL-3.0-or-later
// The French captions and hints of the menus and tool buttons.
#include "ui/texts/captions.h"

namespace umbrak {
namespace {

// This table is the one CaptionOf consults first, so a new item must be entered here even when it
// is shown only in English. A "&" makes the following letter the item's keyboard mnemonic in Qt,
// as in "&Fichier" or "&?". A hint of "Ouvrir|" gives the short part "Ouvrir" for the tool tip and
// an empty long part for the status line. A nullptr caption marks a tool button, and a nullptr
// hint means no hint at all. An empty string "" is also shown as no hint, but an English entry
// cannot replace it with nothing, since the English table's empty strings already replace French
// text. Order matters only for duplicate names, where the first entry wins.
constexpr ItemCaption kCaptions[] = {
    {"File1", "&Fichier", "Gestion des fichiers"},
    {"FileNewItem", "&Nouveau", "Création d' un nouveau cadran"},
    {"FileOpenItem", "&Ouvrir les cadrans...", "Ouvrir un ou plusieurs cadrans"},
    {"FileCloseItem", "&Fermer", "Fermer le cadran actif"},
    {"Window1", "Fe&nêtre", "Commandes de fenêtres"},
    {"Help1", "&?", "Aide de UMBRAK"},
    {"FileExitItem", "&Quitter", "Abandon de l'application"},
    {"WindowCascadeItem", "&Cascade", "Recouvrement des fenêtres"},
    {"WindowTileItem", "&Mosaïque", "Fenêtres sans recouvrement"},
    {"HelpAboutItem", "&A propos...", "Auteurs, copyright, informations système..."},
    {"FileSaveItem", "&Enregistrer", "Enregistrer le cadran actif"},
    {"FileSaveAsItem", "Enregistrer &sous...",
     "Enregistrer le fichier en cours sous un nouveau nom..."},
    {"WindowMinimizeItem", "Tout ré&duire", "Minimiser toutes les fenêtres"},
    {"WindowArrangeItem", "&Réorganiser les icônes", ""},
    {"Toutrtablir1", "Tout réta&blir", ""},
    {"Configurerlimprimante1", "&Configurer l'imprimante...",
     "Choix et configuration de l'imprimante"},
    {"ImprimerCadranTtem", "&Imprimer...", "Impression du cadran actif"},
    {"FileExportScaleItem", "Exporter à l'échelle 1:1...",
     "Dessin du cadran actif en vraie grandeur (SVG, PDF ou DXF) pour une découpe ou un logiciel "
     "de CAO"},
    {"Index1", "Documentation...", "Documentation de UMBRAK"},
    {"BarredOutils1", "Barre d'&outils", "Visualiser les boutons"},
    {"Barredetat1", "Barre d'&etat", "Affichage de la barre inférieure"},
    {"Enregistrertouslescadrans1", "&Tout enregistrer", "Enregistrer tous les cadrans ouverts"},
    {"Toutfermer1", "Tout fermer", "Fermer tous les cadrans"},
    {"Diaporama1", "Diaporama", "Affichages de toutes les diapos"},
    {"Lisezmoi1", "Lisez moi...", "Informations de dernière minute."},
    {"Assistantdecration1", "Assistant de création...", ""},
    {"SiteinternetUmbrak1", "Site internet Umbrak...", ""},
    {"ToutFermer2", "ToutFermer", ""},
    {"ExitBtn", nullptr, "Quitter"},
    {"SpeedButton1", nullptr, "Ouvrir|"},
    {"SaveBtn", nullptr, "Enregistrer"},
    {"CopyBtn", nullptr, "Copier|"},
    {"FontBtn", nullptr, "Police de caractère"},
    {"PrintButton", nullptr, "Imprimer"},
    {"CoolBar1", nullptr, "Barre d'outils"},
    {"Edition1", "&Edition", "Modification du cadran"},
    {"Annuler1", "Annuler", "Annuler la dernière modification du cadran"},
    {"Retablir1", "Rétablir", "Rétablir la dernière modification annulée"},
    {"Copier1", "&Copier", "Copie dans le presse-papier"},
    {"Type1", "&Type...", "Type de cadran"},
    {"Latitude1", "&Position...", "Position géographique du cadran"},
    {"Paramtrage1", "Pa&ramètrage...", "Variables diverses..."},
    {"Commemtaires1", "&Commentaire...", "Page personnelle"},
    {"Photo1", "Photographie...", "Lecture de la photographie du cadran"},
    {"Policedecaractres1", "P&olice de caractères...",
     "Choix de la taille et de la forme des caractères"},
    {"Couleursetpaisseurs1", "&Couleurs et épaisseurs...", "Couleurs et épaisseur de tracé"},
    {"Papierpeint1", "P&apier peint", "Décoration du fond"},
    {"Lecture1", "Lecture...", nullptr},
    {"Effacement1", "Effacement", nullptr},
    {"Options1", "&Voir", "Options d'affichage"},
    {"Zoom1", "&Loupe", "Cliquer pour agrandir"},
    {"Devise1", "Position de la &devise", "Cliquer pour placer la devise"},
    {"Style1", "Position du &style droit", "Cliquer pour placer le style droit"},
    {"Photographie1", "Photographie", "Affichage de l'image du cadran"},
    {"Axes1", "&Axes", "Tracé des axes"},
    {"Pages1", "&Pages", "Numérotation des pages d'impression"},
    {"SousStylaire1", "&Sous-Stylaire", "Tracé de la projection du style"},
    {"Coordonnes1", "&Coordonnées de tracé", "Impression des coordonnées de tracé"},
    {"Ombredustyledroit1", "Ombre du style", "Simulation en temps réel"},
    {"Heureducadran1", "Date et heure du cadran", "Heure (et date) de simulation"},
    {"Outils1", "Ou&tils", "Renseignements complémentaires"},
    {"Fichetechnique1", "&Fiche récapitulative...", "Résumé du paramètrage"},
    {"Dclinaisondusupport1", "&Azimuth et hauteur....",
     "Détermination de l'azimuth du support et éphemeride sommaire."},
    {"Coordonnes2", "Fichier des coordonnées...",
     "Enregistrement des coordonnées de tracé dans un fichier"},
    {"Courbedelquationdutemps1", "Equation du temps...", nullptr},
    {"Analemna1", "Analemne...", nullptr},
    {"Paramtrer1", "&Paramètrer...", nullptr},
    {"Commentaire1", "&Commentaire...", nullptr},
    {"Photog1", "Photo&graphie..", nullptr},
};

} // namespace

// The span covers the whole static array, so callers may keep pointers to its items for as long as
// the program runs.
std::span<const ItemCaption> FrenchCaptions() {
    return kCaptions;
}

} // namespace umbrak
