#pragma once
// An icon on the minimap for its object, shown while it is active and enabled and not removed.
// Removing it takes it off every minimap of its world until it is restored; destroying the
// component or deactivating its object hides it as well.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace fr {

class MapItem : public Component {
 public:
  // --- designer fields ---
  std::string icon;            // sprite name
  glm::vec4 color{1.0f};
  float size = 24.0f;          // icon size on the map, pixels
  bool rotateWithObject = true;  // the icon turns with the object's heading
  bool clampToBorder = false;  // out of the map's range: drawn on its rim instead of hidden

  // Takes the icon off the map / puts it back.
  void Remove() { removed_ = true; }
  void Restore() { removed_ = false; }
  bool removed() const { return removed_; }
  // Active and enabled and not removed.
  bool shown() const { return !removed_ && isActiveAndEnabled() && IsAlive(); }

  // The shown items of a world, in the order they were enabled.
  static std::vector<MapItem*> ShownItems(const World& world);

  ~MapItem() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool removed_ = false;
};

}  // namespace fr
