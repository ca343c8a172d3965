#pragma once
// Shows a dimmed still of the last frame the cameras drew while any of its panels is shown (a
// pause or failure panel over a level that was switched off): the window keeps a copy of each
// frame while this component is active, and draws that copy darkened instead of the cameras
// as long as a panel is active in the hierarchy. Headless it only reports what it would do.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class StillBackdrop : public Component {
 public:
  // Designer fields.
  // The panels behind which the still is shown.
  std::vector<Ref<GameObject>> panels;
  // How much darker the still is than the frame it copies (0 = as drawn, 1 = black).
  float dim = 0.55f;

  // True while any of `panels` is active in the hierarchy.
  bool Showing() const;
};

}  // namespace fr
