/*
 * Converts a material field to JSON and back. ToJson picks one of three forms: null, a library
 * name, or an object that leaves out what a new Material already has. FromJson accepts the same
 * forms and builds an object into a separate Material through ReadInline and ReadSlot, which
 * report bad keys to the LoadContext and go on with the next one. Both directions ask
 * MaterialLibrary::Shared(), so a name can be read only once its material has been added there.
 */
#include "engine/render/MaterialCodec.h"

#include "engine/data/JsonText.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/TextureCodec.h"

namespace fr {
namespace {

using Vec2Codec = FieldCodec<glm::vec2>;
using Vec4Codec = FieldCodec<glm::vec4>;
using TextureFieldCodec = FieldCodec<std::shared_ptr<const Texture>>;

// Reads {"texture", "offset", "scale"} into the slot of `property`.
void ReadSlot(const nlohmann::json& j, Material& m, const std::string& property, LoadContext& ctx) {
  if (!j.is_object()) return ctx.Error(codec::Expected("texture slot object", j));
  // Writing the current scale back changes no value but adds the property. Without it, {} for a
  // new name would leave nothing behind, and HasProperty would be false.
  m.SetTextureScale(property, m.GetTextureScale(property));  // the slot exists even when left empty
  for (auto& [key, value] : j.items()) {
    LabelScope label(ctx, "." + key);
    if (key == "texture") {
      // Starts from the slot's present texture, so if the codec leaves t alone, the set below puts
      // the same one back.
      std::shared_ptr<const Texture> t = m.GetTexture(property);
      TextureFieldCodec::FromJson(value, t, ctx);
      m.SetTexture(property, t);
    } else if (key == "offset" || key == "scale") {
      glm::vec2 v = key == "offset" ? m.GetTextureOffset(property) : m.GetTextureScale(property);
      Vec2Codec::FromJson(value, v, ctx);
      if (key == "offset")
        m.SetTextureOffset(property, v);
      else
        m.SetTextureScale(property, v);
    } else {
      ctx.Error("unknown key");
    }
  }
}

// Applies {"name", "shader", "colors", "floats", "textures"} to a new material.
void ReadInline(const nlohmann::json& j, Material& m, LoadContext& ctx) {
  for (auto& [key, value] : j.items()) {
    LabelScope label(ctx, "." + key);
    if (key == "name" || key == "shader") {
      std::string text = key == "name" ? m.name : m.shader;
      FieldCodec<std::string>::FromJson(value, text, ctx);
      (key == "name" ? m.name : m.shader) = text;
    } else if (key == "colors" || key == "floats" || key == "textures") {
      if (!value.is_object()) {
        ctx.Error(codec::Expected("object", value));
        continue;
      }
      for (auto& [property, v] : value.items()) {
        LabelScope inner(ctx, "." + property);
        if (key == "colors") {
          // An unknown name starts from (0, 0, 0, 0). The colour is added even if its value cannot
          // be read.
          glm::vec4 c = m.GetColor(property);
          Vec4Codec::FromJson(v, c, ctx);
          m.SetColor(property, c);
        } else if (key == "floats") {
          float f = m.GetFloat(property);
          FieldCodec<float>::FromJson(v, f, ctx);
          m.SetFloat(property, f);
        } else {
          ReadSlot(v, m, property, ctx);
        }
      }
    } else {
      ctx.Error("unknown key");
    }
  }
}

}  // namespace

nlohmann::json FieldCodec<std::shared_ptr<Material>>::ToJson(const std::shared_ptr<Material>& v, SaveContext& ctx) {
  if (!v) return nullptr;
  std::string shared = MaterialLibrary::Shared().NameOf(v.get());
  // An empty name means the material is not in the library, so its properties are written out
  // instead.
  if (!shared.empty()) return shared;
  // Supplies the defaults to compare with, so the output follows Material's constructor without a
  // second list of them here.
  const Material fresh;
  nlohmann::json out = nlohmann::json::object();
  out["name"] = v->name;
  if (v->shader != fresh.shader) out["shader"] = v->shader;
  nlohmann::json colors = nlohmann::json::object();
  // HasProperty is needed besides the comparison: GetColor gives (0, 0, 0, 0) for a missing name,
  // so a custom colour of exactly that value would otherwise be dropped.
  for (auto& [property, c] : v->colors())
    if (!fresh.HasProperty(property) || fresh.GetColor(property) != c) colors[property] = Vec4Codec::ToJson(c, ctx);
  if (!colors.empty()) out["colors"] = std::move(colors);
  nlohmann::json floats = nlohmann::json::object();
  for (auto& [property, f] : v->floats()) floats[property] = FloatToJson(f);
  if (!floats.empty()) out["floats"] = std::move(floats);
  nlohmann::json textures = nlohmann::json::object();
  for (auto& [property, slot] : v->textures()) {
    nlohmann::json s = nlohmann::json::object();
    if (slot.texture) s["texture"] = TextureFieldCodec::ToJson(slot.texture, ctx);
    // For a name the new material lacks, the getters return (0, 0) and (1, 1), the same as an
    // untouched slot, so one comparison serves both cases.
    if (slot.offset != fresh.GetTextureOffset(property)) s["offset"] = Vec2Codec::ToJson(slot.offset, ctx);
    if (slot.scale != fresh.GetTextureScale(property)) s["scale"] = Vec2Codec::ToJson(slot.scale, ctx);
    // An untouched "_MainTex" is left out, while an empty slot of another name is written as {} so
    // that it exists again after loading.
    if (!s.empty() || !fresh.textures().contains(property)) textures[property] = std::move(s);
  }
  if (!textures.empty()) out["textures"] = std::move(textures);
  return out;
}

void FieldCodec<std::shared_ptr<Material>>::FromJson(const nlohmann::json& j, std::shared_ptr<Material>& v,
                                                      LoadContext& ctx) {
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    v.reset();
    return;
  }
  if (j.is_string()) {
    std::shared_ptr<Material> found = MaterialLibrary::Shared().Find(j.get<std::string>());
    // Returns before v is assigned, so the field keeps the material it had.
    if (!found) return ctx.Error("unknown Material \"" + j.get<std::string>() + "\"");
    v = std::move(found);
    return;
  }
  if (!j.is_object()) return ctx.Error(codec::Expected("Material name or object", j));
  // Errors inside ReadInline do not stop the assignment below: the field gets the new material
  // with whatever could be read.
  auto m = std::make_shared<Material>();
  ReadInline(j, *m, ctx);
  v = std::move(m);
}

}  // namespace fr
