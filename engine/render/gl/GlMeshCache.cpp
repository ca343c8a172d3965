/*
 * Maps each mesh's address to its GPU buffers, with a frame counter deciding how long they stay.
 * Get validates and uploads on a miss and stamps the entry with the current frame on every
 * request. EndFrame advances the counter and drops entries that have gone unrequested too long, so
 * it should run once per frame. A mesh edited in place after its upload keeps its old GPU data,
 * because only the pointer is compared.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <vector>

#include "engine/core/Log.h"

namespace fr {

GlMeshCache::~GlMeshCache() { Clear(); }

void GlMeshCache::Free(GlMesh& gl) {
  if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
  if (gl.vertexBuffer) glDeleteBuffers(1, &gl.vertexBuffer);
  if (gl.indexBuffer) glDeleteBuffers(1, &gl.indexBuffer);
  gl = GlMesh{};
}

void GlMeshCache::Clear() {
  for (auto& [key, entry] : entries_) Free(entry.gl);
  entries_.clear();
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not the removal of its entry by EndFrame or Clear.
const GlMesh* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
  auto it = entries_.find(mesh.get());
  if (it != entries_.end() && it->second.mesh == mesh) {
    it->second.lastUsed = frame_;
    return it->second.bad ? nullptr : &it->second.gl;
  }
  Entry entry;
  entry.mesh = mesh;
  entry.lastUsed = frame_;
  const size_t n = mesh->positions.size();
  for (uint32_t index : mesh->indices)
    if (index >= n) {
      Log::Error("Mesh " + mesh->name + " is not drawn: an index points past its " + std::to_string(n) + " vertices");
      // The bad entry is stored too, so later requests skip the index scan and the log message for
      // as long as it stays cached.
      entry.bad = true;
      break;
    }
  if (!entry.bad) {
    // Interleaved position, normal, uv; missing normals or uvs are zero (the shader then shades
    // by the face).
    std::vector<float> data;
    data.reserve(n * 8);
    // A normal or uv array of any other length is ignored as a whole, which keeps the reads below
    // within bounds.
    const bool hasNormals = mesh->normals.size() == n, hasUvs = mesh->uvs.size() == n;
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3 p = mesh->positions[i];
      const glm::vec3 q = hasNormals ? mesh->normals[i] : glm::vec3(0.0f);
      const glm::vec2 uv = hasUvs ? mesh->uvs[i] : glm::vec2(0.0f);
      data.insert(data.end(), {p.x, p.y, p.z, q.x, q.y, q.z, uv.x, uv.y});
    }
    GlMesh& gl = entry.gl;
    glGenVertexArrays(1, &gl.vao);
    glBindVertexArray(gl.vao);
    glGenBuffers(1, &gl.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gl.indexBuffer);
    // The index buffer binding is stored in the vertex array, so it must be made while that is
    // bound; drawing then needs only the vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    gl.indexCount = static_cast<GLsizei>(mesh->indices.size());
    gl.boundsMin = mesh->BoundsMin();
    gl.boundsMax = mesh->BoundsMax();
    ++uploads_;
  }
  if (it != entries_.end()) {  // the address was reused by another mesh
    Free(it->second.gl);
    it->second = std::move(entry);
  } else {
    it = entries_.emplace(mesh.get(), std::move(entry)).first;
  }
  return it->second.bad ? nullptr : &it->second.gl;
}

void GlMeshCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used at frame 10 survives while the counter is at most 610 and is freed when
    // it reaches 611.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      Free(it->second.gl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fr
