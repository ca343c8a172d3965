/*
 * Maps a texture's address to its GPU upload and the frame it was last asked for. Get stamps that
 * frame on a hit or uploads on a miss, and EndFrame advances the frame count and evicts what has
 * gone stale. Each entry also shares ownership of the texture, which keeps it alive until the
 * entry goes.
 */
#include "engine/render/gl/GlTextureCache.h"

namespace fr {

GlTextureCache::~GlTextureCache() { Clear(); }

void GlTextureCache::Clear() {
  for (auto& [key, entry] : entries_)
    if (entry.id) glDeleteTextures(1, &entry.id);
  entries_.clear();
}

GLuint GlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
  if (!texture) return 0;
  auto it = entries_.find(texture.get());
  if (it != entries_.end() && it->second.texture == texture) {
    it->second.lastUsed = frame_;
    return it->second.id;
  }
  // A texture without pixels is stored with id 0, so later calls return 0 without looking at its
  // pixels again.
  Entry entry{texture, 0, frame_};
  if (texture->HasPixels()) {
    glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  if (it != entries_.end()) {  // the address was reused by another texture
    if (it->second.id) glDeleteTextures(1, &it->second.id);
    it->second = std::move(entry);
  } else {
    it = entries_.emplace(texture.get(), std::move(entry)).first;
  }
  return it->second.id;
}

void GlTextureCache::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An upload last used in frame 10 survives when the count reaches 610 and goes at 611.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.id) glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace fr
