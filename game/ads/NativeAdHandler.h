#pragma once
// The native-advert panel: it switches its own object off the moment it becomes active, so no
// native advert is ever displayed. Its fields are scene content the game never fills.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class NativeAdHandler : public fr::Component {
 public:
  std::string NativeAdUnitId;
  fr::Ref<fr::Image> AdIconTexture;
  fr::Ref<fr::Text> AdHeadline;
  fr::Ref<fr::Text> AdDescription;
  fr::Ref<fr::GameObject> AdLoaded;
  fr::Ref<fr::GameObject> AdLoading;
  bool AdFilled = false;

  // Deactivates its own object at once.
  void OnEnable() override;
};

}  // namespace game
