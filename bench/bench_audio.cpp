// Cost of the mixer: one second of 48 kHz stereo output for 32 playing voices, mixed in 60 frame
// blocks like the game does. "core_percent" is the CPU time for that second as a share of one
// second of one core (the budget is 5%). Baselines: the same voices summed by a plain loop, and
// the silent device's advance-only clock. The output stage (headroom and soft limiter) is also
// measured alone against the plain clamp. Also the one-off cost of synthesizing every clip.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoftLimiter.h"
#include "engine/core/World.h"

namespace {

constexpr int kVoices = 32;
constexpr int kRate = fr::AudioMixer::kSampleRate;
constexpr int kBlocks = 60;  // one world frame each
constexpr int kBlock = kRate / kBlocks;

// The game's clips, cycled to make 32 looping voices.
std::vector<std::shared_ptr<const fr::AudioClip>> Clips() {
  std::vector<std::shared_ptr<const fr::AudioClip>> clips;
  for (const std::string& name : fr::ClipLibrary::Names()) clips.push_back(fr::ClipLibrary::Synthesize(name));
  return clips;
}

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Starts at construction; at Report, sets "core_percent": this thread's CPU time per iteration
// (one second of audio each) in percent of one second.
class ShareOfCore {
 public:
  ShareOfCore() : start_(ThreadCpuSeconds()) {}
  void Report(benchmark::State& state) const {
    const double perIteration = (ThreadCpuSeconds() - start_) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["core_percent"] = benchmark::Counter(100.0 * perIteration);
  }

 private:
  double start_;
};

// Baseline: the 32 voices' samples summed into one buffer by a plain loop (no interpolation,
// no gain ramps, no voice bookkeeping), then written out as stereo.
void BM_PlainSum32Voices(benchmark::State& state) {
  auto clips = Clips();
  std::vector<size_t> pos(kVoices, 0);
  std::vector<float> mono(kBlock), stereo(2 * kBlock);
  ShareOfCore share;
  for (auto _ : state) {
    for (int block = 0; block < kBlocks; ++block) {
      std::fill(mono.begin(), mono.end(), 0.0f);
      for (int v = 0; v < kVoices; ++v) {
        const auto& s = clips[static_cast<size_t>(v) % clips.size()]->samples;
        for (int j = 0; j < kBlock; ++j) {
          mono[static_cast<size_t>(j)] += s[pos[static_cast<size_t>(v)]] * 0.5f;
          if (++pos[static_cast<size_t>(v)] == s.size()) pos[static_cast<size_t>(v)] = 0;
        }
      }
      for (int j = 0; j < kBlock; ++j) stereo[2 * static_cast<size_t>(j)] = stereo[2 * static_cast<size_t>(j) + 1] = mono[static_cast<size_t>(j)];
      benchmark::DoNotOptimize(stereo.data());
    }
  }
  share.Report(state);
}
BENCHMARK(BM_PlainSum32Voices)->Unit(benchmark::kMillisecond);

// The mixer with 32 looping voices; arg 0: every voice at pitch 1, arg 1: pitches spread over
// 0.75..1.4 (interpolating every sample).
void BM_Mix32Voices(benchmark::State& state) {
  auto clips = Clips();
  fr::AudioMixer mixer;
  for (int v = 0; v < kVoices; ++v) {
    const float pitch = state.range(0) ? 0.75f + 0.65f * static_cast<float>(v) / (kVoices - 1) : 1.0f;
    mixer.Play(clips[static_cast<size_t>(v) % clips.size()], 0.5f, pitch, true);
  }
  std::vector<float> stereo(2 * kBlock);
  ShareOfCore share;
  for (auto _ : state) {
    for (int block = 0; block < kBlocks; ++block) {
      mixer.Mix(stereo.data(), kBlock);
      benchmark::DoNotOptimize(stereo.data());
    }
  }
  if (mixer.playingCount() != kVoices) state.SkipWithError("voices ended");
  share.Report(state);
}
BENCHMARK(BM_Mix32Voices)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A device that wants every sample and drops it (the speakers without the sound card).
class DiscardDevice final : public fr::AudioDevice {
 public:
  bool wantsSamples() const override { return true; }
  void Submit(const float* stereo, int frames) override {
    benchmark::DoNotOptimize(stereo);
    benchmark::DoNotOptimize(frames);
  }
  const char* name() const override { return "discard"; }
};

// The whole per-frame path: 32 audio sources in a world, 60 frames of 1/60 s (the mixer reads
// each source's fields, then mixes), with the world's own frame cost included.
void BM_World32Sources(benchmark::State& state) {
  auto clips = Clips();
  fr::World world;
  fr::AudioMixer::Of(world).SetDevice(std::make_unique<DiscardDevice>());
  for (int v = 0; v < kVoices; ++v) {
    auto* source = world.CreateObject("speaker")->AddComponent<fr::AudioSource>();
    source->clip = clips[static_cast<size_t>(v) % clips.size()];
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
  }
  ShareOfCore share;
  for (auto _ : state) world.RunFrames(kBlocks, 1.0 / kBlocks);
  if (fr::AudioMixer::Of(world).playingCount() != kVoices) state.SkipWithError("voices ended");
  share.Report(state);
}
BENCHMARK(BM_World32Sources)->Unit(benchmark::kMillisecond);

// Headless: the silent device only advances the 32 voices.
void BM_Advance32VoicesSilent(benchmark::State& state) {
  auto clips = Clips();
  fr::AudioMixer mixer;
  for (int v = 0; v < kVoices; ++v) mixer.Play(clips[static_cast<size_t>(v) % clips.size()], 0.5f, 1.1f, true);
  ShareOfCore share;
  for (auto _ : state) {
    for (int block = 0; block < kBlocks; ++block) mixer.Mix(nullptr, kBlock);
    benchmark::DoNotOptimize(mixer.framesAdvanced());
  }
  share.Report(state);
}
BENCHMARK(BM_Advance32VoicesSilent)->Unit(benchmark::kMicrosecond);

// The output stage alone, one second of a loud mix (the 32 voices' sum, mostly above the knee)
// in world-frame blocks; arg 0: the plain clamp to full scale it replaced (the baseline), arg 1:
// headroom and the soft limiter.
void BM_OutputStage(benchmark::State& state) {
  auto clips = Clips();
  std::vector<float> loud(kRate, 0.0f);
  for (int v = 0; v < kVoices; ++v) {
    const auto& s = clips[static_cast<size_t>(v) % clips.size()]->samples;
    for (int j = 0; j < kRate; ++j) loud[static_cast<size_t>(j)] += 0.5f * s[static_cast<size_t>(j) % s.size()];
  }
  std::vector<float> block(kBlock);
  fr::SoftLimiter limiter(kRate);
  const bool limit = state.range(0) != 0;
  ShareOfCore share;
  for (auto _ : state) {
    for (int b = 0; b < kBlocks; ++b) {
      std::copy_n(loud.begin() + b * kBlock, kBlock, block.begin());
      if (limit) {
        limiter.Process(block.data(), kBlock, fr::AudioMixer::kHeadroom);
      } else {
        for (float& x : block) x = std::clamp(x, -1.0f, 1.0f);
      }
      benchmark::DoNotOptimize(block.data());
    }
  }
  share.Report(state);
}
BENCHMARK(BM_OutputStage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Start-up: synthesizing every clip once (the library does it lazily, or on a background thread).
void BM_SynthesizeEveryClip(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : fr::ClipLibrary::Names()) benchmark::DoNotOptimize(fr::ClipLibrary::Synthesize(name));
}
BENCHMARK(BM_SynthesizeEveryClip)->Unit(benchmark::kMillisecond)->Iterations(3);

// Start-up: the sound effects only (everything but the music loops).
void BM_SynthesizeEffects(benchmark::State& state) {
  for (auto _ : state)
    for (const std::string& name : fr::ClipLibrary::Names())
      if (name.rfind("music", 0) != 0) benchmark::DoNotOptimize(fr::ClipLibrary::Synthesize(name));
}
BENCHMARK(BM_SynthesizeEffects)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
