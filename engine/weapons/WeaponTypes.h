#pragma once
// Field tables of the weapon kit, so that scene files can place weapons, launchers and projectiles.
namespace fr {

class TypeRegistry;

// Registers Weapon, Launcher and Projectile under their class names with their designer fields
// (not the code-only projectile factory) and bindable operations. Calling it again registers the
// same tables afresh.
void RegisterWeaponTypes(TypeRegistry& registry);

}  // namespace fr
