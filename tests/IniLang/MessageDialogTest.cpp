/*
 * Checks the localised message dialogs without a window system: MessageDialogs builds a form from
 * a Localisation, a DialogHost and a TextMeasurer, and the fakes here stand in for the last two.
 * FakeMeasurer gives every glyph a fixed 7 × 13 cell so that layout numbers can be worked out by
 * hand. FakeHost's ShowModal copies the built form into a Shown record and then answers through a
 * replaceable function. Tests read those records to check captions, translation, sizes, placement,
 * default and cancel buttons, Ctrl+C copying and the MulDiv rounding.
 */
#include "IniLang/MessageDialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "IniLang/Localisation.h"
#include "System/Errors.h"

namespace zarno {
namespace {

// Every character 7 pixels wide ("&" none, as a button draws it), lines 13 high.
struct FakeMeasurer : TextMeasurer {
  std::vector<std::string> measured;
  // Accelerator ampersands take no width, so "&Oui" measures 21, the same as "Oui".
  static int32_t Width(std::string_view s) { return 7 * int32_t(s.size() - std::count(s.begin(), s.end(), '&')); }
  // Each measured text is kept in order, which lets a test count how often a caption was measured.
  TextSize SingleLine(std::string_view text) override {
    measured.emplace_back(text);
    return {Width(text), 13};
  }
  // Greedy word wrap on each CRLF-separated line: words join with a 7-pixel space until the next
  // word would pass maxWidth, and then a new line starts; the height is 13 per line counted and
  // the width is the widest line reached.
  TextSize Wrapped(std::string_view text, int32_t maxWidth) override {
    int32_t width = 0, lines = 0;
    while (true) {
      size_t end = text.find("\r\n");
      std::string_view line = text.substr(0, end);
      int32_t lineWidth = 0;
      ++lines;
      // The bound includes line.size(), so the last word and an empty line are still measured; a
      // trailing space yields one more, empty word that still costs the 7-pixel space.
      for (size_t start = 0; start <= line.size();) {
        size_t space = std::min(line.find(' ', start), line.size());
        int32_t word = Width(line.substr(start, space - start));
        int32_t next = lineWidth == 0 ? word : lineWidth + 7 + word;
        // The first word of a line is taken whatever its width, so one over-wide word never adds
        // an empty line.
        if (lineWidth > 0 && next > maxWidth) {
          ++lines;
          next = word;
        }
        lineWidth = next;
        width = std::max(width, lineWidth);
        start = space + 1;
      }
      if (end == std::string_view::npos) break;
      text = text.substr(end + 2);
    }
    return {width, 13 * lines};
  }
};

struct ShownButton {
  std::string name, caption;
  Bounds bounds;
  bool isDefault, isCancel;
  int32_t result;
};

struct Shown {
  std::string caption, message, copyText;
  Bounds form, label;
  TextSize client;
  DialogIcon icon;
  bool hasImage;
  std::vector<ShownButton> buttons;
};

// Records each dialog and answers it as the user would with `answer`.
struct FakeHost : DialogHost {
  std::vector<Shown> shown;
  // By default every dialog is answered with its first button's result.
  std::function<int32_t(const Shown&)> answer = [](const Shown& s) { return s.buttons.at(0).result; };
  bool rightToLeft = false, clipboardFails = false;
  int beeps = 0;
  std::string clipboard;

  // A 1024 × 768 screen and a 6 × 25 frame: the form is the client size plus the frame, and it is
  // centred on the screen unless a position is given.
  TextSize ScreenSize() override { return {1024, 768}; }
  TextSize FrameSize() override { return {6, 25}; }
  std::string ApplicationTitle() override { return "Setup"; }
  bool RightToLeft() override { return rightToLeft; }
  void Beep() override { ++beeps; }
  void SetClipboardText(const std::string& text) override {
    if (clipboardFails) throw SetupError("Cannot open clipboard");
    clipboard = text;
  }
  // The component named Message supplies the text and label bounds, and every button control
  // supplies a ShownButton; the copy text is taken before the answer is returned.
  int32_t ShowModal(MessageDialog& dialog) override {
    Shown s{dialog.form->Caption(), "", MessageDialogCopyText(dialog), dialog.form->Bounds(), {},
            dialog.clientSize, dialog.icon, dialog.form->FindComponent("Image") != nullptr, {}};
    for (const auto& component : dialog.form->Components()) {
      const Control& c = *component->AsControl();
      if (c.Name() == "Message") {
        s.message = c.Caption();
        s.label = c.Bounds();
      } else if (c.Kind() == ControlKind::Button) {
        s.buttons.push_back({c.Name(), c.Caption(), c.Bounds(), c.IsDefault(), c.IsCancel(), c.ModalResult()});
      }
    }
    shown.push_back(s);
    return answer(s);
  }
};

// Answers as Escape would: the result of the first cancel button, or mrCancel when the dialog has
// none.
int32_t PressEscape(const Shown& s) {
  for (const ShownButton& b : s.buttons)
    if (b.isCancel) return b.result;
  return mrCancel;
}

struct Dialogs : ::testing::Test {
  Localisation lang;
  FakeHost host;
  FakeMeasurer measurer;
  MessageDialogs dialogs{lang, host, measurer};
};

TEST_F(Dialogs, ConfirmationLaysOutFromTheMeasuredDialogUnits) {
  host.answer = PressEscape;
  // Escape picks No, the cancel button, which shows the answer travelling back from ShowModal to
  // the caller.
  EXPECT_EQ(dialogs.LangMessageDlg("Quitter Setup?", DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}, 0),
            mrNo);
  ASSERT_EQ(host.shown.size(), 1u);
  const Shown& s = host.shown[0];
  EXPECT_EQ(s.caption, "Confirmation");
  EXPECT_EQ(s.icon, DialogIcon::Question);
  EXPECT_TRUE(s.hasImage);
  // Units 7 × 13: margins 14 and 13, spacing 18 and 16, buttons 88 × 23 apart by 7.
  // Text 98 × 13; with the icon 148 × 32; two buttons 183 wide.
  EXPECT_EQ(s.client, (TextSize{211, 97}));
  // The form adds the frame, 211 + 6 and 97 + 25, and is centred: left 512 − 108 = 404, top 384 −
  // 61 = 323.
  EXPECT_EQ(s.form, (Bounds{512 - 217 / 2, 384 - 122 / 2, 217, 122}));
  // The label starts after the margin, icon and spacing: 14 + 32 + 18 = 64.
  EXPECT_EQ(s.label, (Bounds{64, 13, 98, 13}));
  ASSERT_EQ(s.buttons.size(), 2u);
  EXPECT_EQ(s.buttons[0].name, "Btn0");
  EXPECT_EQ(s.buttons[0].caption, "&Oui");
  // Buttons sit below the taller of icon and text, at 13 + 32 + 16 = 61; the second follows at 14
  // + 88 + 7 = 109.
  EXPECT_EQ(s.buttons[0].bounds, (Bounds{14, 61, 88, 23}));
  EXPECT_TRUE(s.buttons[0].isDefault);
  EXPECT_FALSE(s.buttons[0].isCancel);
  EXPECT_EQ(s.buttons[1].name, "Btn1");
  EXPECT_EQ(s.buttons[1].caption, "&Non");
  EXPECT_EQ(s.buttons[1].bounds, (Bounds{109, 61, 88, 23}));
  EXPECT_TRUE(s.buttons[1].isCancel);
  EXPECT_FALSE(s.buttons[1].isDefault);
}

// Button names follow the kind of button, not its place, so OK is Btn2 whether it comes first or
// stands alone.
TEST_F(Dialogs, ChoosesDefaultAndCancelButtonsAndResultsByTable) {
  struct Case {
    ButtonSet buttons;
    const char* defaultName;
    const char* cancelName;
  } cases[] = {
      {{DialogButton::OK, DialogButton::Cancel}, "Btn2", "Btn3"},
      {{DialogButton::Yes, DialogButton::No, DialogButton::Cancel}, "Btn0", "Btn3"},
      {{DialogButton::Abort, DialogButton::Retry, DialogButton::Ignore}, "Btn5", ""},
      {{DialogButton::All, DialogButton::NoToAll, DialogButton::YesToAll, DialogButton::Help}, "", ""},
  };
  // All four dialogs are shown in order, each answered with its first button.
  for (const Case& c : cases) dialogs.LangMessageDlg("m", DialogKind::Error, c.buttons, 0);
  // Results of the fourth dialog's buttons in order; Help closes with mrNone.
  const int32_t results[] = {mrAll, mrNoToAll, mrYesToAll, mrNone};
  ASSERT_EQ(host.shown.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    std::string defaults, cancels;
    for (const ShownButton& b : host.shown[i].buttons) {
      if (b.isDefault) defaults += b.name;
      if (b.isCancel) cancels += b.name;
    }
    // Joining the names means a second default or cancel button would show up as a longer string.
    EXPECT_EQ(defaults, cases[i].defaultName) << i;
    EXPECT_EQ(cancels, cases[i].cancelName) << i;
    EXPECT_EQ(host.shown[i].caption, "Erreur");
  }
  for (size_t b = 0; b < 4; ++b) EXPECT_EQ(host.shown[3].buttons[b].result, results[b]);
  EXPECT_EQ(host.shown[3].buttons[3].caption, "&Aide");
}

TEST_F(Dialogs, ShowMessageHasTheApplicationTitleNoIconAndOneOkButton) {
  dialogs.LangShowMessage("Fichier introuvable");
  const Shown& s = host.shown.at(0);
  EXPECT_EQ(s.caption, "Setup");
  EXPECT_EQ(s.icon, DialogIcon::None);
  EXPECT_FALSE(s.hasImage);
  ASSERT_EQ(s.buttons.size(), 1u);
  EXPECT_EQ(s.buttons[0].name, "Btn2");
  EXPECT_TRUE(s.buttons[0].isDefault && s.buttons[0].isCancel);
  // With no icon, the label starts at the left margin of 14.
  EXPECT_EQ(s.label.left, 14) << "no room for an icon";
}

TEST_F(Dialogs, TranslatesCaptionsAtTheMomentTheDialogIsBuilt) {
  // The table replaces the confirmation caption and Yes; its empty SMsgDlgNo falls back to the
  // built-in "&Non".
  lang.SetLanguageTable(std::make_unique<IniFile>(
      "[Messages]\nSMsgDlgConfirm=Confirm $$\nSMsgDlgYes=&Yes\nSMsgDlgNo=\n"));
  dialogs.LangMessageDlg("?", DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}, 0);
  const Shown& s = host.shown.at(0);
  // The "$$" in the translated caption comes out as "ZARNO 3".
  EXPECT_EQ(s.caption, "Confirm ZARNO 3");
  EXPECT_EQ(s.buttons.at(0).caption, "&Yes");
  EXPECT_EQ(s.buttons.at(1).caption, "&Non");
}

TEST_F(Dialogs, WrapsAtHalfTheScreenAndKeepsLineBreaks) {
  std::string words;
  // Thirty 63-pixel words with their spaces come to about 2,100 pixels, so the half-screen limit
  // of 512 forces several lines.
  for (int i = 0; i < 30; ++i) words += "abcdefghi ";
  dialogs.LangMessageDlg(words, DialogKind::Warning, {DialogButton::OK}, 0);
  dialogs.LangMessageDlg("one\r\ntwo\r\nthree", DialogKind::Warning, {DialogButton::OK}, 0);
  EXPECT_LE(host.shown[0].label.width, 512);
  EXPECT_GT(host.shown[0].label.height, 13);
  // Each CRLF starts a line of its own: three lines of 13 pixels.
  EXPECT_EQ(host.shown[1].label.height, 39);
  EXPECT_EQ(host.shown[1].message, "one\r\ntwo\r\nthree");
}

TEST_F(Dialogs, LongTranslatedButtonWidensLaterDialogsAndNeverShrinks) {
  lang.SetLanguageTable(std::make_unique<IniFile>("[Messages]\nSMsgDlgOk=Continue with the installation\n"));
  dialogs.LangShowMessage("a");
  lang.SetLanguageTable(std::make_unique<IniFile>("[Messages]\nSMsgDlgOk=OK\n"));
  dialogs.LangMessageDlg("b", DialogKind::Information, {DialogButton::OK, DialogButton::Cancel}, 0);
  dialogs.LangMessageDlg("c", DialogKind::Information, {DialogButton::Cancel}, 0);

  // The long caption: 30 characters of 7 pixels, plus 8, well above the 88-pixel minimum.
  const int32_t wide = 7 * 30 + 8;
  EXPECT_EQ(host.shown[0].buttons[0].bounds.width, wide);
  EXPECT_EQ(host.shown[1].buttons[0].caption, "OK");
  EXPECT_EQ(host.shown[1].buttons[0].bounds.width, wide);
  EXPECT_EQ(host.shown[1].buttons[1].bounds.width, wide) << "all buttons of the dialog share the width";
  // A dialog without OK goes back to 88: the widening stays with the OK button, and a dialog gives
  // all its buttons the widest width among them.
  EXPECT_EQ(host.shown[2].buttons[0].bounds.width, 88);
  // Each caption is measured once, at its first use: the later short "OK" is never measured, and
  // "Annuler" is measured only once even though Cancel appears in two dialogs.
  EXPECT_EQ(std::count(measurer.measured.begin(), measurer.measured.end(), "OK"), 0) << "measured once, long";
  EXPECT_EQ(std::count(measurer.measured.begin(), measurer.measured.end(), "Annuler"), 1);
}

TEST_F(Dialogs, PlacesTheDialogWhereAskedButOnTheScreen) {
  // An x of 1000 would push the form past the right edge, so it is moved to end at 1024; a y of 5
  // is kept.
  dialogs.LangMessageDlgPos("m", DialogKind::Custom, {DialogButton::OK}, 0, 1000, 5);
  // A value of -1 on an axis centres the form on that axis.
  dialogs.LangMessageDlgPos("m", DialogKind::Custom, {DialogButton::OK}, 0, 10, -1);
  dialogs.LangShowMessagePos("m", -1, 7);
  const Bounds& clamped = host.shown[0].form;
  EXPECT_EQ(clamped.left, 1024 - clamped.width);
  EXPECT_EQ(clamped.top, 5);
  EXPECT_EQ(host.shown[1].form.left, 10);
  EXPECT_EQ(host.shown[1].form.top, 384 - host.shown[1].form.height / 2);
  EXPECT_EQ(host.shown[2].form.left, 512 - host.shown[2].form.width / 2);
  EXPECT_EQ(host.shown[2].form.top, 7);
}

TEST_F(Dialogs, MirrorsTheMessageForRightToLeftReading) {
  host.rightToLeft = true;
  dialogs.LangMessageDlg("Quitter Setup?", DialogKind::Confirmation, {DialogButton::Yes, DialogButton::No}, 0);
  // Right-to-left reading mirrors the label inside the 211-pixel client: 211 − 64 − 98 = 49.
  EXPECT_EQ(host.shown.at(0).label.left, 211 - 64 - 98);
}

TEST_F(Dialogs, CtrlCCopiesTheDialogTexts) {
  MessageDialog dialog = dialogs.CreateLangMessageDialog("Disque presque plein", DialogKind::Warning,
                                                         {DialogButton::OK});
  // The copied text frames the caption, message and button row with lines of 27 dashes, each
  // ending in CRLF.
  const std::string divider = std::string(27, '-') + "\r\n";
  // Plain Ctrl+C is handled: KeyDown returns true, fills the clipboard and beeps once.
  EXPECT_TRUE(dialogs.KeyDown(dialog, 'C', {.ctrl = true}));
  EXPECT_EQ(host.clipboard, divider + "Avertissement\r\n" + divider + "Disque presque plein\r\n" + divider +
                                "OK   \r\n" + divider);
  EXPECT_EQ(host.beeps, 1);

  MessageDialog yesNo = dialogs.CreateLangMessageDialog("?", DialogKind::Confirmation,
                                                        {DialogButton::Yes, DialogButton::No});
  // Button captions lose their ampersand, and each is followed by three spaces, all on one line.
  EXPECT_NE(MessageDialogCopyText(yesNo).find("\r\nOui   Non   \r\n"), std::string::npos);
}

TEST_F(Dialogs, OtherKeysAndModifiersDoNotCopy) {
  MessageDialog dialog = dialogs.CreateLangMessageDialog("m", DialogKind::Warning, {DialogButton::OK});
  // Ctrl with Shift or Alt, a plain C and Ctrl+V all go unhandled, with no beep and no copy.
  EXPECT_FALSE(dialogs.KeyDown(dialog, 'C', {.shift = true, .ctrl = true}));
  EXPECT_FALSE(dialogs.KeyDown(dialog, 'C', {.ctrl = true, .alt = true}));
  EXPECT_FALSE(dialogs.KeyDown(dialog, 'C', {}));
  EXPECT_FALSE(dialogs.KeyDown(dialog, 'V', {.ctrl = true}));
  EXPECT_EQ(host.beeps, 0);
  EXPECT_EQ(host.clipboard, "");

  // A clipboard failure is not swallowed: the host's SetupError leaves KeyDown.
  host.clipboardFails = true;
  EXPECT_THROW(dialogs.KeyDown(dialog, 'C', {.ctrl = true}), SetupError);
}

TEST(DialogLayout, MulDivRoundsHalfAwayFromZero) {
  struct Case {
    int32_t a, b, c, expected;
  } cases[] = {{8, 7, 4, 14},  {10, 7, 4, 18},  {10, 13, 8, 16}, {14, 13, 8, 23}, {50, 6, 4, 75},
               {-10, 7, 4, -18}, {10, 7, -4, -18}, {1, 1, 3, 0},  {2, 1, 3, 1},    {5, 5, 0, -1},
               {0x7FFFFFFF, 2, 1, -1}};
  // Computes a × b ÷ c, rounding half away from zero: 10 × 7 ÷ 4 = 17.5 gives 18 and −17.5 gives
  // −18, while 2 ÷ 3 rounds up to 1. A zero divisor and a result beyond int32 both give −1. The
  // first four cases give 14, 18, 16 and 23, the margin, spacings and button height of the layout
  // test.
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

}  // namespace
}  // namespace zarno
