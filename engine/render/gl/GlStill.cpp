/*
 * Keeps one half-size copy of the default framebuffer in a texture and draws it back, darkened, in
 * place of a rendered scene. RenderFrame takes one path per frame: with a copy of the same size it
 * shows the still and neither renders nor captures; otherwise it renders, then captures if the
 * scene asks. A still can therefore be shown only after an earlier frame was kept at that size.
 * Init has to succeed before Draw has any effect.
 */
#include "engine/render/gl/GlStill.h"

#include <algorithm>

#include "engine/render/gl/GlRenderer.h"

namespace fr {

namespace {

// A triangle that covers the screen; texture coordinates from its clip position.
const char* const kVertex = R"(#version 330 core
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is written as 1, so the result stays opaque whatever the copy holds there.
const char* const kFragment = R"(#version 330 core
in vec2 uv;
out vec4 color;
uniform sampler2D still;
uniform float keep;
void main() { color = vec4(texture(still, uv).rgb * keep, 1.0); }
)";

}  // namespace

GlStill::~GlStill() { Shutdown(); }

bool GlStill::Init(std::string& error) {
  if (!program_.Build("still", kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  return true;
}

void GlStill::Shutdown() {
  if (texture_) glDeleteTextures(1, &texture_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  texture_ = fbo_ = vao_ = 0;
  width_ = height_ = 0;
  program_.Release();
}

void GlStill::Capture(int width, int height) {
  if (width <= 0 || height <= 0) return;
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  // width_ and height_ store the framebuffer's size, not the texture's, because Holds compares
  // against it. A 1281 × 720 frame is stored as 640 × 360.
  if (!texture_ || width != width_ || height != height_) {
    if (!texture_) glGenTextures(1, &texture_);
    if (!fbo_) glGenFramebuffers(1, &fbo_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has one mip level, so the default mipmapped minifying filter would leave it
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlStill::Draw(int width, int height, float dim) {
  if (!texture_ || !program_.valid()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // A scissor box left on by earlier drawing would cut the triangle.
  glDisable(GL_SCISSOR_TEST);
  program_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  program_.Set("still", 0);
  // A dim of 0.6 keeps 0.4 of the colour.
  program_.Set("keep", 1.0f - std::clamp(dim, 0.0f, 1.0f));
  // The core profile needs a vertex array bound even though the shader reads no attributes.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

void GlStill::RenderFrame(GlRenderer& renderer, const RenderScene& scene, int width, int height) {
  if (scene.still.show && Holds(width, height)) {
    Draw(width, height, scene.still.dim);
    return;
  }
  renderer.Render(scene, width, height);
  if (scene.still.keep) Capture(width, height);
}

}  // namespace fr
