/*
 * Binds text names to the enums, fields, properties and operations of the render components, so
 * that data can set them without knowing the C++ types. Enums and the camera rectangle are
 * registered ahead of the components, whose fields then refer to them. A Field entry points
 * straight at a data member, a Property entry goes through a getter and a setter, and an Op entry
 * names something to call. A member with no entry here is not reachable through these tables.
 */
#include "engine/render/RenderTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/geometry/GeometryTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticMeshGroup.h"
#include "engine/render/StaticRenderGrid.h"
#include "engine/render/StillBackdrop.h"

namespace fr {

void RegisterRenderTypes(TypeRegistry& r) {
  // The strings are the names kept in data, apart from the C++ enumerators: renaming an enumerator
  // leaves existing files readable, while changing a string breaks the files that use it. The same
  // holds for the field names below.
  r.RegisterEnum<Camera::ClearFlags>("Camera.ClearFlags", {{"Skybox", Camera::ClearFlags::Skybox},
                                                           {"SolidColor", Camera::ClearFlags::SolidColor},
                                                           {"DepthOnly", Camera::ClearFlags::DepthOnly},
                                                           {"Nothing", Camera::ClearFlags::Nothing}});
  r.RegisterEnum<Light::Type>("Light.Type",
                              {{"Directional", Light::Type::Directional}, {"Point", Light::Type::Point},
                               {"Spot", Light::Type::Spot}});
  r.RegisterEnum<Light::Shadows>("Light.Shadows", {{"None", Light::Shadows::None}, {"Hard", Light::Shadows::Hard},
                                                   {"Soft", Light::Shadows::Soft}});
  RegisterPrimitiveTypeEnum(r);
  r.RegisterEnum<ParticleSystem::Shape>("ParticleSystem.Shape", {{"Cone", ParticleSystem::Shape::Cone},
                                                                 {"Sphere", ParticleSystem::Shape::Sphere}});
  r.RegisterEnum<ParticleSystem::SimulationSpace>("ParticleSystem.SimulationSpace",
                                                  {{"Local", ParticleSystem::SimulationSpace::Local},
                                                   {"World", ParticleSystem::SimulationSpace::World}});
  // A plain struct rather than a component; it is the type behind the camera's "rect" field.
  r.RegisterStruct<Camera::Rect>("Camera.Rect")
      .Field("x", &Camera::Rect::x)
      .Field("y", &Camera::Rect::y)
      .Field("width", &Camera::Rect::width)
      .Field("height", &Camera::Rect::height);

  // The fields down to backgroundColor have counterparts in RenderScene::View. The follow and
  // look-at fields do not: they are settings of the component and no part of the frame's snapshot.
  r.Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("followTarget", &Camera::followTarget)
      .Field("followOffset", &Camera::followOffset)
      .Field("followSharpness", &Camera::followSharpness)
      .Field("lookAtTarget", &Camera::lookAtTarget);

  // RenderScene::LightSource also carries a position and a direction, but neither is a field here.
  r.Register<Light>("Light")
      .Field("lightType", &Light::type)  // "type" names the component in files
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength);

  // The mesh itself has no entry, only primitive and size. The material is a property so that
  // writes go through SetSharedMaterial instead of straight into a member.
  r.Register<MeshRenderer>("MeshRenderer")
      .Field("primitive", &MeshRenderer::primitive)
      .Field("size", &MeshRenderer::size)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("receiveShadows", &MeshRenderer::receiveShadows)
      .Property("sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::SetSharedMaterial);

  // Points are read and replaced as a whole list through SetPositions. useWorldSpace has no
  // counterpart in RenderScene::Line, whose points are in world space already.
  r.Register<LineRenderer>("LineRenderer")
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("flat", &LineRenderer::flat)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("material", &LineRenderer::material)
      .Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions)
      .Op("SetPositionCount", &LineRenderer::SetPositionCount);

  // Registered without fields: the merged counter is a result of OnStart, which does nothing when
  // it is above zero, so it is not offered as a setting.
  r.Register<StaticMeshGroup>("StaticMeshGroup");
  // cellSize and propSize are used only while the grid gathers, so a change to them shows after
  // MarkDirty or the next enable. drawDistance and propDistance are read on each collect and act
  // at once.
  r.Register<StaticRenderGrid>("StaticRenderGrid")
      .Field("cellSize", &StaticRenderGrid::cellSize)
      .Field("drawDistance", &StaticRenderGrid::drawDistance)
      .Field("propSize", &StaticRenderGrid::propSize)
      .Field("propDistance", &StaticRenderGrid::propDistance)
      .Op("MarkDirty", &StaticRenderGrid::MarkDirty);
  r.Register<StillBackdrop>("StillBackdrop").Field("panels", &StillBackdrop::panels).Field("dim", &StillBackdrop::dim);

  // Play, Clear and Emit are bound as member pointers. Stop goes through a lambda that fixes the
  // call to the form without arguments, because a member pointer carries no default arguments.
  r.Register<ParticleSystem>("ParticleSystem")
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("shape", &ParticleSystem::shape)
      .Field("coneAngle", &ParticleSystem::coneAngle)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("sizeRandomness", &ParticleSystem::sizeRandomness)
      .Field("speedRandomness", &ParticleSystem::speedRandomness)
      .Field("turbulence", &ParticleSystem::turbulence)
      .Field("additive", &ParticleSystem::additive)
      .Op("Play", &ParticleSystem::Play)
      .Op("Stop", [](ParticleSystem& p) { p.Stop(); })
      .Op("Clear", &ParticleSystem::Clear)
      .Op("Emit", &ParticleSystem::Emit);
}

}  // namespace fr
