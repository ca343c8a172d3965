// Toggles: clicks flip them, their check mark follows, groups keep one on.
#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace fr::test {
namespace {

Toggle* MakeToggle(UiTestScene& scene, const char* name, float left, ToggleGroup* group) {
  GameObject* o = scene.Panel(name, nullptr, left, 0, 100, 50);
  auto* t = o->AddComponent<Toggle>();
  GameObject* check = scene.Box("Check", o, 10, 10, 30, 30);
  t->graphic = check->AddComponent<Image>();
  t->SetGroup(group);
  return t;
}

TEST(ToggleTest, ClickFlipsTheStateAndTheCheckMarkFollows) {
  UiTestScene scene;
  Toggle* t = MakeToggle(scene, "Sound", 0, nullptr);
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  EXPECT_TRUE(t->graphic->enabled());
  scene.world.Step(1.0 / 60.0);  // the first frame applies the state to the check mark
  EXPECT_FALSE(t->graphic->enabled());
  EXPECT_TRUE(scene.ui.Click(*scene.world.Find("/Canvas/Sound")));
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(t->graphic->enabled());
  // Clicking the check mark reaches the toggle as well.
  EXPECT_TRUE(scene.ui.Click(*scene.world.Find("/Canvas/Sound/Check")));
  EXPECT_FALSE(t->isOn());
  EXPECT_FALSE(t->graphic->enabled());
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));

  t->SetInteractable(false);
  scene.ui.Click(t->gameObject());
  EXPECT_FALSE(t->isOn());
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(seen.size(), 2u);
}

TEST(ToggleTest, GroupKeepsAtMostOneOnAndByDefaultOneOn) {
  UiTestScene scene;
  auto* group = scene.world.CreateObject("Group", scene.canvasObject)->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle(scene, "A", 0, group);
  Toggle* b = MakeToggle(scene, "B", 200, group);
  Toggle* c = MakeToggle(scene, "C", 400, group);
  a->SetIsOn(true);
  std::vector<bool> seenA;
  a->onValueChanged.AddListener([&](bool on) { seenA.push_back(on); });
  scene.ui.Click(b->gameObject());
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(c->isOn());
  EXPECT_EQ(seenA, (std::vector<bool>{false}));
  // The last one on stays on.
  scene.ui.Click(b->gameObject());
  EXPECT_TRUE(b->isOn());
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{b}));
  // Unless the group allows switching off.
  group->SetAllowSwitchOff(true);
  scene.ui.Click(b->gameObject());
  EXPECT_FALSE(group->AnyTogglesOn());
  // A toggle that is on joining a group turns the group's other ones off.
  c->SetGroup(nullptr);
  a->SetIsOn(true);
  c->SetIsOn(true);
  c->SetGroup(group);
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(c->isOn());
}

}  // namespace
}  // namespace fr::test
