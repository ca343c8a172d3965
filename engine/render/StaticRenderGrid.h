#pragma once
// Draws a large still part of a scene (a city) without walking it every frame: it keeps the mesh
// renderers below its object in square cells across the xz plane and hands a frame only those
// near its views. A surface farther than `drawDistance` from every view is left out, and a small
// one (largest edge under `propSize`) farther than `propDistance`. The renderers must keep their
// place and mesh; hiding, showing and recolouring them shows at once. Lights, particles, lines
// and backdrops below it are collected as everywhere else. Objects added below it are picked up
// when a StaticMeshGroup below it starts or after MarkDirty().
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class GameObject;
class MeshRenderer;
class RenderScene;

class StaticRenderGrid : public Component {
 public:
  // Designer fields.
  float cellSize = 80.0f;       // metres along x and z
  float drawDistance = 450.0f;  // surfaces farther from every view are not drawn
  float propSize = 6.0f;        // surfaces whose largest edge is under this are props ...
  float propDistance = 150.0f;  // ... and are not drawn farther than this

  // The subtree is gathered again before the next frame is collected.
  void MarkDirty() { dirty_ = true; }
  // Appends to `scene` the live renderers near one of `viewPositions` (cell by cell, each cell in
  // hierarchy order), then what the other objects below it show. Gathers first when dirty.
  void Collect(RenderScene& scene, const std::vector<glm::vec3>& viewPositions);

  // Renderers kept in cells (live or not), and how many the last Collect handed on.
  size_t itemCount() const { return items_.size(); }
  size_t lastCollected() const { return lastCollected_; }

  void OnEnable() override { dirty_ = true; }

 private:
  struct Item {
    Ref<MeshRenderer> renderer;
    glm::vec3 min, max;  // world bounds when gathered
    bool prop;
  };
  struct Cell {
    glm::vec3 min, max;  // around its items
    uint32_t first, count;
  };
  void Gather();

  std::vector<Item> items_;  // grouped by cell
  std::vector<Cell> cells_;
  std::vector<Ref<GameObject>> others_;  // objects with lights, particles, lines or backdrops
  size_t lastCollected_ = 0;
  bool dirty_ = true;
};

}  // namespace fr
