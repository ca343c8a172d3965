/*
 * Converts collision mesh fields to and from JSON. A mesh made from a primitive carries its type
 * and size in the shared pointer's deleter, and saving looks there to choose between the primitive
 * form and the plain triangle list. Loading builds into local values and assigns the field last,
 * so an error on the way keeps the previous mesh.
 */
#include "engine/physics/PhysicsMeshCodec.h"

#include "engine/data/JsonText.h"
#include "engine/data/PropertyLoadContext.h"
#include "engine/geometry/Mesh.h"

namespace fr {
namespace {

// Deletes a mesh made from a primitive and remembers which, so that it is written back as one.
struct PrimitiveMeshDeleter {
  PrimitiveType type = PrimitiveType::Box;
  glm::vec3 size{1.0f};
  void operator()(const PhysicsMesh* mesh) const { delete mesh; }
};

std::shared_ptr<const PhysicsMesh> MakePrimitive(PrimitiveType type, const glm::vec3& size) {
  Mesh shape = Mesh::Primitive(type, size);
  auto* mesh = new PhysicsMesh{std::move(shape.positions), std::move(shape.indices)};
  // The deleter can only be attached by handing over a raw pointer; make_shared would leave no
  // place for the type and size.
  return std::shared_ptr<const PhysicsMesh>(mesh, PrimitiveMeshDeleter{type, size});
}

// Reads one part of the mesh object; false (reported under `key`) when any of it was bad.
template <class T>
bool ReadPart(const nlohmann::json& j, T& out, const char* key, LoadContext& ctx) {
  LabelScope label(ctx, key);
  // FromJson returns nothing, so success is read from a context made for this part.
  PropertyLoadContext part(ctx, nullptr);
  FieldCodec<T>::FromJson(j, out, part);
  return !part.failed();
}

// "" when the triangle list is usable, else the problem.
std::string Validate(const PhysicsMesh& m) {
  // Four indices are refused, while an empty list passes both checks.
  if (m.indices.size() % 3 != 0) return "indices must come in threes, got " + std::to_string(m.indices.size());
  for (uint32_t i : m.indices)
    if (i >= m.vertices.size())
      return "index " + std::to_string(i) + " is not below the vertex count " + std::to_string(m.vertices.size());
  return "";
}

}  // namespace

nlohmann::json FieldCodec<std::shared_ptr<const PhysicsMesh>>::ToJson(const std::shared_ptr<const PhysicsMesh>& v,
                                                                     SaveContext& ctx) {
  if (!v) return nullptr;
  // The deleter is shared by all copies of the pointer, so a copied field is still written as a
  // primitive. Any other mesh gives null here and falls through to the triangle list.
  if (const auto* primitive = std::get_deleter<PrimitiveMeshDeleter>(v))
    return {{"primitive", FieldCodec<PrimitiveType>::ToJson(primitive->type, ctx)},
            {"size", FieldCodec<glm::vec3>::ToJson(primitive->size, ctx)}};
  return {{"vertices", FieldCodec<std::vector<glm::vec3>>::ToJson(v->vertices, ctx)},
          {"indices", FieldCodec<std::vector<uint32_t>>::ToJson(v->indices, ctx)}};
}

void FieldCodec<std::shared_ptr<const PhysicsMesh>>::FromJson(const nlohmann::json& j,
                                                              std::shared_ptr<const PhysicsMesh>& v, LoadContext& ctx) {
  // Null is a valid value that clears the field, not an error.
  if (j.is_null()) {
    v.reset();
    return;
  }
  if (!j.is_object()) return ctx.Error(codec::Expected("PhysicsMesh object", j));
  const bool primitive = j.contains("primitive");
  for (auto& [key, value] : j.items()) {
    // The presence of "primitive" alone picks the form, so an object with both "primitive" and
    // "vertices" fails on "vertices". Keys are checked before any part is read.
    const bool known = primitive ? (key == "primitive" || key == "size") : (key == "vertices" || key == "indices");
    if (!known) {
      LabelScope label(ctx, "." + key);
      return ctx.Error(primitive ? "unknown key next to \"primitive\"" : "unknown key");
    }
  }
  if (primitive) {
    PrimitiveType type = PrimitiveType::Box;
    glm::vec3 size{1.0f};
    if (!ReadPart(j["primitive"], type, ".primitive", ctx)) return;
    // A missing size keeps the default of one unit per axis.
    if (j.contains("size") && !ReadPart(j["size"], size, ".size", ctx)) return;
    v = MakePrimitive(type, size);
    return;
  }
  auto mesh = std::make_shared<PhysicsMesh>();
  // Both lists are optional: an empty object loads as a mesh without triangles, which
  // MeshCollider::BuildShape later turns down.
  if (j.contains("vertices") && !ReadPart(j["vertices"], mesh->vertices, ".vertices", ctx)) return;
  if (j.contains("indices") && !ReadPart(j["indices"], mesh->indices, ".indices", ctx)) return;
  if (std::string problem = Validate(*mesh); !problem.empty()) return ctx.Error(problem);
  // Assigned only after validation; from here on the mesh is reached through a pointer to const.
  v = std::move(mesh);
}

}  // namespace fr
