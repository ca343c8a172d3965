#pragma once
// Small helpers shared by the files of the fire mission controller: sound switches of the scene's
// sound manager, button looks, the fire slider, angles and component lookups.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/WorldRefs.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"

namespace game::gmhelpers {

// Registered type names of the truck's attachments and of its camera framing.
inline constexpr const char* kTruckAdOnsType = "TruckAdOns";
inline constexpr const char* kCameraFocusType = "AutoFocusCamera";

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

// The first live component of `object` registered as `typeName`, or nullptr.
inline fr::Component* ComponentNamed(const fr::GameObject* object, std::string_view typeName) {
  if (!object) return nullptr;
  const fr::TypeRegistry& registry = fr::TypeRegistry::Get();
  for (const auto& c : object->components()) {
    if (!c || !c->IsAlive()) continue;
    const fr::ComponentType* type = registry.TypeOf(*c);
    if (type && type->name() == typeName) return c.get();
  }
  return nullptr;
}

// The first live component registered as `typeName` on `object` or below it (inactive ones too).
inline fr::Component* ComponentNamedBelow(const fr::GameObject* object, std::string_view typeName) {
  if (!object) return nullptr;
  if (fr::Component* c = ComponentNamed(object, typeName)) return c;
  for (const fr::Transform* child : object->transform().children())
    if (fr::Component* c = ComponentNamedBelow(&child->gameObject(), typeName)) return c;
  return nullptr;
}

// The object a reference field of `component` names, or nullptr when it names none.
inline fr::GameObject* ReferencedObject(const fr::Component& component, std::string_view field) {
  nlohmann::json value;
  std::string error;
  if (!fr::TypeRegistry::Get().GetField(component, field, value, error) || !value.is_string()) return nullptr;
  return fr::WorldRefs::Resolve(component.world(), value.get<std::string>());
}

}  // namespace game::gmhelpers
