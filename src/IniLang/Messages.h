/*
 * Pairs each lookup key with the French text that LangMessage falls back to, grouped by where the
 * program uses them. "$$", "$$$" and "$$$$" are replaced only after the line breaks are converted,
 * while "%d" and "%s" pass through both steps untouched. kMessageTable has a fixed size of 29, and
 * each constant below appears in it once.
 */
#pragma once
// Every message the program looks up in section "Messages" of the language
// files, with its built-in French text. The product's name is written only
// through the "$$" markers; "*|*" is a line break.
#include <array>
#include <string_view>

namespace zarno {

// Both views refer to string literals, which keeps every Message constexpr and cheap to store by
// value in other tables.
struct Message {
  std::string_view key;
  std::string_view french;
};

namespace msg {

// Message dialogs: captions by kind, then button captions.
inline constexpr Message SMsgDlgWarning{"SMsgDlgWarning", "Avertissement"};
inline constexpr Message SMsgDlgError{"SMsgDlgError", "Erreur"};
inline constexpr Message SMsgDlgInformation{"SMsgDlgInformation", "Information"};
inline constexpr Message SMsgDlgConfirm{"SMsgDlgConfirm", "Confirmation"};
// The "&" marks the accelerator letter: SingleLine measuring gives it no width, and the copied
// dialog text drops it.
inline constexpr Message SMsgDlgYes{"SMsgDlgYes", "&Oui"};
inline constexpr Message SMsgDlgNo{"SMsgDlgNo", "&Non"};
inline constexpr Message SMsgDlgOk{"SMsgDlgOk", "OK"};
inline constexpr Message SMsgDlgCancel{"SMsgDlgCancel", "Annuler"};
inline constexpr Message SMsgDlgAbort{"SMsgDlgAbort", "&Abandonner"};
inline constexpr Message SMsgDlgRetry{"SMsgDlgRetry", "&Retenter"};
inline constexpr Message SMsgDlgIgnore{"SMsgDlgIgnore", "&Ignorer"};
inline constexpr Message SMsgDlgAll{"SMsgDlgAll", "&Tous"};
inline constexpr Message SMsgDlgNoToAll{"SMsgDlgNoToAll", "Non &pour tout"};
// The "&" sits after the "O", so this button's accelerator is "u", not the "O" that Yes already
// uses.
inline constexpr Message SMsgDlgYesToAll{"SMsgDlgYesToAll", "O&ui pour tout"};
inline constexpr Message SMsgDlgHelp{"SMsgDlgHelp", "&Aide"};

// Language page: the 53 language names in the order of LanguageCodes, and the licence.
inline constexpr Message sLangues{
    "sLangues",
    "hébreu,grec,latin,breton,bosniaque,catalan,corse,tchèque,copte,slavon,gallois,danois,allemand,arabe,"
    "anglais,espagnol,persan,finnois,français,irlandais,gaélique,araméen,croate,hongrois,arménien,indonésien,interlingue,islandais,"
    "italien,japonais,coréen,tibétain,lituanien,malgache,norvégien,occitan,portuguais,polonais,roumain,russe,sanskrit,slovake,"
    "slovène,albanais,serbe,suédois,syriaque,turc,tahitien,ukrainien,vietnamien,chinois,néerlandais"};
// Blank lines come from "*|**|*". "$$$" becomes the credit lines and "$$" the product title; both
// are expanded because ConvertLineBreaks finds "$$" in this text.
inline constexpr Message sLicence{
    "sLicence",
    "Moteur de recherche Zarno Win 3*|*Droits d'auteur (c) 2007 Éditions Lunaret, tous droits réservés.*|**|*"
    "Base de données fournie par:*|*$$$*|**|*"
    "L'installation du logiciel $$ vaut acceptation de la licence d'utilisation qui suit.*|**|*"
    "LICENCE D'UTILISATION*|**|*"
    "1. Le logiciel et ses bases de données sont concédés pour un usage personnel, sur un unique ordinateur à la fois.*|**|*"
    "2. Toute copie, location, revente ou diffusion, même partielle, du logiciel ou des textes est interdite sans l'accord écrit de l'éditeur.*|**|*"
    "3. Les textes fournis restent la propriété de leurs auteurs et éditeurs respectifs.*|**|*"
    "4. Le logiciel est fourni tel quel, sans garantie d'aucune sorte quant à son adéquation à un usage particulier.*|**|*"
    "5. L'éditeur ne saurait être tenu pour responsable des dommages directs ou indirects résultant de son utilisation."};

// Leaving the wizard early.
inline constexpr Message SExitSetupMessage{
    "SExitSetupMessage",
    "L'installation va s'achever prématurément.*|**|*Vous devrez exécuter Setup une autre fois afin de terminer "
    "l'installation.*|**|*Quitter Setup?"};

// Group page.
inline constexpr Message sExeProtect{
    "sExeProtect",
    "Ce groupe contient les fichiers exécutables principaux du logiciel.*|**|*Il sera donc toujours installé par "
    "défaut."};
// LangMessage returns the "%d" unchanged, since neither conversion step treats "%" specially.
inline constexpr Message sSize{"sSize", "Taille disque totale: %dMo"};

// Destination page.
inline constexpr Message sDiskSpaceNone{"sDiskSpaceNone", "Il n'y a pas d'espace disque disponible sur ce disque."};
// Holds two integers in order: the megabytes needed, then the megabytes free on the chosen drive.
// The single "*|*" puts the second sentence on its own line.
inline constexpr Message sDiskSpaceWarning{
    "sDiskSpaceWarning",
    "L'installation nécessite au moins %d Mo d'espace disque libre.*|*Le lecteur sélectionné n'a que %d Mo de "
    "disponible."};
// Opens with two line breaks, so when placed after another text it starts after one blank line.
inline constexpr Message sContinue{"sContinue", "*|**|*Souhaitez-vous tout de même continuer?"};
// Holds one "%s" for the directory, with a blank line before the advice.
inline constexpr Message sDirExists{
    "sDirExists",
    "Le répertoire %s existe déjà.*|**|*S'il s'agit d'une réinstallation, désinstallez d'abord l'ancienne version."};

// Installation run.
inline constexpr Message sCopy{"sCopy", "Copie du fichier %s en cours..."};
// Both uninstall texts name the product only through "$$", so they follow whatever branding is in
// force.
inline constexpr Message sUnInstall{"sUnInstall", "Désinstaller $$"};
inline constexpr Message sUnInstallSuccess{"sUnInstallSuccess", "$$ a été désinstallé avec succès"};
// One "*|*" splits the text into two lines.
inline constexpr Message sIndexing{"sIndexing", "Indexation des documents...*|*Veuillez patienter"};
// The French text has no markers, so LangMessage returns it without expansion.
inline constexpr Message sEnd{"sEnd", "L'installation s'est terminée avec succès!"};

}  // namespace msg

// The whole table, for checks and for writing language file templates.
inline constexpr std::array<Message, 29> kMessageTable{
    msg::SMsgDlgWarning, msg::SMsgDlgError,  msg::SMsgDlgInformation, msg::SMsgDlgConfirm,  msg::SMsgDlgYes,
    msg::SMsgDlgNo,      msg::SMsgDlgOk,     msg::SMsgDlgCancel,      msg::SMsgDlgAbort,    msg::SMsgDlgRetry,
    msg::SMsgDlgIgnore,  msg::SMsgDlgAll,    msg::SMsgDlgNoToAll,     msg::SMsgDlgYesToAll, msg::SMsgDlgHelp,
    msg::sLangues,       msg::sLicence,      msg::SExitSetupMessage,  msg::sExeProtect,     msg::sSize,
    msg::sDiskSpaceNone, msg::sDiskSpaceWarning, msg::sContinue,      msg::sDirExists,      msg::sCopy,
    msg::sUnInstall,     msg::sUnInstallSuccess, msg::sIndexing,      msg::sEnd};

}  // namespace zarno
