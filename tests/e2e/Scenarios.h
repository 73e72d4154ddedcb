#pragma once
// What the scenarios and the demo walk share: the collections they untick,
// the French caption they wait for, where the CDs are.
#include <string>
#include <vector>

#include "WizardDriver.h"

namespace zarno::e2e {

// A collection as the group list shows it and as its files are named.
struct Collection {
  const char* shown;  // part of its group line
  const char* base;   // its files' base name
};
inline constexpr Collection kHugo{"Victor Hugo", "HUGO"};
inline constexpr Collection kKant{"Immanuel Kant", "KANT"};
inline constexpr Collection kZola{"Émile Zola", "ZOLA"};

inline constexpr char kFrenchNext[] = "&Suivant >";
inline constexpr int kRunTimeoutMs = 60000;
// Finish after the run ends the wizard only once the installed program's
// indexing start has ended: a new Wine process, slow on a loaded machine.
inline constexpr int kEndTimeoutMs = 60000;

// A host path ("/work/...") as Wine's drive Z: names it.
std::string WindowsPathOfHost(const std::string& hostPath);
// The folder of the demo CDs built for these runs (environment ZARNO_E2E_CDS).
std::string CdsFolder();

}  // namespace zarno::e2e
