#pragma once
// Field tables of the on-foot and drone components, so that scene files can place the first-person
// controller, the free-look camera, the third-person view, the drone and its camera.
namespace fr {

class TypeRegistry;

// Registers FirstPersonController, FreeLookCamera, ThirdPersonView, DroneController and DroneCamera
// under their class names with their designer fields (not the code-only resolver functions) and
// bindable operations. Calling it again registers the same tables afresh.
void RegisterCharacterTypes(TypeRegistry& registry);

}  // namespace fr
