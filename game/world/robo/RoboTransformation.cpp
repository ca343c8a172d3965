/*
 * Drives a set of FoldParts through one shared progress value. Enabling the object restarts the
 * play, each update turns elapsed time into a share, mirrors it when toRobot is false and poses
 * the parts, and the update that reaches share 1 ends the play. Poses go to the list Restart
 * gathered, so ShowAt before a first Restart moves no part.
 */
#include "game/world/robo/RoboTransformation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void RoboTransformation::OnCreate() { WantUpdate(); }

void RoboTransformation::OnEnable() { Restart(); }

void RoboTransformation::OnDisable() {
  playing = false;
  if (fr::AudioSource* s = Sound.Get()) s->Stop();
}

void RoboTransformation::Restart() {
  // The pieces are looked up at each play: a model edited or extended at run time plays whole.
  parts_.clear();
  for (FoldPart* p : gameObject().GetComponentsInChildren<FoldPart>(true)) parts_.emplace_back(p);
  elapsed = 0.0f;
  if (holdAt >= 0.0f) {
    ShowAt(holdAt);
    return;
  }
  ShowAt(0.0f);
  // ShowAt clears playing, so the flag has to be set after it.
  playing = true;
  if (fr::AudioSource* s = Sound.Get(); s && s->isActiveAndEnabled()) s->Play();
  Throw();
  OnTransformStart.Invoke();
}

void RoboTransformation::ShowAt(float share) {
  playing = false;
  const float s = std::clamp(share, 0.0f, 1.0f);
  progress = toRobot ? s : 1.0f - s;
  Apply();
}

void RoboTransformation::OnUpdate() {
  if (!playing) return;
  const float dt = static_cast<float>(time().deltaTime);
  if (dt <= 0.0f) return;
  elapsed += dt;
  // A duration of zero or less finishes on the first update with a positive dt.
  const float share = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
  progress = toRobot ? share : 1.0f - share;
  Apply();
  if (share < 1.0f) return;
  playing = false;
  if (fr::AudioSource* s = Sound.Get()) s->Stop();
  Throw();
  // Last: the bound hand-over may deactivate this object.
  OnTransformEnd.Invoke();
}

void RoboTransformation::Apply() {
  for (const fr::Ref<FoldPart>& ref : parts_)
    if (FoldPart* p = ref.Get()) p->Pose(progress);
}

void RoboTransformation::Throw() {
  fr::ParticleSystem* b = Burst.Get();
  if (b && b->isActiveAndEnabled() && burstCount > 0) b->Emit(burstCount);
}

}  // namespace game
