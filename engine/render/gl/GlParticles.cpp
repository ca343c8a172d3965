/*
 * Draws particles as instances of one static quad, whose corners are shared while the per-particle
 * data is replaced for each draw. Init sets up both vertex streams and must succeed before Draw
 * does anything. Draw runs ParticleOverdraw::Select once per blend mode, adds its counts to the
 * totals that last() returns, and submits what it left in the instance list. At most two draw
 * calls result, however many batches come in.
 */
#include "engine/render/gl/GlParticles.h"

#include <algorithm>

#include "engine/render/gl/GlShaderSources.h"

namespace fr {

GlParticles::~GlParticles() { Release(); }

void GlParticles::Release() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  vao_ = cornerBuffer_ = instanceBuffer_ = 0;
  program_.Release();
}

bool GlParticles::Init(std::string& error) {
  if (!program_.Build("particles", glsl::kParticleVertex, glsl::kParticleFragment, error)) return false;
  // Two triangles form a unit square centred on the origin, so scaling a corner grows the quad
  // evenly around the particle's centre.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &cornerBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  // A divisor of 1 advances the attribute once per instance instead of per vertex, so all six
  // corners read the same particle's values.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(2, 1);
  glBindVertexArray(0);
  return true;
}

int GlParticles::Draw(const std::vector<RenderScene::ParticleBatch>& batches, const glm::mat4& view,
                      const glm::mat4& viewProjection, glm::vec2 viewport) {
  // The totals are reset before the early return, so a call without batches does not leave the
  // previous call's counts behind.
  last_ = {};
  if (batches.empty() || !program_.valid()) return 0;
  // The camera's right and up axes in world space are the first two rows of the view rotation.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uCameraRight", right);
  program_.Set("uCameraUp", up);
  glBindVertexArray(vao_);
  // The array buffer binding is not part of the vertex array's state, so it is set again here for
  // the glBufferData calls below to reach the instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  int calls = 0;
  // Blended batches (smoke, spray) first, then the additive ones (flames, sparks) over them; each
  // group is one upload and one draw within ParticleOverdraw's bounds.
  using Blend = ParticleOverdraw::Blend;
  for (const Blend blend : {Blend::Normal, Blend::Additive}) {
    const ParticleOverdraw::Result r = ParticleOverdraw::Select(batches, view, viewProjection, viewport, instances_, blend);
    // Counts are added before the empty check, so a group whose particles were all dropped still
    // shows in the totals.
    last_.kept += r.kept;
    last_.outside += r.outside;
    last_.shrunk += r.shrunk;
    last_.thinned += r.thinned;
    last_.wantedPixels += r.wantedPixels;
    last_.drawnPixels += r.drawnPixels;
    if (instances_.empty()) continue;
    const bool additive = blend == Blend::Additive;
    program_.Set("uAdditive", additive ? 1 : 0);
    // Additive blending leaves the destination at full strength and adds to it, while normal
    // blending fades it by the source alpha. Only the blend function is set here, so GL_BLEND must
    // already be enabled.
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(),
                 GL_STREAM_DRAW);
    // Each instance takes 8 floats: 80 floats draw 10 particles of 6 vertices each.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances_.size() / 8));
    ++calls;
  }
  // Normal alpha blending is put back so that later draws do not inherit the additive function.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(0);
  return calls;
}

}  // namespace fr
