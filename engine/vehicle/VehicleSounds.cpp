/*
 * Turns a vehicle's motion into sound by comparing each physics step with the one before. OnCreate
 * binds four sources, OnEnable marks the engine loop as due, and OnPhysicsStep retries that start,
 * then derives gear, engine pitch, skid and crash from the VehicleController. The remembered gear,
 * slide and jolt make a sound start on a change instead of on every step. Playback starts only
 * through StartLoop and StartOneShot, which ask the shared effect switch first.
 */
#include "engine/vehicle/VehicleSounds.h"

#include <vector>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleSoundClips.h"

namespace fr {
namespace {
// Function-local storage, so the switch is constructed before its first use, even during static
// initialization.
std::function<bool(World&)>& EffectSwitch() {
  static std::function<bool(World&)> allowed;
  return allowed;
}
}  // namespace

VehicleSounds::VehicleSounds()
    : engineClip(VehicleSoundClips::Engine()),
      gearClip(VehicleSoundClips::Gear()),
      skidClip(VehicleSoundClips::Skid()),
      crashClip(VehicleSoundClips::Crash()) {
  WantPhysicsStep();
}

void VehicleSounds::SetEffectSwitch(std::function<bool(World&)> allowed) { EffectSwitch() = std::move(allowed); }

bool VehicleSounds::Allowed() {
  auto& allowed = EffectSwitch();
  if (!allowed || allowed(world())) return true;
  Log::Error("Sound Muted");
  return false;
}

void VehicleSounds::OnCreate() {
  // The four sources live on a child of their own. A saved or copied vehicle already has it, so
  // loading or copying a vehicle never adds sources twice.
  Transform* holder = transform().Find("VehicleSounds");
  GameObject* child = holder ? &holder->gameObject() : world().CreateObject("VehicleSounds", &gameObject());
  std::vector<AudioSource*> existing = child->GetComponents<AudioSource>();
  size_t next = 0;
  auto make = [&](bool loop) {
    AudioSource* s = next < existing.size() ? existing[next] : child->AddComponent<AudioSource>();
    ++next;
    s->loop = loop;
    return Ref<AudioSource>(s);
  };
  // The order of these calls is the mapping: existing sources are taken by index, so reordering
  // would swap the roles of a saved vehicle's sources. With two already there, engine and gear
  // reuse them and the other two are added.
  engine_ = make(true);
  gear_ = make(false);
  skid_ = make(true);
  crash_ = make(false);
}

void VehicleSounds::OnEnable() {
  engineDue_ = true;
  StartEngineWhenReady();
}

void VehicleSounds::StartEngineWhenReady() {
  AudioSource* e = engine_.Get();
  if (!engineDue_ || !e || !e->isActiveAndEnabled()) return;
  // Cleared before the switch is asked, so a muted engine is not tried again until the next
  // OnEnable.
  engineDue_ = false;
  e->clip = engineClip;
  e->volume = engineVolume;
  e->pitch = engineMinPitch;
  StartLoop(e);
}

void VehicleSounds::OnDisable() {
  for (auto* ref : {&engine_, &gear_, &skid_, &crash_})
    if (AudioSource* s = ref->Get(); s && s->isActiveAndEnabled()) s->Stop();
  // A slide or jolt still going on after the next enable then counts as new and sounds again.
  skidding_ = false;
  jolted_ = false;
}

void VehicleSounds::StartLoop(AudioSource* source) {
  if (!source || !source->isActiveAndEnabled()) return;
  if (!Allowed()) return;
  if (source->clip) source->Play();
}

void VehicleSounds::StartOneShot(AudioSource* source, const std::shared_ptr<const AudioClip>& clip) {
  if (!source || !source->isActiveAndEnabled()) return;
  if (!Allowed()) return;
  if (clip) source->PlayOneShot(clip);
}

int VehicleSounds::GearFor(float kmh, float topKmh) const {
  if (std::fabs(kmh) < 1.0f) return 0;
  if (kmh < 0.0f) return -1;
  int gears = std::max(gearCount, 1);
  float band = std::max(topKmh, 1.0f) / static_cast<float>(gears);
  // With a top speed of 100 km/h and 5 gears a band is 20 km/h: 45 gives 1 + 2 = 3, while 100
  // would give 6 and is held at 5.
  return std::min(gears, 1 + static_cast<int>(kmh / band));
}

void VehicleSounds::OnPhysicsStep() {
  StartEngineWhenReady();
  VehicleController* vc = gameObject().GetComponent<VehicleController>();
  if (!vc) return;
  const float kmh = vc->speed();
  const float top = std::max(vc->maxSpeed, 1.0f);

  // Gear changes between driving gears clunk; pulling away or stopping does not.
  int g = GearFor(kmh, top);
  if (g != gearNumber_) {
    if (g != 0 && gearNumber_ != 0) StartOneShot(gear_.Get(), gearClip);
    gearNumber_ = g;
  }
  if (AudioSource* e = engine_.Get()) {
    int gears = std::max(gearCount, 1);
    float band = top / static_cast<float>(gears);
    float inGear = g <= 0 ? std::fabs(kmh) / band : (kmh - band * static_cast<float>(g - 1)) / band;
    // At 45 km/h in third gear with 20 km/h bands, inGear is (45 - 40) / 20 = 0.25, so the default
    // pitch is 0.7 + 0.9 × 0.25 = 0.925. The clamp holds the pitch at its maximum above top speed.
    e->pitch = engineMinPitch + (engineMaxPitch - engineMinPitch) * std::clamp(inGear, 0.0f, 1.0f);
    e->volume = engineVolume;
  }

  bool slide = false;
  if (std::fabs(kmh) >= skidMinSpeed)
    for (int i = 0; i < VehicleController::kWheels; ++i) slide = slide || vc->WheelSlip(i) >= skidSlip;
  if (slide && !skidding_) {
    if (AudioSource* s = skid_.Get()) s->clip = skidClip;
    StartLoop(skid_.Get());
  } else if (!slide && skidding_) {
    if (AudioSource* s = skid_.Get(); s && s->isActiveAndEnabled()) s->Stop();
  }
  // Set even when the switch refused the squeal, so one slide makes one attempt.
  skidding_ = slide;

  RigidBody* rb = vc->rigidbody();
  // Impulse over mass is a speed change: 3000 N·s on 1200 kg gives 2.5 m/s, above the default
  // threshold of 2. The floor on the mass avoids a division by zero.
  bool jolt = rb && rb->contactImpulse() / std::max(rb->mass(), 1e-4f) >= crashSpeedChange;
  if (jolt && !jolted_) StartOneShot(crash_.Get(), crashClip);
  jolted_ = jolt;
}

}  // namespace fr
