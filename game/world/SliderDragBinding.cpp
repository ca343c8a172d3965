/*
 * Wraps the owner's callback in two listeners and keeps their tokens, so that rebinding or
 * unbinding removes exactly those two.
 */
#include "game/world/SliderDragBinding.h"

#include <utility>

#include "game/audio/SoundManager.h"

namespace game {

void SliderDragBinding::Bind(fr::Slider* slider, std::function<void(bool)> dragged) {
  // Runs before the null check, so binding to no slider still drops the earlier binding.
  Unbind();
  if (!slider || !dragged) return;
  slider_ = slider;
  drag_ = slider->onDrag.AddListener([dragged] { dragged(true); });
  end_ = slider->onEndDrag.AddListener([dragged] { dragged(false); });
}

void SliderDragBinding::Unbind() {
  if (fr::Slider* slider = slider_.Get()) {
    slider->onDrag.RemoveListener(drag_);
    slider->onEndDrag.RemoveListener(end_);
  }
  slider_.Reset();
}

void SliderDragBinding::PlayCrane() {
  if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayCraneSound();
}

void SliderDragBinding::StopCrane() {
  if (SoundManager* sound = SoundManager::Instance.Get())
    if (fr::AudioSource* crane = sound->CraneSound.Get()) crane->Stop();
}

void SliderDragBinding::Apply(bool dragged, fr::Slider* slider) {
  if (dragged) {
    PlayCrane();
    return;
  }
  // A slider left off centre would keep stepping the value it drives, so the release returns it to
  // 0.
  if (slider) slider->SetValue(0.0f);
  StopCrane();
}

}  // namespace game
