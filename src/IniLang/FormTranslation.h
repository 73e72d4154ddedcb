#pragma once
// Translation of windows from a language file: one section per window, named
// after it, with keys made of control names and property names.
#include <span>
#include <string>
#include <string_view>

#include "IniLang/Branding.h"

namespace zarno {

class Component;
class Control;
class IniFile;

// Every translated font gets this character set, whatever the language.
inline constexpr uint8_t TranslationCharset = 0;  // ANSI

// The value of a key with one level of "%section.key" reference resolved and
// the product markers expanded; "*|*" stays as it is.
std::string ReadTranslation(const IniFile& table, std::string_view section, std::string_view key,
                            const Branding& branding);

// Translates each window of the list (other components are skipped); does
// nothing without a table.
void TranslateForms(std::span<Component* const> windows, const IniFile* table, const Branding& branding);

// Translates what `parent` owns, with keys from `section` starting with `prefix`.
void TranslateComponent(Component& parent, std::string_view prefix, const IniFile& table,
                        std::string_view section, const Branding& branding);

}  // namespace zarno
