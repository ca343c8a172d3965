#pragma once
// An offscreen colour and depth target that the 3D scene is drawn into below the output
// resolution, then stretched (bilinear) onto the window's framebuffer. Its colour texture stays
// readable after the stretch until the next frame draws into it. Needs a current OpenGL context.
#include "engine/render/gl/GlHeaders.h"

namespace fr {

class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // Makes (or remakes, when the size changed) the colour texture and depth buffer of
  // width × height pixels; false when the driver refuses the framebuffer.
  bool Resize(int width, int height);
  void Release();
  // The target's size and GL names (0 and 0 before a successful Resize).
  bool valid() const { return framebuffer_ != 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  GLuint texture() const { return color_; }
  GLuint framebuffer() const { return framebuffer_; }

  // Binds it as the framebuffer to draw into.
  void Bind() const;
  // Stretches the colour over the whole of framebuffer `target` (width × height pixels), filtered.
  void BlitTo(GLuint target, int width, int height) const;

 private:
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace fr
