#pragma once
// A depth texture seen from a directional light, for the surfaces' shadow lookups. The light's
// box is fitted around a sphere and moved in whole texels, so shadows do not shimmer while the
// camera moves. Needs a current OpenGL context.
#include <glm/glm.hpp>

#include "engine/render/gl/GlHeaders.h"

namespace fr {

class GlShadowMap {
 public:
  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  // Makes the depth texture and its framebuffer (size × size texels); false when the driver
  // refuses the framebuffer.
  bool Create(int size);
  void Release();
  bool valid() const { return framebuffer_ != 0; }
  int size() const { return size_; }
  GLuint texture() const { return texture_; }

  // World to light clip space for light travelling along `direction` (unit), covering the sphere.
  static glm::mat4 LightMatrix(const glm::vec3& direction, const glm::vec3& center, float radius, int size);

  // Binds the framebuffer, sets the viewport and clears the depth.
  void Begin() const;

 private:
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  int size_ = 0;
};

}  // namespace fr
