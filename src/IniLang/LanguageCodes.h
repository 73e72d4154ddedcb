#pragma once
// The languages the setup knows, in the order of the language list: the code
// that names the ".MSG" file, the French name, and the Windows primary
// language identifier that proposes the language (0: never proposed).
#include <array>
#include <cstdint>
#include <string_view>

namespace zarno {

struct LanguageRow {
  std::string_view code;
  std::string_view frenchName;
  uint16_t primaryLanguage;
};

// Hebrew carries no identifier and Aramaic carries Hebrew's (13), so a Hebrew
// system is offered Aramaic.
inline constexpr std::array<LanguageRow, 53> LanguageCodes{{
    {"HE", "hébreu", 0},
    {"GR", "grec", 8},
    {"LA", "latin", 0},
    {"BR", "breton", 12},
    {"BS", "bosniaque", 0},
    {"CA", "catalan", 3},
    {"CO", "corse", 12},
    {"CS", "tchèque", 5},
    {"CP", "copte", 0},
    {"CU", "slavon", 0},
    {"CY", "gallois", 0},
    {"DA", "danois", 6},
    {"DE", "allemand", 7},
    {"AR", "arabe", 1},
    {"EN", "anglais", 9},
    {"ES", "espagnol", 10},
    {"FA", "persan", 41},
    {"FI", "finnois", 11},
    {"FR", "français", 12},
    {"GA", "irlandais", 9},
    {"GD", "gaélique", 9},
    {"AM", "araméen", 13},
    {"HR", "croate", 0},
    {"HU", "hongrois", 14},
    {"HY", "arménien", 0},
    {"ID", "indonésien", 33},
    {"IE", "interlingue", 0},
    {"IS", "islandais", 15},
    {"IT", "italien", 16},
    {"JA", "japonais", 17},
    {"KO", "coréen", 18},
    {"BO", "tibétain", 0},
    {"LT", "lituanien", 39},
    {"MG", "malgache", 0},
    {"NO", "norvégien", 20},
    {"OC", "occitan", 0},
    {"PT", "portuguais", 22},
    {"PL", "polonais", 21},
    {"RO", "roumain", 24},
    {"RU", "russe", 25},
    {"SA", "sanskrit", 0},
    {"SK", "slovake", 27},
    {"SL", "slovène", 36},
    {"SQ", "albanais", 28},
    {"SR", "serbe", 26},
    {"SV", "suédois", 29},
    {"SY", "syriaque", 0},
    {"TR", "turc", 31},
    {"TY", "tahitien", 0},
    {"UK", "ukrainien", 34},
    {"VI", "vietnamien", 42},
    {"ZH", "chinois", 4},
    {"NL", "néerlandais", 19},
}};

// The row index (0 to 52) of a code, compared exactly; -1 when unknown.
int32_t FindLanguageCode(std::string_view code);

}  // namespace zarno
