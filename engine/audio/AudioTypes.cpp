/*
 * Describes the audio source component to the type registry, pairing text names with its fields
 * and operations so that data can set and call them.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClipCodec.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/TypeRegistry.h"

namespace fr {

void RegisterAudioTypes(TypeRegistry& r) {
  // An unknown clip name makes Find return null, which PlayOneShot on an enabled source then
  // reports with a second warning.
  r.Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("bus", &AudioSource::bus)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      // Plays the synthesized clip of that name once, on top of what the source plays.
      .Op("PlayOneShot",
          [](AudioSource& s, const std::string& clip) { s.PlayOneShot(ClipLibrary::Of(s.world()).Find(clip)); });
}

}  // namespace fr
