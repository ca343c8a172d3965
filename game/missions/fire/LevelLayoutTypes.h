#pragma once
// Field-table registration of the level layout (level holder, level instancing, checkpoints,
// parking point, fire fighter destinations and enablers, final destination, ambulance trigger,
// level timer, rider, siren light, camera screen area) and the few helpers these components share.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

namespace fr {
class Collider;
class Component;
class GameObject;
class RigidBody;
class World;
}  // namespace fr

namespace game {

class DirectionArrow;

// Registers the enum Actions and every level-layout component type once; later calls change nothing.
void RegisterLevelLayoutTypes(fr::TypeRegistry& reg);

namespace layout {

// Error text when neither mission controller exists.
inline constexpr const char* kNoMissionController = "GameManager And RoboModeManager Not Initialized!!!";
// Error text when the fire mission controller does not exist.
inline constexpr const char* kNoGameManager = "GameManager Not Initialized";

// The object that entered a trigger: the object of the rigid body the collider moves with, else
// the collider's own object.
fr::GameObject& EnteringObject(fr::Collider& other);
// The rigid body the entering collider moves with, or nullptr.
fr::RigidBody* EnteringBody(fr::Collider& other);
// True when the entering collider's own object carries `tag`.
bool IsTagged(const fr::Collider& other, std::string_view tag);

// The first live component of type T (a component class or an interface), on an active object
// when there is one, else on an inactive one; nullptr when there is none.
template <class T>
T* FindFirst(const fr::World& world) {
  T* inactive = nullptr;
  for (fr::GameObject* object : world.AllObjects(true))
    for (const auto& c : object->components())
      if (T* t = fr::AsLive<T>(c.get())) {
        if (object->activeInHierarchy()) return t;
        if (!inactive) inactive = t;
      }
  return inactive;
}
// Ends the mission with success through the fire mission controller when it exists, else through
// the robot one; false (after logging kNoMissionController) when neither exists.
bool CompleteLevel();
// Ends the mission with failure the same way.
bool FailLevel();

// Places `object` at `point`'s world position and rotation; nothing when either is missing.
void PlaceAt(fr::GameObject* object, const fr::GameObject* point);
// Shows or hides the object when it is set.
void SetActive(const fr::Ref<fr::GameObject>& object, bool active);
// Makes the object's own rigid body kinematic or dynamic when it has one.
void SetKinematic(fr::GameObject* object, bool kinematic);

// The checkpoint direction arrow: the one on the mission's vehicle (shown or hidden), else the
// first live one in the scene, else nullptr. Other vehicles' arrows are never the player's.
DirectionArrow* PlayerArrow(const fr::World& world);
// Points the checkpoint direction arrow at `target`; false when there is no arrow.
bool AimArrow(const fr::World& world, fr::GameObject* target);
// Hides the checkpoint direction arrow's object when there is an arrow.
void HideArrow(const fr::World& world);

}  // namespace layout
}  // namespace game
