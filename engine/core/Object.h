#pragma once
// Base of everything a Ref<T> can point at: game objects and components. Main thread only.
#include <cstdint>
#include <string>

namespace fr {

// Index into the object table plus the generation the slot had when the object was made.
// Generation 0 never names a live object, so a default ObjectId is "none".
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Stable for the life of the object; no later object gets the same id.
  ObjectId Id() const { return id_; }
  // False from the moment destruction was requested (even while the object is still reachable).
  bool IsAlive() const { return !destroyRequested_; }

  // The live object with this id, or nullptr once it was destroyed.
  static Object* Find(ObjectId id);

 protected:
  bool destroyRequested_ = false;

 private:
  friend class World;
  void Unregister();
  ObjectId id_;
};

}  // namespace fr
