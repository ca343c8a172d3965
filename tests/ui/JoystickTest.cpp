// Joystick: normalised input, axis restriction, dead zone, re-centring and extension hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Joystick.h"

namespace fr::test {
namespace {

// A 200 × 200 stick centred at (400, 300), with a handle at its centre.
template <class Stick = Joystick>
struct StickScene : UiTestScene {
  Stick* stick = nullptr;
  RectTransform* handle = nullptr;
  // The panel is given as left, top, width and height, so its centre is 300 + 100 and 200 + 100.
  // The handle is a child of the stick, but the stick moves it only through the `handle` pointer
  // set at the end.
  StickScene() {
    GameObject* o = Panel("Joystick", nullptr, 300, 200, 200, 200);
    stick = o->template AddComponent<Stick>();
    GameObject* h = world.CreateObject("Handle", o);
    handle = h->template AddComponent<RectTransform>();
    handle->SetSizeDelta({60, 60});
    h->template AddComponent<Image>();
    stick->handle = handle;
  }
};

struct InputCase {
  const char* name;
  Joystick::AxisOptions axes;
  // A share of full deflection: 0.2 of the 100-pixel half size is 20 pixels.
  float deadZone;
  glm::vec2 offset;  // screen pixels from the centre, y down
  // Stick input with y up, so an offset of −50 pixels in y becomes +0.5.
  glm::vec2 expected;
};

TEST(JoystickTest, InputIsNormalisedRestrictedAndCutByTheDeadZone) {
  using A = Joystick::AxisOptions;
  const InputCase cases[] = {
      {"right half way", A::Both, 0, {50, 0}, {0.5f, 0}},
      {"up half way", A::Both, 0, {0, -50}, {0, 0.5f}},
      {"diagonal", A::Both, 0, {50, 50}, {0.5f, -0.5f}},
      {"beyond the rim is cut to length 1", A::Both, 0, {200, 0}, {1, 0}},
      {"diagonal beyond the rim", A::Both, 0, {100, -100}, {0.70710678f, 0.70710678f}},
      {"horizontal only", A::Horizontal, 0, {50, -50}, {0.5f, 0}},
      {"vertical only", A::Vertical, 0, {50, -50}, {0, 0.5f}},
      {"inside the dead zone", A::Both, 0.2f, {15, 0}, {0, 0}},
      {"on the dead zone", A::Both, 0.2f, {20, 0}, {0, 0}},
      {"past the dead zone", A::Both, 0.2f, {25, 0}, {0.25f, 0}},
      {"dead zone after the restriction", A::Horizontal, 0.2f, {10, -80}, {0, 0}},
  };
  // Input is the offset divided by 100, with y flipped. The axis restriction comes before the dead
  // zone: {10, -80} leaves 0.1 horizontally, which is below 0.2 and gives 0. Past the dead zone
  // the value is not rescaled, so 25 pixels give 0.25.
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    StickScene<> s;
    s.stick->SetAxisOptions(c.axes);
    s.stick->SetDeadZone(c.deadZone);
    s.ui.PointerDown(0, {400, 300});
    s.ui.PointerMove(0, glm::vec2(400, 300) + c.offset);
    EXPECT_TRUE(s.stick->isHeld());
    EXPECT_NEAR(s.stick->Horizontal(), c.expected.x, 1e-5);
    EXPECT_NEAR(s.stick->Vertical(), c.expected.y, 1e-5);
    // The handle follows at input × half size × handle range.
    EXPECT_NEAR(s.handle->anchoredPosition().x, c.expected.x * 100, 1e-3);
    EXPECT_NEAR(s.handle->anchoredPosition().y, c.expected.y * 100, 1e-3);
  }
}

TEST(JoystickTest, FollowsTheDragAndRecentresOnRelease) {
  StickScene<> s;
  // The range scales the handle's travel and not the input: 80 pixels down read as −0.8, while the
  // handle moves −0.8 × 100 × 0.5 = −40.
  s.stick->SetHandleRange(0.5f);
  s.ui.PointerDown(0, {400, 300});
  EXPECT_EQ(s.stick->Direction(), glm::vec2(0));
  s.ui.PointerMove(0, {403, 300});  // no drag threshold for the stick
  EXPECT_NEAR(s.stick->Horizontal(), 0.03f, 1e-5);
  s.ui.PointerMove(0, {400, 380});
  EXPECT_NEAR(s.stick->Vertical(), -0.8f, 1e-5);
  EXPECT_NEAR(s.handle->anchoredPosition().y, -40.0f, 1e-3);
  s.ui.PointerUp(0, {400, 380});
  EXPECT_FALSE(s.stick->isHeld());
  EXPECT_EQ(s.stick->Direction(), glm::vec2(0));
  EXPECT_EQ(s.handle->anchoredPosition(), glm::vec2(0));
}

TEST(JoystickTest, OnlyTheHoldingPointerDrivesIt) {
  StickScene<> s;
  // The press alone sets the input, 50 / 100 = 0.5, without any move.
  s.ui.PointerDown(3, {450, 300});
  s.ui.PointerDown(4, {400, 250});  // a second finger on the stick is ignored
  EXPECT_NEAR(s.stick->Horizontal(), 0.5f, 1e-5);
  EXPECT_EQ(s.stick->Vertical(), 0.0f);
  s.ui.PointerMove(4, {400, 200});
  s.ui.PointerUp(4, {400, 200});
  EXPECT_TRUE(s.stick->isHeld());
  EXPECT_NEAR(s.stick->Horizontal(), 0.5f, 1e-5);
  // Restricting the axes while held applies at once.
  s.ui.PointerMove(3, {450, 250});
  // The pointer stands at (0.5, 0.5) in stick input. The restriction must drop the horizontal part
  // without waiting for another pointer event.
  s.stick->SetAxisOptions(Joystick::AxisOptions::Vertical);
  EXPECT_EQ(s.stick->Horizontal(), 0.0f);
  EXPECT_NEAR(s.stick->Vertical(), 0.5f, 1e-5);
}

TEST(JoystickTest, GoingInactiveWhileHeldClearsTheInput) {
  StickScene<> s;
  s.ui.PointerDown(0, {480, 300});
  s.stick->gameObject().SetActive(false);
  EXPECT_FALSE(s.stick->isHeld());
  EXPECT_EQ(s.stick->Direction(), glm::vec2(0));
  EXPECT_EQ(s.handle->anchoredPosition(), glm::vec2(0));
  // Coming back does not resume the old hold. The same pointer's move and release are ignored, as
  // it has not pressed the stick again.
  s.stick->gameObject().SetActive(true);
  s.ui.PointerMove(0, {490, 300});
  s.ui.PointerUp(0, {490, 300});
  EXPECT_EQ(s.stick->Direction(), glm::vec2(0));
}

// An extension like the ladder stick: notes its hooks around the stick's own handling.
class NotingStick : public Joystick {
 public:
  std::vector<std::string> notes;
  // The first note is taken before the base class handles the press and the second after it, when
  // the input is already set. Rounding to tenths keeps float noise out of the text.
  void OnPointerDown(const PointerEvent& e) override {
    notes.push_back("down");
    Joystick::OnPointerDown(e);
    notes.push_back("input " + std::to_string(std::lround(Horizontal() * 10)));
  }
  // The base class runs first, so the note shows whether the stick is centred by the time an
  // extension continues.
  void OnPointerUp(const PointerEvent& e) override {
    Joystick::OnPointerUp(e);
    notes.push_back(Direction() == glm::vec2(0) ? "up centred" : "up off centre");
  }
};

TEST(JoystickTest, ExtensionsHookTouchDownAndRelease) {
  StickScene<NotingStick> s;
  // The offsets count from the stick's centre: pressing 70 pixels to the right gives 0.7, noted as
  // 7. The release at (70, -60) must still find the stick centred.
  EXPECT_TRUE(s.ui.Drag(s.stick->gameObject(), {70, 0}, {70, -60}, 2));
  EXPECT_EQ(s.stick->notes, (std::vector<std::string>{"down", "input 7", "up centred"}));
}

}  // namespace
}  // namespace fr::test
