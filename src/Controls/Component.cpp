/*
 * Keeps a tree of named components, each owning its children in a list of unique pointers in
 * creation order. AddControl and AddComponent create the child with this component as owner,
 * append it, and return a reference that lasts as long as the owner. FindComponent scans that list
 * for the first name equal without regard to ASCII case.
 */
#include "Controls/Component.h"

#include <algorithm>

#include "Controls/Control.h"

namespace zarno {
namespace {

// Component names are identifiers: letters of the ASCII range, digits, "_".
bool SameName(std::string_view a, std::string_view b) {
  // Only A–Z are folded, by adding 32; every other byte is compared as it is. So "Btn_1" matches
  // "btn_1".
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

Component::Component(std::string name, Component* owner) : name_(std::move(name)), owner_(owner) {}

Component* Component::FindComponent(std::string_view name) const {
  // The first match in creation order wins, so a later component with the same name is never
  // found.
  for (const auto& component : components_)
    if (SameName(component->Name(), name)) return component.get();
  return nullptr;
}

Control& Component::AddControl(ControlKind kind, std::string name, Control* parent) {
  auto control = std::make_unique<Control>(kind, std::move(name), this, parent);
  Control& result = *control;
  components_.push_back(std::move(control));
  return result;
}

Component& Component::AddComponent(std::string name) {
  return *components_.emplace_back(std::make_unique<Component>(std::move(name), this));
}

}  // namespace zarno
