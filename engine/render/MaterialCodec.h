#pragma once
// Field codec of material fields (std::shared_ptr<Material>):
//   null                 no material
//   "Glass"              the shared material of that name in MaterialLibrary
//   {"name": "Paint", "shader": "Unlit", "colors": {"_Color": [1, 0, 0, 1]}, "floats": {"_Gloss": 0.5},
//    "textures": {"_MainTex": {"texture": "Bricks", "offset": [0, 0], "scale": [2, 2]}}}
//                        a material of the renderer's own, made from these properties (left-out
//                        ones keep the defaults of a new Material)
// A material of the library is written by its name, any other inline with what differs from a
// new material. Copies share the material.
#include <memory>
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/render/Material.h"

namespace fr {

template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static std::string Kind() { return "Material"; }
  static nlohmann::json ToJson(const std::shared_ptr<Material>& v, SaveContext& ctx);
  static void FromJson(const nlohmann::json& j, std::shared_ptr<Material>& v, LoadContext& ctx);
  static void Copy(const std::shared_ptr<Material>& src, std::shared_ptr<Material>& dst, const CopyContext&) {
    dst = src;
  }
  static bool IsEmpty(const std::shared_ptr<Material>& v) { return !v; }
};

}  // namespace fr
