/*
 * Tests of the Control and Component model: who owns each component and how names are looked up,
 * which string properties each ControlKind publishes, how indexes and positions are held in range,
 * how visibility depends on parents, and which changes reach a ControlObserver. Controls are built
 * either through a form from MakeForm or standalone with null owner and parent. Failures of the
 * range rules are expected as SetupError.
 */
#include "Controls/Control.h"

#include <gtest/gtest.h>

#include "System/Errors.h"

namespace zarno {
namespace {

// Ownership follows the object whose AddControl or AddComponent is called, not the parent
// argument: the form owns panel, label and timer in that order, while "Inner", added through
// panel, is found only from panel. Lookup ignores case, so "LABEL1" and "inner" both match.
TEST(Component, OwnsInCreationOrderAndFindsByNameWithoutCase) {
  auto form = MakeForm("Form1");
  Control& panel = form->AddControl(ControlKind::Panel, "Panel1", form.get());
  Control& label = form->AddControl(ControlKind::Label, "Label1", &panel);
  Component& timer = form->AddComponent("Timer");
  Control& nested = panel.AddControl(ControlKind::Button, "Inner", &panel);

  ASSERT_EQ(form->Components().size(), 3u);
  EXPECT_EQ(form->Components()[0].get(), &panel);
  EXPECT_EQ(form->Components()[1].get(), &label);
  EXPECT_EQ(form->Components()[2].get(), &timer);
  EXPECT_EQ(form->FindComponent("LABEL1"), &label);
  EXPECT_EQ(form->FindComponent("Inner"), nullptr);
  EXPECT_EQ(panel.FindComponent("inner"), &nested);
  EXPECT_EQ(label.Owner(), form.get());
  EXPECT_EQ(label.Parent(), &panel);
  // The timer comes from AddComponent, so it is a plain Component and AsControl gives null.
  EXPECT_EQ(timer.AsControl(), nullptr);
}

// Each case spells the published properties by initial, and the inner loop expects Publishes to be
// true for exactly those: ComboBox "HTFI" publishes Hint, Text, Font and Items but not Caption or
// Lines.
TEST(Control, PublishesPropertiesByKind) {
  struct Case {
    ControlKind kind;
    const char* published;  // initials of Caption, Hint, Text, Font, Lines, Items
  } cases[] = {
      {ControlKind::Form, "CHF"},        {ControlKind::Label, "CHF"},       {ControlKind::Button, "CHF"},
      {ControlKind::CheckBox, "CHF"},    {ControlKind::RadioGroup, "CHFI"}, {ControlKind::ComboBox, "HTFI"},
      {ControlKind::Memo, "HTFL"},       {ControlKind::Edit, "HTF"},        {ControlKind::CheckListBox, "HFI"},
      {ControlKind::ProgressBar, "H"},   {ControlKind::Image, "H"},         {ControlKind::Bevel, "H"},
  };
  const std::pair<char, const char*> names[] = {
      {'C', "Caption"}, {'H', "Hint"}, {'T', "Text"}, {'F', "Font"}, {'L', "Lines"}, {'I', "Items"}};
  for (const Case& c : cases) {
    Control control(c.kind, "X", nullptr, nullptr);
    for (const auto& [initial, name] : names)
      EXPECT_EQ(control.Publishes(name), std::string(c.published).find(initial) != std::string::npos)
          << int(c.kind) << " " << name;
    // Only kinds that publish Font have a Font object; ProgressBar, Image and Bevel have none.
    EXPECT_EQ(control.Font() != nullptr, control.Publishes("Font"));
    // Property names match case exactly, unlike FindComponent.
    EXPECT_FALSE(control.Publishes("caption")) << "property names are exact";
  }
}

// Using an unpublished property is not an error: the setter returns false and the getter returns
// nullopt.
TEST(Control, IgnoresPropertiesItDoesNotPublish) {
  Control memo(ControlKind::Memo, "MemoLicence", nullptr, nullptr);
  EXPECT_FALSE(memo.SetStringProperty("Caption", "x"));
  EXPECT_EQ(memo.StringProperty("Caption"), std::nullopt);
  EXPECT_TRUE(memo.SetStringProperty("Hint", "h"));
  EXPECT_EQ(memo.StringProperty("Hint"), "h");

  Control progress(ControlKind::ProgressBar, "Progress", nullptr, nullptr);
  // Font setters return false on a kind with no Font, and no Font is made for it.
  EXPECT_FALSE(progress.SetFontName("Arial"));
  EXPECT_FALSE(progress.SetFontCharset(kAnsiCharset));
  EXPECT_EQ(progress.Font(), nullptr);
}

// SetText splits at both CRLF and LF, keeps the empty middle line and drops the final break; Text
// joins the lines again with CRLF and no trailing break, so "three\nfour\r\n" reads back as
// "three\r\nfour".
TEST(Control, MultiLineEditTextIsItsLines) {
  Control memo(ControlKind::Memo, "MemoLicence", nullptr, nullptr);
  memo.SetText("one\r\n\r\nthree\nfour\r\n");
  EXPECT_EQ(memo.Strings(), (std::vector<std::string>{"one", "", "three", "four"}));
  EXPECT_EQ(memo.Text(), "one\r\n\r\nthree\r\nfour");
  EXPECT_EQ(memo.StringProperty("Text"), memo.Text());
  memo.SetText("");
  EXPECT_TRUE(memo.Strings().empty());
}

// An item index outside the list turns into -1 instead of throwing, and shrinking the list to one
// item drops the selection at 1.
TEST(Control, KeepsIndexesAndPositionsInRange) {
  Control combo(ControlKind::ComboBox, "ComboLangue", nullptr, nullptr);
  combo.SetStrings({"Anglais (EN)", "Français (FR)"});
  combo.SetItemIndex(1);
  EXPECT_EQ(combo.ItemIndex(), 1);
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(1);
  combo.SetStrings({"Français (FR)"});
  EXPECT_EQ(combo.ItemIndex(), -1) << "a selection beyond the new end is dropped";
  // Reading or writing a single item outside the list throws SetupError.
  EXPECT_THROW(combo.SetString(1, "x"), SetupError);
  EXPECT_THROW(combo.ItemChecked(1), SetupError);

  Control list(ControlKind::CheckListBox, "Groupes", nullptr, nullptr);
  list.AddString("Programme");
  list.AddString(" Collection");
  list.SetItemChecked(1, true);
  EXPECT_FALSE(list.ItemChecked(0));
  EXPECT_TRUE(list.ItemChecked(1));

  Control progress(ControlKind::ProgressBar, "Progress", nullptr, nullptr);
  // Position is clamped into the range: 250 in 0..200 gives 200, narrowing to 0..50 moves it to
  // 50, and -3 gives 0. A minimum above the maximum throws.
  progress.SetRange(0, 200);
  progress.SetPosition(250);
  EXPECT_EQ(progress.Position(), 200);
  progress.SetRange(0, 50);
  EXPECT_EQ(progress.Position(), 50);
  progress.SetPosition(-3);
  EXPECT_EQ(progress.Position(), 0);
  EXPECT_THROW(progress.SetRange(5, 4), SetupError);
}

// Visible is the control's own flag; Showing is true only when every parent is visible as well.
TEST(Control, ShowsOnlyWhenItsParentsShow) {
  auto form = MakeForm("Form1");
  Control& panel = form->AddControl(ControlKind::Panel, "Panel5", form.get());
  Control& label = form->AddControl(ControlKind::Label, "Label7", &panel);
  panel.SetVisible(false);
  EXPECT_TRUE(label.Visible());
  EXPECT_FALSE(label.Showing());
  panel.SetVisible(true);
  EXPECT_TRUE(label.Showing());
}

// Keeps each notification as the control's name and the property, in arrival order.
struct Recorder : ControlObserver {
  std::vector<std::pair<std::string, Property>> changes;
  void PropertyChanged(Control& control, Property property) override {
    changes.emplace_back(control.Name(), property);
  }
};

// Text is not published on a Button, so that call sends nothing; the charset change reports as
// Font. The four remaining calls give four notifications in call order.
TEST(Control, TellsItsObserverWhatChanged) {
  Recorder recorder;
  Control button(ControlKind::Button, "BtnNext", nullptr, nullptr);
  button.SetObserver(&recorder);
  button.SetStringProperty("Caption", "&Next >");
  button.SetStringProperty("Text", "not published");
  button.SetFontCharset(kAnsiCharset);
  button.SetEnabled(false);
  button.SetBounds({374, 374, 96, 33});
  using P = Property;
  EXPECT_EQ(recorder.changes, (std::vector<std::pair<std::string, Property>>{
                                  {"BtnNext", P::Caption}, {"BtnNext", P::Font}, {"BtnNext", P::Enabled},
                                  {"BtnNext", P::Bounds}}));
}

}  // namespace
}  // namespace zarno
