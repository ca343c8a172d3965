#pragma once
// Draws particle batches as round camera-facing billboards, one instanced draw per batch,
// alpha-blended (additive batches after the others, adding their light) over the opaque scene
// without writing depth, within ParticleOverdraw's bounds. Needs a current OpenGL context.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderScene.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/ParticleOverdraw.h"

namespace fr {

class GlParticles {
 public:
  GlParticles() = default;
  ~GlParticles();
  GlParticles(const GlParticles&) = delete;
  GlParticles& operator=(const GlParticles&) = delete;

  // Compiles the program and makes the buffers; false with the reason in `error`.
  bool Init(std::string& error);
  void Release();
  // Draws every batch for a camera with this view and projection over a viewport of that many
  // pixels; returns the draw calls made.
  int Draw(const std::vector<RenderScene::ParticleBatch>& batches, const glm::mat4& view,
           const glm::mat4& viewProjection, glm::vec2 viewport);
  // What the last Draw kept of the particles.
  const ParticleOverdraw::Result& last() const { return last_; }

 private:
  GlProgram program_;
  GLuint vao_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
  std::vector<float> instances_;
  ParticleOverdraw::Result last_;
};

}  // namespace fr
