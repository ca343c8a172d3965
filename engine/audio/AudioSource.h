#pragma once
// A sound emitter on a game object: plays one clip through the world's mixer.
// Headless the mixer is a silent device on which time still advances, so isPlaying() and the
// end of a clip are exact.
// The fields are read by the mixer every frame, so volume, pitch, loop and mute changes apply to
// what is playing; giving the source another clip ends what it played. Deactivating the object
// (or disabling the source) stops it; destroying it frees its voices.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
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
  // The volume group it plays in: "music", "siren" or (empty or anything else) "effects"; the
  // mixer scales each group by the player's "audio.<group>_volume" setting.
  std::string bus;

  // Starts the clip from its beginning (restarts when already playing); a paused source continues
  // where it was paused instead, one-shots included. Logs the warning "Can not play a disabled
  // audio source" when the source is not active and enabled, and "Audio source <object> has no
  // clip to play" without a clip; neither plays.
  void Play();
  // Holds the play position; UnPause continues from there. Both act on the one-shots too.
  void Pause();
  void UnPause();
  // Ends playback and rewinds; one-shots end too.
  void Stop();
  // Plays a clip once on top of whatever this source plays (fire and forget), at volumeScale.
  // It follows the source's volume, pitch and mute, never loops and does not count for isPlaying.
  // A null clip logs the warning "PlayOneShot was called without a clip on <object>".
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  // True from Play until Stop, the end of a non-looping clip, or Pause.
  bool isPlaying() const;
  // True while paused (Pause after Play, before UnPause, Play or Stop).
  bool isPaused() const;
  // Seconds into the clip.
  double time() const;

  // playOnAwake: plays each time the source becomes active and enabled.
  void OnEnable() override;
  // Stops everything the source plays.
  void OnDisable() override;

 private:
  AudioMixer& Mixer() const;
  VoiceId voice_;
};

}  // namespace fr
