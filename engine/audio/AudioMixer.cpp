/*
 * Mixes sounds into one stereo stream, driven once per frame by OnRender: it refreshes group
 * volumes, copies each source's current fields into its voices, turns elapsed real time into a
 * whole number of output frames and mixes that many for the device. Voices sit in reused slots and
 * are reached from outside by index and generation, so a handle goes stale when its slot is freed.
 * A stopped voice may stay for one more mix to fade out. Positions and gains advance identically
 * whether or not samples are wanted.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentDevice.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"

namespace fr {
namespace {

float ClampVolume(float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0

// Adds `count` output samples of clip data `d` (length len) read from clip position p0 onwards at
// `step` clip samples per output sample, with gain g + j * dg, into acc. The caller keeps every
// position p0 + j * step below len.
void Run(const float* d, int len, bool loop, double p0, double step, int count, float g, float dg, float* acc) {
  if (count <= 0) return;
  // Needs both an exact step of 1 and a whole start: after a pitch change the position can rest at
  // 99.5, and then even step 1 has to interpolate.
  if (step == 1.0 && p0 == std::floor(p0)) {  // the usual case: no interpolation
    const float* src = d + static_cast<int>(p0);
    if (dg == 0.0f) {
      for (int j = 0; j < count; ++j) acc[j] += src[j] * g;
    } else {
      for (int j = 0; j < count; ++j) acc[j] += src[j] * (g + static_cast<float>(j) * dg);
    }
    return;
  }
  // Positions with a next sample inside the clip (kept a full step clear of the last sample).
  const double room = (len - 1 - p0) / step;
  // Lets the next loop read d[i + 1] without a bounds test. With len 10, p0 0 and step 0.5, room
  // is 18, so the last j is 17 at position 8.5, which reads d[8] and d[9].
  const int safe = room > 0.0 ? std::min(count, static_cast<int>(room)) : 0;
  for (int j = 0; j < safe; ++j) {
    const double p = p0 + j * step;
    const int i = static_cast<int>(p);
    const float f = static_cast<float>(p - i);
    const float x = d[i] + (d[i + 1] - d[i]) * f;
    acc[j] += x * (g + static_cast<float>(j) * dg);
  }
  // The tail blends the last sample into d[0] for a loop, which keeps the wrap continuous, or else
  // into silence. In the example above, j = 19 at position 9.5 lies halfway between d[9] and that
  // value. The caps on i and f absorb rounding at the clip's end.
  for (int j = safe; j < count; ++j) {
    const double p = p0 + j * step;
    const int i = std::min(static_cast<int>(p), len - 1);
    const float next = i + 1 < len ? d[i + 1] : (loop ? d[0] : 0.0f);
    const float f = static_cast<float>(std::clamp(p - i, 0.0, 1.0));
    acc[j] += (d[i] + (next - d[i]) * f) * (g + static_cast<float>(j) * dg);
  }
}

}  // namespace

AudioMixer& AudioMixer::Of(World& world) {
  if (AudioMixer* m = world.GetSystem<AudioMixer>()) return *m;
  AudioMixer& m = world.AddSystem<AudioMixer>();
  m.lastRealtime_ = world.time().realtimeSinceStartup;  // the clock starts now
  return m;
}

// device_ is kept non-null here and in SetDevice, so the other methods dereference it without a
// test.
AudioMixer::AudioMixer(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<SilentDevice>()) {}

AudioMixer::~AudioMixer() = default;

void AudioMixer::SetDevice(std::unique_ptr<AudioDevice> device) {
  device_ = device ? std::move(device) : std::make_unique<SilentDevice>();
}

void AudioMixer::SetMasterVolume(float volume) { master_ = ClampVolume(volume); }

// ---------------------------------------------------------------- voices

AudioMixer::Voice* AudioMixer::Live(VoiceId id) {
  // Null for a stale or fading voice, which turns the setters into no-ops and makes the queries
  // give false, 0 or null.
  if (!id.valid() || id.index >= voices_.size()) return nullptr;
  Voice& v = voices_[id.index];
  return (v.used && !v.fading && v.generation == id.generation) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Live(VoiceId id) const {
  return const_cast<AudioMixer*>(this)->Live(id);
}

VoiceId AudioMixer::Play(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(voices_.size());
    voices_.emplace_back();
  }
  // Taken after emplace_back, which can move the array. The generation survives the reset: Voice{}
  // would put it back to 1 and could let an old handle to this slot match the new sound.
  Voice& v = voices_[index];
  const uint32_t generation = v.generation;
  v = Voice{};
  v.generation = generation;
  v.used = true;
  v.clip = std::move(clip);
  v.volume = ClampVolume(volume);
  v.pitch = pitch;
  v.loop = loop;
  return VoiceId{index, generation};
}

// Uses the same volume product as SyncOwned, so the voice starts at the right level before its
// first sync. An unusable clip gives an invalid id, and then no owner is recorded.
VoiceId AudioMixer::PlayFor(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool oneShot, float scale) {
  const float volume = source.mute ? 0.0f : ClampVolume(source.volume) * ClampVolume(scale) * GroupOf(source);
  VoiceId id = Play(std::move(clip), volume, source.pitch, !oneShot && source.loop);
  if (Voice* v = Live(id)) {
    v->owner = &source;
    v->ownerId = source.Id();
    v->oneShot = oneShot;
    v->oneShotScale = ClampVolume(scale);
  }
  return id;
}

// The new generation makes existing handles stale; 0 is skipped on wraparound because it marks an
// invalid id. v must be an element of voices_, since its index comes from its address.
void AudioMixer::Free(Voice& v) {
  v.used = false;
  v.fading = false;
  v.clip.reset();
  v.owner.Reset();
  v.ownerId = {};
  if (++v.generation == 0) v.generation = 1;
  freeSlots_.push_back(static_cast<uint32_t>(&v - voices_.data()));
}

// Fades only what is being heard. A paused voice must be freed at once, because Mix skips paused
// voices and would not finish the fade; a fresh or zero-gain voice has no sound to smooth.
void AudioMixer::Release(Voice& v, bool fade) {
  if (fade && device_->wantsSamples() && !v.paused && !v.fresh && v.gain > 0.0f) {
    v.fading = true;  // no handle reaches it any more; the next mix fades it out and frees it
    v.owner.Reset();
    v.ownerId = {};
    return;
  }
  Free(v);
}

void AudioMixer::Stop(VoiceId voice) {
  if (Voice* v = Live(voice)) Release(*v, true);
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
  if (Voice* v = Live(voice)) v->paused = paused;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Live(voice)) v->volume = ClampVolume(volume);
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
  if (Voice* v = Live(voice)) v->pitch = pitch;
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Live(voice)) v->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  const Voice* v = Live(voice);
  return v && !v->paused;
}

bool AudioMixer::IsPaused(VoiceId voice) const {
  const Voice* v = Live(voice);
  return v && v->paused;
}

double AudioMixer::Time(VoiceId voice) const {
  const Voice* v = Live(voice);
  // Play accepts only a positive sample rate, so the division is defined: position 12000 at 24000
  // Hz is 0.5 s.
  return v ? v->position / v->clip->sampleRate : 0.0;
}

const AudioClip* AudioMixer::ClipOf(VoiceId voice) const {
  const Voice* v = Live(voice);
  return v ? v->clip.get() : nullptr;
}

int AudioMixer::playingCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += (v.used && !v.fading && !v.paused) ? 1 : 0;
  return n;
}

void AudioMixer::StopAllOf(ObjectId owner) {
  for (Voice& v : voices_)
    if (v.used && !v.fading && v.ownerId == owner) Release(v, true);
}

void AudioMixer::SetPausedAllOf(ObjectId owner, bool paused) {
  for (Voice& v : voices_)
    if (v.used && !v.fading && v.ownerId == owner) v.paused = paused;
}

// ---------------------------------------------------------------- volume groups

namespace {
constexpr const char* kGroups[3] = {"music", "effects", "siren"};
// The result indexes groups_. Unknown names share the effects slot for setting as well as for
// reading.
int GroupIndex(const std::string& name) {
  if (name == kGroups[0]) return 0;
  if (name == kGroups[2]) return 2;
  return 1;
}
}  // namespace

void AudioMixer::SetGroupVolume(const std::string& group, float volume) { groups_[GroupIndex(group)] = ClampVolume(volume); }

float AudioMixer::GroupVolume(const std::string& group) const { return groups_[GroupIndex(group)]; }

float AudioMixer::GroupOf(const AudioSource& source) const { return groups_[GroupIndex(source.bus)]; }

// Reads only when the settings revision has moved, so a volume given to SetGroupVolume holds until
// the next settings change. A missing or non-finite setting counts as 1.
void AudioMixer::ReadGroupVolumes(World& world) {
  const Settings& settings = Settings::Of(world);
  if (settings.revision() == settingsRevision_) return;
  settingsRevision_ = settings.revision();
  for (const char* group : kGroups) {
    const double v = settings.GetDouble(std::string("audio.") + group + "_volume", 1.0);
    SetGroupVolume(group, std::isfinite(v) ? static_cast<float>(v) : 1.0f);
  }
}

// ---------------------------------------------------------------- mixing

void AudioMixer::SyncOwned() {
  for (Voice& v : voices_) {
    // A zero owner generation marks a voice without a source; it keeps the values set through its
    // handle.
    if (!v.used || v.fading || v.ownerId.generation == 0) continue;
    AudioSource* s = v.owner.Get();
    if (!s) {  // the source is gone
      Release(v, true);
      continue;
    }
    if (!v.oneShot && s->clip != v.clip) {  // a new clip ends what the source played
      Release(v, true);
      continue;
    }
    // Recomputed at every sync, so SetVolume on an owned voice lasts only until then. Source
    // volume 0.8, scale 0.5 and group volume 0.5 give 0.2.
    v.volume = s->mute ? 0.0f : ClampVolume(s->volume) * v.oneShotScale * GroupOf(*s);
    v.pitch = s->pitch;
    v.loop = !v.oneShot && s->loop;
  }
}

void AudioMixer::MixVoice(Voice& v, int frames, bool render) {
  const AudioClip& clip = *v.clip;
  const int len = static_cast<int>(clip.samples.size());
  const float* d = clip.samples.data();
  const float target = v.fading ? 0.0f : v.volume * master_;
  // A new voice starts at its target gain; ramping up from 0 would soften the attack of the sound.
  if (v.fresh) {
    v.gain = target;
    v.fresh = false;
  }
  // The ramp is cut to the buffer length, so the target is reached within this one mix. That is
  // why a fading voice can be freed at the end of it.
  const int ramp = v.gain != target ? std::min(frames, kRampFrames) : 0;
  const float g0 = v.gain;
  const float dg = ramp > 0 ? (target - g0) / static_cast<float>(ramp) : 0.0f;
  // Clip samples per output sample: a 24000 Hz clip at pitch 1 gives 0.5. A step of 0 holds the
  // position and adds no sound.
  const double step = v.pitch > 0.0f ? static_cast<double>(v.pitch) * clip.sampleRate / kSampleRate : 0.0;
  const bool audible = render && (g0 > 0.0f || target > 0.0f);
  bool ended = false;
  if (step > 0.0) {
    int done = 0;
    // Each pass runs to the end of the clip or of the buffer. A 100-sample loop at step 1 from
    // position 0 fills 250 frames in passes of 100, 100 and 50, and ends at position 50.
    while (done < frames) {
      const int remaining = frames - done;
      const double left = (len - v.position) / step;
      // left is compared before the cast, so the rounded value fits an int. At least one frame per
      // pass keeps the loop moving.
      const int k = left >= remaining ? remaining : std::max(1, static_cast<int>(std::ceil(left)));
      if (audible) {
        // Split the segment where the gain ramp ends.
        const int rampPart = std::clamp(ramp - done, 0, k);
        // done + 1 makes the first sample move already and the last ramp sample land on the
        // target: from 1 to 0 over 240 frames, the gains run from 239/240 to 0.
        Run(d, len, v.loop, v.position, step, rampPart, g0 + static_cast<float>(done + 1) * dg, dg,
            mono_.data() + done);
        Run(d, len, v.loop, v.position + rampPart * step, step, k - rampPart, target, 0.0f,
            mono_.data() + done + rampPart);
      }
      v.position += k * step;
      done += k;
      if (v.position >= len) {
        if (v.loop) {
          // Keeps the fractional overshoot, so 100.5 in a 100-sample loop becomes 0.5. The
          // remainder also copes with a step longer than the clip.
          v.position = std::fmod(v.position, static_cast<double>(len));
        } else {
          ended = true;
          break;
        }
      }
    }
  }
  v.gain = target;
  if (ended || v.fading) Free(v);
}

void AudioMixer::Mix(float* stereo, int frames) {
  if (frames <= 0) return;
  const bool render = stereo != nullptr;
  if (render) {
    if (mono_.size() < static_cast<size_t>(frames)) mono_.resize(static_cast<size_t>(frames));
    std::fill(mono_.begin(), mono_.begin() + frames, 0.0f);
  }
  // MixVoice may free a voice here; that only marks its slot and leaves the array's size alone, so
  // the iteration stays valid.
  for (Voice& v : voices_)
    if (v.used && !v.paused) MixVoice(v, frames, render);
  framesAdvanced_ += frames;
  if (!render) return;
  limiter_.Process(mono_.data(), frames, kHeadroom);
  for (int j = 0; j < frames; ++j) {
    const float s = mono_[static_cast<size_t>(j)];
    stereo[2 * j] = s;
    stereo[2 * j + 1] = s;
  }
}

// Group volumes must be read before SyncOwned, which multiplies by them, and both must precede Mix
// for changes to be heard this frame.
void AudioMixer::OnRender(World& world) {
  ReadGroupVolumes(world);
  SyncOwned();
  const double now = world.time().realtimeSinceStartup;
  if (lastRealtime_ < 0.0) lastRealtime_ = now - world.time().unscaledDeltaTime;  // added without Of
  elapsed_ += std::max(0.0, now - lastRealtime_);
  lastRealtime_ = now;
  // Rounding the running total instead of each frame avoids drift: frames of 1/144 s reach totals
  // of 333, 667 and 1000, so they mix 333, 334 and 333 frames.
  const int64_t target = std::llround(elapsed_ * kSampleRate);
  const int frames = static_cast<int>(std::max<int64_t>(0, target - clockFrames_));
  // Time too short for one output frame stays in elapsed_ and counts towards a later call.
  if (frames == 0) return;
  clockFrames_ += frames;
  if (device_->wantsSamples()) {
    out_.resize(static_cast<size_t>(frames) * 2);
    Mix(out_.data(), frames);
    device_->Submit(out_.data(), frames);
  } else {
    Mix(nullptr, frames);
    device_->Submit(nullptr, frames);
  }
}

}  // namespace fr
