#pragma once
// ToggleGroup: of the toggles that name it, at most one is on; turning one on turns the others
// off. Without allowSwitchOff the last toggle that is on cannot be turned off.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

namespace fr {

class Toggle;

class ToggleGroup final : public UiBehaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
  // True when a member that is on exists.
  bool AnyTogglesOn() const;
  // The members that are on, in the order they joined.
  std::vector<Toggle*> ActiveToggles() const;

 private:
  friend class Toggle;
  void Add(Toggle& t);
  void Remove(Toggle& t);
  // Turns every other member off.
  void NotifyToggleOn(Toggle& t);
  std::vector<Ref<Toggle>> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace fr
