/*
 * Enters the world components into the type registry, pairing each type with a name and its listed
 * fields and operations with member pointers. Each type sits behind its own Find guard, so a
 * second call on the same registry skips what is already there, and a type registered elsewhere
 * first keeps that registration. Most blocks only list members; ParticleCollision also carries two
 * checks that return a message about a badly set up fire. The crew animations are registered on
 * the way, by a call that takes no registry.
 */
#include "game/world/WorldTypes.h"

#include <string>

#include "game/world/AIFire.h"
#include "game/world/Breakable.h"
#include "game/world/CameraModes.h"
#include "game/world/CashPickup.h"
#include "game/world/CrewAnimations.h"
#include "game/world/FireHealth.h"
#include "game/world/FireStrengthBar.h"
#include "game/world/LocomotionAnimation.h"
#include "game/world/FireLook.h"
#include "game/world/LevelLook.h"
#include "game/world/ParticleCollision.h"
#include "game/world/PickupScript.h"
#include "game/world/StreamLook.h"
#include "game/world/StreetLamp.h"
#include "game/world/WaterStream.h"

namespace game {

// The name strings stand apart from the member pointers: renaming a C++ member leaves its
// registered name as it was, while editing a string changes the name the registry is given.
void RegisterWorldTypes(fr::TypeRegistry& reg) {
  // The enum is looked up by type id, the component types below through the Find template. Its
  // values are listed by hand, so a value added to CameraModes gets a name only when its pair is
  // added here too.
  if (!reg.FindEnum(typeid(CameraModes)))
    reg.RegisterEnum<CameraModes>("CameraModes", {{"FPS", CameraModes::FPS}, {"TPS", CameraModes::TPS}});

  // The guard tests for the type, not for its fields: when ParticleCollision is already known, the
  // whole chain is skipped, checks included.
  if (!reg.Find<ParticleCollision>())
    reg.Register<ParticleCollision>("ParticleCollision")
        .Field("ratio", &ParticleCollision::ratio)
        .Field("IsFinalFire", &ParticleCollision::IsFinalFire)
        .Field("Particles", &ParticleCollision::Particles)
        .Check([](const ParticleCollision& fire) -> std::string {
          // Stops at the first unset entry and names it by its zero-based index: with three
          // systems and the second one unset, the text is "particle system 1 is missing". An empty
          // list gives the loop nothing to complain about.
          for (size_t i = 0; i < fire.Particles.size(); ++i)
            if (!fire.Particles[i]) return "particle system " + std::to_string(i) + " is missing";
          return "";
        })
        .Field("ObjectToDestroy", &ParticleCollision::ObjectToDestroy)
        .Field("ObjectToShrink", &ParticleCollision::ObjectToShrink)
        .Required()
        .Field("GlowLight", &ParticleCollision::GlowLight)
        .Required()
        .Field("SecondPoint", &ParticleCollision::SecondPoint)
        .Check([](const ParticleCollision& fire) -> std::string {
          // The message appears only when IsFinalFire is false and SecondPoint is unset. A final
          // fire may leave SecondPoint empty, and ThirdPoint has no such rule for either kind of
          // fire.
          return !fire.IsFinalFire && !fire.SecondPoint ? "a fire that is not the final one needs SecondPoint" : "";
        })
        .Field("ThirdPoint", &ParticleCollision::ThirdPoint)
        .Field("ObjectToDisable", &ParticleCollision::ObjectToDisable)
        .Field("CutSceneFire", &ParticleCollision::CutSceneFire)
        .Field("Arrow", &ParticleCollision::Arrow)
        .Field("TotalEmissionRate", &ParticleCollision::TotalEmissionRate)
        .Field("CurrentEmissionRate", &ParticleCollision::CurrentEmissionRate)
        .Field("IsExtinguished", &ParticleCollision::IsExtinguished);

  if (!reg.Find<FireLook>())
    reg.Register<FireLook>("FireLook")
        .Field("FlickerLight", &FireLook::FlickerLight)
        .Field("Smoke", &FireLook::Smoke)
        .Field("Crackle", &FireLook::Crackle)
        .Field("Layers", &FireLook::Layers)
        .Field("flickerIntensity", &FireLook::flickerIntensity)
        .Field("strongSmoke", &FireLook::strongSmoke)
        .Field("weakSmoke", &FireLook::weakSmoke)
        .Field("crackleVolume", &FireLook::crackleVolume)
        .Field("Strength", &FireLook::Strength);

  if (!reg.Find<StreamLook>())
    reg.Register<StreamLook>("StreamLook")
        .Field("Stream", &StreamLook::Stream)
        .Field("Core", &StreamLook::Core)
        .Field("Splash", &StreamLook::Splash)
        .Field("segments", &StreamLook::segments)
        .Field("splashRate", &StreamLook::splashRate)
        .Field("traceEvery", &StreamLook::traceEvery)
        .Field("LandingPoint", &StreamLook::LandingPoint)
        .Field("Lands", &StreamLook::Lands);

  if (!reg.Find<LevelLook>())
    reg.Register<LevelLook>("LevelLook")
        .Field("evening", &LevelLook::evening)
        .Field("fog", &LevelLook::fog)
        .Field("fogDensity", &LevelLook::fogDensity)
        .Field("Sun", &LevelLook::Sun)
        .Op("Apply", &LevelLook::Apply);

  if (!reg.Find<StreetLamp>())
    reg.Register<StreetLamp>("StreetLamp")
        .Field("LampLight", &StreetLamp::LampLight)
        .Field("Bulb", &StreetLamp::Bulb)
        .Field("glow", &StreetLamp::glow)
        .Field("IsLit", &StreetLamp::IsLit)
        .Op("SetLit", &StreetLamp::SetLit);

  if (!reg.Find<AIFire>())
    reg.Register<AIFire>("AIFire")
        .Field("ObjectToShrink", &AIFire::ObjectToShrink)
        .Field("LaddersToReset", &AIFire::LaddersToReset)
        .Field("ObjectToDestroy", &AIFire::ObjectToDestroy)
        .Field("TimeToExtinguish", &AIFire::TimeToExtinguish)
        .Field("CurrentTime", &AIFire::CurrentTime)
        .Field("IsExtinguished", &AIFire::IsExtinguished);

  if (!reg.Find<Breakable>())
    reg.Register<Breakable>("Breakable")
        .Field("DoorMesh", &Breakable::DoorMesh)
        .Field("ObjectToDestroy", &Breakable::ObjectToDestroy)
        .Field("Hostage", &Breakable::Hostage)
        .Field("FireFighterTransform", &Breakable::FireFighterTransform)
        .Field("FireFighterDestination", &Breakable::FireFighterDestination)
        .Field("NumberofHits", &Breakable::NumberofHits)
        .Field("IsBroken", &Breakable::IsBroken)
        .Op("DisableAxeFighter", &Breakable::DisableAxeFighter);

  // These two are registered by name alone, with no field listed; WaterStream has no members of
  // its own to list.
  if (!reg.Find<FireHealth>()) reg.Register<FireHealth>("FireHealth");
  if (!reg.Find<WaterStream>()) reg.Register<WaterStream>("WaterStream");

  if (!reg.Find<PickupScript>())
    reg.Register<PickupScript>("PickupScript")
        .Field("CameraMode", &PickupScript::CameraMode)
        .Field("ShowSprayButton", &PickupScript::ShowSprayButton)
        .Field("ShowAxeButton", &PickupScript::ShowAxeButton)
        .Field("MapIndicator", &PickupScript::MapIndicator);

  if (!reg.Find<FireStrengthBar>())
    reg.Register<FireStrengthBar>("FireStrengthBar")
        .Field("fire", &FireStrengthBar::fire)
        .Field("fill", &FireStrengthBar::fill)
        .Field("width", &FireStrengthBar::width);

  if (!reg.Find<LocomotionAnimation>())
    reg.Register<LocomotionAnimation>("LocomotionAnimation")
        .Field("walkSpeed", &LocomotionAnimation::walkSpeed)
        .Field("runSpeed", &LocomotionAnimation::runSpeed)
        .Field("carrying", &LocomotionAnimation::carrying);
  // Stands outside the guards, so unlike the blocks around it this call is made every time
  // RegisterWorldTypes runs, even when all the types are already known.
  RegisterCrewAnimations();

  if (!reg.Find<CashPickup>())
    reg.Register<CashPickup>("CashPickup")
        .Field("CashObject", &CashPickup::CashObject)
        .Field("CashAmount", &CashPickup::CashAmount)
        .Field("Collider", &CashPickup::Collider)
        .Op("Respawn", &CashPickup::Respawn);
}

}  // namespace game
