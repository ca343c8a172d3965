#pragma once
// Broadphase groups and masks of the physics world's collision objects. Static colliders never
// pair with each other or with kinematic bodies; triggers pair with anything that moves.
namespace fr::broadphase {

constexpr int kStatic = 1 << 6;
constexpr int kStaticTrigger = 1 << 7;
constexpr int kDynamic = 1 << 8;
constexpr int kKinematic = 1 << 9;
constexpr int kBodyTrigger = 1 << 10;
constexpr int kAll = kStatic | kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
constexpr int kStaticMask = kDynamic | kBodyTrigger;
constexpr int kStaticTriggerMask = kDynamic | kKinematic | kBodyTrigger;
constexpr int kKinematicMask = kStaticTrigger | kDynamic | kBodyTrigger;
constexpr int kSolids = kStatic | kDynamic | kKinematic;

}  // namespace fr::broadphase
