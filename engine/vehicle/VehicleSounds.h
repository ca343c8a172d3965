#pragma once
// The sounds of a vehicle (VehicleController on the same object): a looping engine whose pitch
// follows the engine speed in the current gear, a gear-change clunk, a tyre squeal while the
// wheels slide and a crash on hard contacts. It keeps four AudioSources of its own on its object.
//
// Whenever it would start one of them (the engine when it becomes active, a gear change, the
// beginning of a slide, a crash), it first asks the game's effect switch; while that answers
// false the source stays silent and the error "Sound Muted" is logged, once per attempt.
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {

class AudioSource;
class VehicleController;

class VehicleSounds : public Component {
 public:
  VehicleSounds();

  // Designer fields. Clips default to the synthesized vehicle sounds; an empty clip never plays.
  std::shared_ptr<const AudioClip> engineClip;
  std::shared_ptr<const AudioClip> gearClip;
  std::shared_ptr<const AudioClip> skidClip;
  std::shared_ptr<const AudioClip> crashClip;
  float engineVolume = 0.6f;
  float engineMinPitch = 0.7f;
  float engineMaxPitch = 1.6f;
  int gearCount = 5;
  float skidSlip = 0.35f;        // wheel slip (0..1) from which a wheel squeals
  float skidMinSpeed = 8.0f;     // km/h
  float crashSpeedChange = 2.0f; // m/s the chassis must be jolted by for a crash sound

  // The game's effect switch (process-wide), asked with the vehicle's world; empty means sounds
  // may always play.
  static void SetEffectSwitch(std::function<bool(World&)> allowed);

  AudioSource* engineSource() const { return engine_.Get(); }
  AudioSource* gearSource() const { return gear_.Get(); }
  AudioSource* skidSource() const { return skid_.Get(); }
  AudioSource* crashSource() const { return crash_.Get(); }
  // Current gear: 0 at rest, -1 backwards, 1..gearCount forwards.
  int gear() const { return gearNumber_; }

  // Creates the four sources.
  void OnCreate() override;
  // Starts the engine sound (at the next physics step when its source is not active yet).
  void OnEnable() override;
  // Silences every source.
  void OnDisable() override;
  // Follows the vehicle: engine pitch, gear changes, slides and crashes.
  void OnPhysicsStep() override;

 private:
  // Asks the effect switch; false (after logging) while it is off.
  bool Allowed();
  void StartEngineWhenReady();
  void StartLoop(AudioSource* source);
  void StartOneShot(AudioSource* source, const std::shared_ptr<const AudioClip>& clip);
  int GearFor(float kmh, float topKmh) const;

  Ref<AudioSource> engine_, gear_, skid_, crash_;
  int gearNumber_ = 0;
  bool skidding_ = false;
  bool jolted_ = false;
  bool engineDue_ = false;  // the engine starts as soon as its source is active
};

}  // namespace fr
