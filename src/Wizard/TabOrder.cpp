/*
 * Builds the Tab cycle by filtering the form's components and splitting them by parent, then steps
 * through that cycle from the focused control.
 */
#include "Wizard/TabOrder.h"

#include <algorithm>

namespace zarno {
namespace {

bool TakesKeyboard(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioGroup:
    case ControlKind::ComboBox:
    case ControlKind::Memo:
    case ControlKind::Edit:
    case ControlKind::CheckListBox: return true;
    default: return false;
  }
}

}  // namespace

std::vector<Control*> TabStops(const Control& form) {
  std::vector<Control*> onPage, onForm;
  for (const auto& component : form.Components()) {
    Control* control = component->AsControl();
    // Any control whose parent is not the form itself counts as a page control, at any depth.
    if (!control || !TakesKeyboard(control->Kind()) || !control->Showing() || !control->Enabled()) continue;
    (control->Parent() == &form ? onForm : onPage).push_back(control);
  }
  // The sort is stable, so buttons with the same left edge keep their declaration order.
  std::stable_sort(onForm.begin(), onForm.end(),
                   [](const Control* a, const Control* b) { return a->Bounds().left < b->Bounds().left; });
  onPage.insert(onPage.end(), onForm.begin(), onForm.end());
  return onPage;
}

Control* NextTabStop(const Control& form, const Control* current, bool backwards) {
  const std::vector<Control*> stops = TabStops(form);
  if (stops.empty()) return nullptr;
  const auto at = std::find(stops.begin(), stops.end(), current);
  if (at == stops.end()) return backwards ? stops.back() : stops.front();
  const size_t index = size_t(at - stops.begin());
  // Adding size - 1 steps back without unsigned underflow: with 3 stops, index 0 going backwards
  // gives 2.
  return stops[backwards ? (index + stops.size() - 1) % stops.size() : (index + 1) % stops.size()];
}

}  // namespace zarno
