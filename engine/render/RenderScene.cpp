/*
 * Gathers what a frame needs from a World into one RenderScene: the render settings, a View for
 * each camera, and then the renderers, lights, particles, backdrops and lines found by walking the
 * hierarchy. Cameras come before the walk because a StaticRenderGrid is given their positions when
 * it adds its part. Ordinary objects go through AddObject, which sorts their components by type.
 */
#include "engine/render/RenderScene.h"

#include "engine/core/HierarchyWalk.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticRenderGrid.h"
#include "engine/render/StillBackdrop.h"

namespace fr {

RenderScene RenderScene::Collect(World& world) {
  RenderScene scene;
  const RenderSettings& settings = RenderSettings::Of(world);
  scene.ambientMode = settings.ambientMode;
  scene.ambientLight = settings.ambientLight;
  scene.ambientIntensity = settings.ambientIntensity;
  scene.fog = settings.fog;
  scene.fogColor = settings.fogColor;
  scene.fogDensity = settings.fogDensity;
  scene.skyZenith = settings.skyZenith;
  scene.skyHorizon = settings.skyHorizon;
  scene.skyGround = settings.skyGround;

  const Camera* main = Camera::Main(world);
  std::vector<glm::vec3> viewPositions;
  for (Camera* c : Camera::AllCameras(world)) {
    View v;
    v.view = c->ViewMatrix();
    v.position = c->transform().position();
    v.fieldOfView = c->fieldOfView;
    v.nearClipPlane = c->nearClipPlane;
    v.farClipPlane = c->farClipPlane;
    v.orthographic = c->orthographic;
    v.orthographicSize = c->orthographicSize;
    v.rect = c->rect;
    v.depth = c->depth;
    v.clearFlags = c->clearFlags;
    v.backgroundColor = c->backgroundColor;
    // Compared by pointer, so no view is marked when there is no main camera.
    v.isMain = c == main;
    scene.views.push_back(v);
    viewPositions.push_back(v.position);
  }

  // A grid's subtree is handed over by the grid, so the walk does not descend into it.
  const std::vector<GameObject*> roots = world.RootObjects();
  WalkHierarchy(std::span<GameObject* const>(roots), [&](GameObject& o) {
    // Returning false also skips the children, so an inactive object hides its whole subtree.
    if (!o.activeSelf() || !o.IsAlive()) return false;
    // A disabled grid fails this test, and its object and children are then collected like any
    // others.
    if (auto* grid = o.GetComponent<StaticRenderGrid>(); grid && grid->isActiveAndEnabled()) {
      grid->Collect(scene, viewPositions);
      return false;
    }
    scene.AddObject(o, true);
    return true;
  });
  return scene;
}

void RenderScene::AddRenderer(const MeshRenderer& r) {
  // Reads sharedMaterial(), since material() would clone it and end the sharing just by drawing.
  // mesh() may build the primitive here if its type or size changed.
  renderables.push_back(
      {r.transform().LocalToWorld(), r.mesh(), r.sharedMaterial(), r.castShadows, r.receiveShadows});
}

// With withRenderers false, mesh renderers are left out but lights, particles, backdrops and lines
// are still added.
void RenderScene::AddObject(const GameObject& o, bool withRenderers) {
  for (const auto& owned : o.components()) {
    Component* c = owned.get();
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    if (auto* r = dynamic_cast<MeshRenderer*>(c)) {
      if (withRenderers) AddRenderer(*r);
    } else if (auto* l = dynamic_cast<Light*>(c)) {
      LightSource s;
      s.type = l->type;
      s.position = o.transform().position();
      s.direction = o.transform().forward();
      s.color = l->color;
      s.intensity = l->intensity;
      s.range = l->range;
      s.spotAngle = l->spotAngle;
      s.shadows = l->shadows;
      s.shadowStrength = l->shadowStrength;
      lights.push_back(s);
    } else if (auto* p = dynamic_cast<ParticleSystem*>(c)) {
      if (p->particleCount() == 0) continue;
      ParticleBatch b;
      b.additive = p->additive;
      // positions, colors and sizes are parallel arrays: WorldPositions goes through the particles
      // in the same order as the loop below, so one index means one particle in all three.
      b.positions = p->WorldPositions();
      for (const auto& q : p->particles()) {
        b.colors.push_back(q.color);
        b.sizes.push_back(q.size);
      }
      particles.push_back(std::move(b));
    } else if (auto* b = dynamic_cast<StillBackdrop*>(c)) {
      // An enabled backdrop sets keep even while it is not showing. The first one found showing
      // decides dim, and later ones cannot replace it.
      still.keep = true;
      if (!still.show && b->Showing()) still = {true, true, b->dim};
    } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
      // Fewer than two points make no segment to draw.
      if (line->positionCount() < 2) continue;
      lines.push_back({line->WorldPositions(), line->loop, line->startWidth, line->endWidth, line->startColor,
                       line->endColor, line->material, line->flat});
    }
  }
}

}  // namespace fr
