#pragma once
// Removes memory-heavy scene objects on machines with little memory.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class MemoryBasedObject : public fr::Component {
 public:
  // Gigabytes; machines with MinimumRAM × 1000 MB or less lose ObjectsToHandle.
  float MinimumRAM = 3.0f;
  // Destroyed on such machines.
  std::vector<fr::Ref<fr::GameObject>> ObjectsToHandle;

  // Calls HandleMemory.
  void OnStart() override;
  // Destroys every listed object when MinimumRAM × 1000 >= the system memory in MB.
  void HandleMemory();
};

}  // namespace game
