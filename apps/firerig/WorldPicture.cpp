/*
 * Draws one frame of a world and saves it, with a window, renderer and ImGui context that exist
 * only for this call. The UI is given the picture's size, the scene is rendered, the UI is painted
 * over it, and the framebuffer is read back.
 */
#include "apps/firerig/WorldPicture.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <glm/glm.hpp>

#include "apps/firerig/Screenshot.h"
#include "engine/core/World.h"
#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/UiFont.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace fr::app {

bool SaveWorldPicture(World& world, const std::filesystem::path& file, int width, int height, std::string& error) {
  // SDL counts uses of a subsystem, so the matching quit below leaves video running for another
  // user.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return false;
  }
  bool saved = false;
  {
    GlWindow window;
    GlWindow::Config config;
    config.title = "FireRig picture";
    config.width = width;
    config.height = height;
    config.resizable = false;
    config.vsync = false;
    GlRenderer renderer;
    // Either step puts its reason in `error`; `saved` then stays false.
    if (window.Open(config, error) && renderer.Init(error)) {
      IMGUI_CHECKVERSION();
      ImGui::CreateContext();
      ImGuiIO& io = ImGui::GetIO();
      io.IniFilename = nullptr;
      io.LogFilename = nullptr;
      ImFont* font = LoadUiFont();
      ImGui_ImplOpenGL3_Init("#version 330 core");
      int w = 0, h = 0;
      window.DrawableSize(w, h);
      UiSystem::Of(world).SetScreenSize(glm::vec2(static_cast<float>(w), static_cast<float>(h)));
      renderer.Render(RenderScene::Collect(world), w, h);
      ImGui_ImplOpenGL3_NewFrame();
      // No SDL backend runs here, so the size and frame time ImGui needs are set by hand.
      io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
      io.DeltaTime = 1.0f / 60.0f;
      ImGui::NewFrame();
      UiPainter(font).Paint(UiSystem::Of(world), *ImGui::GetBackgroundDrawList());
      ImGui::Render();
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
      glFinish();
      saved = Screenshot::SaveFramebuffer(file, w, h, error);
      ImGui_ImplOpenGL3_Shutdown();
      ImGui::DestroyContext();
      renderer.Shutdown();
    }
    window.Close();
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return saved;
}

}  // namespace fr::app
