/*
 * Holds the wizard's design as a constant table and answers lookups into it. The table's order is
 * a rule of its own. Panels must precede the controls they parent, because building looks each
 * parent up by name. The form also binds its control fields by position, so the i-th entry becomes
 * the i-th field. Styles start from a few presets, which With copies and adjusts for a single
 * control.
 */
#include "Wizard/WizardDesign.h"

#include <array>

namespace zarno {
namespace {

using K = ControlKind;

// Page panels: a white background, and they grow in width with the window.
constexpr ControlStyle kPanel{.background = clWhite, .stretchRight = true};
// Navigation buttons keep their distance from the window's right edge.
constexpr ControlStyle kNavigation{.anchorRight = true};
// Teal text, the base of the advice and prompt labels.
constexpr ControlStyle kTeal{.textColour = clTeal};
// Bold text, the base of the title and instruction labels.
constexpr ControlStyle kBold{.bold = true};
// Labels sized by their own text.
constexpr ControlStyle kAuto{.autoSize = true};

// Takes the style by value and applies change to that copy, so a preset stays unchanged and the
// result can still be a constant. The lambdas use commas to set several fields in one expression.
constexpr ControlStyle With(ControlStyle style, auto change) {
  change(style);
  return style;
}

// Shared by panels 2 to 5, which lie on top of one another so the page flow shows one at a time.
// Panel 1 is slightly larger and covers the same area.
constexpr Bounds kPage{180, 8, 445, 363};

// The navigation buttons are designed with one size; only Previous has a
// font of its own. The window widens on larger screens and they follow its
// right edge.
constexpr std::array kDesign{
    ControlDesign{"Panel1", K::Panel, "", {176, 8, 449, 361}, "", false, kPanel},
    ControlDesign{"Panel2", K::Panel, "", kPage, "", false, kPanel},
    ControlDesign{"Panel3", K::Panel, "", kPage, "", false, kPanel},
    ControlDesign{"Panel4", K::Panel, "", kPage, "", false, kPanel},
    ControlDesign{"Panel5", K::Panel, "", kPage, "", false, kPanel},
    ControlDesign{"Label1", K::Label, "Panel1", {8, 16, 429, 33},
                  "Bienvenue sur le programme d'installation de Zarno Win 3", true,
                  With(kBold, [](ControlStyle& s) { s.fontPixels = 15, s.align = TextAlign::Center, s.wordWrap = true; })},
    ControlDesign{"Label2", K::Label, "Panel1", {23, 88, 403, 49},
                  "Il est vivement conseillé de quitter toutes les autres applications avant de continuer. Cela "
                  "facilitera le processus d'installation.",
                  true, With(kTeal, [](ControlStyle& s) { s.wordWrap = true; })},
    ControlDesign{"BtnPrevious", K::Button, "", {273, 374, 96, 33}, "< &Précédent", false,
                  With(kNavigation, [](ControlStyle& s) { s.fontPixels = 13, s.bold = true; })},
    ControlDesign{"BtnNext", K::Button, "", {374, 374, 96, 33}, "&Suivant >", false, kNavigation},
    ControlDesign{"BtnCancel", K::Button, "", {497, 374, 96, 33}, "Annuler", false, kNavigation},
    ControlDesign{"Label3", K::Label, "Panel1", {96, 167, 160, 16}, "Choisissez votre langue:", true,
                  With(kTeal, [](ControlStyle& s) { s.bold = true, s.align = TextAlign::Right, s.autoSize = true; })},
    ControlDesign{"ComboLangue", K::ComboBox, "Panel1", {264, 164, 145, 21}, "", true, {}},
    ControlDesign{"BtnFinish", K::Button, "", {374, 375, 96, 33}, "&Terminer", false, kNavigation},
    ControlDesign{"RadioToDo", K::RadioGroup, "Panel1", {88, 223, 317, 81}, "Vous pouvez:", true, {}},
    ControlDesign{"Label4", K::Label, "Panel2", {32, 289, 375, 33},
                  "Si vous acceptez les termes de cette licence d'utilisation, choisissez \"Suivant\". Sinon "
                  "choisissez \"Annuler\".",
                  true, With(kBold, [](ControlStyle& s) { s.wordWrap = true; })},
    ControlDesign{"MemoLicence", K::Memo, "Panel2", {16, 16, 415, 266}, "", true,
                  {.scrollBar = true, .readOnly = true}},
    ControlDesign{"Groupes", K::CheckListBox, "Panel3", {24, 32, 407, 260}, "", true, {.itemHeight = 16}},
    ControlDesign{"Label5", K::Label, "Panel3", {40, 14, 200, 14}, "Choisissez les textes à installer:", true, kAuto},
    ControlDesign{"outLabel6", K::Label, "Panel3", {395, 290, 36, 14}, "", true,
                  With(kTeal, [](ControlStyle& s) { s.bold = true, s.align = TextAlign::Right, s.autoSize = true; })},
    ControlDesign{"Label6", K::Label, "Panel4", {48, 111, 250, 14}, "Répertoire d'installation des fichiers:", true,
                  With(kBold, [](ControlStyle& s) { s.autoSize = true; })},
    ControlDesign{"EditPath", K::Edit, "Panel4", {48, 137, 257, 21}, "", true, {}},
    ControlDesign{"btnPath", K::Button, "Panel4", {312, 137, 25, 25}, "...", true, {.showHint = true}},
    ControlDesign{"CheckIconStart", K::CheckBox, "Panel4", {48, 185, 385, 17},
                  "Créer des icônes dans le menu démarrer", true, {}},
    ControlDesign{"CheckIconDesktop", K::CheckBox, "Panel4", {48, 209, 385, 17}, "Créer une icône sur le bureau",
                  true, {}},
    ControlDesign{"CheckControlPanel", K::CheckBox, "Panel4", {48, 233, 385, 17},
                  "Ajoute une entrée à la liste \"Ajout/suppression de programmes\"", true, {}},
    ControlDesign{"Label7", K::Label, "Panel5", {80, 201, 281, 57},
                  "ZARNO WIN 3 est maintenant prêt à être installé sur cet ordinateur.", true,
                  With(kBold, [](ControlStyle& s) { s.fontPixels = 15, s.wordWrap = true; })},
    ControlDesign{"Label8", K::Label, "Panel5", {80, 273, 281, 57},
                  "Choisissez \"Terminer\" ci-dessous pour lancer l'installation des fichiers.", false,
                  With(kTeal, [](ControlStyle& s) { s.wordWrap = true; })},
    ControlDesign{"LabelProg", K::Label, "Panel5", {40, 265, 375, 41}, "", true,
                  With(kBold, [](ControlStyle& s) { s.align = TextAlign::Center, s.wordWrap = true; })},
    ControlDesign{"Progress", K::ProgressBar, "Panel5", {80, 225, 279, 25}, "", true, {}},
    ControlDesign{"CheckUpdate", K::CheckBox, "Panel4", {48, 257, 385, 17}, "Effacer les installations précédentes",
                  true, {.showHint = true}},
    ControlDesign{"Label9", K::Label, "Panel3", {24, 307, 407, 53}, "", true,
                  With(kTeal, [](ControlStyle& s) { s.italic = true, s.wordWrap = true; })},
    ControlDesign{"Bevel1", K::Bevel, "Panel1", {40, 56, 357, 2}, "", true, {}},
    ControlDesign{"Image3", K::Image, "Panel5", {16, 16, 417, 161}, "", true,
                  {.align = TextAlign::Center, .transparent = true}},
    ControlDesign{"Image1", K::Image, "", {8, 8, 162, 373}, "", true, {}},
    ControlDesign{"Image2", K::Image, "", {40, 328, 108, 60}, "", true,
                  {.transparent = true, .handCursor = true, .showHint = true}},
};

}  // namespace

// Rounds to the nearest point with integer division, 48 being half of 96. For example, 11 pixels
// give 840 / 96 = 8, 13 give 984 / 96 = 10, and 15 give 1128 / 96 = 11.
int32_t PointsFromPixels(int32_t pixels) { return (pixels * 72 + 48) / 96; }

// Exposes the table read-only in declaration order. CreateControls builds from it and WidenBy
// scans its anchor and stretch flags.
std::span<const ControlDesign> WizardDesign() { return kDesign; }

// Linear search that returns the first entry with that name, or null when there is none.
const ControlDesign* FindDesign(std::string_view name) {
  for (const ControlDesign& design : kDesign)
    if (design.name == name) return &design;
  return nullptr;
}

}  // namespace zarno
