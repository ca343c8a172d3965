#pragma once
// Everything the game adds to a fresh world before its first frame: the persistent holders, the
// scenes of content/scenes, and the first scene to open.
#include <string>

namespace fr {
class World;
}

namespace game {

// Name of the scene that opens the game and brings the persistent objects.
extern const char* const kSplashScene;
// The persistent objects as a prefab (content-relative), for runs that open another scene first.
extern const char* const kPersistentPrefab;

// Prepares the world and requests the first scene (`firstScene`, or the first registered one).
void SetUpGame(fr::World& world, const std::string& firstScene);

}  // namespace game
