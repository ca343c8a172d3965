/*
 * Puts water bodies into a fire one physics step at a time and checks how its emission falls, what
 * the mission display shows and what follows when it goes out. A test typically builds a
 * controller, a fire and a parked stream, runs one frame in which the fire sums its rates, then
 * moves the stream to the origin so that the following steps count as contact. That first frame
 * matters because the remaining fraction is measured against the total taken there. The fixture
 * keeps the latest fire, and the controller may be the real fire one, a robot double, both or
 * none.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FireWorldTestSupport.h"
#include "engine/EngineTypes.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/guidance/DirectionArrow.h"
#include "game/world/ParticleCollision.h"

namespace game::test {
namespace {

// Stands in for the robot mission controller ("RoboModeManager"): its fire display and what it is asked.
class RobotFireDouble : public fr::Component, public MissionController {
 public:
  // MakeRobot fills these references, and FireDisplayParts hands them out together as the robot
  // mission's display.
  fr::Ref<fr::Image> FireHealthBar;
  fr::Ref<fr::Slider> FireSlider;
  fr::Ref<fr::GameObject> FireHealthBG;
  fr::Ref<fr::GameObject> ExtinguishUIParticles;
  // A count rather than a flag, so a level completed twice by the same fire would show.
  int completes = 0;
  void LevelComplete() override { ++completes; }
  void FillFireSlider(float fraction) override {
    // The slider runs opposite to the fire: with 0.75 of it left the slider stands at 0.25.
    if (FireSlider) FireSlider->SetValue(1.0f - fraction);
  }
  FireDisplay FireDisplayParts() const override {
    // The values are matched by position: panel, slider, bar, effect. This differs from the order
    // of the fields above.
    return {FireHealthBG.Get(), FireSlider.Get(), FireHealthBar.Get(), ExtinguishUIParticles.Get()};
  }
  void GiveLevelCompleteReward(int) override {}
  void GiveRewardTime() override {}
  void GameOver() override {}
  fr::GameObject* MissionDrone() const override { return nullptr; }
};

// Stands in for the navigation arrow (registered type "Arrow").
class ArrowDouble : public fr::Component, public DirectionArrow {
 public:
  // Does nothing, since the arrow test looks only at whether the arrow's object is active.
  void SetTarget(fr::GameObject*) override {}
};

// Helpers act on fire_, so MakeFire must come before AddObjectives, Shrink, CutScene and Glow.
class ParticleCollisionTest : public FireWorldTest {
 protected:
  // A fire at the origin with one particle system per rate, a shrinking visual, a cut-scene copy
  // and a glow light; ObjectToDestroy is a separate object so the fire itself stays for later water.
  ParticleCollision* MakeFire(std::vector<float> rates, float ratio, bool final) {
    // A second call replaces fireObject_ and fire_; a test that still needs the earlier fire has
    // to keep its own pointer.
    fireObject_ = TriggerAt("Fire");
    fire_ = fireObject_->AddComponent<ParticleCollision>();
    fire_->ratio = ratio;
    fire_->IsFinalFire = final;
    for (size_t i = 0; i < rates.size(); ++i) {
      auto* system = Object("Flames " + std::to_string(i), glm::vec3(0.0f), fireObject_)->AddComponent<fr::ParticleSystem>();
      system->emissionRate = rates[i];
      // Appended and not cleared, so after a second MakeFire the index 0 still means the first
      // fire's system.
      systems_.push_back(system);
      fire_->Particles.push_back(system);
    }
    fire_->ObjectToShrink = Object("Visual", glm::vec3(0.0f), fireObject_);
    fire_->CutSceneFire = Object("CutSceneVisual");
    fire_->GlowLight = Object("Glow", glm::vec3(0.0f), fireObject_)->AddComponent<fr::Light>();
    fire_->ObjectToDestroy = Object("Remains");
    return fire_;
  }
  // The non-final fire's next objective, optional extras and the arrow, all hidden.
  void AddObjectives(bool optional) {
    fire_->SecondPoint = Hidden("SecondPoint");
    fire_->Arrow = Hidden("Arrow");
    if (!optional) return;
    fire_->ThirdPoint = Hidden("ThirdPoint");
    // Starts active, unlike the hidden points. The tests expect this reference to be empty one
    // frame after the fire is out, so the object is destroyed rather than just switched off.
    fire_->ObjectToDisable = Object("Blocker");
  }
  fr::GameObject* Stream(const std::string& name = "Stream") { return Body(name, Constants::WaterTag); }
  // The robot mission controller with its fire display (bar at 0.25, slider at 0.5, panel hidden).
  RobotFireDouble* MakeRobot() {
    fr::TypeRegistry& reg = fr::TypeRegistry::Get();
    // The type registry is shared by the whole process while the fixture is built anew for each
    // test, so the type is registered just once.
    if (!reg.Find<RobotFireDouble>())
      reg.Register<RobotFireDouble>("RoboModeManager")
          .Field("FireHealthBar", &RobotFireDouble::FireHealthBar)
          .Field("FireSlider", &RobotFireDouble::FireSlider)
          .Field("FireHealthBG", &RobotFireDouble::FireHealthBG)
          .Field("ExtinguishUIParticles", &RobotFireDouble::ExtinguishUIParticles)
          .Op("LevelComplete", &RobotFireDouble::LevelComplete)
          .Op("FillFireSlider", &RobotFireDouble::FillFireSlider);
    auto* robot = Object("RoboModeManager")->AddComponent<RobotFireDouble>();
    // Makes the double reachable as the robot controller; having the component in the scene does
    // not by itself put it under that kind.
    MissionController::Register(MissionController::Kind::Robot, robot);
    robot->FireHealthBG = Hidden("RoboFireHealthBG");
    robot->FireHealthBar = Object("RoboFireHealthBar", glm::vec3(0.0f), robot->FireHealthBG.Get())->AddComponent<fr::Image>();
    // The starting values 0.25 and 0.5 differ from the 0 and 1 the fire writes at its ends, so an
    // untouched display can be told from an updated one.
    robot->FireHealthBar->SetFillAmount(0.25f);
    robot->FireSlider = Hidden("RoboFireSlider")->AddComponent<fr::Slider>();
    robot->FireSlider->SetValue(0.5f);
    robot->ExtinguishUIParticles = Hidden("RoboExtinguishUIParticles");
    return robot;
  }
  // Reads x alone, so these helpers would not notice a visual that shrinks unevenly.
  float Shrink() const { return fire_->ObjectToShrink->transform().localScale().x; }
  float CutScene() const { return fire_->CutSceneFire->transform().localScale().x; }
  float Glow() const { return fire_->GlowLight->intensity; }

  fr::GameObject* fireObject_ = nullptr;
  ParticleCollision* fire_ = nullptr;
  std::vector<fr::ParticleSystem*> systems_;
};

TEST_F(ParticleCollisionTest, TheFirstFrameSumsTheRatesAndShowsTheDisplayAtFullStrength) {
  GameManager* gm = MakeGameManager();
  MakeFire({4.0f, 6.0f}, 0.5f, true);
  Step();
  EXPECT_FLOAT_EQ(fire_->TotalEmissionRate, 10.0f);
  EXPECT_FLOAT_EQ(fire_->CurrentEmissionRate, 10.0f);
  EXPECT_FLOAT_EQ(fire_->RemainingFraction(), 1.0f);
  EXPECT_FLOAT_EQ(gm->FireHealthBar->fillAmount(), 1.0f);
  // The slider starts at 1 although it later shows 1 minus the fraction: the first step of water
  // in the rate test takes it from 1 to 0.1.
  EXPECT_FLOAT_EQ(gm->FireSlider->value(), 1.0f);
}

// Streams times steps is 10 in each case, the fire's whole emission at 1.0 per stream and step.
struct RateCase {
  int streams;
  int stepsToOut;
};
// GoogleTest picks this up to name the case in its output instead of dumping the struct's bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.streams << " stream(s), out at step " << c.stepsToOut; }

class ParticleCollisionRateTest : public ParticleCollisionTest, public ::testing::WithParamInterface<RateCase> {};

// Two systems summing to 10, ratio 0.5: each stream takes 1.0 per physics step.
TEST_P(ParticleCollisionRateTest, EachStreamLowersEverySystemOncePerStep) {
  const RateCase c = GetParam();
  GameManager* gm = MakeGameManager();
  MakeFire({5.0f, 5.0f}, 0.5f, true);
  std::vector<fr::GameObject*> streams;
  for (int i = 0; i < c.streams; ++i) streams.push_back(Stream("Stream " + std::to_string(i)));
  // The fire must take its total before the water arrives, so the streams stay parked for this
  // frame.
  Step();
  for (fr::GameObject* s : streams) s->transform().SetPosition(glm::vec3(0.0f));

  // Stops one step short of the end, because the display jumps to its finished state when the fire
  // goes out and no longer follows f.
  for (int step = 1; step < c.stepsToOut; ++step) {
    Step();
    // For two streams at step 3: lowered is 6, the total is 4, each system is at 2, f is 0.4 and
    // the slider shows 0.6.
    const float lowered = 1.0f * static_cast<float>(c.streams * step);
    const float f = (10.0f - lowered) / 10.0f;
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_FLOAT_EQ(fire_->CurrentEmissionRate, 10.0f - lowered);
    EXPECT_FLOAT_EQ(systems_[0]->emissionRate, 5.0f - lowered / 2.0f);
    EXPECT_FLOAT_EQ(systems_[1]->emissionRate, 5.0f - lowered / 2.0f);
    EXPECT_FLOAT_EQ(gm->FireHealthBar->fillAmount(), f);
    EXPECT_FLOAT_EQ(gm->FireSlider->value(), 1.0f - f);
    EXPECT_FLOAT_EQ(Shrink(), f);
    EXPECT_FLOAT_EQ(CutScene(), f);
    EXPECT_FLOAT_EQ(Glow(), f);
    EXPECT_FALSE(fire_->IsExtinguished);
    EXPECT_FALSE(gm->MissionEnded());
  }

  Step();
  EXPECT_TRUE(fire_->IsExtinguished);
  EXPECT_FLOAT_EQ(fire_->CurrentEmissionRate, 0.0f);
  EXPECT_EQ(Shrink(), 0.0f);
  EXPECT_EQ(CutScene(), 0.0f);
  // Once the fire is out the bar is full again instead of empty, while the slider drops to 0;
  // neither continues the values from the loop.
  EXPECT_FLOAT_EQ(gm->FireHealthBar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(gm->FireSlider->value(), 0.0f);
  EXPECT_TRUE(gm->MissionEnded());
}

INSTANTIATE_TEST_SUITE_P(Streams, ParticleCollisionRateTest,
                         ::testing::Values(RateCase{1, 10}, RateCase{2, 5}));

struct ThresholdCase {
  // With a single system the ratio is also what the total loses per step, which keeps the cases
  // easy to work out.
  float rate;  // one particle system
  float ratio;
  int outStep;  // first physics step with water inside in which the fire is out
};
void PrintTo(const ThresholdCase& c, std::ostream* os) {
  *os << "rate " << c.rate << ", ratio " << c.ratio << ", out at step " << c.outStep;
}

class ParticleCollisionThresholdTest : public ParticleCollisionTest,
                                       public ::testing::WithParamInterface<ThresholdCase> {};

// 0.15 is an absolute emission rate: a fire of 100 burns until its total is down to 0.15 or less,
// not until 15 % of it is left.
TEST_P(ParticleCollisionThresholdTest, TheFireIsOutOnceTheTotalIsAtOrBelowTheAbsoluteThreshold) {
  const ThresholdCase c = GetParam();
  MakeGameManager();
  MakeFire({c.rate}, c.ratio, false);
  // A fire that is not final opens SecondPoint when it goes out, which gives the test a visible
  // result besides the flag.
  AddObjectives(false);
  fr::GameObject* stream = Stream();
  Step();
  stream->transform().SetPosition(glm::vec3(0.0f));
  // Does not run at all for outStep 1. The assert ends the test at the first early extinction
  // rather than reporting up to 99 failures.
  for (int step = 1; step < c.outStep; ++step) {
    Step();
    ASSERT_FALSE(fire_->IsExtinguished) << "step " << step << " total " << fire_->CurrentEmissionRate;
  }
  Step();
  EXPECT_TRUE(fire_->IsExtinguished) << "total " << fire_->CurrentEmissionRate;
  EXPECT_TRUE(fire_->SecondPoint->activeSelf());
}

// 0.15 with ratio 0 is out at once because the limit itself counts; 1.15 falls to 0.15 in one
// step, but 1.2 falls to 0.2 and needs a second. A fire of 100 still has 1 left after 99 steps,
// where a limit of 15 % would have ended it at step 85.
INSTANTIATE_TEST_SUITE_P(Totals, ParticleCollisionThresholdTest,
                         ::testing::Values(ThresholdCase{0.15f, 0.0f, 1}, ThresholdCase{0.1f, 0.05f, 1},
                                           ThresholdCase{1.15f, 1.0f, 1}, ThresholdCase{1.2f, 1.0f, 2},
                                           ThresholdCase{100.0f, 1.0f, 100}));

// True builds a fire with an empty system list, false one with two systems at rate 0; both add up
// to a total of 0.
class ParticleCollisionZeroTest : public ParticleCollisionTest, public ::testing::WithParamInterface<bool> {};

// The remaining fraction of a fire without emission is 0, never a division by zero.
TEST_P(ParticleCollisionZeroTest, AFireWithoutEmissionHasNothingLeftAndGoesOutAtTheFirstContact) {
  const bool noSystems = GetParam();
  GameManager* gm = MakeGameManager();
  MakeFire(noSystems ? std::vector<float>{} : std::vector<float>{0.0f, 0.0f}, 0.5f, false);
  AddObjectives(false);
  fr::GameObject* stream = Stream();
  Step();
  EXPECT_EQ(fire_->TotalEmissionRate, 0.0f);
  // Dividing 0 by 0 would give NaN, which equals nothing, so this comparison would fail on it.
  EXPECT_EQ(fire_->RemainingFraction(), 0.0f);

  stream->transform().SetPosition(glm::vec3(0.0f));
  // A total of 0 is already under the limit, so a single step of contact is enough.
  Step();
  EXPECT_TRUE(fire_->IsExtinguished);
  EXPECT_EQ(Shrink(), 0.0f);
  EXPECT_EQ(CutScene(), 0.0f);
  EXPECT_FALSE(std::isnan(Glow()));
  EXPECT_EQ(Glow(), 0.0f);
  EXPECT_FLOAT_EQ(gm->FireHealthBar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(gm->FireSlider->value(), 0.0f);
  EXPECT_TRUE(fire_->SecondPoint->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Emission, ParticleCollisionZeroTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and each must be unique within the suite.
                           return std::string(info.param ? "NoSystems" : "SystemsAtZero");
                         });

TEST_F(ParticleCollisionTest, WaterEnteringShowsTheDisplayAndLeavingStopsOnlyTheEffect) {
  GameManager* gm = MakeGameManager();
  // A rate of 100 at 1 per step keeps the fire burning through the whole test, so going out does
  // not disturb the display checks.
  MakeFire({100.0f}, 1.0f, true);
  fr::GameObject* stream = Stream();
  Step();
  // The first frame fills in the bar and slider values but leaves the panel and the slider hidden
  // until water arrives.
  EXPECT_FALSE(gm->FireHealthBG->activeSelf());
  EXPECT_FALSE(gm->FireSlider->gameObject().activeSelf());

  stream->transform().SetPosition(glm::vec3(0.0f));
  Step();
  EXPECT_TRUE(gm->ExtinguishUIParticles->activeSelf());
  EXPECT_TRUE(gm->FireHealthBG->activeSelf());
  EXPECT_TRUE(gm->FireSlider->gameObject().activeSelf());

  stream->transform().SetPosition(Away());
  Step();
  EXPECT_FALSE(gm->ExtinguishUIParticles->activeSelf());
  EXPECT_TRUE(gm->FireHealthBG->activeSelf());
  EXPECT_TRUE(gm->FireSlider->gameObject().activeSelf());
  // One step of contact cost 1.0, and the step in which the water left cost nothing.
  EXPECT_FLOAT_EQ(fire_->CurrentEmissionRate, 99.0f);

  // A panel that is already shown leaves the slider as it is.
  gm->FireSlider->gameObject().SetActive(false);
  stream->transform().SetPosition(glm::vec3(0.0f));
  Step();
  EXPECT_TRUE(gm->ExtinguishUIParticles->activeSelf());
  EXPECT_FALSE(gm->FireSlider->gameObject().activeSelf());
}

TEST_F(ParticleCollisionTest, OnlyWaterLowersTheFire) {
  GameManager* gm = MakeGameManager();
  MakeFire({10.0f}, 1.0f, true);
  // Built just like a stream apart from its tag, so the tag alone decides; three steps of water
  // would have left 7.
  fr::GameObject* player = Body("FireFighter", Constants::PlayerTag);
  Step();
  player->transform().SetPosition(glm::vec3(0.0f));
  Step(3);
  EXPECT_FLOAT_EQ(fire_->CurrentEmissionRate, 10.0f);
  EXPECT_FLOAT_EQ(systems_[0]->emissionRate, 10.0f);
  EXPECT_FALSE(gm->ExtinguishUIParticles->activeSelf());
  EXPECT_FALSE(gm->FireHealthBG->activeSelf());
}

TEST_F(ParticleCollisionTest, TheFinalFireCompletesTheLevelOnceAndIgnoresLaterWater) {
  GameManager* gm = MakeGameManager();
  MakeSoundManager();
  // Rate 1 and ratio 1 put the fire out in the first step of contact.
  MakeFire({1.0f}, 1.0f, true);
  fr::GameObject* stream = Stream();
  Constants::CurrentMode = 1;
  Constants::CurrentLevel = 0;
  // A known balance other than zero, so the check at the end shows the reward being added and not
  // merely stored.
  prefs().SetInt(Constants::CoinsKey, 40);
  Step();
  const int reward = Constants::RewardCoinsOnLevelComplete;
  // With a reward of 0 the final coin check would pass even if nothing were paid.
  ASSERT_GT(reward, 0);

  fr::LogCapture cap;
  stream->transform().SetPosition(glm::vec3(0.0f));
  Step();
  ASSERT_TRUE(fire_->IsExtinguished);
  EXPECT_TRUE(gm->MissionEnded());
  // The sound manager has no sources and logs one error line per effect asked for, so counting
  // lines counts plays. The prefix has to match the logged text exactly, spelling included.
  EXPECT_EQ(ErrorsStartingWith(cap, "Extinguish Complete Sond"), 1);
  Step();
  // Looked at one frame after the fire went out, when the destroyed object's reference reads as
  // empty.
  EXPECT_FALSE(fire_->ObjectToDestroy);

  // Water that stays, leaves and comes back changes nothing any more.
  gm->FireHealthBar->SetFillAmount(0.3f);
  // Like the 0.3 above and the scale of 2 below, a value that a finished fire would not write, so
  // a stray update would show.
  gm->FireSlider->SetValue(0.4f);
  fire_->ObjectToShrink->transform().SetLocalScale(glm::vec3(2.0f));
  Step(5);
  stream->transform().SetPosition(Away());
  Step();
  // Leaving and returning makes a new entry, so this covers the entry handling as well as the
  // steady contact before it.
  stream->transform().SetPosition(glm::vec3(0.0f));
  Step(5);
  EXPECT_FLOAT_EQ(fire_->CurrentEmissionRate, 0.0f);
  EXPECT_FLOAT_EQ(systems_[0]->emissionRate, 0.0f);
  EXPECT_FLOAT_EQ(gm->FireHealthBar->fillAmount(), 0.3f);
  EXPECT_FLOAT_EQ(gm->FireSlider->value(), 0.4f);
  EXPECT_FLOAT_EQ(Shrink(), 2.0f);
  EXPECT_FALSE(gm->ExtinguishUIParticles->activeSelf());
  EXPECT_EQ(ErrorsStartingWith(cap, "Extinguish Complete Sond"), 1);

  // The reward is paid once, after the panel delay.
  Run(1.5);
  EXPECT_TRUE(gm->LevelCompletePanel->activeSelf());
  EXPECT_EQ(prefs().GetInt(Constants::CoinsKey, 0), 40 + reward);
}

TEST_F(ParticleCollisionTest, ANonFinalFirePutsEveryRoleAwayAndOpensTheNextObjectiveOnce) {
  GameManager* gm = MakeGameManager();
  MakeSoundManager();
  MakeFire({2.0f}, 1.0f, false);
  AddObjectives(true);
  fr::GameObject* stream = Stream();
  Step();
  // Puts a role in play, so the empty crew expected later is a real change.
  gm->SwitchRole(CrewRole::Ladder);

  fr::LogCapture cap;
  stream->transform().SetPosition(glm::vec3(0.0f));
  // A rate of 2 at 1 per step takes exactly two steps.
  Step(2);
  ASSERT_TRUE(fire_->IsExtinguished);
  EXPECT_FALSE(gm->MissionEnded());
  EXPECT_FALSE(gm->FireFighterUsed());
  EXPECT_FALSE(gm->HosePipeUsed());
  EXPECT_FALSE(gm->TruckControlsUsed());
  EXPECT_FALSE(gm->RCTruckControlsUsed());
  EXPECT_FALSE(gm->DroneUsed());
  // Compared with a default crew, so a field the single checks above do not cover must be back at
  // its default too.
  EXPECT_EQ(gm->Crew(), FireCrew{});
  EXPECT_TRUE(fire_->SecondPoint->activeSelf());
  EXPECT_TRUE(fire_->ThirdPoint->activeSelf());
  EXPECT_TRUE(fire_->Arrow->activeSelf());
  EXPECT_EQ(ErrorsStartingWith(cap, "Extinguish Complete Sond"), 1);
  Step();
  EXPECT_FALSE(fire_->ObjectToDisable);
  EXPECT_FALSE(fire_->ObjectToDestroy);

  // The next crew role is on the way; later water on the old fire must not end it.
  gm->SwitchRole(CrewRole::FireFighter, HandTool::Extinguisher);
  fire_->SecondPoint->SetActive(false);
  fire_->Arrow->SetActive(false);
  Step(5);
  EXPECT_TRUE(gm->FireFighterUsed());
  EXPECT_FALSE(fire_->SecondPoint->activeSelf());
  EXPECT_FALSE(fire_->Arrow->activeSelf());
  EXPECT_EQ(ErrorsStartingWith(cap, "Extinguish Complete Sond"), 1);
}

TEST_F(ParticleCollisionTest, WithoutAMissionControllerANonFinalFireOpensItsObjectiveAndAFinalOneJustGoesOut) {
  MakeFire({1.0f}, 1.0f, false);
  AddObjectives(false);
  fr::GameObject* stream = Stream();
  Step();
  stream->transform().SetPosition(glm::vec3(0.0f));
  Step();
  EXPECT_TRUE(fire_->IsExtinguished);
  EXPECT_TRUE(fire_->SecondPoint->activeSelf());
  EXPECT_TRUE(fire_->Arrow->activeSelf());

  // Kept because the next MakeFire overwrites fire_.
  ParticleCollision* first = fire_;
  // Moves the first fire off the stream, which stays at the origin, so only the second one is in
  // the water.
  fireObject_->transform().SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
  MakeFire({1.0f}, 1.0f, true);
  // Two frames: room for the new fire to sum its rates and then for water that is already in place
  // to put it out.
  Step();
  Step();
  EXPECT_TRUE(fire_->IsExtinguished);
  EXPECT_EQ(Shrink(), 0.0f);
  EXPECT_TRUE(first->IsExtinguished);
}

TEST_F(ParticleCollisionTest, InARobotMissionTheFireDrivesTheRobotDisplayAndCompletesItsLevel) {
  RobotFireDouble* robot = MakeRobot();
  MakeSoundManager();
  // The total is 4 and a stream takes 1 per step, so one step leaves 0.75 on the bar and puts the
  // slider at 0.25.
  MakeFire({2.0f, 2.0f}, 0.5f, true);
  fr::GameObject* stream = Stream();
  Step();
  EXPECT_FLOAT_EQ(robot->FireHealthBar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(robot->FireSlider->value(), 0.5f);  // its slider is not touched at the start

  stream->transform().SetPosition(glm::vec3(0.0f));
  Step();
  EXPECT_TRUE(robot->ExtinguishUIParticles->activeSelf());
  EXPECT_TRUE(robot->FireHealthBG->activeSelf());
  EXPECT_TRUE(robot->FireSlider->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(robot->FireHealthBar->fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(robot->FireSlider->value(), 0.25f);

  stream->transform().SetPosition(Away());
  Step();
  EXPECT_FALSE(robot->ExtinguishUIParticles->activeSelf());
  EXPECT_TRUE(robot->FireHealthBG->activeSelf());
  EXPECT_FALSE(fire_->IsExtinguished);
  EXPECT_EQ(robot->completes, 0);
  stream->transform().SetPosition(glm::vec3(0.0f));
  // Three steps use up the remaining 3; the other two check that the level is not completed a
  // second time.
  Step(5);
  ASSERT_TRUE(fire_->IsExtinguished);
  EXPECT_FLOAT_EQ(robot->FireHealthBar->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(robot->FireSlider->value(), 0.0f);
  EXPECT_EQ(robot->completes, 1);
}

TEST_F(ParticleCollisionTest, AFinalFireCompletesOnlyTheFireControllerWhenBothExist) {
  GameManager* gm = MakeGameManager();
  RobotFireDouble* robot = MakeRobot();
  MakeFire({1.0f}, 1.0f, true);
  fr::GameObject* stream = Stream();
  Step();
  stream->transform().SetPosition(glm::vec3(0.0f));
  Step();
  ASSERT_TRUE(fire_->IsExtinguished);
  EXPECT_TRUE(gm->MissionEnded());
  EXPECT_EQ(robot->completes, 0);
  // Still the value from MakeRobot, so with both controllers present the robot display is left
  // alone.
  EXPECT_FLOAT_EQ(robot->FireSlider->value(), 0.5f);
}

TEST_F(ParticleCollisionTest, ANonFinalRobotFireOpensTheNextObjectiveAndShowsTheSceneArrow) {
  // Registered under the name of the real arrow, and just once per process, so the fire can find
  // the double by type.
  if (!fr::TypeRegistry::Get().Find<ArrowDouble>()) fr::TypeRegistry::Get().Register<ArrowDouble>("Arrow");
  RobotFireDouble* robot = MakeRobot();
  MakeFire({1.0f}, 1.0f, false);
  fire_->SecondPoint = Hidden("SecondPoint");
  fire_->ThirdPoint = Hidden("ThirdPoint");
  fire_->ObjectToDisable = Object("Blocker");
  // fire_->Arrow stays unset here, so the fire has to find this arrow in the scene even though its
  // object is hidden.
  fr::GameObject* arrow = Hidden("SceneArrow");
  arrow->AddComponent<ArrowDouble>();
  fr::GameObject* stream = Stream();
  Step();
  stream->transform().SetPosition(glm::vec3(0.0f));
  Step();
  ASSERT_TRUE(fire_->IsExtinguished);
  EXPECT_EQ(robot->completes, 0);
  EXPECT_TRUE(fire_->SecondPoint->activeSelf());
  EXPECT_TRUE(fire_->ThirdPoint->activeSelf());
  EXPECT_TRUE(arrow->activeSelf());
  Step();
  EXPECT_FALSE(fire_->ObjectToDisable);
}

TEST_F(ParticleCollisionTest, AFireLoadsFromASceneFileAndItsDesignerDataIsChecked) {
  // Opened before loading, because the designer data errors are logged during the load.
  fr::LogCapture cap;
  fr::RegisterEngineTypes(fr::TypeRegistry::Get());
  RegisterWorldTypes(fr::TypeRegistry::Get());
  // References are written as # and an id, and may point to an object further down, as the one to
  // next does. BadFire leaves out what the fire needs, to draw the errors.
  fr::SceneFile::LoadText(world(), R"({"objects": [
    {"id": "fire", "name": "Fire",
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "ParticleCollision", "ratio": 0.5, "IsFinalFire": false,
                     "Particles": ["#flames", "#smoke"], "ObjectToShrink": "#visual", "GlowLight": "#glow",
                     "SecondPoint": "#next"}],
     "children": [{"id": "flames", "name": "Flames", "components": [{"type": "ParticleSystem", "emissionRate": 3}]},
                  {"id": "smoke", "name": "Smoke", "components": [{"type": "ParticleSystem", "emissionRate": 1}]},
                  {"id": "visual", "name": "Visual"},
                  {"id": "glow", "name": "Glow", "components": [{"type": "Light"}]}]},
    {"id": "next", "name": "Next", "active": false},
    {"id": "bad", "name": "BadFire", "components": [{"type": "ParticleCollision", "IsFinalFire": false}]}]})",
                          "fire.json");
  std::vector<std::string> problems;
  for (const std::string& text : cap.Texts(fr::LogLevel::Error))
    if (text.rfind("Scene file fire.json: ", 0) == 0) problems.push_back(text);
  // Compared as a list, so the order counts as well: missing fields first, then the rule on
  // SecondPoint. BadFire has no Particles either, yet that is no error, since a fire may have
  // none.
  const std::vector<std::string> expected = {
      "Scene file fire.json: BadFire: ParticleCollision.ObjectToShrink: required value is missing",
      "Scene file fire.json: BadFire: ParticleCollision.GlowLight: required value is missing",
      "Scene file fire.json: BadFire: ParticleCollision.SecondPoint: a fire that is not the final one needs SecondPoint"};
  EXPECT_EQ(problems, expected);

  fr::GameObject* fireObject = world().Find("Fire");
  ASSERT_NE(fireObject, nullptr);
  auto* fire = fireObject->GetComponent<ParticleCollision>();
  ASSERT_NE(fire, nullptr);
  fr::GameObject* stream = Stream();
  Step();
  EXPECT_FLOAT_EQ(fire->TotalEmissionRate, 4.0f);
  stream->transform().SetPosition(glm::vec3(0.0f));
  Step(3);
  // 4 minus three steps of 1.0. The total keeps falling at that pace although the smoke's own rate
  // of 1, at 0.5 per step, is used up after two.
  EXPECT_FLOAT_EQ(fire->CurrentEmissionRate, 1.0f);
  Step();
  EXPECT_TRUE(fire->IsExtinguished);
  EXPECT_TRUE(world().Find("Next") != nullptr);
}

}  // namespace
}  // namespace game::test
