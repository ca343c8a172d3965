#pragma once
// The placeholder of a mode's world content in a mode-2 or mode-3 gameplay scene: before its
// first frame it has the content pack's asset of its kind made at its own position and rotation,
// and steps aside (deactivates itself). When the pack is still on its way it waits for it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InstantiateBundle : public fr::Component {
 public:
  // The two kinds of pack content, by their index in Constants::PrefabsNames.
  enum class BundleObject { Mode2Bundle = 0, RoboModeBundle = 1 };

  // Which content this placeholder stands for.
  BundleObject Object = BundleObject::Mode2Bundle;
  // The content made from the pack (missing until made).
  fr::Ref<fr::GameObject> Model;

  // Makes the content (see the class comment); without a retriever, or when its request fails,
  // logs an error and leaves the placeholder as it is.
  void OnStart() override;

 private:
  fr::Sequence AwaitPack();
  void Place();
};

}  // namespace game
