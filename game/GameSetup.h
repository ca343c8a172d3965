#pragma once
// Everything the game adds to a fresh world before its first frame: the persistent holders, the
// scenes of content/scenes, and the first scene to open.
#include <string>

namespace fr {
class World;
}

namespace game {

// Prepares the world and requests the first scene (`firstScene`, or the first registered one).
void SetUpGame(fr::World& world, const std::string& firstScene);

}  // namespace game
