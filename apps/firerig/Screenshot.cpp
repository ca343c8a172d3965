/*
 * Reads the current framebuffer into an RGBA picture with the top row first and writes it as a
 * PNG. SaveFramebuffer joins the two halves, and NextPath offers a file name that is not yet
 * taken. Reading needs a current GL context on the calling thread.
 */
#include "apps/firerig/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/render/gl/GlHeaders.h"

namespace fr::app {

std::vector<uint8_t> Screenshot::ReadFramebuffer(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  // Packs rows without padding, as the buffer size assumes. At width 3 a row has 12 bytes, but an
  // alignment of 8 would make it 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<uint8_t> topDown(bottomUp.size());
  // GL delivers the bottom row first and PNG wants the top one first: at height 4, row 0 is copied
  // from row 3.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row, topDown.data() + static_cast<size_t>(y) * row);
  for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;  // the window is opaque
  return topDown;
}

bool Screenshot::WritePng(const std::filesystem::path& file, int width, int height, const std::vector<uint8_t>& rgba,
                          std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no picture to save";
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The error code is tested, not the return value, which is also false when the folder already
  // exists.
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // Written next to the target and renamed, so a failed write leaves no half file.
  const std::filesystem::path part = file.string() + ".part";
  if (!stbi_write_png(part.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
    std::filesystem::remove(part, ec);
    error = "cannot write " + file.string();
    return false;
  }
  std::filesystem::rename(part, file, ec);
  if (ec) {
    std::filesystem::remove(part, ec);
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool Screenshot::SaveFramebuffer(const std::filesystem::path& file, int width, int height, std::string& error) {
  // An empty size yields an empty buffer, which WritePng turns into an error.
  return WritePng(file, width, height, ReadFramebuffer(width, height), error);
}

std::filesystem::path Screenshot::NextPath(const std::filesystem::path& folder,
                                           std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  const std::string base = std::string("firerig-") + stamp;
  std::filesystem::path candidate = folder / (base + ".png");
  std::error_code ec;
  // Pictures taken within the same second get "-2", "-3" and so on. If existence cannot be
  // determined, exists returns false and the loop ends.
  for (int n = 2; std::filesystem::exists(candidate, ec); ++n) candidate = folder / (base + "-" + std::to_string(n) + ".png");
  return candidate;
}

}  // namespace fr::app
