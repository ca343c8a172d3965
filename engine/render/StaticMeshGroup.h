#pragma once
// Draws the still parts of a model built from many primitives as one mesh per material: when it
// starts it merges the MeshRenderers of its object and of its descendants that carry nothing but
// MeshRenderers (an object with any other component, an inactive object or a disabled renderer
// is left out with everything below it, so moving parts keep their own draws) into one renderer
// per look (materials alike in name, shader and properties) and shadow setting on a new child "Merged", and disables the merged renderers.
// Groups of a single renderer stay as they are. The parts must not move relative to the object
// afterwards. A StaticRenderGrid above it is told to gather again.
#include "engine/core/Component.h"

namespace fr {

class StaticMeshGroup : public Component {
 public:
  // Renderers merged away at start (0 before).
  int merged = 0;

  void OnStart() override;
};

}  // namespace fr
