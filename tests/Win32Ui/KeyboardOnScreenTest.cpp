// The wizard at the keyboard, with keys pressed as a user presses them:
// Escape, Tab and Enter from every control of every page, the language box
// worked with keys and the mouse, and a destination typed key by key.
#include <filesystem>
#include <functional>
#include <map>

#include "WizardScreen.h"

namespace zarno::test {
namespace {

class KeyboardOnScreenTest : public WizardScreenTest {
 protected:
  // Each page's controls that take the keyboard, in the order Tab visits
  // them; the erase box is disabled, as no earlier installation is found.
  std::vector<std::vector<Control*>> PageStops() {
    TForm1& form = window.Form();
    return {
        {form.ComboLangue, form.RadioToDo, form.BtnNext, form.BtnCancel},
        {form.MemoLicence, form.BtnPrevious, form.BtnNext, form.BtnCancel},
        {form.Groupes, form.BtnPrevious, form.BtnNext, form.BtnCancel},
        {form.EditPath, form.btnPath, form.CheckIconStart, form.CheckIconDesktop, form.CheckControlPanel,
         form.BtnPrevious, form.BtnNext, form.BtnCancel},
        {form.BtnPrevious, form.BtnFinish, form.BtnCancel},
    };
  }

  static std::string NameOf(const Control* control) { return control ? control->Name() : "nothing"; }
};

TEST_F(KeyboardOnScreenTest, TabAndShiftTabGoRoundEveryPage) {
  const auto pages = PageStops();
  for (int page = 1; page <= 5; ++page) {
    GoToPage(page);
    const std::vector<Control*>& stops = pages[size_t(page - 1)];
    const size_t count = stops.size();
    Focus(stops[0]);
    for (size_t i = 1; i <= count; ++i) {
      PressKeys({VK_TAB});
      Settle();
      EXPECT_EQ(NameOf(FocusedControl()), NameOf(stops[i % count])) << "page " << page << ", Tab";
    }
    for (size_t i = 1; i <= count; ++i) {
      PressKeys({VK_TAB}, true);
      Settle();
      EXPECT_EQ(NameOf(FocusedControl()), NameOf(stops[(count * 2 - i) % count])) << "page " << page << ", Shift+Tab";
    }
  }
}

// The licence text used to take Escape as a request to close its page.
TEST_F(KeyboardOnScreenTest, EscapeAsksToLeaveFromEveryControl) {
  AnswerEveryDialog();
  const auto pages = PageStops();
  Control* const panels[] = {window.Form().WelcomePage, window.Form().LicencePage, window.Form().GroupsPage,
                             window.Form().DestinationPage, window.Form().ReadyPage};
  size_t asked = 0;
  for (int page = 1; page <= 5; ++page) {
    GoToPage(page);
    for (Control* stop : pages[size_t(page - 1)]) {
      Focus(stop);
      PressKeys({VK_ESCAPE});
      Settle();
      EXPECT_EQ(answeredTexts.size(), ++asked) << "page " << page << ", Escape on " << stop->Name();
      ASSERT_FALSE(window.Destroyed());
      EXPECT_EQ(window.Form().CurrentPage, page);
      EXPECT_TRUE(IsWindowVisible(HandleOf(panels[page - 1]))) << "page " << page << " after Escape on "
                                                                << stop->Name();
      for (Control* other : pages[size_t(page - 1)])
        EXPECT_TRUE(IsWindowVisible(window.Wrapper(*other).FocusWindow())) << other->Name();
    }
  }
}

TEST_F(KeyboardOnScreenTest, EnterPressesTheFocusedButtonAndNothingElse) {
  TForm1& form = window.Form();
  AnswerEveryDialog();
  struct Row {
    int page;
    Control* focused;
    int pageAfter;
    size_t questions, browses;
  };
  const Row rows[] = {
      {1, form.ComboLangue, 1, 0, 0},   {1, form.RadioToDo, 1, 0, 0},      {1, form.BtnNext, 2, 0, 0},
      {2, form.MemoLicence, 2, 0, 0},   {2, form.BtnPrevious, 1, 0, 0},    {2, form.BtnCancel, 2, 1, 0},
      {3, form.Groupes, 3, 0, 0},       {3, form.BtnNext, 4, 0, 0},        {4, form.EditPath, 4, 0, 0},
      {4, form.CheckIconDesktop, 4, 0, 0}, {4, form.btnPath, 4, 0, 1},    {4, form.BtnPrevious, 3, 0, 0},
      {5, form.BtnPrevious, 4, 0, 0},
  };
  const std::vector<bool> ticks = {form.CheckIconStart->Checked(), form.CheckIconDesktop->Checked()};
  for (const Row& row : rows) {
    GoToPage(row.page);
    const size_t questions = answeredTexts.size(), browses = services.browseCalls.size();
    Focus(row.focused);  // not by Tab: the focus got there some other way
    PressKeys({VK_RETURN});
    Settle();
    const std::string where = "Enter on " + row.focused->Name();
    EXPECT_EQ(form.CurrentPage, row.pageAfter) << where;
    EXPECT_EQ(answeredTexts.size() - questions, row.questions) << where;
    EXPECT_EQ(services.browseCalls.size() - browses, row.browses) << where;
  }
  EXPECT_EQ((std::vector<bool>{form.CheckIconStart->Checked(), form.CheckIconDesktop->Checked()}), ticks);
}

TEST_F(KeyboardOnScreenTest, EnterAfterAClickPressesTheButtonAgain) {
  ClickAt(CentreOf(window.Form().BtnNext));
  Settle();
  ASSERT_EQ(window.Form().CurrentPage, 2);
  EXPECT_EQ(FocusedControl(), window.Form().BtnNext);
  PressKeys({VK_RETURN});
  Settle();
  EXPECT_EQ(window.Form().CurrentPage, 3);
}

// Picking a line in the open list with Down and Return used to leave the box
// showing another language than the one the pages took.
TEST_F(KeyboardOnScreenTest, LanguageBoxShowsTheLanguageOfThePagesHoweverChosen) {
  TForm1& form = window.Form();
  HWND box = HandleOf(form.ComboLangue);
  // The lines are German, English, French in every language, as the table orders them.
  const auto clickLine = [&](int line) {
    ClickAt(CentreOf(form.ComboLangue));
    Settle();
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(box, &parts);
    RECT item;
    SendMessageA(parts.hwndList, LB_GETITEMRECT, WPARAM(line), LPARAM(&item));
    MapWindowPoints(parts.hwndList, nullptr, reinterpret_cast<POINT*>(&item), 2);
    ClickAt({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
  };
  struct Way {
    std::string how;
    std::function<void()> choose;
    std::string code;
  };
  // One key at a time, the window taking each before the next, as a person types.
  const auto keys = [this](std::initializer_list<WORD> pressed) {
    return [this, pressed] {
      for (WORD key : pressed) {
        PressKeys({key});
        Settle();
      }
    };
  };
  const Way ways[] = {
      {"Up in the closed box", keys({VK_UP}), "EN"},
      {"open list, Down, Return", keys({VK_F4, VK_DOWN, VK_RETURN}), "FR"},
      {"open list, Up twice, Return", keys({VK_F4, VK_UP, VK_UP, VK_RETURN}), "DE"},
      {"open list, Down, Up, Down, Return", keys({VK_F4, VK_DOWN, VK_UP, VK_DOWN, VK_RETURN}), "EN"},
      {"a letter", keys({'F'}), "FR"},
      {"the mouse", [&] { clickLine(1); }, "EN"},
      {"a letter again", keys({'G'}), "DE"},
  };
  const std::map<std::string, std::string> nextCaptions = {
      {"FR", "&Suivant >"}, {"EN", "&Next >"}, {"DE", "&Weiter >"}};
  for (const Way& way : ways) {
    Focus(form.ComboLangue);
    way.choose();
    Settle();
    char shown[128] = {};
    GetWindowTextA(box, shown, sizeof shown);
    EXPECT_EQ(form.Choices.LanguageCode, way.code) << way.how;
    EXPECT_EQ(form.BtnNext->Caption(), nextCaptions.at(way.code)) << way.how;
    EXPECT_TRUE(std::string(shown).ends_with("(" + way.code + ")")) << way.how << ": the box shows " << shown;
    EXPECT_FALSE(SendMessageA(box, CB_GETDROPPEDSTATE, 0, 0)) << way.how;
  }
}

// Typing a path used to warn about each parent folder that exists, and the
// message box took the keys typed next.
TEST_F(KeyboardOnScreenTest, TypedDestinationIsCheckedOnceTypingPauses) {
  TForm1& form = window.Form();
  std::filesystem::create_directories(temp / "Le Phare");
  const std::string typed = temp.Path().string() + "\\Le Phare";
  AnswerEveryDialog();
  GoToPage(4);
  Focus(form.EditPath);
  SendMessageA(HandleOf(form.EditPath), EM_SETSEL, 0, -1);
  TypeCharacters(typed);
  Settle();
  EXPECT_EQ(answeredTexts, std::vector<std::string>{});
  EXPECT_EQ(form.EditPath->Text(), typed);
  EXPECT_EQ(form.CurrentPage, 4);

  WaitFor([this] { return !answeredTexts.empty(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(2 * kTypingPauseMs));
  Settle();
  ASSERT_EQ(answeredTexts.size(), 1u);
  EXPECT_NE(answeredTexts[0].find(typed), std::string::npos) << answeredTexts[0];

  // Leaving the field checks at once what was typed since.
  Focus(form.EditPath);
  TypeCharacters("\\");
  PressKeys({VK_TAB});
  Settle();
  ASSERT_EQ(answeredTexts.size(), 2u);
  EXPECT_NE(answeredTexts[1].find(typed + "\\"), std::string::npos) << answeredTexts[1];
}

}  // namespace
}  // namespace zarno::test
