/*
 * Ties text names to the members and operations of the two navigation components, one chained call
 * per component on the registry that is passed in. Each name is paired by hand with a member
 * pointer, so a new designer field stays unknown to the registry until it gets its own line here.
 */
#include "engine/nav/NavTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWalkable.h"

namespace fr {

void RegisterNavTypes(TypeRegistry& r) {
  r.Register<NavAgent>("NavAgent")
      .Field("speed", &NavAgent::speed)
      .Field("acceleration", &NavAgent::acceleration)
      .Field("angularSpeed", &NavAgent::angularSpeed)
      .Field("radius", &NavAgent::radius)
      .Field("height", &NavAgent::height)
      .Field("stoppingDistance", &NavAgent::stoppingDistance)
      .Field("baseOffset", &NavAgent::baseOffset)
      .Field("updatePosition", &NavAgent::updatePosition)
      .Field("updateRotation", &NavAgent::updateRotation)
      // Heads for the object's position (the mesh point nearest it).
      .Op("SetDestination",
          [](NavAgent& a, Ref<GameObject> target) {
            // A reference that leads to no object leaves the agent's current destination alone.
            // Only the position at the moment of the call is handed over, not the object.
            if (GameObject* t = target.Get()) a.SetDestination(t->transform().position());
          })
      .Op("Stop", &NavAgent::Stop)
      .Op("Resume", &NavAgent::Resume)
      .Op("ResetPath", &NavAgent::ResetPath);

  r.Register<NavWalkable>("NavWalkable")
      .Field("size", &NavWalkable::size)
      .Field("center", &NavWalkable::center)
      .Field("vertices", &NavWalkable::vertices)
      .Field("triangles", &NavWalkable::triangles)
      .Field("obstacle", &NavWalkable::obstacle);
}

}  // namespace fr
