#pragma once
// Small helpers shared by the files of the fire mission controller: sound switches of the scene's
// sound manager, button looks, the fire slider and angles.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/world/TruckAttachments.h"

namespace game::gmhelpers {


// Stops a sound source of the sound manager and clears its playing flag (when one is given).
inline void StopSound(fr::Ref<fr::AudioSource> SoundManager::*source, bool SoundManager::*flag) {
  SoundManager* sound = SoundManager::Instance.Get();
  if (!sound) return;
  if (sound->*source) (sound->*source)->Stop();
  if (flag) sound->*flag = false;
}

// Clears a playing flag of the sound manager when it exists.
inline void ClearSoundFlag(bool SoundManager::*flag) {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->*flag = false;
}

// Plays the water sound when the sound manager exists.
inline void PlayWaterSound() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayWaterSound();
}

// Stops the source when it is set.
inline void StopSource(const fr::Ref<fr::AudioSource>& source) {
  if (source) source->Stop();
}

// Gives the image the sprite when the image is set.
inline void SetSprite(const fr::Ref<fr::Image>& image, const std::string& sprite) {
  if (image) image->SetSprite(sprite);
}

// Shows or hides the slider's object when the slider is set.
inline void ShowSlider(const fr::Ref<fr::Slider>& slider, bool show) {
  if (slider) slider->gameObject().SetActive(show);
}

// The siren's on or off steps: the button's look, the siren sound, and the truck's siren lights
// (a vehicle without truck attachments, the sports car, has none).
inline void ApplySirenLook(const fr::Ref<fr::Image>& button, const std::string& onSprite, const std::string& offSprite,
                           TruckAttachments* adOns, bool on) {
  SetSprite(button, on ? onSprite : offSprite);
  if (on) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlaySirenBreakSound();
  } else {
    StopSound(&SoundManager::SirenSound, &SoundManager::IsSirenSoundPlaying);
  }
  if (adOns) adOns->PlaySirenLights(on);
}

// Plays the current horn (true) or stops its source (false).
inline void PlayOrStopHorn(bool play) {
  SoundManager* sound = SoundManager::Instance.Get();
  if (!sound) return;
  if (play) {
    sound->PlayHornSound();
    return;
  }
  const int index = sound->CurrentHornIndex;
  if (index >= 0 && static_cast<size_t>(index) < sound->HornSound.size())
    if (fr::AudioSource* horn = sound->HornSound[static_cast<size_t>(index)].Get()) horn->Stop();
}

// The rotation of `point` about the vertical axis, in degrees.
inline float YawOf(const fr::GameObject& point) { return point.transform().eulerAngles().y; }

}  // namespace game::gmhelpers
