#pragma once
// The closest hit of a ray segment in a Bullet world, exact for boxes, spheres and capsules
// (analytic, also on very large or far shapes) and Bullet's triangle test for meshes. A ray that
// starts inside a shape does not hit that shape.
#include <btBulletDynamicsCommon.h>

namespace fr {

class RayQuery {
 public:
  struct Hit {
    const btCollisionObject* object = nullptr;
    int child = -1;       // compound child index, -1 for a single shape
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};  // unit length, against the ray
    btScalar fraction = 1;      // 0 at `from`, 1 at `to`
  };
  // Decides which objects the ray may hit.
  class Filter {
   public:
    virtual ~Filter() = default;
    virtual bool Accept(const btCollisionObject& object) const = 0;
  };

  // False when nothing accepted lies on the segment.
  static bool Closest(btCollisionWorld& world, const btVector3& from, const btVector3& to, const Filter& filter,
                      Hit& hit);
};

}  // namespace fr
