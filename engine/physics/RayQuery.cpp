/*
 * Finds the nearest surface that a segment enters among the objects of a Bullet world. Closest
 * hands a Traversal to the broadphase, which calls process for objects whose bounds the ray may
 * meet. After the filter, HitPrimitive moves the ray into the shape's frame and picks a solver,
 * and shapes it does not know go to Fallback. Accepted hits pass through Take, which shrinks both
 * the best fraction and the broadphase's reach, so later candidates must be at least as near.
 */
#include "engine/physics/RayQuery.h"

#include <algorithm>
#include <cmath>

namespace fr {
namespace {

// Ray in a shape's local frame: origin o, direction d (segment length 1 in t).
struct LocalRay {
  // d is the whole segment, not a unit vector, and placements are rigid, so a solver's t is
  // already the world fraction and can be compared between shapes.
  btVector3 o, d;
};

// Entry of the ray into an axis-aligned box of half extents h; false when it misses, starts
// inside or enters beyond tMax.
bool HitBox(const LocalRay& r, const btVector3& h, btScalar tMax, btScalar& t, btVector3& n) {
  // Slab method: tNear is the latest entry over the three axes and tFar the earliest exit; the ray
  // is inside the box only between them.
  btScalar tNear = -BT_LARGE_FLOAT, tFar = BT_LARGE_FLOAT;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Parallel to this pair of faces: dividing would blow up, and the ray can hit only if it
    // already runs between them.
    if (std::fabs(r.d[i]) < 1e-12f) {
      if (r.o[i] < -h[i] || r.o[i] > h[i]) return false;
      continue;
    }
    btScalar inv = 1 / r.d[i];
    // With h = 1, o = -3 and d = 4 on one axis, t0 = 2 / 4 = 0.5 and t1 = 4 / 4 = 1: entry is
    // halfway, through the face at -1.
    btScalar t0 = (-h[i] - r.o[i]) * inv, t1 = (h[i] - r.o[i]) * inv;
    btScalar s = -1;
    // A ray travelling towards negative enters by the +h face, so the times swap and the normal
    // turns positive.
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > tNear) {
      tNear = t0;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  // A negative entry time means the start is inside the box or the box lies behind it.
  if (axis < 0 || tNear < 0 || tNear > tMax) return false;
  t = tNear;
  n = btVector3(0, 0, 0);
  n[axis] = sign;
  return true;
}

// Entry into a sphere of radius rad at c.
bool HitSphere(const LocalRay& r, const btVector3& c, btScalar rad, btScalar tMax, btScalar& t, btVector3& n) {
  btVector3 m = r.o - c;
  // Half-b form of a·t² + 2b·t + k = 0. Radius 1 at the origin with o = -3, d = 4 gives a = 16, b
  // = -12, k = 8, a discriminant of 16 and t = (12 - 4) / 16 = 0.5. a is nonzero because Closest
  // turns away empty segments.
  btScalar a = r.d.dot(r.d), b = m.dot(r.d), k = m.dot(m) - rad * rad;
  if (k < 0) return false;  // starts inside
  btScalar disc = b * b - a * k;
  // With the start outside, b > 0 means the ray heads away from the centre.
  if (disc < 0 || b > 0) return false;
  btScalar tt = (-b - std::sqrt(disc)) / a;
  if (tt < 0 || tt > tMax) return false;
  t = tt;
  n = (m + r.d * tt).normalized();
  return true;
}

// Entry into a capsule along `axis` with half height hh (straight part) and radius rad.
bool HitCapsule(const LocalRay& r, int axis, btScalar hh, btScalar rad, btScalar tMax, btScalar& t, btVector3& n) {
  // Inside test first: no hit from within.
  btVector3 p = r.o;
  // The nearest point of the core segment; closer to it than the radius means inside the capsule.
  btScalar along = std::clamp(p[axis], -hh, hh);
  btVector3 nearest(0, 0, 0);
  nearest[axis] = along;
  if ((p - nearest).length2() < rad * rad) return false;
  bool found = false;
  btScalar best = tMax;
  // The cylinder: solve |(o + d t) projected off the axis| = rad.
  int u = (axis + 1) % 3, v = (axis + 2) % 3;
  btScalar a = r.d[u] * r.d[u] + r.d[v] * r.d[v];
  // A ray along the axis never crosses the side, so only the end spheres can be hit.
  if (a > 1e-12f) {
    btScalar b = r.o[u] * r.d[u] + r.o[v] * r.d[v];
    btScalar c = r.o[u] * r.o[u] + r.o[v] * r.o[v] - rad * rad;
    btScalar disc = b * b - a * c;
    if (disc >= 0) {
      btScalar tt = (-b - std::sqrt(disc)) / a;
      btScalar y = r.o[axis] + r.d[axis] * tt;
      // The side counts only along the straight part. A start inside the endless cylinder but past
      // an end gives a negative tt and is left to the spheres.
      if (tt >= 0 && tt <= best && y >= -hh && y <= hh) {
        best = tt;
        n = btVector3(0, 0, 0);
        n[u] = r.o[u] + r.d[u] * tt;
        n[v] = r.o[v] + r.d[v] * tt;
        n.normalize();
        found = true;
      }
    }
  }
  // Whole spheres are enough: their inner halves lie within the capsule, so a ray reaching one has
  // already met the side at a smaller t. Passing best keeps the earlier entry.
  for (btScalar end : {-hh, hh}) {
    btVector3 c(0, 0, 0);
    c[axis] = end;
    btScalar tt;
    btVector3 nn;
    if (HitSphere(r, c, rad, best, tt, nn)) {
      best = tt;
      n = nn;
      found = true;
    }
  }
  if (found) t = best;
  return found;
}

// Exact test of a primitive placed at xf; returns false for shapes it does not know.
bool HitPrimitive(const btCollisionShape& shape, const btTransform& xf, const btVector3& from, const btVector3& to,
                  btScalar tMax, btScalar& t, btVector3& normal, bool& known) {
  known = true;
  btTransform inv = xf.inverse();
  // The direction takes only the rotation; applying the translation too would bend the ray.
  LocalRay r{inv * from, inv.getBasis() * (to - from)};
  btVector3 n;
  bool hit = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      hit = HitBox(r, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), tMax, t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = HitSphere(r, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), tMax, t, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto& c = static_cast<const btCapsuleShape&>(shape);
      hit = HitCapsule(r, c.getUpAxis(), c.getHalfHeight(), c.getRadius(), tMax, t, n);
      break;
    }
    default:
      // Tells "not handled" apart from "missed", so that only unknown shapes cost a Fallback test.
      known = false;
      return false;
  }
  if (hit) normal = xf.getBasis() * n;
  return hit;
}

// Carries one query through the broadphase. It holds references to the caller's filter and hit, so
// it must not outlive the call to Closest.
struct Traversal : btBroadphaseRayCallback {
  Traversal(const btVector3& f, const btVector3& t, const RayQuery::Filter& flt, RayQuery::Hit& h)
      : from(f), to(t), filter(flt), hit(h) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    length = (to - from).length();
    // The direction above is normalised, so this limit is a world distance, while best is a
    // fraction of the segment.
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!filter.Accept(*object)) return true;
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& xf = object->getWorldTransform();
    btScalar t;
    btVector3 n;
    bool known;
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        btTransform childXf = xf * compound->getChildTransform(i);
        if (HitPrimitive(*compound->getChildShape(i), childXf, from, to, best, t, n, known)) Take(object, i, t, n);
        else if (!known) Fallback(object, compound->getChildShape(i), childXf, i);
      }
    } else if (HitPrimitive(*shape, xf, from, to, best, t, n, known)) {
      Take(object, -1, t, n);
    } else if (!known) {
      Fallback(object, shape, xf, -1);
    }
    return true;
  }

  void Take(const btCollisionObject* object, int child, btScalar t, const btVector3& n) {
    // An equal fraction replaces the earlier hit, so of two primitives at the same distance the
    // later visited one is reported.
    if (t > best) return;
    best = t;
    hit.object = object;
    hit.child = child;
    hit.fraction = t;
    hit.point = from + (to - from) * t;
    hit.normal = n.normalized();
    // Pulls in the broadphase limit: a hit at 0.25 of a 10 unit segment leaves 2.5 units to
    // search.
    m_lambda_max = t * length;
  }

  // Meshes and anything else: Bullet's own test for that one shape.
  void Fallback(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& xf, int child) {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // Starting from best makes Bullet drop triangles beyond the hit already found.
    cb.m_closestHitFraction = best;
    btTransform f = btTransform::getIdentity(), t = btTransform::getIdentity();
    f.setOrigin(from);
    t.setOrigin(to);
    btCollisionWorld::rayTestSingle(f, t, const_cast<btCollisionObject*>(object), shape, xf, cb);
    if (cb.hasHit() && cb.m_closestHitFraction < best) Take(object, child, cb.m_closestHitFraction, cb.m_hitNormalWorld);
  }

  btVector3 from, to;
  const RayQuery::Filter& filter;
  RayQuery::Hit& hit;
  btScalar length = 0;
  btScalar best = 1;
};

}  // namespace

bool RayQuery::Closest(btCollisionWorld& world, const btVector3& from, const btVector3& to, const Filter& filter,
                       Hit& hit) {
  // Clears what an earlier query left, so a miss returns a null object and fraction 1.
  hit = Hit{};
  // A segment without length has no direction to normalise.
  if ((to - from).length2() <= 0) return false;
  Traversal traversal(from, to, filter, hit);
  world.getBroadphase()->rayTest(from, to, traversal);
  return hit.object != nullptr;
}

}  // namespace fr
