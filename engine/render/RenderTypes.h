#pragma once
// Field tables of the render components, so that scene files can place cameras, lights, meshes,
// lines and particle systems.
namespace fr {

class TypeRegistry;

// Registers Camera, Light, MeshRenderer, LineRenderer and ParticleSystem under their class names
// with their designer fields and bindable operations, plus the render enums and Camera.Rect.
// Materials are written as a MaterialLibrary name or inline (see MaterialCodec.h). Calling it
// again registers the same tables afresh.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace fr
