/*
 * Adds one font to the current ImGui context's atlas and returns it, so that context must already
 * exist.
 */
#include "engine/render/gl/UiFont.h"

#include <filesystem>

#include <imgui.h>

namespace fr {
namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

ImFont* LoadUiFont() {
  ImGuiIO& io = ImGui::GetIO();
  std::error_code ec;
  ImFont* font = nullptr;
  // Checked first because ImGui asserts on a file it cannot open; the error code keeps exists from
  // throwing.
  if (std::filesystem::exists(kFontFile, ec)) font = io.Fonts->AddFontFromFileTTF(kFontFile, 32.0f);
  if (!font) {
    ImFontConfig config;
    config.SizePixels = 26.0f;
    font = io.Fonts->AddFontDefault(&config);
  }
  return font;
}

}  // namespace fr
