#pragma once
// GPU copies of meshes. A mesh is uploaded the first time it is drawn and kept while it is in use;
// MeshRenderer hands out one mesh per primitive kind and size, so every renderer of the same
// primitive and size draws the same upload. The cache holds the mesh itself, so a kind and size
// that comes back (after a scene load) finds its upload again. Needs a current OpenGL context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/geometry/Mesh.h"
#include "engine/render/gl/GlHeaders.h"

namespace fr {

struct GlMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // mesh space
};

class GlMeshCache {
 public:
  // Uploads not drawn for this many frames are freed.
  static constexpr uint64_t kKeepFrames = 600;

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The upload of the mesh (made now when missing), or nullptr for a null or empty mesh and for a
  // mesh whose indices point past its vertices (logged once per mesh).
  const GlMesh* Get(const std::shared_ptr<const Mesh>& mesh);
  // Ends a frame: frees the uploads not used for kKeepFrames frames.
  void EndFrame();
  // Frees every upload.
  void Clear();
  size_t size() const { return entries_.size(); }
  // Uploads made since the cache was created.
  uint64_t uploads() const { return uploads_; }

 private:
  struct Entry {
    std::shared_ptr<const Mesh> mesh;
    GlMesh gl;
    uint64_t lastUsed = 0;
    bool bad = false;
  };
  static void Free(GlMesh& gl);

  std::unordered_map<const Mesh*, Entry> entries_;
  uint64_t frame_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace fr
