#pragma once
// The still behind pause and failure panels: a half-resolution copy of the drawn frame, kept
// each frame while the scene asks for it, and drawn over the whole framebuffer darkened in place
// of the cameras while the scene shows it (RenderScene::still). Needs the context that Init ran in.
#include <string>

#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlHeaders.h"
#include "engine/render/gl/GlProgram.h"

namespace fr {

class GlRenderer;

class GlStill {
 public:
  GlStill() = default;
  ~GlStill();
  GlStill(const GlStill&) = delete;
  GlStill& operator=(const GlStill&) = delete;

  // Compiles the program; false, with the reason in `error`.
  bool Init(std::string& error);
  // Frees the GPU objects (safe to call twice; the context must still be current).
  void Shutdown();
  // Copies the bound default framebuffer of width × height pixels.
  void Capture(int width, int height);
  // True once a frame of this size was copied.
  bool Holds(int width, int height) const { return texture_ != 0 && width == width_ && height == height_; }
  // Draws the copy over the whole framebuffer, darkened by `dim` (0..1).
  void Draw(int width, int height, float dim);

  // One frame of the world: the still while the scene shows it and a copy exists, else the
  // renderer's drawing, copied afterwards while the scene asks to keep it.
  void RenderFrame(GlRenderer& renderer, const RenderScene& scene, int width, int height);

 private:
  GlProgram program_;
  GLuint vao_ = 0, fbo_ = 0, texture_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace fr
