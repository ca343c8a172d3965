/*
 * Checks a camera that flies through the shots of a path and reports its start and end through
 * events. Flight() builds the camera with its list of paths and counts both events; the flight
 * then begins with the first step, or earlier through Begin(). It takes the first active path,
 * spends SegmentTime between neighbouring shots, waits HoldTime on the last one and then fires the
 * end event once. The last test uses that event to close a mission's intro.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "GuidanceTestSupport.h"
#include "game/guidance/CameraFlight.h"
#include "game/guidance/CutSceneCamera.h"

namespace game::test {
namespace {

class CameraFlightTest : public GuidanceTest {
 protected:
  // A path of three shots along x, each turned a further 30 degrees about y.
  fr::GameObject* Path(const std::string& name, float z) {
    fr::GameObject* path = Object(name);
    for (int i = 0; i < 3; ++i) {
      fr::GameObject* shot = Object(name + "Shot" + std::to_string(i), glm::vec3(10.0f * i, 5.0f, z), path);
      shot->transform().SetEulerAngles(glm::vec3(0.0f, 30.0f * i, 0.0f));
    }
    return path;
  }
  CameraFlight* Flight(std::vector<fr::GameObject*> paths) {
    flight_ = Object("IntroCamera")->AddComponent<CameraFlight>();
    for (fr::GameObject* p : paths) flight_->Paths.push_back(p);
    // Three shots make two segments, so a flight lasts 2 * 2 + 1 = 5 s.
    flight_->SegmentTime = 2.0f;
    flight_->HoldTime = 1.0f;
    flight_->OnFlightStart.AddListener([this] { ++starts_; });
    flight_->OnFlightEnd.AddListener([this] { ++ends_; });
    return flight_;
  }
  glm::vec3 At() const { return flight_->transform().position(); }
  float YawTo(float degrees) const {
    const glm::quat want = fr::Transform::QuatFromEuler(glm::vec3(0.0f, degrees, 0.0f));
    // Despite the name this is no angle but a measure of agreement, 1 when the camera has the
    // wanted yaw. The absolute value is needed because a quaternion and its negative are the same
    // rotation.
    return std::abs(glm::dot(flight_->transform().rotation(), want));
  }

  CameraFlight* flight_ = nullptr;
  int starts_ = 0;
  int ends_ = 0;
};

TEST_F(CameraFlightTest, ItFliesTheFirstActivePathThroughEveryShotAndEndsOnceAfterTheHold) {
  fr::GameObject* other = Path("Level1", 0.0f);
  other->SetActive(false);
  // The inactive path comes first in the list, and only the second lies at z = 50, so the position
  // shows which one was flown.
  Flight({other, Path("Level2", 50.0f)});
  Step();
  EXPECT_EQ(starts_, 1);
  EXPECT_TRUE(Near(At(), glm::vec3(0.0f, 5.0f, 50.0f)));
  Run(2.0);
  EXPECT_TRUE(Near(At(), glm::vec3(10.0f, 5.0f, 50.0f)));
  EXPECT_NEAR(YawTo(30.0f), 1.0f, 1e-4f);
  Run(2.0);
  EXPECT_TRUE(Near(At(), glm::vec3(20.0f, 5.0f, 50.0f)));
  EXPECT_EQ(flight_->Length(), 5.0f);
  // This brings the flight to 4.9 s, still in the hold; the next 0.2 s pass its end at 5 s.
  Run(0.9);
  EXPECT_EQ(ends_, 0);
  Run(0.2);
  EXPECT_EQ(ends_, 1);
  EXPECT_TRUE(flight_->Finished());
  Run(3.0);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(starts_, 1);
  EXPECT_TRUE(Near(At(), glm::vec3(20.0f, 5.0f, 50.0f)));
}

TEST_F(CameraFlightTest, BetweenShotsItMovesSmoothlyAndStaysNearTheLine) {
  Flight({Path("Level1", 0.0f)});
  Step();
  float lastX = At().x;
  // 200 steps of 0.02 s cover both 2 s segments. An overshoot at a shot would show as x running
  // backwards, a bulging curve as z leaving 0.
  for (int i = 0; i < 200; ++i) {
    Step();
    EXPECT_GE(At().x, lastX - 1e-4f);
    EXPECT_NEAR(At().z, 0.0f, 1e-4f);
    lastX = At().x;
  }
}

TEST_F(CameraFlightTest, AnEarlyBeginStartsTheFlightOnceAndAFrozenGameHoldsIt) {
  Flight({Path("Level1", 0.0f)});
  flight_->Begin();
  flight_->Begin();
  // The first step would start the flight by itself, so it too must notice that Begin() already
  // did.
  Step();
  EXPECT_EQ(starts_, 1);
  Run(1.0);
  const glm::vec3 held = At();
  world().time().timeScale = 0.0f;
  // Ten seconds is twice the whole flight, so a clock that ignored the time scale would have
  // reached the end.
  Run(10.0);
  EXPECT_TRUE(Near(At(), held));
  EXPECT_EQ(ends_, 0);
}

TEST_F(CameraFlightTest, WithoutAnActivePathItSaysSoAndEndsAtOnce) {
  fr::LogCapture cap;
  fr::GameObject* path = Path("Level1", 0.0f);
  path->SetActive(false);
  // Neither entry can be flown: one path is inactive, the other null.
  Flight({path, nullptr});
  Step();
  EXPECT_TRUE(cap.Has(fr::LogLevel::Error, "CameraFlight on IntroCamera has no active path!!!"));
  EXPECT_EQ(starts_, 1);
  // The end event fires even without a flight, so whatever waits for it, such as a mission intro,
  // still goes on.
  EXPECT_EQ(ends_, 1);
  Run(1.0);
  EXPECT_EQ(ends_, 1);
}

TEST_F(CameraFlightTest, TheFlightEndEndsAMissionIntroThroughItsCutScene) {
  Mission();
  Flight({Path("Level1", 0.0f)});
  auto* cut = flight_->gameObject().AddComponent<CutSceneCamera>();
  cut->CutSceneObject = &flight_->gameObject();
  // The flight knows nothing of the mission; this listener alone links its end to the cut scene,
  // which moves the phase from Intro to Briefing and hides the camera object.
  flight_->OnFlightEnd.AddListener([cut] { cut->EndCutScene(); });
  Run(4.9);
  EXPECT_EQ(gm_->Phase(), MissionPhase::Intro);
  Run(0.2);
  EXPECT_EQ(gm_->Phase(), MissionPhase::Briefing);
  EXPECT_FALSE(flight_->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
