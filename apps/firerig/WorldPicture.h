#pragma once
// A picture of a world as the window would show it at this moment (the world's views, then its
// UI), drawn once in a hidden window and saved as a PNG. Used after headless runs (scenarios)
// to see the state they ended in.
#include <filesystem>
#include <string>

namespace fr {
class World;
}

namespace fr::app {

// Draws `world` at width × height into a hidden window and writes the PNG; false with the reason
// in `error` (no display, no OpenGL 3.3, the file could not be written). The world is not stepped.
bool SaveWorldPicture(World& world, const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace fr::app
