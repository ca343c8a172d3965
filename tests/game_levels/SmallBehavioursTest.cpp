/*
 * Exercises small fire-mission components by building objects in a test world, stepping it and
 * reading back what changed: door and position for the rider, emission for the siren, the screen
 * rectangle for the camera. The later tests go through the type registry instead, loading a level
 * from JSON and calling operations by name. That registry is reached through one Get() and
 * outlives a single test, so what one test registers is still there for the next. Static values
 * such as Constants::SceneToLoad and Constants::CurrentLevel also carry state between components.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/EngineTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/missions/fire/CameraViewPortChange.h"
#include "game/missions/fire/CheckPoint.h"
#include "game/missions/fire/FireFighterDestination.h"
#include "game/missions/fire/Rider.h"
#include "game/missions/fire/Siren.h"

namespace game::test {
namespace {

using fr::LogLevel;

// Remembers the game time of the last physics step.
class StepClock : public fr::Component {
 public:
  // Asks for physics steps at construction, so the recorded time belongs to the same steps that
  // drive the component under test.
  StepClock() { WantPhysicsStep(); }
  void OnPhysicsStep() override { lastStepTime = time().time; }
  // Stays negative until a step has run, which keeps "never stepped" apart from a step at time
  // zero.
  double lastStepTime = -1.0;
};

// Adds a builder for animated doors to the level fixture. A door can be made inactive, which lets
// the rider tests check how one is picked from a list.
class SmallBehavioursTest : public LevelsTest {
 protected:
  // A door animator with the two door states.
  fr::Animator* Door(const std::string& name, bool active) {
    // Built on the first call and then shared by every door of this program run. It is handed out
    // as a pointer to const, so no test can change the states another test relies on.
    static auto controller = [] {
      auto c = std::make_shared<fr::AnimatorController>("Door");
      c->AddState("Closed", 1.0f).AddState(Constants::OpenDoorAnimation, 1.0f).AddState(Constants::CloseDoorAnimation, 1.0f);
      return std::shared_ptr<const fr::AnimatorController>(c);
    }();
    fr::GameObject* o = Object(name);
    auto* animator = o->AddComponent<fr::Animator>();
    animator->SetController(controller);
    o->SetActive(active);
    return animator;
  }
};

// ---------------------------------------------------------------- rider

TEST_F(SmallBehavioursTest, TheRiderOpensTheFirstActiveDoorSitsAndLeavesAfterClosingIt) {
  // Set by the scene's build function, which holds it by reference. It therefore tells whether the
  // loading scene was really built, not just named.
  bool loading = false;
  world().RegisterScene(Constants::LoadingScene, fr::SceneFromFunction([&loading](fr::World&) { loading = true; }));
  fr::Animator* hiddenDoor = Door("Left door", false);
  fr::Animator* door = Door("Right door", true);
  fr::GameObject* riderObject = Object("Rider");
  auto* rider = riderObject->AddComponent<Rider>();
  // The inactive door stands first on purpose: picking simply the first entry would return
  // hiddenDoor and fail the check below.
  rider->Door = {hiddenDoor, door};
  rider->DoorLocation = Object("DoorLocation", glm::vec3(2.0f, 0.0f, 1.0f));
  rider->DoorLocation->transform().SetEulerAngles(glm::vec3(0.0f, -90.0f, 0.0f));
  rider->SitLocation = Object("SitLocation", glm::vec3(2.5f, 1.0f, 0.0f));
  world().Step(0.02);

  EXPECT_EQ(rider->ActiveDoor(), door);
  rider->OpenDoor();
  EXPECT_EQ(door->currentStateName(), Constants::OpenDoorAnimation);
  EXPECT_TRUE(Near(riderObject->transform().position(), glm::vec3(2.0f, 0.0f, 1.0f)));
  // A heading of -90 degrees may be read back as 270, since -90 + 360 = 270. Both describe the
  // same rotation, so either is accepted.
  EXPECT_TRUE(Near(riderObject->transform().eulerAngles(), glm::vec3(0.0f, 270.0f, 0.0f)) ||
              Near(riderObject->transform().eulerAngles(), glm::vec3(0.0f, -90.0f, 0.0f)));

  rider->Sit();
  EXPECT_TRUE(Near(riderObject->transform().position(), glm::vec3(2.5f, 1.0f, 0.0f)));
  EXPECT_TRUE(Near(riderObject->transform().localScale(), glm::vec3(0.8f)));

  rider->CloseDoor();
  EXPECT_EQ(door->currentStateName(), Constants::CloseDoorAnimation);
  // The two runs bracket the delay after closing the door: at 0.4 s nothing has changed, at 0.6 s
  // the change is done. A delay outside that window fails one of the two groups of checks.
  Run(0.4);
  EXPECT_FALSE(loading);
  EXPECT_EQ(Constants::SceneToLoad, "Main Menu");
  Run(0.2);
  // Leaving takes two values: the final target goes into SceneToLoad, while the scene actually
  // entered is the loading scene.
  EXPECT_EQ(Constants::SceneToLoad, Constants::LevelSelectionScene);
  EXPECT_TRUE(loading);
  EXPECT_EQ(world().activeSceneName(), Constants::LoadingScene);
}

TEST_F(SmallBehavioursTest, ARiderWithoutAnActiveDoorStillMoves) {
  fr::LogCapture cap;
  auto* rider = Object("Rider")->AddComponent<Rider>();
  // Covers both kinds of unusable entry at once, an inactive door and a null one. Each has to be
  // passed over, which leaves ActiveDoor null.
  rider->Door = {Door("Only door", false), nullptr};
  rider->DoorLocation = Object("DoorLocation", glm::vec3(1.0f, 0.0f, 0.0f));
  world().Step(0.02);
  EXPECT_EQ(rider->ActiveDoor(), nullptr);
  rider->OpenDoor();
  // A missing door is logged as an error but does not stop OpenDoor: the rider is still placed at
  // DoorLocation.
  EXPECT_TRUE(cap.Has(LogLevel::Error, "No Active Door in Rider Rider!!!"));
  EXPECT_TRUE(Near(rider->transform().position(), glm::vec3(1.0f, 0.0f, 0.0f)));
}

// ---------------------------------------------------------------- siren light

TEST_F(SmallBehavioursTest, TheSirenPulseIsATriangleWaveOfOneSecond) {
  struct Case {
    double t;
    float v;
  };
  // The value climbs from 0 to 1 in the first half second and falls back in the second half. At
  // 1.1 the fraction is 0.1, giving 2 × 0.1 = 0.2; at 10.9 it is 0.9, giving 2 × (1 - 0.9) = 0.2.
  for (Case c : {Case{0.0, 0.0f}, Case{0.25, 0.5f}, Case{0.5, 1.0f}, Case{0.75, 0.5f}, Case{1.0, 0.0f},
                 Case{1.1, 0.2f}, Case{2.5, 1.0f}, Case{10.9, 0.2f}}) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(Siren::Pulse(c.t), c.v, 1e-5f);
  }
}

TEST_F(SmallBehavioursTest, TheSirenWritesThePulseIntoItsOwnMaterialsEmissionEachPhysicsStep) {
  auto shared = std::make_shared<fr::Material>("Siren glass");
  fr::GameObject* light = Object("SirenLight");
  auto* renderer = light->AddComponent<fr::MeshRenderer>();
  renderer->SetSharedMaterial(shared);
  auto* siren = light->AddComponent<Siren>();
  siren->Mat = renderer;
  auto* clock = light->AddComponent<StepClock>();  // runs right after the siren in each step
  for (int k = 0; k < 3; ++k) {
    Run(0.16);
    // The expected value uses the time of the last physics step. Run may end with the game time
    // already past that step, and the pulse at that later time would differ.
    const float v = Siren::Pulse(clock->lastStepTime);
    EXPECT_TRUE(renderer->hasOwnMaterial());
    const glm::vec4 emission = renderer->sharedMaterial()->GetColor(fr::Material::kEmissionColor);
    EXPECT_NEAR(emission.r, v, 1e-4f);
    // Red and alpha carry the same pulse, while green and blue are only required to equal each
    // other.
    EXPECT_EQ(emission.r, emission.a);
    EXPECT_EQ(emission.g, emission.b);
  }
  // The shared material keeps its black emission.
  EXPECT_EQ(shared->GetColor(fr::Material::kEmissionColor), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

  auto* bare = Object("Bare")->AddComponent<Siren>();  // no renderer: nothing happens
  Run(0.04);
  EXPECT_FALSE(bare->Mat);
}

// ---------------------------------------------------------------- camera screen area

TEST_F(SmallBehavioursTest, TheCameraDrawsIntoStartCordWhileTheObjectIsActiveAndIntoEndCordAfter) {
  auto* camera = Object("LadderCamera")->AddComponent<fr::Camera>();
  // Created hidden so that cam and both rectangles are filled in before the first activation,
  // which is what writes StartCord.
  fr::GameObject* view = Hidden("LadderView");
  auto* change = view->AddComponent<CameraViewPortChange>();
  change->cam = camera;
  change->StartCord = fr::Camera::Rect{0.5f, 0.0f, 0.5f, 1.0f};
  change->EndCord = fr::Camera::Rect{0.0f, 0.0f, 1.0f, 1.0f};
  // Differs from both StartCord and EndCord, so a match below proves that the component wrote the
  // rectangle.
  camera->rect = fr::Camera::Rect{0.1f, 0.1f, 0.2f, 0.2f};
  view->SetActive(true);
  EXPECT_EQ(camera->rect, change->StartCord);
  view->SetActive(false);
  EXPECT_EQ(camera->rect, change->EndCord);
  change->cam = nullptr;
  view->SetActive(true);  // without a camera nothing happens
  EXPECT_EQ(camera->rect, change->EndCord);
}

// ---------------------------------------------------------------- field tables

TEST_F(SmallBehavioursTest, AnObjectiveLevelLoadsFromASceneFileByName) {
  // The registry is shared by the whole process, so the flag keeps a repeated run of this test
  // from registering the engine types again.
  static bool engineTypes = false;
  if (!engineTypes) {
    fr::RegisterEngineTypes(fr::TypeRegistry::Get());
    RegisterLevelLayoutTypes(fr::TypeRegistry::Get());
    engineTypes = true;
  }
  fr::LogCapture cap;
  // A value of the form "#id" refers to the object with that id, or to the component of the
  // fitting type on it. Three entries break rules on purpose: the chain has a single point, and
  // "Bad" has both an unknown action name and no ParkSpot. The level itself starts inactive.
  auto roots = fr::SceneFile::Load(world(), nlohmann::json::parse(R"({"objects": [
    {"id": "levels", "name": "Levels", "components": [{"type": "LevelManager", "SurpriseLevel": true,
                                                        "TestLevelNumber": 2}],
     "children": [{"id": "level1", "name": "Level 1", "active": false, "children": [
       {"id": "chain", "name": "Checkpoints", "components": [{"type": "Checkpoints", "Points": ["#p1"]}],
        "children": [{"id": "p1", "name": "P1", "components": [{"type": "CheckPoint", "Parent": "#chain"}]}]},
       {"id": "spot", "name": "Spot"},
       {"id": "park", "name": "Park", "components": [{"type": "ParkingPoint", "ActionToPerform": "EnableDrone",
                                                       "ParkSpot": "#spot", "CameraAngle": 45}]},
       {"id": "dest", "name": "Dest", "components": [{"type": "FireFighterDestination", "Action": 3}]},
       {"id": "timer", "name": "Timer", "components": [{"type": "TimeManager", "TotalSeconds": 120,
                                                        "IsCashCollectingLevel": true}]},
       {"id": "cam", "name": "Cam", "components": [{"type": "Camera"},
          {"type": "CameraViewPortChange", "cam": "#cam", "StartCord": {"x": 0.5, "width": 0.5}}]},
       {"id": "bad", "name": "Bad", "components": [{"type": "ParkingPoint", "ActionToPerform": "Swim"}]}
     ]}]}
  ]})"),
                                   "level.json");
  ASSERT_EQ(roots.size(), 1u);
  fr::GameObject* level = &roots[0]->transform().GetChild(0)->gameObject();
  auto* holder = roots[0]->GetComponent<LevelManager>();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->SurpriseLevel);
  EXPECT_EQ(holder->TestLevelNumber, 2);
  // The JSON does not mention this field, so it keeps the default of the class; RewardTimeAmount
  // below is the same case.
  EXPECT_EQ(holder->LevelsMessage, "Level : ");

  auto* park = level->transform().Find("Park")->gameObject().GetComponent<ParkingPoint>();
  ASSERT_NE(park, nullptr);
  EXPECT_EQ(park->ActionToPerform, Actions::EnableDrone);
  EXPECT_EQ(park->ParkSpot.Get(), &level->transform().Find("Spot")->gameObject());
  EXPECT_EQ(park->CameraAngle, 45.0f);
  // Enum fields accept a number as well as a name: 3 here, "EnableDrone" for the parking point
  // above.
  EXPECT_EQ(level->transform().Find("Dest")->gameObject().GetComponent<FireFighterDestination>()->Action,
            Actions::AxeFireFighter);
  auto* timer = level->transform().Find("Timer")->gameObject().GetComponent<TimeManager>();
  EXPECT_EQ(timer->TotalSeconds, 120.0f);
  EXPECT_TRUE(timer->IsCashCollectingLevel);
  EXPECT_EQ(timer->RewardTimeAmount, 90.0f);
  auto* change = level->transform().Find("Cam")->gameObject().GetComponent<CameraViewPortChange>();
  // Only x and width were given. The members left out keep their defaults, y = 0 and height = 1.
  EXPECT_EQ(change->StartCord, (fr::Camera::Rect{0.5f, 0.0f, 0.5f, 1.0f}));
  EXPECT_EQ(change->cam.Get(), level->transform().Find("Cam")->gameObject().GetComponent<fr::Camera>());

  // Bad designer data is reported with the object and the field; loading went on.
  bool badAction = false, shortChain = false, noParkSpot = false;
  // The errors are searched by fragments, so neither their order nor their full wording matters.
  // "Bad" must account for two separate lines, one for each of its faulty fields.
  for (const std::string& line : cap.Texts(LogLevel::Error)) {
    if (line.find("Bad") != std::string::npos && line.find("ParkingPoint.ActionToPerform") != std::string::npos)
      badAction = true;
    if (line.find("Checkpoints.Points") != std::string::npos && line.find("at least two points") != std::string::npos)
      shortChain = true;
    if (line.find("Bad") != std::string::npos && line.find("ParkingPoint.ParkSpot") != std::string::npos)
      noParkSpot = true;
  }
  EXPECT_TRUE(badAction);
  EXPECT_TRUE(shortChain);
  EXPECT_TRUE(noParkSpot);

  // Operations are bound by their names.
  std::string error;
  // The level choice is made definite before the call: index 0 is the one level in the file, and
  // the SurpriseLevel flag loaded from JSON is cleared.
  Constants::CurrentLevel = 0;
  holder->SurpriseLevel = false;
  EXPECT_TRUE(fr::TypeRegistry::Get().CallOp(*holder, "EnableSpecificLevel", fr::Value(), error)) << error;
  EXPECT_TRUE(level->activeSelf());
  EXPECT_TRUE(fr::TypeRegistry::Get().CallOp(*holder, "SetTimer", fr::Value(true), error)) << error;
  EXPECT_TRUE(timer->TimerOn);
  // The 120 seconds from the file plus the default reward of 90 give the 210 checked below.
  EXPECT_TRUE(fr::TypeRegistry::Get().CallOp(*timer, "GiveRewardTime", fr::Value(), error)) << error;
  EXPECT_EQ(timer->TotalSeconds, 210.0f);
}

TEST_F(SmallBehavioursTest, RegisteringTwiceKeepsTheFirstTables) {
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  // Needs ParkingPoint to be registered already when the test begins. The second registration must
  // then leave the same table in place, seen by comparing addresses, and log no error.
  const fr::ComponentType* before = reg.Find<ParkingPoint>();
  fr::LogCapture cap;
  RegisterLevelLayoutTypes(reg);
  EXPECT_EQ(reg.Find<ParkingPoint>(), before);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
  // Scene files find types by these exact strings, so the spelling is part of the data format,
  // InstatantiateLevels included.
  for (const char* name : {"LevelManager", "InstatantiateLevels", "Checkpoints", "CheckPoint", "ParkingPoint",
                           "FireFighterDestination", "FireFighterEnabler", "LockFireFighter", "FinalDestination",
                           "AmbulanceTrigger", "TimeManager", "Rider", "Siren", "CameraViewPortChange"})
    EXPECT_NE(reg.Find(name), nullptr) << name;
  EXPECT_NE(reg.FindEnum(typeid(Actions)), nullptr);
}

}  // namespace
}  // namespace game::test
