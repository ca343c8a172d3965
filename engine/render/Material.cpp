/*
 * Keeps colours, floats and texture slots in three separate maps, so one name may exist in more
 * than one of them. Setters add a missing entry and raise version_, while getters return a default
 * and add nothing. The texture setters all go through Slot, which does both the lookup and the
 * counting.
 */
#include "engine/render/Material.h"

namespace fr {

Material::Material(std::string materialName) : name(std::move(materialName)) {
  colors_.emplace(kColor, glm::vec4(1.0f));
  colors_.emplace(kEmissionColor, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  textures_.emplace(kMainTex, TextureSlot{});
}

std::shared_ptr<Material> Material::Clone() const {
  // Copying duplicates the maps, but each texture slot holds a shared_ptr, so the clone points at
  // the same textures.
  auto copy = std::make_shared<Material>(*this);
  copy->name = name + " (Instance)";
  // The clone counts its own changes from 0, so a version number identifies a state only together
  // with its material.
  copy->version_ = 0;
  return copy;
}

void Material::SetColor(std::string_view property, const glm::vec4& c) {
  // The map's std::less<> lets find take the string_view directly; a std::string is built only for
  // a new entry.
  auto it = colors_.find(property);
  if (it != colors_.end())
    it->second = c;
  else
    colors_.emplace(std::string(property), c);
  ++version_;
}

glm::vec4 Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? glm::vec4(0.0f) : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = floats_.find(property);
  if (it != floats_.end())
    it->second = value;
  else
    floats_.emplace(std::string(property), value);
  ++version_;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

Material::TextureSlot& Material::Slot(std::string_view property) {
  auto it = textures_.find(property);
  if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
  // Raised before the caller writes through the reference, even if the value ends up the same, so
  // reads must use find instead.
  ++version_;
  return it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<const Texture> texture) {
  Slot(property).texture = std::move(texture);
}

std::shared_ptr<const Texture> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) { Slot(property).offset = offset; }

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) { Slot(property).scale = scale; }

glm::vec2 Material::GetTextureScale(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.contains(property) || floats_.contains(property) || textures_.contains(property);
}

}  // namespace fr
