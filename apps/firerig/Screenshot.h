#pragma once
// PNG screenshots of the window: the framebuffer read back and written with stb_image_write.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fr::app {

class Screenshot {
 public:
  // Reads the current OpenGL framebuffer (width × height, bottom row first) as RGBA rows from the
  // top; empty for a size of 0.
  static std::vector<uint8_t> ReadFramebuffer(int width, int height);
  // Writes RGBA rows (from the top) as an opaque PNG, creating the folders; false with the
  // reason in `error` (nothing is left behind on failure).
  static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                       std::string& error);
  // ReadFramebuffer then WritePng.
  static bool SaveFramebuffer(const std::filesystem::path& file, int width, int height, std::string& error);
  // "firerig-YYYYMMDD-HHMMSS.png" in the folder for that local time, with "-2", "-3"... before
  // the extension while a file of that name exists.
  static std::filesystem::path NextPath(const std::filesystem::path& folder, std::chrono::system_clock::time_point now);
};

}  // namespace fr::app
