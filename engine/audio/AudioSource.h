#pragma once
// A sound emitter on a game object: plays one clip through the world's mixer.
// Headless the mixer is a silent device on which time still advances, so isPlaying() and the
// end of a clip are exact.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace fr {

class AudioSource : public Component {
 public:
  // Designer fields.
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  // Starts the clip from its beginning (restarts when already playing).
  void Play();
  // Holds the play position; UnPause continues from there.
  void Pause();
  void UnPause();
  // Ends playback and rewinds.
  void Stop();
  // Plays a clip once on top of whatever this source plays (fire and forget), at volumeScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  // True from Play until Stop, the end of a non-looping clip, or Pause.
  bool isPlaying() const;
  // Seconds into the clip.
  double time() const;
};

}  // namespace fr
