/*
 * Keeps a group's member list and switches the other members off when one turns on; removal also
 * drops references that have become empty.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace fr {

void ToggleGroup::Add(Toggle& t) {
  for (auto& r : toggles_)
    if (r.Get() == &t) return;
  toggles_.push_back(&t);
}

void ToggleGroup::Remove(Toggle& t) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
  // Loops over a copy, because SetIsOn runs listeners that may change toggles_.
  auto members = toggles_;
  for (auto& r : members)
    if (Toggle* t = r.Get(); t && t != &on) t->SetIsOn(false);
}

}  // namespace fr
