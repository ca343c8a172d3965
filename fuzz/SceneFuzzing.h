#pragma once
// Building fuzzed scene and prefab documents in a fresh world with every game type registered.
#include <functional>

namespace fr {
class World;
}

namespace fr::fuzz {

// Registers the game's types once, then runs `build` in a fresh world with the game's run-time
// statics reset, and plays one frame of what was built so its start-up hooks run too.
void BuildInFreshWorld(const std::function<void(World&)>& build);

}  // namespace fr::fuzz
