#pragma once
// The per-frame and per-step hooks a component can opt in to, and a set of them as bits.
#include <cstdint>

namespace fr {

// One hook list of the world; each value is one bit of a HookMask.
enum class Hook : uint8_t { Update = 1 << 0, LateUpdate = 1 << 1, PhysicsStep = 1 << 2 };

class HookMask {
 public:
  // True when `hook` is in the set.
  bool Has(Hook hook) const { return (bits_ & static_cast<uint8_t>(hook)) != 0; }
  // Puts `hook` in the set (on) or takes it out (off).
  void Set(Hook hook, bool on = true) {
    bits_ = on ? static_cast<uint8_t>(bits_ | static_cast<uint8_t>(hook))
               : static_cast<uint8_t>(bits_ & ~static_cast<uint8_t>(hook));
  }
  // Empties the set.
  void Clear() { bits_ = 0; }

 private:
  uint8_t bits_ = 0;
};

}  // namespace fr
