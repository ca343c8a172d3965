// The in-mission settings panel: the steering choice with its pressed sprites and highlights,
// the buttons bound once, the privacy-policy link (http and https only) and closing panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LadderTestSupport.h"
#include "engine/ui/Button.h"
#include "game/world/SteeringControllerHandler.h"

namespace game::laddertest {
namespace {

// Fixture with a hidden settings panel whose handler has its three choices, six sprite names and
// three highlights filled in. Tests show the panel themselves, so they can change the settings or
// clear references before it opens.
class SteeringControllerTest : public LadderTest {
 protected:
  void SetUp() override {
    LadderTest::SetUp();
    panel = Object("SettingsPanel", canvas_);
    // Hidden before the handler is added, so that nothing tied to showing the panel runs while the
    // fields below are still empty.
    panel->SetActive(false);
    handler = panel->AddComponent<SteeringControllerHandler>();
    handler->ButtonControlImage = Choice("Buttons");
    handler->TiltControlImage = Choice("Tilt");
    handler->SteeringControlImage = Choice("Steering");
    handler->ButtonPressedSprite = "buttons_on";
    handler->ButtonUnPressedSprite = "buttons_off";
    handler->TiltPressedSprite = "tilt_on";
    handler->TiltUnPressedSprite = "tilt_off";
    handler->SteeringPressedSprite = "wheel_on";
    handler->SteeringUnPressedSprite = "wheel_off";
    handler->ButtonHighlited = Object("ButtonHighlited", panel);
    handler->TiltHighlited = Object("TiltHighlited", panel);
    handler->SteeringHighlited = Object("SteeringHighlited", panel);
    // Takes the place of the real launcher: each address that gets through is recorded and
    // reported as opened, and no browser starts.
    fr::Device::SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // Makes a button with an image and returns the image, since that is what the handler's fields
  // hold. The sprite "designer" matches none of the handler's own names, so an image it never
  // touched can be told apart.
  fr::Ref<fr::Image> Choice(const std::string& name) {
    fr::GameObject* o = Panel(name, 0.0f, 0.0f, 80.0f, 40.0f, panel);
    o->AddComponent<fr::Button>();
    o->GetComponent<fr::Image>()->SetSprite("designer");
    return o->GetComponent<fr::Image>();
  }
  // Goes from the image to the button on the same object, so tests can press a choice through the
  // handler's image field.
  fr::Button& ButtonOf(const fr::Ref<fr::Image>& image) { return *image->gameObject().GetComponent<fr::Button>(); }
  // The three sprites and which highlights show, as one text.
  std::string Looks() {
    // Signs follow the order buttons, tilt, steering, so "+--" means that only the buttons
    // highlight shows. Each reference is used without a check, so a test that clears one must look
    // at the parts singly instead of calling Looks.
    auto on = [](const fr::Ref<fr::GameObject>& o) { return o->activeSelf() ? "+" : "-"; };
    return handler->ButtonControlImage->sprite() + " " + handler->TiltControlImage->sprite() + " " +
           handler->SteeringControlImage->sprite() + " " + on(handler->ButtonHighlited) + on(handler->TiltHighlited) +
           on(handler->SteeringHighlited);
  }
  // Button sounds played so far: with effects off each one logs "Sound Muted".
  int ButtonSounds(const fr::LogCapture& cap) { return cap.Count(fr::LogLevel::Error, "Sound Muted"); }

  fr::GameObject* panel = nullptr;
  SteeringControllerHandler* handler = nullptr;
  std::vector<std::string> opened;
};

// Changes the stored type while the panel is hidden and then shows it, so the look can only come
// from what opening does.
TEST_F(SteeringControllerTest, OpeningThePanelShowsTheCurrentChoice) {
  struct Case {
    int type;
    const char* looks;
  };
  const Case cases[] = {
      {0, "buttons_on tilt_off wheel_off +--"},
      {1, "buttons_off tilt_on wheel_off -+-"},
      {2, "buttons_off tilt_off wheel_on --+"},
      {3, "designer designer designer +++"},  // the joystick type changes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Every row starts with all highlights on and neutral sprites. Without this, the row for type
    // 3 would see what type 2 left behind and could not show that nothing was changed.
    for (const auto& h : {handler->ButtonHighlited, handler->TiltHighlited, handler->SteeringHighlited})
      h->SetActive(true);
    for (const auto& i : {handler->ButtonControlImage, handler->TiltControlImage, handler->SteeringControlImage})
      i->SetSprite("designer");
    // Stored before the panel is shown, because the choice is read on opening. The assert also
    // proves that 3 is an accepted type, so its unchanged look is not due to a refused value.
    ASSERT_TRUE(fr::VehicleSettings::Of(world()).SetMobileControlType(c.type));
    panel->SetActive(true);
    EXPECT_EQ(Looks(), c.looks);
    // Hidden again so that the next row really opens the panel; showing a panel that is already
    // active would not.
    panel->SetActive(false);
  }
}

// Presses go through onClick, so the binding made on opening is tested along with the choice. The
// sound count is what reveals a button bound twice, as the resulting type and look would be the
// same.
TEST_F(SteeringControllerTest, EachButtonChoosesItsTypeOncePerPress) {
  // With sound effects off, a press leaves a log line that ButtonSounds can count.
  MakeSound()->CanPlaySound = false;
  fr::LogCapture cap;
  panel->SetActive(true);
  // Makes sure the first press on tilt is a real change and not a choice that was already stored.
  ASSERT_EQ(fr::VehicleSettings::Of(world()).mobileControlType(), fr::VehicleSettings::kTouchButtons);

  ButtonOf(handler->TiltControlImage).onClick.Invoke();
  EXPECT_EQ(fr::VehicleSettings::Of(world()).mobileControlType(), fr::VehicleSettings::kTilt);
  EXPECT_EQ(Looks(), "buttons_off tilt_on wheel_off -+-");
  EXPECT_EQ(ButtonSounds(cap), 1);
  ButtonOf(handler->TiltControlImage).onClick.Invoke();  // a second press does the same
  EXPECT_EQ(Looks(), "buttons_off tilt_on wheel_off -+-");
  EXPECT_EQ(ButtonSounds(cap), 2);

  // Reopening the panel does not bind the buttons again.
  panel->SetActive(false);
  panel->SetActive(true);
  ButtonOf(handler->SteeringControlImage).onClick.Invoke();
  EXPECT_EQ(fr::VehicleSettings::Of(world()).mobileControlType(), fr::VehicleSettings::kSteeringWheel);
  EXPECT_EQ(Looks(), "buttons_off tilt_off wheel_on --+");
  // Two presses before the reopening and one after make 3. Had the second opening bound the
  // buttons again, this single press would have run twice and given 4.
  EXPECT_EQ(ButtonSounds(cap), 3);
  ButtonOf(handler->ButtonControlImage).onClick.Invoke();
  EXPECT_EQ(fr::VehicleSettings::Of(world()).mobileControlType(), fr::VehicleSettings::kTouchButtons);
  EXPECT_EQ(Looks(), "buttons_on tilt_off wheel_off +--");
  EXPECT_EQ(ButtonSounds(cap), 4);
}

// No sound manager is made here, and two references are cleared before opening, so both opening
// and choosing must cope with the gaps while the remaining parts still follow the choice.
TEST_F(SteeringControllerTest, ChoosingWorksWithoutSoundManagerOrButtons) {
  handler->TiltHighlited.Reset();
  handler->SteeringControlImage.Reset();
  panel->SetActive(true);
  // Called directly, not through a button, since the choice must work without one.
  handler->Tilt();
  EXPECT_EQ(fr::VehicleSettings::Of(world()).mobileControlType(), fr::VehicleSettings::kTilt);
  EXPECT_EQ(handler->TiltControlImage->sprite(), "tilt_on");
  EXPECT_FALSE(handler->ButtonHighlited->activeSelf());
  handler->SteeringWheel();
  EXPECT_EQ(fr::VehicleSettings::Of(world()).mobileControlType(), fr::VehicleSettings::kSteeringWheel);
  EXPECT_EQ(handler->TiltControlImage->sprite(), "tilt_off");
  // The steering image is gone but its highlight is not, so a missing image must not keep the
  // highlight from being shown.
  EXPECT_TRUE(handler->SteeringHighlited->activeSelf());
}

// Feeds links through the settings one at a time and presses the button handler. A good link must
// reach the launcher unchanged, query included; a refused one must leave it uncalled and log the
// matching reason.
TEST_F(SteeringControllerTest, PrivacyPolicyOpensOnlyWebAddresses) {
  constexpr const char* kNotWeb = "OpenUrl refused a link that is not an http or https address";
  struct Case {
    const char* link;
    const char* refusal;  // nullptr: the link opens
  };
  const Case cases[] = {
      {"https://example.org/privacy", nullptr},
      {"http://example.org/privacy?lang=en", nullptr},
      {"ftp://example.org/privacy", kNotWeb},
      {"file:///etc/passwd", kNotWeb},
      {"javascript:alert(1)", kNotWeb},
      {"", kNotWeb},
      {"https://", "OpenUrl refused a link without a host"},
      {"https://example.org/a b", "OpenUrl refused a link with spaces or control characters"},
  };
  MakeSound()->CanPlaySound = false;
  panel->SetActive(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // The list belongs to the fixture and outlives a row, so an address opened by the row before
    // would otherwise count for this one.
    opened.clear();
    fr::Settings::Of(world()).Set("links.privacy_policy", c.link);
    // A new capture for each row keeps the sound count at one press and stops an earlier refusal
    // from satisfying this row.
    fr::LogCapture cap;
    handler->Btn_PrivacyPolicy();
    // The sound belongs to the press and not to the outcome, so a refused link plays it too.
    EXPECT_EQ(ButtonSounds(cap), 1);
    if (!c.refusal) {
      // An assert, because the next line reads the first entry and needs it to exist.
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0], c.link);
    } else {
      EXPECT_TRUE(opened.empty());
      EXPECT_TRUE(cap.Has(fr::LogLevel::Error, c.refusal));
    }
  }
}

TEST_F(SteeringControllerTest, HidePanelHidesTheGivenPanel) {
  MakeSound()->CanPlaySound = false;
  panel->SetActive(true);
  fr::GameObject* other = Object("Other", canvas_);
  fr::LogCapture cap;
  handler->HidePanel(other);
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(ButtonSounds(cap), 1);
  handler->HidePanel(nullptr);  // nothing to hide: only the sound
  EXPECT_EQ(ButtonSounds(cap), 2);
  // The handler's own panel stays up, as only the object passed in is hidden.
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace game::laddertest
