// The autopilot's water: which fire to put out, how far the stream is from it, whether it hits,
// and keeping the stream running.
#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/automation/Autopilot.h"
#include "game/automation/ColliderVolume.h"
#include "game/automation/MissionScan.h"
#include "game/world/ParticleCollision.h"

namespace game {
namespace {

// The stream's water volume: a collider tagged "Water" on it or below it, else any collider.
std::optional<ColliderVolume> StreamVolume(fr::GameObject& stream) {
  // Inactive children are searched too, so the volume can be found before the water is switched
  // on.
  for (fr::Collider* c : stream.GetComponentsInChildren<fr::Collider>(true))
    if (c->CompareTag("Water")) return ColliderVolume::Of(*c);
  return ColliderVolume::OfObject(stream, false);
}

}  // namespace

// Stays with the current fire until it is extinguished or disabled, even if another becomes
// nearer, so the aim is not thrown away by moving. A new choice restarts the turn, the hit
// tracking and the aim search.
ParticleCollision* Autopilot::ChooseFire(MissionScan& scan, const glm::vec3& from) {
  ParticleCollision* current = fire_.Get();
  if (current && !current->IsExtinguished && current->isActiveAndEnabled()) return current;
  ParticleCollision* next = MissionScan::Nearest(scan.Fires(), from);
  fire_ = next;
  faced_ = false;
  // Starting from the new fire's own rate keeps Hitting from reading the difference between two
  // fires as a hit; the far-past time below clears the old hit.
  fireRate_ = next ? next->CurrentEmissionRate : 0.0f;
  fireHitAt_ = -1e9;
  if (next) aim_.Reset();
  return next;
}

// Lower is better. A gap of 2 with the centre 3 away gives 2.3; once touching, only the centre
// term is left to improve. Without a collider on the stream, the distance from its origin stands
// in.
float Autopilot::AimError(fr::GameObject& stream, ParticleCollision& fire) {
  std::optional<ColliderVolume> water = StreamVolume(stream);
  std::optional<ColliderVolume> flames = ColliderVolume::OfObject(fire.gameObject(), true);
  const glm::vec3 fireCentre = flames ? flames->center : fire.transform().position();
  if (!water) return glm::length(stream.transform().position() - fireCentre);
  const float gap = flames ? water->DistanceTo(*flames) : water->DistanceTo(fireCentre);
  // Past touching, a stream nearer the fire's heart is still better.
  return gap + 0.1f * water->DistanceTo(fireCentre);
}

// A hit is a fall in the emission rate, remembered for 0.35 s to bridge frames without a fall. A
// second call in the same frame sees no new fall but still answers true from the stored time.
bool Autopilot::Hitting(ParticleCollision& fire) {
  const float rate = fire.CurrentEmissionRate;
  if (rate < fireRate_ - 1e-5f) fireHitAt_ = clock_;
  fireRate_ = rate;
  return clock_ - fireHitAt_ < 0.35;
}

// Can be called every frame: it does nothing while the water runs or the button is hidden.
void Autopilot::KeepStreamOn(fr::GameObject* button, bool running) {
  if (running || !button || !button->activeInHierarchy()) return;
  Press(button, 0.8);
}

// Callers build their list every frame; a matching role and count drops it, so the search in
// progress keeps its state.
void Autopilot::UseChannels(const std::string& role, std::vector<AimSearch::Channel> channels) {
  if (role == aimRole_ && aim_.channelCount() == channels.size()) return;
  aim_.SetChannels(std::move(channels));
  aimRole_ = role;
}

void Autopilot::AimAndSpray(ParticleCollision& fire, fr::GameObject* stream, fr::GameObject* button, bool streaming,
                            double dt) {
  const int left = static_cast<int>(std::lround(100.0f * fire.RemainingFraction()));
  objective_ = "fire " + fire.gameObject().name;
  KeepStreamOn(button, streaming);
  const bool hit = Hitting(fire);
  const float error = stream ? AimError(*stream, fire) : 0.0f;
  // A fire that shrinks while the water is off does not count as a hit for the search.
  aim_.Update(error, hit && streaming, dt);
  activity_ = aim_.activity() + " (" + std::to_string(left) + "% left)";
  if (!streaming) activity_ += button && button->activeInHierarchy() ? ", turning the water on" : ", no water button shown";
}

}  // namespace game
