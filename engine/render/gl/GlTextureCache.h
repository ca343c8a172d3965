#pragma once
// GPU copies of textures, made the first time a texture is drawn (with mipmaps, repeating, so that
// offsets and scales tile it) and kept while it is in use. A texture without valid pixels gets no
// upload: surfaces that name it draw with their colour only. Needs a current OpenGL context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture.h"
#include "engine/render/gl/GlHeaders.h"

namespace fr {

class GlTextureCache {
 public:
  // Uploads not drawn for this many frames are freed.
  static constexpr uint64_t kKeepFrames = 600;

  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture object of the texture (uploaded now when missing), or 0 for none.
  GLuint Get(const std::shared_ptr<const Texture>& texture);
  // Ends a frame: frees the uploads not used for kKeepFrames frames.
  void EndFrame();
  // Frees every upload.
  void Clear();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const Texture> texture;
    GLuint id = 0;
    uint64_t lastUsed = 0;
  };

  std::unordered_map<const Texture*, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace fr
