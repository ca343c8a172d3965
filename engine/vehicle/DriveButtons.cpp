/*
 * Keeps one list of enabled drive controls for all worlds, in the order they were enabled, so that
 * a vehicle can find a set in its own world.
 */
#include "engine/vehicle/DriveButtons.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace fr {
namespace {
std::vector<DriveButtons*>& Active() {
  static std::vector<DriveButtons*> active;
  return active;
}
}  // namespace

DriveButtons::~DriveButtons() { std::erase(Active(), this); }

void DriveButtons::OnEnable() {
  if (std::find(Active().begin(), Active().end(), this) == Active().end()) Active().push_back(this);
}

// The destructor erases too, so the list never keeps a pointer to a destroyed component.
void DriveButtons::OnDisable() { std::erase(Active(), this); }

DriveButtons* DriveButtons::FirstActive(const World& world) {
  for (DriveButtons* b : Active())
    if (&b->world() == &world && b->IsAlive()) return b;
  return nullptr;
}

void DriveButtons::ReleaseAll() {
  brake.Release();
  gas.Release();
  left.Release();
  right.Release();
  steeringWheel = 0.0f;
  joystick = glm::vec2(0.0f);
}

}  // namespace fr
