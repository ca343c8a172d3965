#pragma once
// A fixture for the sound manager: a temporary save file, reset statics, and a mission-like scene
// "Gameplay1" built in code with a SoundManager, one audio source per effect (constant clips of
// known length), horns, tween sounds, the four switch buttons on a canvas and a horn screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/World.h"
#include "engine/data/Paths.h"
#include "engine/data/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "tests/support/GameSandbox.h"

namespace game::audiotest {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kScene = "Gameplay1";

// A clip of `seconds` of constant samples.
inline std::shared_ptr<const fr::AudioClip> TestClip(double seconds, const std::string& name) {
  auto clip = std::make_shared<fr::AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<size_t>(seconds * clip->sampleRate), 0.25f);
  return clip;
}

// How the scene is built; every default is a complete, well-wired scene.
struct SceneOptions {
  std::vector<std::string> musicClips = {"music1", "music2", "music3"};
  bool canPlayBGOnStart = true;
  int horns = 4;
  int tweens = 2;
  bool buttons = true;
  // Called on the manager after the defaults are set and before the scene's hooks run.
  std::function<void(SoundManager&)> adjust;
};

// Seconds of each effect clip (the looping ones loop).
constexpr double kEffectSeconds = 2.0;

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Constants::ResetRuntime();
    SoundManager::Instance.Reset();
    SoundManager::BGSoundIndex = 0;
    fr::UiSystem::Of(world).SetScreenSize({800.0f, 600.0f});
  }
  void TearDown() override {
    SoundManager::Instance.Reset();
    SoundManager::BGSoundIndex = 0;
  }

  fr::PreferenceStore& prefs() { return fr::PreferenceStore::Of(world); }

  // Registers the scene `name` built with `options` and loads it; returns the scene's manager
  // after the scene's first frame.
  SoundManager* Load(const SceneOptions& options = {}, const std::string& name = kScene) {
    world.RegisterScene(name, fr::SceneFromFunction([options](fr::World& w) { Build(w, options); }));
    world.LoadScene(name);
    world.Step(kFrame);  // the switch, at the end of this frame
    world.Step(kFrame);  // the new scene's first frame
    return SoundManager::Instance.Get();
  }

  fr::GameObject* Object(const std::string& path) { return world.Find(path); }
  fr::AudioSource* Source(const std::string& child) {
    fr::GameObject* o = world.Find("Sound Manager/" + child);
    return o ? o->GetComponent<fr::AudioSource>() : nullptr;
  }
  bool Shown(const std::string& button) {
    for (fr::GameObject* o : world.AllObjects(true))
      if (o->name == button) return o->activeSelf();
    ADD_FAILURE() << "no object " << button;
    return false;
  }

  game::test::GameSandbox sandbox_{"fr_sound_"};
  fr::World world{sandbox_.app};

 private:
  // The manager comes first in the hierarchy, its sources after it, as a designer lays it out.
  static void Build(fr::World& w, const SceneOptions& o) {
    fr::GameObject* root = w.CreateObject("Sound Manager");
    auto* m = root->AddComponent<SoundManager>();
    auto source = [&](const std::string& name, bool loop) {
      fr::GameObject* child = w.CreateObject(name, root);
      auto* s = child->AddComponent<fr::AudioSource>();
      s->clip = TestClip(kEffectSeconds, name);
      s->loop = loop;
      return fr::Ref<fr::AudioSource>(s);
    };
    m->BGSound = source("BGSound", true);
    m->BGSound->clip = TestClip(30.0, "designer music");
    m->BGSoundClips = o.musicClips;
    m->CanPlayBGOnStart = o.canPlayBGOnStart;
    m->ButtonSound = source("ButtonSound", false);
    m->LevelCompleteSound = source("LevelCompleteSound", false);
    m->LevelFailSound = source("LevelFailSound", false);
    m->GlassBreakSound = source("GlassBreakSound", false);
    m->SirenSound = source("SirenSound", true);
    m->ExtinguisherSound = source("ExtinguisherSound", true);
    m->WaterSound = source("WaterSound", true);
    m->InstructionSound = source("InstructionSound", false);
    m->CraneSound = source("CraneSound", true);
    m->BellSound = source("BellSound", false);
    m->CoinsSound = source("CoinsSound", false);
    m->ExtinguishCompleteSond = source("ExtinguishCompleteSond", false);
    m->TransformSound = source("TransformSound", false);
    m->AxeSound = source("AxeSound", false);
    m->CashCollectionSound = source("CashCollectionSound", false);
    for (int i = 0; i < o.horns; ++i) {
      m->HornSound.push_back(source("Horn" + std::to_string(i), false));
      m->HornSprites.push_back("horn_sprite_" + std::to_string(i));
    }
    for (int i = 0; i < o.tweens; ++i) m->TweenSounds.push_back(source("Tween" + std::to_string(i), false));

    fr::GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<fr::Canvas>()->SetReferenceResolution({800.0f, 600.0f});
    auto box = [&](const std::string& name, fr::GameObject* parent, float left, float top) {
      fr::GameObject* b = w.CreateObject(name, parent);
      auto* r = b->AddComponent<fr::RectTransform>();
      r->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      r->SetPivot({0.0f, 1.0f});
      r->SetAnchoredPosition({left, -top});
      r->SetSizeDelta({100.0f, 50.0f});
      return b;
    };
    if (o.buttons) {
      const char* names[] = {"MuteSoundButton", "UnMuteSoundButton", "MuteMusicButton", "UnMuteMusicButton"};
      fr::Ref<fr::Button>* fields[] = {&m->MuteSoundButton, &m->UnMuteSoundButton, &m->MuteMusicButton,
                                       &m->UnMuteMusicButton};
      for (int i = 0; i < 4; ++i) {
        fr::GameObject* b = box(names[i], canvas, 0.0f, 60.0f * i);
        b->AddComponent<fr::Image>();
        *fields[i] = b->AddComponent<fr::Button>();
      }
    }
    fr::GameObject* hornButton = box("HornButton", canvas, 200.0f, 0.0f);
    m->HornButtonImage = hornButton->AddComponent<fr::Image>();
    m->HornButtonImage->SetSprite("designer horn");
    m->HornScreen = box("HornScreen", canvas, 300.0f, 0.0f);
    if (o.adjust) o.adjust(*m);
  }

};

}  // namespace game::audiotest
