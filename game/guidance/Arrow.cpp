#include "game/guidance/Arrow.h"

#include "engine/core/Sequence.h"
#include "game/missions/fire/Checkpoints.h"

namespace game {

void Arrow::OnEnable() {
  Instance = this;
  StartSequence(FindTarget());
}

void Arrow::OnDestroy() {
  if (Instance.Get() == this) Instance.Reset();
}

fr::Sequence Arrow::FindTarget() {
  for (;;) {
    if (Checkpoints* chain = Checkpoints::Instance.Get()) {
      const int index = chain->CurrentIndex;
      if (index >= 0 && static_cast<size_t>(index) < chain->Points.size()) Target = chain->Points[static_cast<size_t>(index)];
      co_return;
    }
    co_await fr::WaitRealtime(kRetrySeconds);
  }
}

void Arrow::Aim() {
  if (fr::GameObject* target = Target.Get()) {
    const glm::vec3 at = target->transform().position();
    if (glm::distance(at, transform().position()) > 1e-4f) transform().LookAt(at);
  }
}

}  // namespace game
