// Keyboard and gamepad focus: movement by direction, pressing, the back button, covered and
// inactive buttons, and no focus without a navigation root.
#include <gtest/gtest.h>

#include <string>

#include "UiTestScene.h"
#include "engine/input/InputState.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/UiFocus.h"

namespace fr::test {
namespace {

// A 3 × 2 grid of counting buttons (A B C over D E F) and a back button at the top left, under
// one navigation root.
struct GridScene : UiTestScene {
  int clicks[7] = {};
  Button* buttons[7] = {};
  FocusNavigation* root = nullptr;
  GridScene() {
    GameObject* panel = Box("Menu", nullptr, 0, 0, 800, 600);
    root = panel->AddComponent<FocusNavigation>();
    const char* names[6] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i)
      buttons[i] = CountingButton(names[i], panel, 100 + 220 * (i % 3), 200 + 150 * (i / 3), 160, 80, &clicks[i]);
    buttons[6] = CountingButton("Back", panel, 10, 10, 80, 40, &clicks[6]);
    root->backButton = &buttons[6]->gameObject();
    root->firstSelected = &buttons[0]->gameObject();
    world.Step(1.0 / 60.0);
  }
  // One frame with the key (or pad button) down, one with it up.
  void Key(const char* name, bool pad = false) {
    InputState& input = InputState::Of(world);
    pad ? input.SetButton(name, true) : input.SetKey(name, true);
    world.Step(1.0 / 60.0);
    pad ? input.SetButton(name, false) : input.SetKey(name, false);
    world.Step(1.0 / 60.0);
  }
  std::string Focused() {
    GameObject* f = UiFocus::Of(world).focused();
    return f ? f->name : "none";
  }
};

TEST(UiFocusTest, ArrowsAndThePadMoveToTheNearestButtonInTheirDirection) {
  struct Step {
    const char* key;
    bool pad;
    const char* expected;
  };
  const Step steps[] = {
      {"Right", false, "B"}, {"Right", false, "C"}, {"Right", false, "C"},  // nothing further right
      {"Down", false, "F"},  {"Left", false, "E"},  {"Up", false, "B"},     {"dpleft", true, "A"},
      {"dpdown", true, "D"}, {"dpright", true, "E"}, {"Up", false, "B"},    {"Up", false, "Back"},
  };
  GridScene s;
  EXPECT_EQ(s.Focused(), "A");  // firstSelected, before any key
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    s.Key(step.key, step.pad);
    EXPECT_EQ(s.Focused(), step.expected);
  }
}

TEST(UiFocusTest, EnterOrAPressesTheFocusedButtonAndEscapeOrBTheBackButton) {
  GridScene s;
  s.Key("Right");
  s.Key("Return");
  s.Key("a", true);
  EXPECT_EQ(s.clicks[1], 2);
  EXPECT_EQ(s.clicks[0], 0);
  s.Key("Escape");
  s.Key("b", true);
  EXPECT_EQ(s.clicks[6], 2);
  EXPECT_EQ(s.Focused(), "B");  // the back key does not move the focus
}

TEST(UiFocusTest, CoveredInactiveAndNonInteractableButtonsAreSkipped) {
  GridScene s;
  s.buttons[1]->gameObject().SetActive(false);     // B
  s.buttons[2]->SetInteractable(false);           // C
  s.Panel("Cover", nullptr, 300, 330, 400, 120);  // over E and F
  s.world.Step(1.0 / 60.0);
  s.Key("Right");
  EXPECT_EQ(s.Focused(), "A");  // B, C cannot be reached
  s.Key("Down");
  EXPECT_EQ(s.Focused(), "D");
  s.Key("Right");
  EXPECT_EQ(s.Focused(), "D");  // E and F are covered
  s.Key("Return");
  EXPECT_EQ(s.clicks[3], 1);
}

TEST(UiFocusTest, AFocusedButtonThatGoesAwayHandsTheFocusOnAndAPopupTakesItOver) {
  GridScene s;
  s.Key("Down");
  ASSERT_EQ(s.Focused(), "D");
  s.buttons[3]->gameObject().SetActive(false);
  s.world.Step(1.0 / 60.0);
  EXPECT_EQ(s.Focused(), "A");  // back to firstSelected

  // A full-screen popup with its own root: only its button can be focused, and its back button wins.
  GameObject* popup = s.Panel("Popup", nullptr, 0, 0, 800, 600);
  auto* popupRoot = popup->AddComponent<FocusNavigation>();
  int ok = 0;
  Button* okButton = s.CountingButton("Ok", popup, 350, 300, 100, 60, &ok);
  popupRoot->backButton = &okButton->gameObject();
  s.world.Step(1.0 / 60.0);
  EXPECT_EQ(s.Focused(), "Ok");
  s.Key("Left");
  EXPECT_EQ(s.Focused(), "Ok");
  s.Key("Escape");
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(s.clicks[6], 0);
}

TEST(UiFocusTest, WithoutAnActiveRootNothingIsFocusedAndKeysPressNothing) {
  GridScene s;
  s.root->gameObject().SetActive(false);
  s.root->gameObject().SetActive(true);
  s.root->SetEnabled(false);
  s.Key("Return");
  s.Key("Escape");
  EXPECT_EQ(s.Focused(), "none");
  for (int c : s.clicks) EXPECT_EQ(c, 0);
}

}  // namespace
}  // namespace fr::test
