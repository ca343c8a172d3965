/*
 * Builds a mission scene in code and gives tests short ways to drive and inspect it. SetUp clears
 * the shared statics and registers the component types; Load then runs Build, which creates the
 * objects, stores them in the fixture's fields and wires the same objects into the GameManager.
 * Until Load has run those fields are empty, so helpers such as DriveOff and NonFinalFireOut must
 * come after it. Tests act through the controller and read the result from the objects, while the
 * fakes record the calls that reach them.
 */
#pragma once
// A fixture for the crew vehicles and tools of the fire mission controller: a temporary save
// file, reset statics, and a mission scene built in code with a GameManager wired to a fire truck
// (attachments, hose with rope connections, camera focus), the vehicle camera, a minimap, the
// briefing panel, the fire display, the remote truck, the ambulance, the drone and a sound manager.
// The truck attachments and the camera focus are small test components that implement the
// interfaces the controller reaches them through.
#include "engine/minimap/Minimap.h"
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/character/DroneCamera.h"
#include "engine/character/DroneController.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeConnection.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/MissionController.h"
#include "game/core/RemoteValues.h"
#include "game/missions/fire/GameManager.h"
#include "game/missions/fire/GameManagerTypes.h"
#include "game/guidance/CameraFocus.h"
#include "game/world/TruckAttachments.h"
#include "tests/support/GameSandbox.h"

namespace game::vehiclestest {

// One frame at 60 Hz; Load and the tests use it to let creation or destruction take effect.
constexpr double kFrame = 1.0 / 60.0;

// The fire truck's attachments as the controller sees them.
class FakeTruckAdOns : public fr::Component, public TruckAttachments {
 public:
  fr::Ref<fr::GameObject> LadderCam;
  fr::Ref<fr::GameObject> WaterParticles;
  fr::Ref<fr::GameObject> WaterPipe;
  bool lightsOn = false;
  // Counted apart from lightsOn, so a test can tell that no call came from a call that switched
  // the lights off.
  int lightCalls = 0;
  int resets = 0;
  fr::GameObject* LadderCamera() const override { return LadderCam.Get(); }
  fr::GameObject* WaterJet() const override { return WaterParticles.Get(); }
  fr::GameObject* Hose() const override { return WaterPipe.Get(); }
  // Counts and does nothing else, which lets a test demand exactly one reset, or none.
  void ResetControls() override { ++resets; }
  void PlaySirenLights(bool on) override {
    lightsOn = on;
    ++lightCalls;
  }
};

// The truck's camera framing: hands its distance and height to the fire mission controller.
class FakeCameraFocus : public fr::Component, public CameraFocus {
 public:
  // Public defaults that tests compare with the vehicle camera after a role exit; changing them
  // means changing those expected numbers.
  float Distance = 11.0f;
  float Height = 4.5f;
  int calls = 0;
  void AdjustCamera() override {
    ++calls;
    // Without a live controller the call is still counted, but no framing is passed on.
    if (GameManager* gm = GameManager::Instance.Get()) gm->AdjustCamera(Distance, Height);
  }
};

// A robot mission controller with a drone of its own.
class FakeRoboController : public fr::Component, public MissionController {
 public:
  fr::Ref<fr::GameObject> Drone;
  // Rewards, level end and fire slider are ignored and the fire display is empty; the drone is the
  // one thing this controller supplies.
  void GiveLevelCompleteReward(int) override {}
  void GiveRewardTime() override {}
  void LevelComplete() override {}
  void GameOver() override {}
  void FillFireSlider(float) override {}
  FireDisplay FireDisplayParts() const override { return {}; }
  fr::GameObject* MissionDrone() const override { return Drone.Get(); }
};

// The registry is shared by the whole test process while SetUp calls this for each test, so every
// fake is registered only if it is not found yet.
inline void RegisterTestTypes() {
  fr::TypeRegistry& reg = fr::TypeRegistry::Get();
  RegisterGameManagerTypes(reg);
  if (!reg.Find<FakeTruckAdOns>())
    reg.Register<FakeTruckAdOns>("TruckAdOns")
        .Field("LadderCam", &FakeTruckAdOns::LadderCam)
        .Field("WaterParticles", &FakeTruckAdOns::WaterParticles)
        .Field("WaterPipe", &FakeTruckAdOns::WaterPipe);
  if (!reg.Find<FakeCameraFocus>())
    reg.Register<FakeCameraFocus>("AutoFocusCamera")
        .Field("Distance", &FakeCameraFocus::Distance)
        .Field("Height", &FakeCameraFocus::Height);
  if (!reg.Find<FakeRoboController>())
    reg.Register<FakeRoboController>("FakeRoboController").Field("Drone", &FakeRoboController::Drone);
}

// How the scene is built; every default is a complete, well-wired scene.
struct SceneOptions {
  // Kinds of the hose's rope connections, in hierarchy order.
  std::vector<fr::RopeConnectionType> connections = {fr::RopeConnectionType::PinRopeToTransform,
                                                     fr::RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope};
  // When false, no navigator object is built and the controller's RCTruckNavigator stays unset,
  // which is the case without a route.
  bool rcNavigator = false;
  // When false, the controller has no minimap, and MiniMapPlayer returns null.
  bool miniMap = true;
  // When false, the FireHealthBG panel is still built but holds no slider.
  bool fireSlider = true;
};

// Seconds of each sound clip (the looping ones loop).
constexpr double kClipSeconds = 2.0;

inline std::shared_ptr<const fr::AudioClip> TestClip(const std::string& name) {
  auto clip = std::make_shared<fr::AudioClip>();
  clip->name = name;
  // The length follows from the clip's own rate: at 44100 samples a second, 2 s would be 88200
  // samples. The constant value is enough, since tests look at play state and position, not at the
  // sound.
  clip->samples.assign(static_cast<size_t>(kClipSeconds * clip->sampleRate), 0.25f);
  return clip;
}

class VehiclesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fr::Log::SetConsole(false);  // the expected error lines are read through LogCapture
    // Statics are cleared before the types are registered and before a scene exists, so nothing
    // from an earlier test is picked up as the current controller or sound manager.
    ResetStatics();
    RegisterTestTypes();
  }
  void TearDown() override {
    // Cleared again afterwards, so tests of other fixtures in the same process do not inherit this
    // mission's state.
    ResetStatics();
    fr::Log::SetConsole(true);
  }
  // These statics outlive a test's world; a singleton reference or level number left in them would
  // leak into the next test.
  static void ResetStatics() {
    Constants::ResetRuntime();
    GameManager::Instance.Reset();
    GameManager::NavigationTarget.Reset();
    SoundManager::Instance.Reset();
    RemoteValues::Instance.Reset();
    MissionController::ResetRegistry();
  }

  // Builds and loads the scene; returns the controller after the scene's first frame.
  GameManager& Load(const SceneOptions& options = {}) {
    // The options are captured by value, because the registered function is kept by the world and
    // must not refer to the caller's temporary.
    world.RegisterScene("Gameplay1", fr::SceneFromFunction([this, options](fr::World& w) { Build(w, options); }));
    world.LoadScene("Gameplay1");
    world.Step(kFrame);
    world.Step(kFrame);
    // After several loads in one test, this catches a singleton that still points to the
    // controller of the previous scene.
    EXPECT_EQ(GameManager::Instance.Get(), gm.Get());
    return *gm;
  }

  // Switches the briefings off: role switches run the fade instead.
  void UseFadeInsteadOfBriefing() {
    auto service = std::make_shared<fr::RemoteConfigService>(sandbox_.dir / "remote", fr::Settings::SharedOf(world.app()));
    // The value comes from the service's defaults, so no remote answer is needed to turn the
    // briefing off.
    service->SetDefaults({{"CanShowInstruction", false}});
    world.app().Install(service);
    fr::GameObject* holder = world.CreateObject("RemoteValues");
    // Marks the remote values as ready by hand, without a fetch.
    holder->AddComponent<RemoteValues>()->is_initialized = true;
  }

  // Attachments taken (as at spawn), intro over, briefing started and closed: the truck drives.
  void DriveOff() {
    // Attachments come first, because the drive phase started by OneTimeAStart switches the siren
    // and its lights on through them.
    gm->AssignAdOns();
    gm->BtnSkipCutScene();
    gm->OneTimeAStart();
    // Closed directly and not with the start button, so no listener runs and each role begins with
    // the panel hidden.
    briefing->SetActive(false);
  }

  // The exits a non-final fire calls, in their order.
  void NonFinalFireOut() {
    // All exits are called whatever the role, since an exit whose role is not active changes
    // nothing. The ambulance has no exit here, so that role survives this sequence.
    gm->DisableFireFighter();
    gm->DisablePipeFireFighter();
    gm->DisableLadderConrols();
    gm->DisableRCTruckControls();
    gm->DisableDrone();
  }

  // A kinematic body is how the parked truck is recognised while another role is active.
  bool TruckKinematic() const { return truck->GetComponent<fr::RigidBody>()->isKinematic(); }
  fr::GameObject* CameraTarget() const { return camera->GetComponent<fr::VehicleCamera>()->target.Get(); }
  // Null stands both for a scene without a minimap and for a minimap without a target.
  fr::GameObject* MiniMapPlayer() const { return miniMap ? miniMap->GetComponent<fr::Minimap>()->targetObject() : nullptr; }
  // Dereferences the component, so it must not be used once a test has destroyed the attachments.
  FakeTruckAdOns& AdOns() const { return *truck->GetComponent<FakeTruckAdOns>(); }
  // Uses at(), so an index beyond the built connections throws and does not read past the end.
  fr::RopeConnection* Connection(size_t i) const { return connections.at(i).Get(); }
  // Takes a member pointer, so Sound(&SoundManager::WaterSound) reads the current source from the
  // manager of the loaded scene at each call.
  fr::AudioSource* Sound(const fr::Ref<fr::AudioSource> SoundManager::*source) const {
    return (sound.Get()->*source).Get();
  }

  // Must stay declared before world: members are constructed in this order and destroyed in
  // reverse, and the world uses the sandbox's app for its whole life.
  game::test::GameSandbox sandbox_{"fr_vehicles_"};
  fr::World world{sandbox_.app};
  // From here on the fields are handles that Build assigns anew at each Load; raw pointers kept
  // from an earlier Load refer to the old scene.
  fr::Ref<GameManager> gm;
  fr::Ref<SoundManager> sound;
  fr::Ref<fr::GameObject> truck, ladderCam, waterJet, hose, camera, miniMapRoot, miniMap, rccCanvas, driveButtons,
      ladderCanvas, briefing, fade, fireBG, hitFx, rcTruck, rcControls, rcWater, rcNavigator, level0, level1,
      ambulance, drone, droneCanvas, droneCamera, victory, rcSpawn, ambulanceSpawn, truckReturn, dronePoint,
      finalDestination;
  fr::Ref<fr::Button> startButton;
  fr::Ref<fr::Text> instructionText;
  fr::Ref<fr::Image> ladderWaterButton, sirenButton, rcWaterButton;
  fr::Ref<fr::RigidBody> pipePoint;
  fr::Ref<fr::ParticleSystem> droneSpray;
  fr::Ref<FakeCameraFocus> focus;
  std::vector<fr::Ref<fr::RopeConnection>> connections;

 private:
  // Objects that a role brings up, such as its canvas, vehicle or effect, start inactive, so that
  // a test finding them active proves the controller did it.
  void Build(fr::World& w, const SceneOptions& o) {
    // A test may load several scenes in turn; without this, Connection(0) would still mean the
    // first scene's connection.
    connections.clear();
    // Creates the object under its parent, or at the root, and sets its own active flag. Tests
    // read that flag with activeSelf, so an inactive parent does not affect them.
    auto make = [&w](const std::string& name, fr::GameObject* parent = nullptr, bool active = true) {
      fr::GameObject* object = w.CreateObject(name, parent);
      object->SetActive(active);
      return object;
    };

    // Sounds.
    fr::GameObject* sounds = make("Sound Manager");
    auto* sm = sounds->AddComponent<SoundManager>();
    // Keeps background music from starting, so the sounds that play are those a test causes.
    sm->CanPlayBGOnStart = false;
    auto source = [&](const std::string& name, bool loop) {
      auto* s = make(name, sounds)->AddComponent<fr::AudioSource>();
      s->clip = TestClip(name);
      // Siren, water, extinguisher and horns loop, so isPlaying stays true however long a test
      // runs past the 2 s clip.
      s->loop = loop;
      return fr::Ref<fr::AudioSource>(s);
    };
    sm->ButtonSound = source("ButtonSound", false);
    sm->SirenSound = source("SirenSound", true);
    sm->WaterSound = source("WaterSound", true);
    sm->ExtinguisherSound = source("ExtinguisherSound", true);
    // Two horns, so valid values of CurrentHornIndex are 0 and 1.
    sm->HornSound = {source("Horn0", true), source("Horn1", true)};
    sm->HornSprites = {"horn0", "horn1"};
    sound = sm;

    // The controller.
    auto* g = make("GameManager")->AddComponent<GameManager>();
    gm = g;

    // The fire truck with its attachments.
    truck = make("Truck");
    truck->AddComponent<fr::RigidBody>();
    auto* adOns = truck->AddComponent<FakeTruckAdOns>();
    ladderCam = make("LadderCam", truck.Get(), false);
    waterJet = make("WaterParticles", truck.Get(), false);
    hose = make("Hose", truck.Get(), false);
    hose->AddComponent<fr::Rope>();
    // Built in the order of the options, so Connection(i) is of kind o.connections[i], which the
    // index checks rely on.
    for (size_t i = 0; i < o.connections.size(); ++i) {
      auto* c = make("Connection" + std::to_string(i), hose.Get())->AddComponent<fr::RopeConnection>();
      c->type = o.connections[i];
      connections.emplace_back(c);
    }
    adOns->LadderCam = ladderCam;
    adOns->WaterParticles = waterJet;
    adOns->WaterPipe = hose;
    // A child of the truck, not a component on it; the controller has to reach it from there.
    focus = make("CameraFocus", truck.Get())->AddComponent<FakeCameraFocus>();
    g->SelectedCharacter = truck;

    camera = make("RCCCamera");
    // The camera starts on the fire truck, so a change of target, and the return to it, can both
    // be observed.
    camera->AddComponent<fr::VehicleCamera>()->target = truck;
    g->RCCCamera = camera;

    if (o.miniMap) {
      miniMapRoot = make("MiniMapRoot");
      miniMap = make("MiniMap", miniMapRoot.Get());
      miniMap->AddComponent<fr::Minimap>()->SetTarget(truck.Get());
      // Left unset without the option; role switches then log the missing minimap and go on.
      g->MiniMap = miniMap;
    }

    rccCanvas = make("RCCCanvas");
    driveButtons = make("RCCControlButtons", rccCanvas.Get());
    g->RCCCanvas = rccCanvas;
    g->RCCControlButtons = driveButtons;
    ladderCanvas = make("LadderCanvas", nullptr, false);
    g->LadderCanvas = ladderCanvas;
    g->GamePlay = make("GamePlay");

    briefing = make("InstructionsPanel", nullptr, false);
    instructionText = make("InstructionText", briefing.Get())->AddComponent<fr::Text>();
    startButton = make("StartButton", briefing.Get())->AddComponent<fr::Button>();
    g->InstructionsPanel = briefing;
    g->InstructionText = instructionText;
    g->StartGameButton = startButton;
    fade = make("Fade", nullptr, false);
    g->FadeTransitionObject = fade;

    fireBG = make("FireHealthBG", nullptr, false);
    g->FireHealthBG = fireBG;
    // The slider is inactive in its own right as well as under an inactive panel, so showing the
    // panel alone does not make its activeSelf true.
    if (o.fireSlider) g->FireSlider = make("FireSlider", fireBG.Get(), false)->AddComponent<fr::Slider>();
    hitFx = make("ExtinguishUIParticles", nullptr, false);
    g->ExtinguishUIParticles = hitFx;

    ladderWaterButton = make("LadderWaterButton", ladderCanvas.Get())->AddComponent<fr::Image>();
    g->LadderWaterButton = ladderWaterButton;
    // Sprites are plain names here; tests compare the strings and no image is loaded.
    g->LadderWaterButtonPressed = "water_pressed";
    g->LadderWaterButtonUnPressed = "water_released";
    sirenButton = make("SirenButton", rccCanvas.Get())->AddComponent<fr::Image>();
    g->SirenButton = sirenButton;
    g->SirenOnSprite = "siren_on";
    g->SirenOffSprite = "siren_off";

    // Levels.
    fr::GameObject* levels = make("Levels");
    // Level numbers count from 0 while the names count from 1: CurrentLevel 0 belongs to the
    // object "Level 1".
    level0 = make("Level 1", levels);
    level1 = make("Level 2", levels, false);
    g->LevelManagerObject = levels;

    // Remote truck.
    rcTruck = make("RCTruck", nullptr, false);
    // The body the hose is tied to during the remote truck role; it sits under the truck and so
    // moves with it.
    pipePoint = make("PipePoint", rcTruck.Get())->AddComponent<fr::RigidBody>();
    rcControls = make("RCTruckControls", nullptr, false);
    rcWater = make("RCTruckWater", rcTruck.Get(), false);
    rcWaterButton = make("RCTruckWaterButton", rcControls.Get())->AddComponent<fr::Image>();
    g->RCTruck = rcTruck;
    g->RCTruckPipePoint = pipePoint;
    g->RCTruckControls = rcControls;
    g->RCTruckWater = rcWater;
    g->RCTruckWaterButton = rcWaterButton;
    // The one part of the remote truck that is optional, since its absence changes when the water
    // controls appear.
    if (o.rcNavigator) {
      rcNavigator = make("RCTruckNavigator", nullptr, false);
      g->RCTruckNavigator = rcNavigator;
    }

    // Ambulance.
    ambulance = make("Ambulance", nullptr, false);
    g->Ambulance = ambulance;

    // Drone.
    drone = make("Drone", nullptr, false);
    // Keeps the drone from reading player input during a test; the camera below is set the same
    // way.
    drone->AddComponent<fr::DroneController>()->usePlayerInput = false;
    fr::GameObject* spray = make("DroneSpray", drone.Get());
    droneSpray = spray->AddComponent<fr::ParticleSystem>();
    // The spray's collider starts disabled, so having the drone in the scene does not mean its
    // water can already hit something.
    spray->AddComponent<fr::BoxCollider>()->SetEnabled(false);
    droneCanvas = make("DroneCanvas", nullptr, false);
    droneCamera = make("DroneCamera", nullptr, false);
    droneCamera->AddComponent<fr::FreeLookCamera>()->usePlayerInput = false;
    droneCamera->AddComponent<fr::DroneCamera>();
    g->Drone = drone;
    g->DroneCanvas = droneCanvas;
    g->DroneCamera = droneCamera;
    g->DroneSprayParticles = droneSpray;
    victory = make("VictoryParticles", nullptr, false);
    g->VictoryParticles = victory;

    // Role start points.
    auto point = [&](const std::string& name, glm::vec3 position, float yaw) {
      fr::GameObject* p = make(name, level0.Get());
      p->transform().SetPosition(position);
      p->transform().SetEulerAngles({0.0f, yaw, 0.0f});
      return p;
    };
    // The points differ in position, and most in yaw, so a vehicle placed at the wrong one, or
    // left at the origin, is noticed.
    rcSpawn = point("RCSpawn", {10.0f, 0.0f, 5.0f}, 30.0f);
    ambulanceSpawn = point("AmbulanceSpawn", {-20.0f, 0.0f, 8.0f}, 0.0f);
    truckReturn = point("TruckReturn", {40.0f, 0.0f, -12.0f}, 180.0f);
    dronePoint = point("DronePoint", {3.0f, 6.0f, 3.0f}, 90.0f);
    finalDestination = make("FinalDestination", level0.Get(), false);

    // Each text is different, so the briefing text alone tells which role wrote it.
    g->TruckControlsInstruction = "USE THE LADDER";
    g->RCTruckEnableInstruction = "DRIVE THE REMOTE TRUCK";
    g->AmbulanceEnableInstruction = "DRIVE THE AMBULANCE";
    g->AmbulanceDisableInstruction = "BACK TO THE TRUCK";
    g->DroneInstruction = "FLY THE DRONE";
  }

};

}  // namespace game::vehiclestest
