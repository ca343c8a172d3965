// SoundManager: creation, the two switches with their buttons, and the music rotation.
#include "game/audio/SoundManager.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/PreferenceStore.h"
#include "engine/vehicle/VehicleSounds.h"
#include "game/core/Constants.h"

namespace game {

bool SoundManager::VehicleSoundsAllowed(fr::World& world) {
  // A live manager wins over the saved value, so DisableSound and EnableSounds reach the vehicles
  // too. Without a manager, a switch that was never saved counts as on.
  if (SoundManager* manager = Instance.Get()) return manager->CanPlaySound;
  return fr::PreferenceStore::Of(world).GetInt(Constants::SoundsKey, 1) != 0;
}

void SoundManager::WireVehicleSounds() { fr::VehicleSounds::SetEffectSwitch(&SoundManager::VehicleSoundsAllowed); }

void SoundManager::OnCreate() {
  Instance = this;
  WireVehicleSounds();
  // The player's music and siren volumes scale these two; everything else is an effect.
  if (fr::AudioSource* music = BGSound.Get()) music->bus = "music";
  if (fr::AudioSource* siren = SirenSound.Get()) siren->bus = "siren";
  // Comes last because it may start the music at once, and by then the source should be on its
  // bus.
  CheckAudioStatus();
}

void SoundManager::OnStart() {
  if (!musicPending_) return;
  // Cleared before StartMusic, which sets it again if the source is still not ready; clearing it
  // afterwards would lose that.
  musicPending_ = false;
  if (CanPlayMusic && CanPlayBGOnStart) StartMusic();
}

void SoundManager::OnDestroy() {
  // OnCreate overwrites Instance without asking, so a newer manager may already hold it and must
  // not be cleared by the older one.
  if (Instance.Get() == this) Instance.Reset();
}

void SoundManager::CheckAudioStatus() {
  fr::PreferenceStore& prefs = fr::PreferenceStore::Of(world());
  if (prefs.GetInt(Constants::MusicKey, 1) != 0) {
    // Must be set before BGSoundHandler, which tests it before it starts the music. Only this
    // branch calls that method, so the clip rotation moves on only when a manager is created with
    // music on.
    CanPlayMusic = true;
    ShowMusicButtons(true);
    BGSoundHandler();
  } else {
    if (BGSound) BGSound->Stop();
    CanPlayMusic = false;
    ShowMusicButtons(false);
  }

  CanPlaySound = prefs.GetInt(Constants::SoundsKey, 1) != 0;
  ShowSoundButtons(CanPlaySound);

  // The listeners hold a handle, so a button that outlives this manager calls nothing.
  fr::Ref<SoundManager> self(this);
  // The inner lambda copies self and op, because the outer one's reference to self ends with this
  // function.
  auto wire = [&self](const fr::Ref<fr::Button>& button, void (SoundManager::*op)()) {
    if (!button) return;
    button->onClick.AddListener([self, op] {
      if (SoundManager* manager = self.Get()) (manager->*op)();
    });
  };
  wire(MuteSoundButton, &SoundManager::Btn_MuteSound);
  wire(UnMuteSoundButton, &SoundManager::Btn_UnMuteSound);
  wire(MuteMusicButton, &SoundManager::Btn_MuteMusic);
  wire(UnMuteMusicButton, &SoundManager::Btn_UnMuteMusic);
}

void SoundManager::BGSoundHandler() {
  const int n = static_cast<int>(BGSoundClips.size());
  if (n == 0) {
    fr::Log::Error(SceneText("Music Clips Not Assigned in "));
    return;
  }
  int chosen = 0;
  if (n >= 2) {
    // Zero is tested first because with 2 clips index 0 also meets the second condition (0 >= 0)
    // and would never leave 0; this way the choice alternates 1, 0, 1. The >= also catches an
    // index left over from a scene with a longer list, such as 5 with 3 clips, and sends it back
    // to 0.
    if (BGSoundIndex == 0)
      chosen = 1;
    else if (BGSoundIndex >= n - 2)
      chosen = 0;
    else
      chosen = BGSoundIndex + 1;
    BGSoundIndex = chosen;
  }
  if (!BGSound) {
    fr::Log::Error(SceneText("BG Sound Not Assigned in "));
    return;
  }
  // The clip is set even when the music may not start yet, so the source is ready for whoever
  // starts it later.
  BGSound->clip = fr::ClipLibrary::Of(world()).Find(BGSoundClips[static_cast<size_t>(chosen)]);
  if (CanPlayMusic && CanPlayBGOnStart) StartMusic();
}

void SoundManager::StartMusic() {
  if (!BGSound) return;
  fr::AudioSource& source = *BGSound;
  // A source that is switched on and sits on an active object, yet is not in effect, is only
  // waiting for its turn in the scene build. Other sources are not deferred.
  if (!source.isActiveAndEnabled() && source.enabled() && source.gameObject().activeInHierarchy()) {
    // Enabled later in this scene build: OnStart plays it.
    musicPending_ = true;
    return;
  }
  source.Play();
}

void SoundManager::Btn_MuteMusic() {
  PlayButtonSound();
  fr::PreferenceStore::Of(world()).SetInt(Constants::MusicKey, 0);
  CanPlayMusic = false;
  musicPending_ = false;
  ShowMusicButtons(false);
  if (BGSound) BGSound->Pause();
}

void SoundManager::Btn_UnMuteMusic() {
  PlayButtonSound();
  fr::PreferenceStore::Of(world()).SetInt(Constants::MusicKey, 1);
  CanPlayMusic = true;
  ShowMusicButtons(true);
  if (BGSound) BGSound->Play();
}

void SoundManager::Btn_MuteSound() {
  fr::PreferenceStore::Of(world()).SetInt(Constants::SoundsKey, 0);
  CanPlaySound = false;
  ShowSoundButtons(false);
}

void SoundManager::Btn_UnMuteSound() {
  fr::PreferenceStore::Of(world()).SetInt(Constants::SoundsKey, 1);
  CanPlaySound = true;
  // Must follow the switch, since MayPlay refuses every sound while CanPlaySound is false.
  PlayButtonSound();
  ShowSoundButtons(true);
}

void SoundManager::ShowButton(const fr::Ref<fr::Button>& button, bool show) {
  if (button) button->gameObject().SetActive(show);
}

void SoundManager::ShowMusicButtons(bool musicOn) const {
  ShowButton(MuteMusicButton, musicOn);
  ShowButton(UnMuteMusicButton, !musicOn);
}

void SoundManager::ShowSoundButtons(bool soundOn) const {
  ShowButton(MuteSoundButton, soundOn);
  ShowButton(UnMuteSoundButton, !soundOn);
}

std::string SoundManager::SceneText(const char* text) const {
  return std::string(text) + world().activeSceneName() + " Scene!!!!!";
}

std::string SoundManager::IndexedText(const char* prefix, int number) const {
  return std::string(prefix) + std::to_string(number) + " Not Assigned in " + world().activeSceneName() +
         " Scene!!!!!";
}

}  // namespace game
