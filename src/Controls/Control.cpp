/*
 * Controls publish a fixed set of properties for each kind, checked by name through two bit masks.
 * Each setter changes the state and then calls Changed, which tells the observer if one is set. A
 * Memo keeps its text as lines in strings_, so Text and SetText convert between the two.
 * SetStrings and AddString keep the strings, their checks and the item index in step.
 */
#include "Controls/Control.h"

#include <algorithm>

#include "System/Errors.h"
#include "System/TextLines.h"

namespace zarno {
namespace {

enum Published : uint16_t {
  kCaption = 1 << 0,
  kHint = 1 << 1,
  kText = 1 << 2,
  kFont = 1 << 3,
  kLines = 1 << 4,
  kItems = 1 << 5,
};

// The property mask for each kind. For example, a ComboBox publishes Text and Items but no
// Caption, and a Bevel publishes only Hint.
uint16_t PublishedBy(ControlKind kind) {
  switch (kind) {
    case ControlKind::Form:
    case ControlKind::Panel:
    case ControlKind::Label:
    case ControlKind::Button:
    case ControlKind::CheckBox: return kCaption | kHint | kFont;
    case ControlKind::RadioGroup: return kCaption | kHint | kFont | kItems;
    case ControlKind::ComboBox: return kHint | kFont | kText | kItems;
    case ControlKind::Memo: return kHint | kFont | kText | kLines;
    case ControlKind::Edit: return kHint | kFont | kText;
    case ControlKind::CheckListBox: return kHint | kFont | kItems;
    case ControlKind::ProgressBar:
    case ControlKind::Image:
    case ControlKind::Bevel: return kHint;
  }
  // Reached only by a value outside the listed kinds, which then publishes nothing.
  return 0;
}

// Names match exactly, case included. An unknown name gives 0, which Publishes treats as
// unpublished.
uint16_t PropertyBit(std::string_view property) {
  static constexpr std::pair<std::string_view, uint16_t> names[] = {
      {"Caption", kCaption}, {"Hint", kHint}, {"Text", kText}, {"Font", kFont}, {"Lines", kLines}, {"Items", kItems}};
  for (const auto& [name, bit] : names)
    if (name == property) return bit;
  return 0;
}

}  // namespace

Control::Control(ControlKind kind, std::string name, Component* owner, Control* parent)
    : Component(std::move(name), owner), kind_(kind), parent_(parent) {}

std::unique_ptr<Control> MakeForm(std::string name) {
  return std::make_unique<Control>(ControlKind::Form, std::move(name), nullptr, nullptr);
}

void Control::Changed(Property property) {
  if (observer_) observer_->PropertyChanged(*this, property);
}

bool Control::Publishes(std::string_view property) const {
  uint16_t bit = PropertyBit(property);
  return bit != 0 && (PublishedBy(kind_) & bit) != 0;
}

// Only Caption, Hint and Text are string properties. Font, Lines and Items give nullopt even where
// they are published.
std::optional<std::string> Control::StringProperty(std::string_view property) const {
  if (property == "Caption" && Publishes(property)) return caption_;
  if (property == "Hint" && Publishes(property)) return hint_;
  if (property == "Text" && Publishes(property)) return Text();
  return std::nullopt;
}

// Unknown or unpublished names fail at the Publishes check. A published name that is not a string,
// such as Font, falls through to the else branch and also returns false.
bool Control::SetStringProperty(std::string_view property, std::string value) {
  if (!Publishes(property)) return false;
  if (property == "Caption") {
    caption_ = std::move(value);
    Changed(Property::Caption);
  } else if (property == "Hint") {
    hint_ = std::move(value);
    Changed(Property::Hint);
  } else if (property == "Text") {
    // SetText sends its own change notice: Text for most kinds, and Strings through SetStrings for
    // a Memo.
    SetText(std::move(value));
  } else {
    return false;
  }
  return true;
}

// A Memo joins its lines with CRLF and adds none at the end, so ["a", "b"] gives "a\r\nb".
std::string Control::Text() const {
  if (kind_ != ControlKind::Memo) return text_;
  std::string text;
  for (size_t i = 0; i < strings_.size(); ++i) text += (i ? "\r\n" : "") + strings_[i];
  return text;
}

void Control::SetText(std::string text) {
  if (kind_ == ControlKind::Memo) {
    SetStrings(SplitLines(text));
    return;
  }
  text_ = std::move(text);
  Changed(Property::Text);
}

// Null for kinds that do not publish Font, which lets EveryFontIsAnsi pass over controls like
// bevels and images.
const Font* Control::Font() const { return Publishes("Font") ? &font_ : nullptr; }

bool Control::SetFontName(std::string name) {
  if (!Publishes("Font")) return false;
  font_.name = std::move(name);
  Changed(Property::Font);
  return true;
}

bool Control::SetFontSize(int32_t size) {
  if (!Publishes("Font")) return false;
  font_.size = size;
  Changed(Property::Font);
  return true;
}

bool Control::SetFontCharset(uint8_t charset) {
  if (!Publishes("Font")) return false;
  font_.charset = charset;
  Changed(Property::Font);
  return true;
}

// Throws SetupError naming the index when it is past the end of strings_.
void Control::CheckIndex(size_t index) const {
  if (index >= strings_.size()) throw SetupError("List index out of bounds (" + std::to_string(index) + ")");
}

// Every check is reset to false. An item index past the new end becomes -1: index 5 with 3 new
// strings gives -1.
void Control::SetStrings(std::vector<std::string> strings) {
  strings_ = std::move(strings);
  itemChecks_.assign(strings_.size(), false);
  if (itemIndex_ >= int32_t(strings_.size())) itemIndex_ = -1;
  Changed(Property::Strings);
}

// Replaces one string in place and leaves its check and the item index as they were.
void Control::SetString(size_t index, std::string value) {
  CheckIndex(index);
  strings_[index] = std::move(value);
  Changed(Property::Strings);
}

void Control::AddString(std::string value) {
  strings_.push_back(std::move(value));
  itemChecks_.push_back(false);
  Changed(Property::Strings);
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  Changed(Property::Visible);
}

// A control is showing only if it and every parent up the chain are visible.
bool Control::Showing() const { return visible_ && (!parent_ || parent_->Showing()); }

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Changed(Property::Enabled);
}

void Control::SetChecked(bool checked) {
  checked_ = checked;
  Changed(Property::Checked);
}

void Control::SetItemIndex(int32_t index) {
  // Any index outside the list, negative included, stores -1, meaning no item is chosen.
  itemIndex_ = index >= 0 && index < int32_t(strings_.size()) ? index : -1;
  Changed(Property::ItemIndex);
}

bool Control::ItemChecked(size_t index) const {
  CheckIndex(index);
  return itemChecks_[index];
}

void Control::SetItemChecked(size_t index, bool checked) {
  CheckIndex(index);
  itemChecks_[index] = checked;
  Changed(Property::ItemChecked);
}

// Throws before changing anything if min > max. It then clamps the current position into the new
// range through SetPosition: 150 with a range of 0..100 becomes 100 and sends a Position notice.
void Control::SetRange(int32_t min, int32_t max) {
  if (min > max) throw SetupError("Property value out of range");
  min_ = min;
  max_ = max;
  SetPosition(position_);
}

void Control::SetPosition(int32_t position) {
  position_ = std::clamp(position, min_, max_);
  Changed(Property::Position);
}

void Control::SetBounds(const zarno::Bounds& bounds) {
  bounds_ = bounds;
  Changed(Property::Bounds);
}

}  // namespace zarno
