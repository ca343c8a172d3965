/*
 * Describes the rope components to the type registry, tying each name to a member, an enum value
 * or an operation.
 */
#include "engine/rope/RopeTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/LineRenderer.h"
#include "engine/rope/Rope.h"
#include "engine/rope/RopeConnection.h"

namespace fr {

void RegisterRopeTypes(TypeRegistry& r) {
  // These strings are the names data uses, so renaming one breaks the match with data that holds
  // the old name.
  r.RegisterEnum<RopeConnectionType>(
      "RopeConnectionType",
      {{"PinRopeToTransform", RopeConnectionType::PinRopeToTransform},
       {"PinTransformToRope", RopeConnectionType::PinTransformToRope},
       {"PullRigidbodyToRope", RopeConnectionType::PullRigidbodyToRope},
       {"TwoWayCouplingBetweenRigidbodyAndRope", RopeConnectionType::TwoWayCouplingBetweenRigidbodyAndRope}});

  // Rebuild only clears a flag, so the operation takes effect at the next physics step. Particle
  // positions and the rest length are not listed, as the rope works them out when it is laid out.
  r.Register<Rope>("Rope")
      .Field("spawnPoints", &Rope::spawnPoints)
      .Field("length", &Rope::length)
      .Field("segments", &Rope::segments)
      .Field("massPerMeter", &Rope::massPerMeter)
      .Field("damping", &Rope::damping)
      .Field("gravityScale", &Rope::gravityScale)
      .Field("solverIterations", &Rope::solverIterations)
      .Field("radius", &Rope::radius)
      .Field("line", &Rope::line)
      .Op("Rebuild", &Rope::Rebuild);

  // SetRigidbody takes a plain pointer, so the operation unwraps the reference first.
  r.Register<RopeConnection>("RopeConnection")
      // Saved as "connectionType": "type" names the component type in scene files.
      .Field("connectionType", &RopeConnection::type)
      .Field("rigidbody", &RopeConnection::rigidbody)
      .Field("transformTarget", &RopeConnection::transformTarget)
      .Field("localConnectionPoint", &RopeConnection::localConnectionPoint)
      .Field("ropeLocation", &RopeConnection::ropeLocation)
      .Field("pullStrength", &RopeConnection::pullStrength)
      .Op("SetRigidbody", [](RopeConnection& c, Ref<RigidBody> body) { c.SetRigidbody(body.Get()); });
}

}  // namespace fr
