#pragma once
// Shared by the ladder tests: a private save file per test, every static the ladder touches
// reset, a world with one 800 × 600 canvas, and builders for the ladder joystick, sliders, the
// sound manager (crane and button sounds) and the fire controller's ladder buttons.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/data/Settings.h"
#include "engine/data/TypeRegistry.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/ads/MaxAdsManagerWrapper.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/missions/fire/GameManager.h"
#include "game/world/JoystickTutorial.h"
#include "game/world/LadderJoystick.h"
#include "game/world/LadderTypes.h"
#include "game/world/TruckAdOns.h"
#include "tests/support/GameSandbox.h"

namespace game::laddertest {

// One physics step per frame.
constexpr double kStep = 0.02;
// Centre of the joystick on screen; its half size is 100 pixels.
constexpr glm::vec2 kStickCentre{400.0f, 300.0f};
// Pointer id of the finger on the stick.
constexpr int kFinger = 0;

// True when both rotations turn the same way (q and -q are the same rotation).
inline bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }
// True when the object's local rotation is the Euler angles (degrees).
inline bool HasEuler(const fr::GameObject& o, glm::vec3 degrees) {
  return SameRotation(o.transform().localRotation(), fr::Transform::QuatFromEuler(degrees));
}
inline bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; }

inline std::shared_ptr<const fr::AudioClip> TestClip(const std::string& name) {
  auto clip = std::make_shared<fr::AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<size_t>(2.0 * clip->sampleRate), 0.25f);
  return clip;
}

class LadderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_ = std::make_unique<game::test::GameSandbox>("fr_game_ladder_");
    fr::Log::SetConsole(false);  // expected error lines are read through LogCapture
    ResetStatics();
    fr::TypeRegistry& reg = fr::TypeRegistry::Get();
    if (!reg.Find("Joystick")) fr::RegisterUiTypes(reg);
    RegisterLadderTypes(reg);

    world_ = sandbox_->MakeWorld();
    ui().SetScreenSize({800.0f, 600.0f});
    canvas_ = world_->CreateObject("Canvas");
    canvas_->AddComponent<fr::Canvas>()->SetReferenceResolution({800.0f, 600.0f});
  }

  void TearDown() override {
    world_.reset();
    ResetStatics();
    sandbox_.reset();
    fr::Log::SetConsole(true);
  }

  static void ResetStatics() {
    Constants::ResetRuntime();
    TruckAdOns::HorizontalRot = 0.0f;
    TruckAdOns::VerticalRot = 0.0f;
    LadderJoystick::VerticalLadder.Reset();
    LadderJoystick::HorizontalLadder.Reset();
    JoystickTutorial::Instance.Reset();
    GameManager::Instance.Reset();
    SoundManager::Instance.Reset();
    MaxAdsManagerWrapper::Instance.Reset();
    fr::Device::Reset();
  }

  fr::World& world() { return *world_; }
  fr::UiSystem& ui() { return fr::UiSystem::Of(*world_); }
  fr::PreferenceStore& prefs() { return fr::PreferenceStore::Of(*world_); }
  int TutorialKey() { return prefs().GetInt(Constants::LadderTutorialKey, 0); }
  void SetTutorialKey(int value) { prefs().SetInt(Constants::LadderTutorialKey, value); }
  // `n` frames of one physics step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world_->Step(kStep);
  }

  fr::GameObject* Object(const std::string& name, fr::GameObject* parent = nullptr) {
    return world_->CreateObject(name, parent);
  }
  // A UI box (left, top, width, height in screen pixels) with a raycast-target image.
  fr::GameObject* Panel(const std::string& name, float left, float top, float width, float height,
                        fr::GameObject* parent = nullptr) {
    fr::GameObject* o = world_->CreateObject(name, parent ? parent : canvas_);
    auto* r = o->AddComponent<fr::RectTransform>();
    r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    r->SetPivot({0.0f, 1.0f});
    r->SetAnchoredPosition({left, -top});
    r->SetSizeDelta({width, height});
    o->AddComponent<fr::Image>();
    return o;
  }

  // A 200 × 200 ladder joystick centred at kStickCentre.
  LadderJoystick* MakeStick(float changeRatio = 1.0f) {
    auto* stick = Panel("LadderJoystick", kStickCentre.x - 100.0f, kStickCentre.y - 100.0f, 200.0f, 200.0f)
                      ->AddComponent<LadderJoystick>();
    stick->ChangeRatio = changeRatio;
    return stick;
  }
  // Touches the stick and holds it at input (x, y) (y up, as the stick reports it).
  void Hold(glm::vec2 input) {
    ui().PointerDown(kFinger, kStickCentre);
    ui().PointerMove(kFinger, kStickCentre + glm::vec2(input.x * 100.0f, -input.y * 100.0f));
  }
  void Release() { ui().PointerUp(kFinger, kStickCentre); }

  // A slider 200 pixels wide from -1 to 1 at value 0; its centre is at (500, 520).
  fr::Slider* MakeSlider(const std::string& name = "Slider") {
    auto* slider = Panel(name, 400.0f, 500.0f, 200.0f, 40.0f)->AddComponent<fr::Slider>();
    slider->SetMinValue(-1.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValue(0.0f);
    return slider;
  }
  // Presses the slider's centre and drags it by `pixels` to the side (value = pixels / 100).
  void DragSlider(fr::Slider& slider, float pixels) {
    glm::vec2 centre = ui().ScreenRect(slider.gameObject()).center();
    ui().PointerDown(1, centre);
    ui().PointerMove(1, centre + glm::vec2(pixels * 0.5f, 0.0f));
    ui().PointerMove(1, centre + glm::vec2(pixels, 0.0f));
  }
  void ReleaseSlider(fr::Slider& slider) { ui().PointerUp(1, ui().ScreenRect(slider.gameObject()).center()); }

  // The scene's sound manager with crane and button sounds that can play.
  SoundManager* MakeSound() {
    fr::GameObject* o = Object("SoundManager");
    o->SetActive(false);
    auto* sound = o->AddComponent<SoundManager>();
    auto* crane = Object("Crane", o)->AddComponent<fr::AudioSource>();
    crane->clip = TestClip("crane");
    crane->loop = true;
    auto* button = Object("Button", o)->AddComponent<fr::AudioSource>();
    button->clip = TestClip("button");
    sound->CraneSound = crane;
    sound->ButtonSound = button;
    sound->CanPlayBGOnStart = false;
    o->SetActive(true);
    return sound;
  }
  bool CranePlaying() {
    SoundManager* sound = SoundManager::Instance.Get();
    return sound && sound->CraneSound && sound->CraneSound->isPlaying();
  }

  // The fire controller with its ladder pointer hint (shown) and water button (hidden),
  // published without running its mission start.
  GameManager* MakeFireController() {
    fr::GameObject* o = Object("GameManager");
    o->SetActive(false);
    auto* gm = o->AddComponent<GameManager>();
    gm->SetEnabled(false);
    GameManager::Instance = gm;
    gm->LadderControlsPointer = Object("LadderControlsPointer");
    fr::GameObject* water = Panel("LadderWaterButton", 0.0f, 0.0f, 50.0f, 50.0f);
    gm->LadderWaterButton = water->GetComponent<fr::Image>();
    water->SetActive(false);
    o->SetActive(true);
    return gm;
  }
  // The tutorial with both hints hidden.
  JoystickTutorial* MakeTutorial() {
    auto* tutorial = Object("JoystickTutorial")->AddComponent<JoystickTutorial>();
    tutorial->RightDragIndicator = Object("RightDragIndicator");
    tutorial->UpDragIndicator = Object("UpDragIndicator");
    tutorial->RightDragIndicator->SetActive(false);
    tutorial->UpDragIndicator->SetActive(false);
    return tutorial;
  }

  std::unique_ptr<game::test::GameSandbox> sandbox_;
  std::unique_ptr<fr::World> world_;
  fr::GameObject* canvas_ = nullptr;
};

}  // namespace game::laddertest
