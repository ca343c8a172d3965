#pragma once
// InstatantiateLevels: its first frame builds a copy of LevelPrefab at this object's position and
// rotation, as this object's child, and keeps the copy in LevelPrefab.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class InstatantiateLevels : public fr::Component {
 public:
  // The level template; the copy once it is built.
  fr::Ref<fr::GameObject> LevelPrefab;

  // Builds the copy (an error line when LevelPrefab is missing).
  void OnStart() override;
};

}  // namespace game
