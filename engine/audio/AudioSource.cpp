/*
 * Turns a component's play, pause and stop calls into voices on the world's mixer. voice_ names
 * only the main clip's voice, which the state queries read; one-shots are reached through the
 * source's id.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace fr {

AudioMixer& AudioSource::Mixer() const { return AudioMixer::Of(world()); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  AudioMixer& mixer = Mixer();
  // Resumes only if the paused voice still plays the current clip; after a clip change the code
  // below starts the new one.
  if (mixer.IsPaused(voice_) && mixer.ClipOf(voice_) == clip.get()) {
    mixer.SetPausedAllOf(Id(), false);
    return;
  }
  mixer.SetPausedAllOf(Id(), false);  // paused one-shots carry on with the new start
  mixer.Stop(voice_);
  voice_ = {};
  if (!clip) {
    Log::Warning("Audio source " + gameObject().name + " has no clip to play");
    return;
  }
  voice_ = mixer.PlayFor(*this, clip, false, 1.0f);
}

void AudioSource::Pause() { Mixer().SetPausedAllOf(Id(), true); }

void AudioSource::UnPause() { Mixer().SetPausedAllOf(Id(), false); }

void AudioSource::Stop() {
  Mixer().StopAllOf(Id());
  voice_ = {};
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source");
    return;
  }
  if (!oneShot) {
    Log::Warning("PlayOneShot was called without a clip on " + gameObject().name);
    return;
  }
  // The returned id is dropped, so a one-shot leaves voice_ and isPlaying alone.
  Mixer().PlayFor(*this, std::move(oneShot), true, volumeScale);
}

bool AudioSource::isPlaying() const { return Mixer().IsPlaying(voice_); }

bool AudioSource::isPaused() const { return Mixer().IsPaused(voice_); }

double AudioSource::time() const { return Mixer().Time(voice_); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// Goes through the owner id, so one-shots end with the main voice.
void AudioSource::OnDisable() { Stop(); }

}  // namespace fr
