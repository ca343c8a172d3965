#pragma once
// What the reward panels do to their designer-set parts; a part left empty is skipped.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game::panel {

// The object (or the object of the component) activated or deactivated.
inline void SetActive(const fr::Ref<fr::GameObject>& object, bool on) {
  if (fr::GameObject* o = object.Get()) o->SetActive(on);
}
template <class T>
inline void SetActive(const fr::Ref<T>& component, bool on) {
  if (T* c = component.Get()) c->gameObject().SetActive(on);
}
// The text element shows `value`.
inline void SetText(const fr::Ref<fr::Text>& text, std::string value) {
  if (fr::Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace game::panel
