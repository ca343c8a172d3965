#pragma once
// The view the on-foot fire fighter is in when a tool pickup is used.
namespace game {

// First-person (0) or third-person (1) view; the values are those stored in scene files.
enum class CameraModes { FPS = 0, TPS = 1 };

}  // namespace game
