#pragma once
// The world's mixer: owns every playing voice and feeds one output device. Its clock advances
// once per world frame by the real time that frame took (realtimeSinceStartup: not scaled, so a
// time scale of 0 does not stop sound and the game pauses its sounds itself; not capped by
// maximumDeltaTime, as a sound card keeps playing through a long frame), in whole output samples
// with no drift, so on the silent device isPlaying, clip ends and play positions are exact.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace fr {

class AudioSource;
class World;

// Names one voice; it reads as not playing once the voice has ended or was stopped.
struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a voice
  bool valid() const { return generation != 0; }
  bool operator==(const VoiceId&) const = default;
};

class AudioMixer final : public WorldSystem {
 public:
  // Output sample rate (stereo frames per second).
  static constexpr int kSampleRate = 48000;
  // Output samples over which a volume change or a stop is smoothed.
  static constexpr int kRampFrames = 240;
  // Gain of the mixed voices before the output limiter (-6 dB of headroom): one effect at full
  // volume passes untouched, several loud ones together are turned down by the limiter.
  static constexpr float kHeadroom = 0.5f;

  // The world's mixer; added on first use, with a silent device.
  static AudioMixer& Of(World& world);

  // A mixer on `device` (null: a silent device).
  explicit AudioMixer(std::unique_ptr<AudioDevice> device = nullptr);
  ~AudioMixer() override;

  // --- output ---
  // Replaces the output device (null: a silent device). Voices carry on.
  void SetDevice(std::unique_ptr<AudioDevice> device);
  AudioDevice& device() const { return *device_; }
  // Scales every voice (clamped to 0..1).
  void SetMasterVolume(float volume);
  float masterVolume() const { return master_; }
  // Scales the voices of the sources in one volume group ("music", "effects", "siren"; clamped
  // to 0..1). OnRender takes them from the "audio.<group>_volume" settings whenever those change.
  void SetGroupVolume(const std::string& group, float volume);
  float GroupVolume(const std::string& group) const;

  // --- voices ---
  // Starts a clip from its beginning; an invalid id when the clip is null or empty. Volume is
  // clamped to 0..1; a pitch of 0 or less (or NaN) holds the voice where it is.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
  // Ends the voice at once for isPlaying; with a device that plays samples it fades out over
  // kRampFrames first, so a stop does not click.
  void Stop(VoiceId voice);
  // Holds (true) or continues (false) a voice where it is.
  void SetPaused(VoiceId voice, bool paused);
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void SetLoop(VoiceId voice, bool loop);
  // Started, not ended or stopped, and not paused.
  bool IsPlaying(VoiceId voice) const;
  // Started, not ended or stopped, and paused.
  bool IsPaused(VoiceId voice) const;
  // Seconds into the voice's clip; 0 once it has ended or was stopped.
  double Time(VoiceId voice) const;
  // The clip a live voice plays, or null.
  const AudioClip* ClipOf(VoiceId voice) const;
  // Voices playing now (paused and fading ones not counted).
  int playingCount() const;
  // Output frames the clock has advanced so far.
  int64_t framesAdvanced() const { return framesAdvanced_; }

  // Advances every playing voice by `frames` output frames and, when `stereo` is not null, mixes
  // them into it (interleaved stereo, overwritten): their sum times kHeadroom through the soft
  // limiter, so no sample exceeds SoftLimiter::kCeiling. With or without `stereo` the voices end
  // up in the same state.
  void Mix(float* stereo, int frames);

  // Each frame: takes the sources' current volume, pitch, loop and mute, frees voices of
  // destroyed sources, advances by the frame's real time and hands the result to the device.
  void OnRender(World& world) override;

 private:
  friend class AudioSource;
  // The group's volume for a source's bus name (an unknown or empty name is "effects").
  float GroupOf(const AudioSource& source) const;
  void ReadGroupVolumes(World& world);
  float groups_[3] = {1.0f, 1.0f, 1.0f};  // music, effects, siren
  uint64_t settingsRevision_ = UINT64_MAX;
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // in clip samples
    float volume = 1.0f;
    float pitch = 1.0f;
    float gain = 0.0f;      // gain reached at the end of the last mix (for smoothing)
    uint32_t generation = 1;
    bool used = false;
    bool loop = false;
    bool paused = false;
    bool fresh = true;      // not mixed yet: starts at its gain without a ramp
    bool fading = false;    // stopped; mixed once more down to silence, then freed
    // The source that plays it (none for a voice started directly).
    Ref<AudioSource> owner;
    ObjectId ownerId;
    bool oneShot = false;
    float oneShotScale = 1.0f;
  };

  // AudioSource's side: voices tied to their source's fields.
  VoiceId PlayFor(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot, float scale);
  void StopAllOf(ObjectId owner);
  void SetPausedAllOf(ObjectId owner, bool paused);

  Voice* Live(VoiceId id);
  const Voice* Live(VoiceId id) const;
  void Release(Voice& v, bool fade);
  void Free(Voice& v);
  void SyncOwned();
  void MixVoice(Voice& v, int frames, bool render);

  std::unique_ptr<AudioDevice> device_;
  std::vector<Voice> voices_;
  std::vector<uint32_t> freeSlots_;
  std::vector<float> mono_;
  std::vector<float> out_;
  SoftLimiter limiter_{kSampleRate};
  float master_ = 1.0f;
  double elapsed_ = 0.0;      // seconds of the world's audio clock
  double lastRealtime_ = -1.0;  // the world's real time at the last frame (< 0: none yet)
  int64_t clockFrames_ = 0;   // output frames that clock has been given
  int64_t framesAdvanced_ = 0;
};

}  // namespace fr
