#pragma once
// Small helpers shared by the files of the fire mission controller: sound switches of the scene's
// sound manager, button looks, the fire slider and angles.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"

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

// The rotation of `point` about the vertical axis, in degrees.
inline float YawOf(const fr::GameObject& point) { return point.transform().eulerAngles().y; }

}  // namespace game::gmhelpers
