/*
 * Holds a square depth texture with its framebuffer and computes the matrix that maps the world
 * into it. Create must succeed before Begin, which binds and clears the map for the caller's
 * draws; the caller binds its own framebuffer and viewport again afterwards.
 */
#include "engine/render/gl/GlShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace fr {

GlShadowMap::~GlShadowMap() { Release(); }

void GlShadowMap::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

// Replaces any earlier map, so a failure leaves none, with size 0.
bool GlShadowMap::Create(int size) {
  Release();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes sampler2DShadow lookups return the filtered result of the depth comparison instead of
  // the depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // A framebuffer with depth alone has no colour buffer to draw to or read from.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  size_ = size;
  return true;
}

glm::mat4 GlShadowMap::LightMatrix(const glm::vec3& direction, const glm::vec3& center, float radius, int size) {
  glm::vec3 dir = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0.0f, -1.0f, 0.0f);
  // An up vector parallel to the light would leave the view without a sideways axis.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::mat4 rotation = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  radius = std::max(radius, 0.5f);
  glm::vec3 c = glm::vec3(rotation * glm::vec4(center, 1.0f));
  const float texel = 2.0f * radius / static_cast<float>(std::max(size, 1));
  // Moving in whole texels stops shadow edges from shimmering as the centre moves: radius 32 at
  // 256 texels gives steps of 0.25, so 10.6 becomes 10.5.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Reaches four radii back towards the light, to catch casters outside the area, and two beyond
  // the centre.
  const glm::mat4 projection =
      glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - 4.0f * radius, c.z + 2.0f * radius);
  return projection * rotation;
}

void GlShadowMap::Begin() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace fr
