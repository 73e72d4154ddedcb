#pragma once
// A control of a window without any drawing: its texts, font, lists and
// states, with the published properties found by name at run time so that
// language files can reach them. A window system realizes controls by
// observing their changes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Controls/Component.h"

namespace zarno {

enum class ControlKind : uint8_t {
  Form,
  Panel,
  Label,
  Button,
  CheckBox,
  RadioGroup,
  ComboBox,  // drop-down list
  Memo,      // multi-line edit
  Edit,      // one-line edit
  CheckListBox,
  ProgressBar,
  Image,
  Bevel,
};

inline constexpr uint8_t kAnsiCharset = 0;
inline constexpr uint8_t kDefaultCharset = 1;

struct Font {
  std::string name;
  int32_t size = 8;  // points
  uint8_t charset = kDefaultCharset;
};

struct Bounds {
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

enum class Property : uint8_t {
  Caption, Hint, Text, Font, Strings, Visible, Enabled, Checked, ItemIndex, ItemChecked, Position, Bounds
};

class Control;

class ControlObserver {
 public:
  virtual ~ControlObserver() = default;
  virtual void PropertyChanged(Control& control, Property property) = 0;
};

class Control : public Component {
 public:
  Control(ControlKind kind, std::string name, Component* owner, Control* parent);

  ControlKind Kind() const { return kind_; }
  Control* Parent() const { return parent_; }
  Control* AsControl() override { return this; }
  const Control* AsControl() const override { return this; }
  void SetObserver(ControlObserver* observer) { observer_ = observer; }

  // Run-time lookup of published properties: "Caption", "Hint", "Text",
  // "Font", "Lines" (multi-line edit), "Items" (radio group and lists).
  bool Publishes(std::string_view property) const;
  // A published string property ("Caption", "Hint", "Text"); none otherwise.
  std::optional<std::string> StringProperty(std::string_view property) const;
  // False, and nothing changes, when the control does not publish it.
  bool SetStringProperty(std::string_view property, std::string value);

  const std::string& Caption() const { return caption_; }
  const std::string& Hint() const { return hint_; }
  // The text of an edit or a drop-down list; a multi-line edit's lines joined by CR LF.
  std::string Text() const;
  // A multi-line edit takes the lines between CR LF (or lone LF) breaks.
  void SetText(std::string text);

  // The font, or null for a kind without one.
  const zarno::Font* Font() const;
  bool SetFontName(std::string name);
  bool SetFontSize(int32_t size);
  bool SetFontCharset(uint8_t charset);

  // The lines of a multi-line edit, or the items of a radio group or list.
  const std::vector<std::string>& Strings() const { return strings_; }
  void SetStrings(std::vector<std::string> strings);
  void SetString(size_t index, std::string value);
  void AddString(std::string value);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible itself and on a visible parent.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // The selected item, -1 for none.
  int32_t ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int32_t index);
  bool ItemChecked(size_t index) const;
  void SetItemChecked(size_t index, bool checked);

  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  int32_t Position() const { return position_; }
  void SetRange(int32_t min, int32_t max);
  // Kept within Min and Max.
  void SetPosition(int32_t position);

  const zarno::Bounds& Bounds() const { return bounds_; }
  void SetBounds(const zarno::Bounds& bounds);

  // Push buttons: the one that Enter presses, the one that Escape presses,
  // and the result a modal window returns when the button is pressed.
  bool IsDefault() const { return default_; }
  bool IsCancel() const { return cancel_; }
  int32_t ModalResult() const { return modalResult_; }
  void SetDefault(bool value) { default_ = value; }
  void SetCancel(bool value) { cancel_ = value; }
  void SetModalResult(int32_t result) { modalResult_ = result; }

 private:
  void Changed(Property property);
  void CheckIndex(size_t index) const;

  ControlKind kind_;
  Control* parent_;
  ControlObserver* observer_ = nullptr;
  std::string caption_, hint_, text_;
  zarno::Font font_;
  std::vector<std::string> strings_;
  std::vector<bool> itemChecks_;
  bool visible_ = true, enabled_ = true, checked_ = false;
  int32_t itemIndex_ = -1;
  int32_t min_ = 0, max_ = 100, position_ = 0;
  zarno::Bounds bounds_;
  bool default_ = false, cancel_ = false;
  int32_t modalResult_ = 0;
};

// A top-level window: a control without owner or parent.
std::unique_ptr<Control> MakeForm(std::string name);

}  // namespace zarno
