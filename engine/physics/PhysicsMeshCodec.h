#pragma once
// Field codec of collision mesh fields (std::shared_ptr<const PhysicsMesh>):
//   null                                        no mesh
//   {"primitive": "Box", "size": [4, 1, 4]}     the triangles of that primitive shape (PrimitiveType,
//                                               sized as Mesh::Primitive); written back the same way
//   {"vertices": [[x, y, z], ...], "indices": [0, 1, 2, ...]}
//                                               a triangle list; indices come in threes, each below
//                                               the number of vertices
// A malformed mesh is an error and leaves the field as it was. Copies share the mesh.
#include <memory>
#include <string>

#include "engine/data/FieldCodec.h"
#include "engine/physics/PhysicsMesh.h"

namespace fr {

template <>
struct FieldCodec<std::shared_ptr<const PhysicsMesh>> {
  static std::string Kind() { return "PhysicsMesh"; }
  static nlohmann::json ToJson(const std::shared_ptr<const PhysicsMesh>& v, SaveContext& ctx);
  static void FromJson(const nlohmann::json& j, std::shared_ptr<const PhysicsMesh>& v, LoadContext& ctx);
  static void Copy(const std::shared_ptr<const PhysicsMesh>& src, std::shared_ptr<const PhysicsMesh>& dst,
                   const CopyContext&) {
    dst = src;
  }
  static bool IsEmpty(const std::shared_ptr<const PhysicsMesh>& v) { return !v; }
};

}  // namespace fr
