// SoundManager: the effect sounds, their three-step guard, the coin sequence and the pause of
// the looping gameplay sounds.
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/SoundManager.h"

namespace game {

namespace {
constexpr const char* kSoundMuted = "Sound Muted";
}  // namespace

fr::Ref<fr::AudioSource> SoundManager::SourceAt(const std::vector<fr::Ref<fr::AudioSource>>& list, int index) {
  // A list of 3 accepts 0 to 2. An entry in range may itself be empty, so callers need just one
  // test on the result for both cases.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return {};
  return list[static_cast<size_t>(index)];
}

// The order of the checks decides which message is logged. Missing sources and clips are reported
// even while effects are off, and "Sound Muted" appears only for a source that could otherwise
// have played.
bool SoundManager::MayPlay(const fr::Ref<fr::AudioSource>& source, const char* missingText, const char* clipText,
                           bool skipWhilePlaying) const {
  if (!source) {
    fr::Log::Error(SceneText(missingText));
    return false;
  }
  if (!source->clip) {
    fr::Log::Error(SceneText(clipText));
    return false;
  }
  // Stands before the switch test, so repeated calls during playback log nothing, even if effects
  // were turned off after the sound began.
  if (skipWhilePlaying && source->isPlaying()) return false;
  if (!CanPlaySound) {
    fr::Log::Error(kSoundMuted);
    return false;
  }
  return true;
}

void SoundManager::PlayButtonSound() {
  // The texts end in a blank because SceneText appends the scene name: in a scene named City the
  // log reads "Button Sound Not Assigned in City Scene!!!!!".
  if (MayPlay(ButtonSound, "Button Sound Not Assigned in ", "Button Sound Clip Not Assigned in "))
    ButtonSound->Play();
}

void SoundManager::PlayAxeSound() {
  if (MayPlay(AxeSound, "Axe Sound Not Assigned in ", "Axe Sound Clip Not Assigned in ")) AxeSound->Play();
}

void SoundManager::PlayBellSound() {
  if (MayPlay(BellSound, "Bell Sound Not Assigned in ", "Bell Sound Clip Not Assigned in ")) BellSound->Play();
}

void SoundManager::PlayLevelCompleteSound() {
  if (!MayPlay(LevelCompleteSound, "Level Complete Sound Not Assigned in ",
               "Level Complete Sound Clip Not Assigned in "))
    return;
  // Reached only when the level sound may play; a refused one leaves the water and extinguisher
  // running.
  if (WaterSound) WaterSound->Stop();
  if (ExtinguisherSound) ExtinguisherSound->Stop();
  LevelCompleteSound->Play();
  // The guard above has already tested the effect switch. MayPlay is not used here because it
  // would log an error for cheers that a scene may leave out.
  if (CheersSound && CheersSound->clip) CheersSound->Play();
}

void SoundManager::PlayDoorBreakSound() {
  // MayPlay would report the empty source as an error. A source that is assigned but has no clip
  // is still reported below.
  if (!DoorBreakSound) return;
  if (MayPlay(DoorBreakSound, "Door Break Sound Not Assigned in ", "Door Break Sound Clip Not Assigned in "))
    DoorBreakSound->Play();
}

void SoundManager::PlayLevelFailSound() {
  if (!MayPlay(LevelFailSound, "Level Fail Sound Not Assigned in ", "Level Fail Sound Clip Not Assigned in "))
    return;
  if (WaterSound) WaterSound->Stop();
  if (ExtinguisherSound) ExtinguisherSound->Stop();
  LevelFailSound->Play();
}

void SoundManager::PlayGlassBreakSound() {
  if (MayPlay(GlassBreakSound, "Glass Break Sound Not Assigned in ", "Glass Break Sound Clip Not Assigned in "))
    GlassBreakSound->Play();
}

void SoundManager::PlayExtinguisherSound() {
  // The last argument lets a caller ask again and again without restarting the sound.
  if (!MayPlay(ExtinguisherSound, "Extinguisher Sound Not Assigned in ", "Extinguisher Sound Clip Not Assigned in ",
               true))
    return;
  ExtinguisherSound->Play();
  // Set only after Play, so a refused sound is not picked up by PauseGameplaySounds and
  // ResumeGameplaySounds.
  IsExtinguisherSoundPlaying = true;
}

void SoundManager::PlaySirenBreakSound() {
  if (!MayPlay(SirenSound, "Siren Sound Not Assigned in ", "Siren Sound Clip Not Assigned in ")) return;
  SirenSound->Play();
  IsSirenSoundPlaying = true;
}

void SoundManager::PlayWaterSound() {
  if (!MayPlay(WaterSound, "Water Sound Not Assigned in ", "Water Sound Clip Not Assigned in ")) return;
  WaterSound->Play();
  IsWaterSoundPlaying = true;
}

void SoundManager::PlayInstructionSound() {
  if (MayPlay(InstructionSound, "Instruction Sound Not Assigned in ", "Instruction Sound Clip Not Assigned in "))
    InstructionSound->Play();
}

void SoundManager::PlayCraneSound() {
  if (MayPlay(CraneSound, "Crane Sound Not Assigned in ", "Crane Sound Clip Not Assigned in ", true))
    CraneSound->Play();
}

void SoundManager::PlayTranformSound() {
  if (MayPlay(TransformSound, "Transform Sound Not Assigned in ", "Transform Sound Clip Not Assigned in "))
    TransformSound->Play();
}

void SoundManager::PlayCashCollectionSound() {
  if (MayPlay(CashCollectionSound, "Cash Collection Sound On Index Not Assigned in ",
              "Cash Collection Sound Clip Not Assigned in "))
    CashCollectionSound->Play();
}

void SoundManager::PlayHornSound() {
  // The checks are written out instead of using MayPlay because the texts carry the index, as in
  // "Horn Sound On Index 2 Not Assigned in City Scene!!!!!". An index outside the list is reported
  // like an empty entry.
  fr::Ref<fr::AudioSource> horn = SourceAt(HornSound, CurrentHornIndex);
  if (!horn) {
    fr::Log::Error(IndexedText("Horn Sound On Index ", CurrentHornIndex));
    return;
  }
  if (!horn->clip) {
    fr::Log::Error(IndexedText("Horn Sound Clip On Index ", CurrentHornIndex));
    return;
  }
  if (!CanPlaySound) {
    fr::Log::Error(kSoundMuted);
    return;
  }
  horn->Play();
}

void SoundManager::PlayExtinguishCompleteSound() {
  // The texts carry the current horn index, as the rest of the game's logs expect.
  if (!ExtinguishCompleteSond) {
    fr::Log::Error(IndexedText("Extinguish Complete Sond On Index ", CurrentHornIndex));
    return;
  }
  if (!ExtinguishCompleteSond->clip) {
    fr::Log::Error(IndexedText("Extinguish Complete Sond Clip On Index ", CurrentHornIndex));
    return;
  }
  if (!CanPlaySound) {
    fr::Log::Error(kSoundMuted);
    return;
  }
  ExtinguishCompleteSond->Play();
}

void SoundManager::PlayTweenSound(int Index) {
  fr::Ref<fr::AudioSource> tween = SourceAt(TweenSounds, Index);
  if (!tween) {
    fr::Log::Error(IndexedText("Tween Sound On Index ", Index));
    return;
  }
  if (!tween->clip) {
    fr::Log::Error(IndexedText("Tween Sound Clip On Index ", Index));
    return;
  }
  // Silenced before Play so that nothing is heard at the old volume; raising it is left to the
  // caller.
  tween->volume = 0.0f;
  tween->Play();
}

// Static with the handle passed by value, so the coroutine keeps its own copy. A member coroutine
// would hold only the this pointer, which may dangle after the wait.
fr::Sequence SoundManager::CoinsSoundAfterDelay(fr::Ref<SoundManager> manager) {
  co_await fr::Wait(0.1);
  // The handle is resolved after the wait, so no raw pointer crosses the suspension.
  SoundManager* self = manager.Get();
  if (!self) co_return;  // the manager went with its scene while the caller's sequence waited
  // All checks run when the delay ends, so effects turned off during the 0.1 s silence the coins.
  // If two sequences overlap, the second does nothing while the first one's sound still plays.
  if (self->MayPlay(self->CoinsSound, "Coins Sound Not Assigned in ", "Coins Sound Clip Not Assigned in ", true))
    self->CoinsSound->Play();
}

fr::Sequence SoundManager::PlayCoinsSound() { return CoinsSoundAfterDelay(fr::Ref<SoundManager>(this)); }

void SoundManager::PauseGameplaySounds() {
  // The flags stay set through a pause, and that is how ResumeGameplaySounds knows which sounds to
  // continue.
  if (IsExtinguisherSoundPlaying && ExtinguisherSound) ExtinguisherSound->Pause();
  if (IsWaterSoundPlaying && WaterSound) WaterSound->Pause();
  if (IsSirenSoundPlaying && SirenSound) SirenSound->Pause();
}

void SoundManager::ResumeGameplaySounds() {
  // The flag alone decides, so code that stops one of these sounds for good must clear its flag,
  // or the sound plays again here.
  if (IsExtinguisherSoundPlaying && ExtinguisherSound) ExtinguisherSound->Play();
  if (IsWaterSoundPlaying && WaterSound) WaterSound->Play();
  if (IsSirenSoundPlaying && SirenSound) SirenSound->Play();
}

// Sources that already play run on; only later requests are refused. The next manager reads the
// saved switch again.
void SoundManager::DisableSound() { CanPlaySound = false; }

void SoundManager::EnableSounds() { CanPlaySound = true; }

}  // namespace game
