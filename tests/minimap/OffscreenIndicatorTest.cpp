// OffscreenIndicator and IndicatorTarget: registration through the target-state event, distances,
// on-screen boxes, edge arrows and the camera choice.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/minimap/IndicatorTarget.h"
#include "engine/minimap/OffscreenIndicator.h"
#include "engine/render/Camera.h"

namespace fr {
namespace {

// Checks how targets reach the indicator overlay and what it works out for each of them. A target
// announces itself through an event shared by the whole process, the active overlay picks it up,
// and each world step then writes the result into the target's own indicator. The camera stands at
// the origin looking along +Z, so a target's position tells directly whether it is ahead, beside
// or behind. As the event and the current overlay are static, tests must leave no listener behind.
struct Overlay {
  World world;
  GameObject* camObject = world.CreateObject("RCCCamera");
  Camera* cam = camObject->AddComponent<Camera>();
  GameObject* overlayObject = world.CreateObject("Indicators");
  OffscreenIndicator* overlay = nullptr;
  explicit Overlay(bool withOverlay = true) {
    camObject->tag = Camera::kMainCameraTag;
    // Kept inactive while the component is added and set up, so that its screen size and margin
    // are in place before it is first enabled. Passing false leaves it inactive for tests that
    // enable it later.
    overlayObject->SetActive(false);
    overlay = overlayObject->AddComponent<OffscreenIndicator>();
    overlay->screenSize = {800, 600};
    overlay->edgeMargin = 40.0f;
    if (withOverlay) overlayObject->SetActive(true);
  }
  IndicatorTarget* Target(const char* name, glm::vec3 at) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    return o->AddComponent<IndicatorTarget>();
  }
};

TEST(OffscreenIndicatorTest, TargetsRegisterThroughTheEventAndLeaveWhenDeactivated) {
  Overlay s;
  std::vector<std::pair<IndicatorTarget*, bool>> heard;
  // The listener holds a reference to the local vector while the event outlives the test, so it
  // has to be removed before the test returns.
  const ListenerToken token = OffscreenIndicator::TargetStateChanged().Add(
      [&](IndicatorTarget* t, bool on) { heard.emplace_back(t, on); });
  EXPECT_EQ(OffscreenIndicator::Instance(), s.overlay);
  IndicatorTarget* fire = s.Target("Fire", {0, 0, 10});
  EXPECT_TRUE(s.overlay->IsRegistered(fire));
  // Exactly one announcement, made while the component was being added and without a world step.
  EXPECT_EQ(heard, (std::vector<std::pair<IndicatorTarget*, bool>>{{fire, true}}));

  fire->gameObject().SetActive(false);
  EXPECT_FALSE(s.overlay->IsRegistered(fire));
  EXPECT_EQ(heard.back(), std::make_pair(fire, false));
  fire->gameObject().SetActive(true);
  EXPECT_TRUE(s.overlay->IsRegistered(fire));

  s.world.Destroy(&fire->gameObject());
  s.world.Step(1.0 / 60.0);
  EXPECT_TRUE(s.overlay->targets().empty());
  // The target is gone by now, so just the flag of the last announcement is compared.
  EXPECT_EQ(heard.back().second, false);
  OffscreenIndicator::TargetStateChanged().Remove(token);
}

TEST(OffscreenIndicatorTest, ATargetEnabledBeforeTheOverlayRegistersWithinAQuarterSecond) {
  Overlay s(false);
  EXPECT_EQ(OffscreenIndicator::Instance(), nullptr);
  // Its announcement finds no overlay listening, so the overlay has to discover the target by
  // itself later.
  IndicatorTarget* fire = s.Target("Fire", {0, 0, 10});
  s.world.RunFor(1.0);
  s.overlayObject->SetActive(true);
  EXPECT_FALSE(s.overlay->IsRegistered(fire));
  // The 0.02 s on top of the interval covers a frame of 1/60 s, as the look can fall just after
  // the quarter second.
  s.world.RunFor(0.27);  // the next look, at most 0.25 s later
  EXPECT_TRUE(s.overlay->IsRegistered(fire));

  s.overlayObject->SetActive(false);
  EXPECT_EQ(OffscreenIndicator::Instance(), nullptr);
  IndicatorTarget* later = s.Target("Later", {0, 0, 5});
  // The inactive overlay has taken its listener off. The count is for the whole process, so a
  // listener left by another test would also show up here.
  EXPECT_EQ(OffscreenIndicator::TargetStateChanged().size(), 0u);
  EXPECT_FALSE(s.overlay->IsRegistered(later));
}

TEST(OffscreenIndicatorTest, DistanceFromTheCameraLessThePlayerOffsetWhenAsked) {
  Overlay s;
  IndicatorTarget* t = s.Target("Fire", {0, 0, 20});
  EXPECT_FLOAT_EQ(t->GetDistanceFromCamera({0, 0, 0}, false), 20.0f);
  // The target's camera distance from the player is at its default, which takes off 11 m: 20 - 11
  // = 9.
  EXPECT_FLOAT_EQ(t->GetDistanceFromCamera({0, 0, 0}, true), 9.0f);
  s.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(t->indicator.distance, 20.0f);
  // The overlay's flag decides which of the two distances is stored, and the stored value changes
  // at the next step.
  s.overlay->removeCameraDistanceFromPlayer = true;
  s.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(t->indicator.distance, 9.0f);
}

TEST(OffscreenIndicatorTest, OnScreenTargetsGetABoxAndOthersAnArrowOnTheEdge) {
  Overlay s;
  IndicatorTarget* ahead = s.Target("Ahead", {0, 0, 20});
  // In front of the camera by 1 m but 100 m to the side, so far outside the view. The arrow sits
  // on the right edge less the margin, 800 - 40 = 760, at mid height because the target is level
  // with the camera.
  IndicatorTarget* right = s.Target("FarRight", {100, 0, 1});
  IndicatorTarget* behind = s.Target("BehindLeft", {-5, 0, -20});
  ahead->boxColor = {1, 0, 0, 1};
  right->arrowColor = {0, 1, 0, 1};
  s.world.Step(1.0 / 60.0);

  const IndicatorMarker& a = ahead->indicator;
  EXPECT_TRUE(a.visible && a.onScreen && a.showBox && !a.showArrow && a.showDistance);
  EXPECT_NEAR(a.screenPosition.x, 400.0f, 1e-2f);
  EXPECT_NEAR(a.screenPosition.y, 300.0f, 1e-2f);
  EXPECT_EQ(a.color, glm::vec4(1, 0, 0, 1));

  const IndicatorMarker& r = right->indicator;
  EXPECT_TRUE(r.visible && !r.onScreen && r.showArrow && !r.showBox);
  EXPECT_NEAR(r.screenPosition.x, 800.0f - 40.0f, 1e-2f);
  EXPECT_NEAR(r.screenPosition.y, 300.0f, 0.5f);
  EXPECT_NEAR(r.arrowAngle, 0.0f, 0.5f);
  EXPECT_EQ(r.color, glm::vec4(0, 1, 0, 1));

  const IndicatorMarker& b = behind->indicator;
  // A plain perspective divide would mirror a point behind the camera: -5 / -20 is positive and
  // would point right. The arrow must still go left.
  EXPECT_FALSE(b.onScreen);
  EXPECT_NEAR(b.screenPosition.x, 40.0f, 1e-2f);  // behind and to the left: the left edge
  // Angle 0 points right, and both 180 and -180 point left, so the sign is dropped.
  EXPECT_NEAR(std::fabs(b.arrowAngle), 180.0f, 0.5f);
}

TEST(OffscreenIndicatorTest, NeedFlagsDecideWhatIsDrawn) {
  Overlay s;
  IndicatorTarget* ahead = s.Target("Ahead", {0, 0, 20});
  IndicatorTarget* away = s.Target("Away", {0, 0, -20});
  ahead->needBoxIndicator = false;
  ahead->needDistanceText = false;
  away->needArrowIndicator = false;
  s.world.Step(1.0 / 60.0);
  // On screen just the box and the text can show, and both are off. The arrow flag is still on but
  // has no say here.
  EXPECT_FALSE(ahead->indicator.visible);
  EXPECT_TRUE(away->indicator.visible);  // the distance text alone
  EXPECT_FALSE(away->indicator.showArrow);
  EXPECT_TRUE(away->indicator.showDistance);
}

TEST(OffscreenIndicatorTest, TheResolvedCameraComesBeforeTheMainCamera) {
  Overlay s;
  GameObject* vehicleCam = s.world.CreateObject("VehicleCamera");
  vehicleCam->transform().SetPosition({0, 0, 10});
  Camera* vc = vehicleCam->AddComponent<Camera>();
  IndicatorTarget* t = s.Target("Fire", {0, 0, 30});
  EXPECT_EQ(s.overlay->ActiveCamera(), s.cam);
  s.overlay->cameraResolver = [&](World&) { return vc; };
  EXPECT_EQ(s.overlay->ActiveCamera(), vc);
  s.world.Step(1.0 / 60.0);
  // Measured from the resolved camera at z = 10, so 30 - 10 = 20; the main camera at the origin
  // would give 30.
  EXPECT_FLOAT_EQ(t->indicator.distance, 20.0f);

  s.overlay->cameraResolver = nullptr;
  // The vehicle camera is still active, but it lacks the main camera tag and so is not taken as a
  // fallback.
  s.camObject->SetActive(false);  // no camera at all: nothing is drawn
  s.world.Step(1.0 / 60.0);
  EXPECT_FALSE(t->indicator.visible);
}

}  // namespace
}  // namespace fr
