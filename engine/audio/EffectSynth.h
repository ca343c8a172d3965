#pragma once
// Recipes for the game's sound effects. Each call builds a fresh clip from oscillators, envelopes,
// seeded noise and filters; the same call gives the same samples every time.
#include <memory>

#include "engine/audio/AudioClip.h"

namespace fr {

class EffectSynth {
 public:
  // Fire-engine wail, a seamless 3 s loop.
  static std::shared_ptr<AudioClip> Siren();
  // Vehicle horns 1..5 (1 the standard truck horn); any other number gives nullptr.
  static std::shared_ptr<AudioClip> Horn(int number);
  // Hose and cannon spray, a seamless 2 s loop.
  static std::shared_ptr<AudioClip> Water();
  // Pressurised extinguisher hiss, a seamless 1.5 s loop.
  static std::shared_ptr<AudioClip> Extinguisher();
  // Fire-station alarm bell.
  static std::shared_ptr<AudioClip> Bell();
  // Coin pickup.
  static std::shared_ptr<AudioClip> Coins();
  // User-interface button click.
  static std::shared_ptr<AudioClip> Button();
  // Hydraulic ladder motor, a seamless 2 s loop.
  static std::shared_ptr<AudioClip> Crane();
  // Window smashed.
  static std::shared_ptr<AudioClip> GlassBreak();
  // Axe swing and impact.
  static std::shared_ptr<AudioClip> Axe();
  // Robot changing form.
  static std::shared_ptr<AudioClip> Transform();
  // Cash register.
  static std::shared_ptr<AudioClip> Cash();
  // One typed letter of an instruction text.
  static std::shared_ptr<AudioClip> InstructionTick();
  // Rising fanfare for a won level.
  static std::shared_ptr<AudioClip> LevelComplete();
  // A fire's crackle: a low roar with random pops and snaps, a seamless 3 s loop.
  static std::shared_ptr<AudioClip> FireCrackle();
  // A wooden door bursting: a heavy thud, splintering and falling boards.
  static std::shared_ptr<AudioClip> DoorBreak();
  // A small crowd cheering and clapping, swelling and dying away.
  static std::shared_ptr<AudioClip> Cheers();
  // Falling "wah-wah" for a lost level.
  static std::shared_ptr<AudioClip> LevelFail();
};

}  // namespace fr
