// The autopilot's devices: the pad sets and releases only its own keys and axes, and the hands
// click, hold and let go of on-screen controls like fingers, honouring what covers them.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/automation/PlayerPad.h"
#include "game/automation/UiHands.h"

namespace game {
namespace {

TEST(PlayerPadTest, ReleasesWhatItSetAndNothingElse) {
  fr::World world;
  auto& input = fr::InputState::Of(world);
  input.SetKey("E", true);  // held by someone else
  PlayerPad pad(world);
  pad.Open();
  pad.Key("Space");
  pad.Axis("leftx", 0.5f);
  pad.Close();
  EXPECT_TRUE(input.GetKey("Space"));
  EXPECT_FLOAT_EQ(input.Axis("leftx"), 0.5f);
  // The next frame sets only the axis: the key is let go at Close.
  pad.Open();
  pad.Axis("leftx", -0.25f);
  EXPECT_TRUE(input.GetKey("Space"));
  pad.Close();
  EXPECT_FALSE(input.GetKey("Space"));
  EXPECT_FLOAT_EQ(input.Axis("leftx"), -0.25f);
  EXPECT_FALSE(pad.KeyHeld("Space"));
  pad.ReleaseAll();
  EXPECT_EQ(input.Axis("leftx"), 0.0f);
  EXPECT_TRUE(input.GetKey("E"));
}

// An 800 × 600 canvas with a 200 × 200 joystick and a 100 × 100 button.
struct Screen {
  Screen() {
    ui.SetScreenSize({800, 600});
    fr::GameObject* canvasObject = world.CreateObject("Canvas");
    canvasObject->AddComponent<fr::Canvas>()->SetReferenceResolution({800, 600});
    stickObject = Element("Stick", canvasObject, {-200, 0}, {200, 200});
    stick = stickObject->AddComponent<fr::Joystick>();
    buttonObject = Element("Button", canvasObject, {200, 0}, {100, 100});
    buttonObject->AddComponent<fr::Button>()->onClick.AddListener([this] { ++clicks; });
    world.Step(1.0 / 60.0);
  }
  fr::GameObject* Element(const char* name, fr::GameObject* parent, glm::vec2 at, glm::vec2 size) {
    fr::GameObject* o = world.CreateObject(name, parent);
    auto* r = o->AddComponent<fr::RectTransform>();
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    o->AddComponent<fr::Image>();
    return o;
  }
  fr::World world;
  fr::UiSystem& ui = fr::UiSystem::Of(world);
  fr::GameObject* stickObject = nullptr;
  fr::GameObject* buttonObject = nullptr;
  fr::Joystick* stick = nullptr;
  int clicks = 0;
};

TEST(UiHandsTest, ClicksOnlyWhatIsShownAndUncovered) {
  Screen s;
  UiHands hands(s.world);
  EXPECT_TRUE(hands.Click(*s.buttonObject));
  EXPECT_EQ(s.clicks, 1);
  // Covered by a panel drawn on top: not clicked.
  fr::GameObject* cover = s.Element("Cover", &s.buttonObject->transform().parent()->gameObject(), {200, 0}, {300, 300});
  EXPECT_FALSE(hands.Reachable(*s.buttonObject));
  EXPECT_FALSE(hands.Click(*s.buttonObject));
  cover->SetActive(false);
  s.buttonObject->SetActive(false);
  EXPECT_FALSE(hands.Click(*s.buttonObject));
  EXPECT_EQ(s.clicks, 1);
}

TEST(UiHandsTest, HoldsAStickOverFramesAndLetsGoWhenNotRenewed) {
  Screen s;
  UiHands hands(s.world);
  hands.Open();
  ASSERT_TRUE(hands.Hold(0, *s.stickObject, {0.5f, 0.0f}));  // pressed at the centre first
  hands.Close();
  EXPECT_TRUE(s.stick->isHeld());
  EXPECT_EQ(s.stick->Direction(), glm::vec2(0.0f));
  hands.Open();
  hands.Hold(0, *s.stickObject, {0.5f, 0.5f});  // then pushed right and up
  hands.Close();
  EXPECT_NEAR(s.stick->Horizontal(), 0.5f, 1e-3f);
  EXPECT_NEAR(s.stick->Vertical(), 0.5f, 1e-3f);
  hands.Open();
  hands.Close();  // not held this frame: the thumb comes off
  EXPECT_FALSE(s.stick->isHeld());
  EXPECT_FALSE(hands.Holding(0));
}

TEST(UiHandsTest, FindsTheControlBoundToAnOperation) {
  fr::World world;
  fr::GameObject* panel = world.CreateObject("Panel");
  fr::GameObject* close = world.CreateObject("Close", panel);
  fr::PersistentCall call;
  call.call = "NoThanks";
  close->AddComponent<fr::Button>()->onClick.AddPersistentCall(call);
  fr::GameObject* other = world.CreateObject("Other");
  other->AddComponent<fr::Button>();
  EXPECT_EQ(UiHands::FindBound(world, "NoThanks", panel), close);
  EXPECT_EQ(UiHands::FindBound(world, "NoThanks"), close);
  EXPECT_EQ(UiHands::FindBound(world, "NoThanks", other), nullptr);
  EXPECT_EQ(UiHands::FindBound(world, "Missing"), nullptr);
  EXPECT_EQ(UiHands::Pressable(*panel), close);
  close->SetActive(false);
  EXPECT_EQ(UiHands::FindBound(world, "NoThanks", panel), nullptr);
}

}  // namespace
}  // namespace game
