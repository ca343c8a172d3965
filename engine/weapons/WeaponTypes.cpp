/*
 * Builds the tables through which data names the members of three weapon classes. An entry ties a
 * string to a member pointer or a small lambda, so the compiler checks the member but not the
 * spelling of the string.
 */
#include "engine/weapons/WeaponTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/weapons/Launcher.h"
#include "engine/weapons/Projectile.h"
#include "engine/weapons/Weapon.h"

namespace fr {

void RegisterWeaponTypes(TypeRegistry& r) {
  // Fire and SetHeld go through lambdas: the first drops whatever Weapon::Fire may return, the
  // second writes the held field directly. AddAmmunition and Refill are bound as they are, so
  // changing their parameters changes what a binding has to pass.
  r.Register<Weapon>("Weapon")
      .Field("launchers", &Weapon::launchers)
      .Field("fireRate", &Weapon::fireRate)
      .Field("ammunition", &Weapon::ammunition)
      .Field("maxAmmunition", &Weapon::maxAmmunition)
      .Field("infiniteAmmunition", &Weapon::infiniteAmmunition)
      .Field("held", &Weapon::held)
      .Field("holdKey", &Weapon::holdKey)
      .Field("owner", &Weapon::owner)
      .Field("onFire", &Weapon::onFire)
      .Field("onOutOfAmmunition", &Weapon::onOutOfAmmunition)
      .Op("Fire", [](Weapon& w) { w.Fire(); })
      .Op("SetHeld", [](Weapon& w, bool held) { w.held = held; })
      .Op("AddAmmunition", &Weapon::AddAmmunition)
      .Op("Refill", &Weapon::Refill);

  // Launcher has fields only, so data can tune it but finds no operation here to bind.
  r.Register<Launcher>("Launcher")
      .Field("projectileTemplate", &Launcher::projectileTemplate)
      .Field("launchSpeed", &Launcher::launchSpeed)
      .Field("spread", &Launcher::spread)
      .Field("projectilesPerShot", &Launcher::projectilesPerShot);

  r.Register<Projectile>("Projectile")
      .Field("damage", &Projectile::damage)
      .Field("speed", &Projectile::speed)
      .Field("lifetime", &Projectile::lifetime)
      .Field("gravityScale", &Projectile::gravityScale)
      .Field("targetTag", &Projectile::targetTag)
      .Field("impactEffect", &Projectile::impactEffect)
      .Field("impactEffectLifetime", &Projectile::impactEffectLifetime)
      .Field("destroyOnImpact", &Projectile::destroyOnImpact)
      .Field("onImpact", &Projectile::onImpact)
      .Op("Impact", &Projectile::Impact);
}

}  // namespace fr
