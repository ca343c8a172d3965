#pragma once
// Surface settings shared by the renderers that use the same Material (held by shared_ptr):
// named colours, floats and textures, each texture with its offset and scale. A new material has
// "_Color" white, "_EmissionColor" black and an empty "_MainTex" (offset 0, scale 1).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace fr {

class Material {
 public:
  struct TextureSlot {
    std::shared_ptr<const Texture> texture;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
  };

  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kEmissionColor = "_EmissionColor";

  std::string name;
  // Which shading the renderer uses ("Standard" lit, "Unlit", ...).
  std::string shader = "Standard";

  explicit Material(std::string materialName = "Material");

  // A copy of every property, named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  // "_Color".
  glm::vec4 color() const { return GetColor(kColor); }
  void SetColor(const glm::vec4& c) { SetColor(kColor, c); }

  // Setting a property that does not exist yet adds it.
  void SetColor(std::string_view property, const glm::vec4& c);
  // (0, 0, 0, 0) when the material has no colour of that name.
  glm::vec4 GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  // 0 when the material has no float of that name.
  float GetFloat(std::string_view property) const;
  void SetTexture(std::string_view property, std::shared_ptr<const Texture> texture);
  // Nullptr when none is set.
  std::shared_ptr<const Texture> GetTexture(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const glm::vec2& offset);
  // (0, 0) when the material has no texture property of that name.
  glm::vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, const glm::vec2& scale);
  // (1, 1) when the material has no texture property of that name.
  glm::vec2 GetTextureScale(std::string_view property) const;
  // "_MainTex" shortcuts.
  glm::vec2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
  void SetMainTextureOffset(const glm::vec2& offset) { SetTextureOffset(kMainTex, offset); }
  // True for any colour, float or texture property of that name.
  bool HasProperty(std::string_view property) const;
  // The texture slots by property name (for the renderer).
  const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }
  // The colour and float properties by name (for writing the material out).
  const std::map<std::string, glm::vec4, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

  // Grows with every change (renderers may cache by it).
  uint64_t version() const { return version_; }

 private:
  TextureSlot& Slot(std::string_view property);

  std::map<std::string, glm::vec4, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, TextureSlot, std::less<>> textures_;
  uint64_t version_ = 0;
};

}  // namespace fr
