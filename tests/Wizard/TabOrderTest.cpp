/*
 * Checks the wizard's keyboard tab order on a WizardFixture form. TabStops lists the focusable
 * controls of the shown page, then the visible navigation buttons from left to right. NextTabStop
 * steps through that list and wraps round in either direction. Each test first sets the page,
 * enabled and visible state, then reads the stops, so every expectation depends on that state.
 */
#include <filesystem>

#include "Wizard/TabOrder.h"
#include "WizardFixture.h"

namespace zarno::test {
namespace {

class TabOrderTest : public WizardFixture {
 protected:
  TabOrderTest() {
    // Cancel is made visible before every test so the default lists end with BtnCancel; tests that
    // need it hidden turn it off again.
    form.BtnCancel->SetVisible(true);  // as start-up leaves it
  }
};

TEST_F(TabOrderTest, EachPageVisitsItsControlsThenTheButtonsLeftToRight) {
  const std::vector<std::vector<Control*>> expected = {
      {form.ComboLangue, form.RadioToDo, form.BtnNext, form.BtnCancel},
      {form.MemoLicence, form.BtnPrevious, form.BtnNext, form.BtnCancel},
      {form.Groupes, form.BtnPrevious, form.BtnNext, form.BtnCancel},
      {form.EditPath, form.btnPath, form.CheckIconStart, form.CheckIconDesktop, form.CheckControlPanel,
       form.BtnPrevious, form.BtnNext, form.BtnCancel},  // the erase box is disabled: no earlier installation
      {form.BtnPrevious, form.BtnFinish, form.BtnCancel},
  };
  // With CheckUpdate disabled it drops out of page 4's stops, leaving five page controls and three
  // buttons.
  form.CheckUpdate->SetEnabled(false);
  // Pages run from 1 to 5 while expected is zero-based, hence page - 1.
  for (int32_t page = 1; page <= 5; ++page) {
    form.ShowPage(page);
    EXPECT_EQ(TabStops(form.Form()), expected[size_t(page - 1)]) << "page " << page;
  }
}

TEST_F(TabOrderTest, EnabledEraseBoxAndHiddenCancelChangeTheStops) {
  form.ShowPage(4);
  form.CheckUpdate->SetEnabled(true);
  form.BtnCancel->SetVisible(false);  // the run has ended
  const std::vector<Control*> stops = TabStops(form.Form());
  // Enabling the erase box adds one stop and hiding Cancel removes one: five page controls,
  // CheckUpdate at index 5, then Previous and Next, which is now last.
  ASSERT_EQ(stops.size(), 8u);
  EXPECT_EQ(stops[5], form.CheckUpdate);
  EXPECT_EQ(stops.back(), form.BtnNext);
}

TEST_F(TabOrderTest, NextStopGoesRoundBothWays) {
  form.ShowPage(2);
  struct Case {
    const Control* current;
    bool backwards;
    const Control* next;
  };
  // Forward from the last stop returns to the first, and backward from the first returns to the
  // last. A null current starts at one end, chosen by direction, and a control that is not a stop
  // starts again from the first.
  const Case cases[] = {
      {form.MemoLicence, false, form.BtnPrevious}, {form.BtnCancel, false, form.MemoLicence},
      {form.MemoLicence, true, form.BtnCancel},    {form.BtnNext, true, form.BtnPrevious},
      {nullptr, false, form.MemoLicence},          {nullptr, true, form.BtnCancel},
      {form.EditPath, false, form.MemoLicence},  // on a hidden page: starts again
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextTabStop(form.Form(), c.current, c.backwards), c.next)
        << (c.current ? c.current->Name() : "none") << (c.backwards ? " backwards" : "");
}

TEST_F(TabOrderTest, LoadingViewHasNoStops) {
  form.BtnCancel->SetVisible(false);
  form.ReadyPage->SetVisible(true);
  // With only the ready view showing, nothing is a stop, so NextTabStop has no control to return
  // and gives nullptr.
  EXPECT_TRUE(TabStops(form.Form()).empty());
  EXPECT_EQ(NextTabStop(form.Form(), nullptr, false), nullptr);
}

}  // namespace
}  // namespace zarno::test
