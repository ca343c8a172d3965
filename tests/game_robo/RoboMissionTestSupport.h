/*
 * Builds a full robot mission in code and gives tests short calls to drive it. SetUp prepares an
 * empty world and registers Build as the "Gameplay3" scene; Start then sets the level and mode,
 * loads that scene, which runs Build and fills m_, and spawns a vehicle. The helpers below it need
 * that filled m_, so Start has to come first. MakePoint, Park and BecomeRobot form a chain from a
 * parking point to the finished change into the robot, calling the handlers directly instead of
 * waiting for physics or an animation.
 */
#pragma once
// Shared by the robot mission tests: a private sandbox, a world with the service simulators on a
// virtual clock and the remote defaults, and a robot mission scene "Gameplay3" built in code with
// a recording level holder, four trucks with recording add-ons, the sports car, the robot with an
// animator, the water truck, the drone, the ambulance, the six transformation objects, the HUD and
// the sprays. Start() loads it at a level and spawns the truck (or the sports car).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game_fire/GameManagerTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/minimap/Minimap.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/missions/robo/combat/EnemyManager.h"
#include "game/missions/robo/HapticPulse.h"
#include "game/missions/robo/RoboModeManager.h"
#include "game/missions/robo/RoboModeParkingPoint.h"
#include "game/missions/robo/RoboTypes.h"
#include "game/missions/robo/TranformerRobos.h"

namespace game::test {

// Truck add-ons that record the siren lights and the ladder resets.
class RecordingAdOns : public fr::Component, public TruckAttachments {
 public:
  // Both refs are filled by Build with hidden children of the truck; until then the getters below
  // return null.
  fr::Ref<fr::GameObject> ladderCam;
  fr::Ref<fr::GameObject> water;
  bool lights = false;
  // Counts each call, so a test can tell one reset from two, while lights keeps just the last
  // value it was given.
  int resets = 0;
  fr::GameObject* LadderCamera() const override { return ladderCam.Get(); }
  fr::GameObject* WaterJet() const override { return water.Get(); }
  fr::GameObject* Hose() const override { return nullptr; }
  void ResetControls() override { ++resets; }
  void PlaySirenLights(bool enabled) override { lights = enabled; }
};

// The objects of one robot mission scene.
struct RoboMission {
  // Plain pointers into the loaded scene that own nothing. Build replaces the whole struct, so a
  // pointer copied out before another Start still refers to the earlier build.
  RoboModeManager* rm = nullptr;
  RecordingLevelHolder* levels = nullptr;
  std::vector<fr::GameObject*> trucks;
  fr::GameObject* spawn = nullptr;
  fr::GameObject* robot = nullptr;
};

class RoboMissionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sandbox comes first because it makes the world; TearDown releases the two in the
    // opposite order.
    sandbox_ = std::make_unique<GameSandbox>("fr_game_robo_");
    RegisterRoboTypes(fr::TypeRegistry::Get());
    RecordingLevelHolder::Register();
    world_ = sandbox_->MakeWorld();
    // Wall time starts from one fixed instant, so code that reads the clock sees the same start in
    // each run.
    world_->UseVirtualClock(fr::WallTime(std::chrono::seconds(1907755200)));
    fr::Services::Install(*world_);
    remote_ = world_->CreateObject("RemoteValues")->AddComponent<RemoteValues>();
    fr::ProgressionAnalytics::Of(*world_).Initialize();
    // These two scenes are empty: a mission that leaves for either of them finds a registered
    // scene to load.
    for (const char* scene : {Constants::LoadingScene, Constants::LevelSelectionScene})
      world_->RegisterScene(scene, fr::SceneFromFunction([](fr::World&) {}));
    // Build runs when the scene is loaded, not here, so a test can still set withEnemies_ before
    // it calls Start.
    world_->RegisterScene(Constants::GameSceneFor(3), fr::SceneFromFunction([this](fr::World& w) { Build(w); }));
    // These are statics that outlive a test's world. Clearing them keeps one test's manager,
    // points and pending action from reaching the next test in the same process.
    RoboModeManager::Instance.Reset();
    RoboModeManager::TransformerPoint.Reset();
    RoboModeManager::NavigationTarget.Reset();
    RoboModeManager::CurrentTransformAction = RoboActions::SwitchTruckToRobo;
    TranformerRobos::TransformedPoint.Reset();
  }
  void TearDown() override {
    // The world must go while the sandbox that made it still exists.
    world_.reset();
    sandbox_.reset();
  }

  fr::World& world() { return *world_; }
  fr::PreferenceStore& prefs() { return fr::PreferenceStore::Of(*world_); }
  int Events(const std::string& name) { return fr::AnalyticsLog::Of(*world_).Count("analytics", name); }
  void Run(double seconds) { world_->RunFor(seconds, 0.02); }

  // The facade and a ready analytics set-up (events are recorded from now on).
  void MakeFacadeAndAnalytics() {
    world_->CreateObject("Facade")->AddComponent<MasterAdsWrapper>();
    world_->CreateObject("Firebase")->AddComponent<FireBaseInitialization>();
    world_->Step(1.0 / 60.0);
    world_->Step(1.0 / 60.0);
    // A failed ASSERT returns from this helper only; the calling test carries on unless it checks
    // for the fatal failure itself.
    ASSERT_TRUE(FireBaseInitialization::firebaseInitialized);
  }

  // Loads "Gameplay3" at `level` (zero-based) and spawns the truck or the sports car.
  RoboMission& Start(int level = 0, bool sportsCar = false, int mode = 3) {
    // Mode and level are statics and are set before the load, so components that read them while
    // starting get the requested values. `mode` changes just this static: the scene loaded is the
    // one for mode 3 in either case.
    Constants::CurrentMode = mode;
    Constants::CurrentLevel = level;
    world_->LoadScene(Constants::GameSceneFor(3));
    // The frames come before the spawn, which needs m_.rm from Build and a manager whose fields
    // are filled.
    world_->Step(1.0 / 60.0);
    world_->Step(1.0 / 60.0);
    if (sportsCar)
      m_.rm->SpawnSportsCar(m_.spawn);
    else
      m_.rm->SpawnCharacter(m_.spawn);
    // This is a reference to the fixture's own m_, so after a second Start it shows the new scene.
    return m_;
  }

  // A parking point of `action` at `position` in the active level, with its park spot, robot
  // arrival point and drone spot beside it.
  RoboModeParkingPoint* MakePoint(RoboActions action, glm::vec3 position) {
    // The point becomes a child of the active level, so Start must have run.
    fr::GameObject* level = m_.levels->Active();
    fr::GameObject* point = world_->CreateObject("Point" + std::to_string(static_cast<int>(action)), level);
    point->transform().SetPosition(position);
    // The point is inactive while its fields are filled and is switched on last, so whatever runs
    // on activation finds the spots in place.
    point->SetActive(false);
    auto* p = point->AddComponent<RoboModeParkingPoint>();
    p->ActionToPerform = action;
    p->ParkSpot = world_->CreateObject("ParkSpot", point);
    p->ParkSpot->transform().SetPosition(position + glm::vec3(1.0f, 0.0f, 0.0f));
    p->FireFighterPosition = world_->CreateObject("Arrival", point);
    // The offsets keep the spots apart, so a test can tell which one was used. For a point at (10,
    // 0, 20) the park spot gets (11, 0, 20), the arrival (14, 0, 24) and the drone spot (10, 6,
    // 20).
    p->FireFighterPosition->transform().SetPosition(position + glm::vec3(4.0f, 0.0f, 4.0f));
    // A turn of 90 degrees differs from the default heading, which makes a copied rotation visible
    // to a test.
    p->FireFighterPosition->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    p->DroneSpot = world_->CreateObject("DroneSpot", point);
    p->DroneSpot->transform().SetPosition(position + glm::vec3(0.0f, 6.0f, 0.0f));
    point->SetActive(true);
    return p;
  }

  // Parks `vehicle` at the point (its OnTriggerEnter with the vehicle's collider) and waits the 2 s.
  void Park(RoboModeParkingPoint& point, fr::GameObject& vehicle) {
    // Calling the handler directly needs no physical contact, but the vehicle must have a collider
    // because the result is dereferenced unchecked.
    point.OnTriggerEnter(*vehicle.GetComponent<fr::Collider>());
    // At 0.02 s a frame, 2 s takes 100 frames; the extra 0.05 s carries the run past the end of
    // the wait despite rounding.
    Run(2.05);
  }

  // The whole vehicle-to-robot change at a parking point: park, button, end of the fold.
  void BecomeRobot(RoboActions action, fr::GameObject& vehicle, glm::vec3 at) {
    // The three steps depend on each other: the point has to be parked at before the button call,
    // and ChangeController stands in for the end of the fold, so no animation has to play out.
    Park(*MakePoint(action, at), vehicle);
    m_.rm->SwitchToRobo();
    Transformer().ChangeController();
  }
  // A transformation object's hand-over component (any one does the same).
  TranformerRobos& Transformer() { return *m_.rm->FireTruckToRoboAnimator->GetComponent<TranformerRobos>(); }

  RoboMission m_;

 private:
  void Build(fr::World& w) {
    // Starting from an empty struct matters when a test calls Start again: the truck list would
    // otherwise grow from 4 to 8 and index 0 would still be an old truck.
    m_ = RoboMission();
    // Makes an object and sets its own active flag at once, so components added to a hidden one
    // join an object that is already inactive.
    auto object = [&w](const char* name, bool active, fr::GameObject* parent = nullptr) {
      fr::GameObject* o = w.CreateObject(name, parent);
      o->SetActive(active);
      return o;
    };
    // A vehicle gets its tag, body and collider first and is hidden last; it stays hidden until
    // the mission brings it into play.
    auto vehicle = [&](const std::string& name, fr::GameObject* parent) {
      fr::GameObject* v = w.CreateObject(name, parent);
      v->tag = Constants::PlayerTag;
      v->AddComponent<fr::RigidBody>();
      v->AddComponent<fr::BoxCollider>();
      v->SetActive(false);
      return v;
    };
    fr::GameObject* holder = w.CreateObject("Levels");
    m_.levels = holder->AddComponent<RecordingLevelHolder>();
    // The children are added in order, so child index and zero-based level number agree: child 0
    // is "Level 0" and child 9 is "Level 9".
    for (int i = 0; i < 10; ++i) object(("Level " + std::to_string(i)).c_str(), false, holder);

    fr::GameObject* trucks = w.CreateObject("Trucks");
    // The order in m_.trucks matches the child order under the holder, so trucks[0] is the
    // holder's first child.
    for (int i = 0; i < 4; ++i) {
      fr::GameObject* truck = vehicle("Truck " + std::to_string(i), trucks);
      auto* adOns = truck->AddComponent<RecordingAdOns>();
      adOns->ladderCam = object("LadderCam", false, truck);
      adOns->water = object("Water", false, truck);
      m_.trucks.push_back(truck);
    }
    m_.spawn = w.CreateObject("Spawn");
    // The spawn lies away from the origin, so a vehicle placed there can be told from one that was
    // never moved.
    m_.spawn->transform().SetPosition({10.0f, 0.0f, 5.0f});

    fr::GameObject* root = w.CreateObject("RoboModeManager");
    // The component exists before its fields are set. They are all filled by the end of Build,
    // which is before Start spawns anything.
    RoboModeManager* rm = root->AddComponent<RoboModeManager>();
    m_.rm = rm;
    rm->LevelManagerObject = holder;
    rm->CharacterHolder = trucks;
    rm->PanelDelay = 1.0f;
    rm->HealthAmount = 100;
    rm->RCCCamera = object("VehicleCamera", true);
    rm->RCCCamera->AddComponent<fr::VehicleCamera>();
    fr::GameObject* miniMapRoot = object("MiniMapRoot", false);
    // The map itself is active but sits under a hidden root, so it does not show until that root
    // is switched on.
    rm->MiniMap = w.CreateObject("MiniMap", miniMapRoot);
    rm->MiniMap->AddComponent<fr::RectTransform>();
    rm->MiniMap->AddComponent<fr::Minimap>();
    // Each row names a manager field, its object's name and whether it starts active. Four rows
    // start active: GamePlay, RCCCanvas, FireButton and RCCControlButtons. The tuple type is
    // spelled out because nested braces give the compiler nothing to deduce it from.
    for (auto [field, name, active] : std::initializer_list<std::tuple<fr::Ref<fr::GameObject> RoboModeManager::*, const char*, bool>>{
             {&RoboModeManager::GamePlay, "GamePlay", true},
             {&RoboModeManager::RCCCanvas, "RCCCanvas", true},
             {&RoboModeManager::FireFighterCanvas, "FireFighterCanvas", false},
             {&RoboModeManager::LadderCanvas, "LadderCanvas", false},
             {&RoboModeManager::DroneCanvas, "DroneCanvas", false},
             {&RoboModeManager::InstructionsPanel, "Instructions", false},
             {&RoboModeManager::FadeTransitionObject, "Fade", false},
             {&RoboModeManager::LevelCompletePanel, "LevelComplete", false},
             {&RoboModeManager::LevelFailPanel, "LevelFail", false},
             {&RoboModeManager::RateUsPanel, "RateUs", false},
             {&RoboModeManager::NextLevelButton, "Next", false},
             {&RoboModeManager::MoreGamesButton, "MoreGames", false},
             {&RoboModeManager::VictoryParticles, "Victory", false},
             {&RoboModeManager::HealthBG, "HealthBG", false},
             {&RoboModeManager::FireHealthBG, "FireHealthBG", false},
             {&RoboModeManager::ExtinguishUIParticles, "ExtinguishUI", false},
             {&RoboModeManager::FireFighterCamera, "RobotCamera", false},
             {&RoboModeManager::Crosshair, "Crosshair", false},
             {&RoboModeManager::RCTruckControls, "RCTruckControls", false},
             {&RoboModeManager::TransformToRoboButton, "ToRoboButton", false},
             {&RoboModeManager::TransformToRCTruckButton, "ToRCTruckButton", false},
             {&RoboModeManager::TransformToFireTruckButton, "ToFireTruckButton", false},
             {&RoboModeManager::TransformToSportsCarButton, "ToSportsCarButton", false},
             {&RoboModeManager::FireButton, "FireButton", true},
             {&RoboModeManager::SprayButton, "SprayButton", false},
             {&RoboModeManager::RCCControlButtons, "DriveButtons", true},
             {&RoboModeManager::DroneCamera, "DroneCamera", false},
             {&RoboModeManager::PickButton, "PickButton", false},
             {&RoboModeManager::SportsCarShootButton, "ShootButton", false},
             {&RoboModeManager::SportsCarGun, "Gun", false}})
      rm->*field = object(name, active);
    // Each of the six gets its own hand-over component, which is what lets Transformer() take the
    // first one for any vehicle.
    for (auto [field, name] : std::initializer_list<std::pair<fr::Ref<fr::GameObject> RoboModeManager::*, const char*>>{
             {&RoboModeManager::FireTruckToRoboAnimator, "FireTruckToRobo"},
             {&RoboModeManager::RCTruckToRoboAnimator, "RCTruckToRobo"},
             {&RoboModeManager::SportsCarToRoboAnimator, "SportsCarToRobo"},
             {&RoboModeManager::RoboToRCTruckAnimator, "RoboToRCTruck"},
             {&RoboModeManager::RoboToFireTruckAnimator, "RoboToFireTruck"},
             {&RoboModeManager::RoboToSportsCarAnimator, "RoboToSportsCar"}}) {
      rm->*field = object(name, false);
      (rm->*field)->AddComponent<TranformerRobos>();
    }
    rm->InstructionText = w.CreateObject("InstructionText")->AddComponent<fr::Text>();
    rm->LevelCompleteTitle = w.CreateObject("Title")->AddComponent<fr::Text>();
    rm->RewardCoinsText = w.CreateObject("RewardCoins")->AddComponent<fr::Text>();
    rm->HealthFG = w.CreateObject("HealthFG")->AddComponent<fr::Image>();
    rm->FireSlider = object("FireSlider", false)->AddComponent<fr::Slider>();
    rm->FireHealthBar = w.CreateObject("FireHealthBar")->AddComponent<fr::Image>();
    rm->HapticSource = w.CreateObject("Haptics")->AddComponent<HapticPulse>();

    // These vehicles have no parent, so they do not shift the child indices of the trucks.
    rm->SportsCar = vehicle("SportsCar", nullptr);
    rm->RCTruck = vehicle("RCTruck", nullptr);
    rm->Ambulance = vehicle("Ambulance", nullptr);
    rm->Drone = object("Drone", false);
    m_.robot = object("Robot", false);
    m_.robot->tag = Constants::RoboTag;
    // A kinematic body is not pushed by forces or gravity, so the robot stays where code puts it.
    m_.robot->AddComponent<fr::RigidBody>()->SetKinematic(true);
    m_.robot->AddComponent<fr::BoxCollider>();
    // The last argument is the layer. Whole-body states go on layer 0 and upper-body ones on layer
    // 1, so a test must ask for a state on the layer it was added to.
    auto controller = std::make_shared<fr::AnimatorController>();
    for (const char* state : {"Idle", Constants::DeathAnimation, Constants::PickAnimation})
      controller->AddState(state, 1.0f, false, 0);
    for (const char* state : {Constants::FighterIdleAnimation, Constants::FighterSprayAnimation,
                              Constants::PickUpperAnimation, Constants::StopUpperAnimation})
      controller->AddState(state, 1.0f, false, 1);
    m_.robot->AddComponent<fr::Animator>()->SetController(controller);
    rm->FireFighterPlayer = m_.robot;
    // Being a child of the robot, this parent takes a carried person along when the robot moves.
    rm->RefugeeParent = w.CreateObject("Carry", m_.robot);
    rm->RefugeePoint = w.CreateObject("CarryPoint", m_.robot);

    // A spray starts silent with its volume disabled, so both read as off until the mission starts
    // it. Its object is active, and the volume is a trigger, which reports overlaps without
    // blocking anything.
    auto spray = [&w](const char* name) {
      fr::GameObject* o = w.CreateObject(name);
      auto* particles = o->AddComponent<fr::ParticleSystem>();
      particles->playOnAwake = false;
      auto* volume = o->AddComponent<fr::BoxCollider>();
      volume->isTrigger = true;
      volume->SetEnabled(false);
      return particles;
    };
    rm->ExtinguisherParticles = spray("ExtinguisherSpray");
    rm->DroneSprayParticles = spray("DroneSpray");
    rm->RCTruckWater = spray("RCTruckWater");
    // The texts differ from one another, so the text on screen tells which instruction was shown.
    rm->FireFighterInstruction = "DESTROY THE ENEMIES";
    rm->SimpleFireFighterInstruction = "PUT OUT THE FIRE";
    rm->RCTruckEnableInstruction = "DRIVE THE WATER TRUCK";
    rm->DroneInstruction = "FLY THE DRONE";
    rm->TruckControlsInstruction = "USE THE LADDER";
    if (withEnemies_) {
      // The enemies belong to level 0 whatever level Start was given.
      fr::GameObject* level = &holder->transform().GetChild(0)->gameObject();
      enemies_ = w.CreateObject("Enemies", level)->AddComponent<EnemyManager>();
      enemies_->NumberOfEnemies = 2;
      // NumberOfEnemies is set by hand, so it has to be kept equal to the number of names here.
      for (const char* name : {"Soldier", "Tank"}) enemies_->Enemies.emplace_back(w.CreateObject(name, level));
    }
  }

 protected:
  // The next build puts an enemy manager with two enemies into level 0 (enemies_).
  bool withEnemies_ = false;
  // Build sets this only when withEnemies_ is true, and EnemiesShown dereferences it unchecked.
  EnemyManager* enemies_ = nullptr;
  // True when every enemy of the manager is shown (`shown`) or hidden.
  bool EnemiesShown(bool shown) const {
    // With one enemy shown and one hidden the result is false for both arguments, so a false
    // answer does not mean the opposite state. An empty list gives true, and a hidden parent level
    // is not taken into account.
    for (const fr::Ref<fr::GameObject>& enemy : enemies_->Enemies)
      if (enemy->activeSelf() != shown) return false;
    return true;
  }

 private:
  std::unique_ptr<GameSandbox> sandbox_;
  std::unique_ptr<fr::World> world_;
  RemoteValues* remote_ = nullptr;
};

}  // namespace game::test
