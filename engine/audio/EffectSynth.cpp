/*
 * Renders each sound effect as samples at 48 kHz and hands it back as a clip. A recipe places
 * tones and noise bursts in one or more SynthBuffers, filters layers apart where a filter should
 * touch only some of the sound, mixes them and ends in Finish. Recipes share no state: each has
 * its own buffers and, where it needs noise or chance, its own Random with a fixed seed, so an
 * added or moved draw changes what is drawn after it. Loops are closed in two ways: periodic sound
 * is rendered for two passes and the first dropped, while noise is rendered a little too long and
 * the surplus crossfaded.
 */
#include "engine/audio/EffectSynth.h"

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "engine/audio/SynthBuffer.h"
#include "engine/core/Random.h"

namespace fr {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Buffers here are created at this rate, and the per-sample loops divide by it to turn an index
// into seconds: index 24000 is 0.5 s.
constexpr int kRate = 48000;

// Equal temperament around A = 440 Hz at note 69; twelve notes double the frequency, so Midi(81)
// is 880.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Fills in only these five fields. Attack, decay, release, glide and vibrato keep ToneSpec's
// defaults until the caller sets them, which must happen before AddTone.
ToneSpec Note(double start, double length, double freq, Wave wave, float amp) {
  ToneSpec t;
  t.start = start;
  t.length = length;
  t.freq = freq;
  t.wave = wave;
  t.amp = amp;
  return t;
}

// A short decaying sine partial (bells, shards, clicks).
void Ping(SynthBuffer& b, double start, double freq, float amp, double decay, double length = 0.0) {
  // Without an explicit length the tone lasts six decay times, so a decay of 0.05 s gives 0.3 s.
  // Pass a length to cut a slow decay short or fill a given buffer.
  ToneSpec t = Note(start, length > 0.0 ? length : decay * 6.0, freq, Wave::Sine, amp);
  t.attack = 0.001;
  t.decay = decay;
  t.release = 0.005;
  b.AddTone(t);
}

// A struck metal bar: inharmonic partials, higher ones dying faster.
void Ding(SynthBuffer& b, double start, double freq, float amp, double decay) {
  static constexpr double kRatio[] = {1.0, 2.0, 2.92, 4.1};
  static constexpr float kAmp[] = {1.0f, 0.5f, 0.3f, 0.15f};
  // Dividing the decay also shortens the partial, because Ping derives its length from it: a decay
  // of 0.4 s gives partials of 0.4, 0.2, 0.133 and 0.1 s, lasting 2.4, 1.2, 0.8 and 0.6 s.
  for (int i = 0; i < 4; ++i) Ping(b, start, freq * kRatio[i], amp * kAmp[i], decay / (1.0 + i));
}

// Chord of horn reeds that scoop up into pitch, with a little vibrato, through a body filter.
void HornChord(SynthBuffer& b, double start, double length, std::initializer_list<double> freqs, Wave wave,
               double scoop, float amp, double attack = 0.02) {
  for (double f : freqs) {
    // A scoop below 1 starts the reed flat: 0.88 on 185 Hz starts at 162.8 Hz and glides up to
    // 185.
    ToneSpec t = Note(start, length, f * scoop, wave, amp);
    t.freqEnd = f;
    t.glideTime = 0.06;
    t.attack = attack;
    t.release = 0.08;
    t.vibratoHz = 5.5;
    t.vibratoDepth = 0.003;
    b.AddTone(t);
  }
}

// Changes the caller's buffer in place and belongs at the very end, since filtering, saturating or
// mixing afterwards would move the peak away from the requested level.
std::shared_ptr<AudioClip> Finish(SynthBuffer& b, const char* name, float peak) {
  b.Normalize(peak);
  return b.ToClip(name);
}

}  // namespace

std::shared_ptr<AudioClip> EffectSynth::Siren() {
  constexpr double kLoop = 3.0;
  // Two identical passes; the first lets the filter settle and is dropped.
  SynthBuffer b(2.0 * kLoop, kRate);
  // One pass is half the buffer: 3 s, or 144000 samples.
  const int n = b.size() / 2;
  // One rise and fall per pass; the pitch is scaled so a pass holds a whole number of cycles.
  std::vector<double> freq(static_cast<size_t>(n));
  double cycles = 0.0;
  for (int i = 0; i < n; ++i) {
    const double u = static_cast<double>(i) / n;
    // A raised cosine runs from 0 through 1 at mid-pass and back to 0, so the pitch goes from 620
    // to 1400 and back to 620 Hz. Its slope is also zero at both ends, which leaves no kink in the
    // pitch where the loop joins.
    const double rise = 0.5 - 0.5 * std::cos(2.0 * kPi * u);
    freq[static_cast<size_t>(i)] = 620.0 + 780.0 * rise;
    cycles += freq[static_cast<size_t>(i)] / kRate;
  }
  // The mean pitch is 1010 Hz, about 3030 cycles in 3 s, so the correction is tiny here. It
  // matters once the pitch range or loop length changes: 3030.4 cycles would be scaled down to
  // 3030, keeping the waveform continuous at the join.
  const double scale = std::round(cycles) / cycles;
  double phase = 0.0;
  for (int i = 0; i < b.size(); ++i) {
    // The index wraps, so the second pass repeats the same pitch curve while the phase runs on.
    phase += freq[static_cast<size_t>(i % n)] * scale / kRate;
    // Only whole cycles are removed, so the harmonics at 2, 3 and 4 times the phase stay
    // continuous too, and the phase keeps its precision over a long run.
    phase -= std::floor(phase);
    b[i] = SynthBuffer::SinCycles(phase) + 0.5f * SynthBuffer::SinCycles(2 * phase) +
           0.3f * SynthBuffer::SinCycles(3 * phase) + 0.15f * SynthBuffer::SinCycles(4 * phase);
  }
  b.Saturate(1.3f);
  b.LowPass(6000.0);
  // Dropping comes after the filter on purpose: the kept pass then begins with the filter state
  // left by an identical pass, which is also the state at its own end.
  b.DropStart(kLoop);
  return Finish(b, "siren", 0.8f);
}

// Each horn sizes its own buffer and finishes inside its case. Where Saturate follows LowPass, the
// distortion can add harmonics above the cutoff again, so swapping the two changes the tone.
std::shared_ptr<AudioClip> EffectSynth::Horn(int number) {
  switch (number) {
    case 1: {  // truck air horn: low major chord of reeds
      SynthBuffer b(1.1, kRate);
      HornChord(b, 0.0, 1.1, {185.0, 233.1, 277.2}, Wave::Saw, 0.88, 0.3f);
      b.LowPass(2200.0, 1.1);
      b.Saturate(2.0f);
      return Finish(b, "horn1", 0.8f);
    }
    case 2: {  // car horn: two-tone
      SynthBuffer b(0.6, kRate);
      HornChord(b, 0.0, 0.6, {415.3, 523.3}, Wave::Square, 0.97, 0.3f, 0.01);
      b.LowPass(3500.0);
      b.Saturate(1.5f);
      return Finish(b, "horn2", 0.8f);
    }
    case 3: {  // double toot
      SynthBuffer b(0.45, kRate);
      HornChord(b, 0.0, 0.16, {554.4, 659.3}, Wave::Square, 0.97, 0.3f, 0.008);
      // The second toot starts 0.08 s after the first one's length of 0.16 s is over and ends at
      // 0.44 s, just inside the buffer.
      HornChord(b, 0.24, 0.2, {554.4, 659.3}, Wave::Square, 0.97, 0.3f, 0.008);
      b.LowPass(4000.0);
      return Finish(b, "horn3", 0.8f);
    }
    case 4: {  // musical horn: rising arpeggio
      SynthBuffer b(1.0, kRate);
      const double notes[] = {392.0, 523.3, 659.3, 784.0};
      for (int i = 0; i < 4; ++i) {
        // Notes start 0.15 s apart; the last starts at 0.45 s and its 0.55 s fill the buffer
        // exactly to 1.0 s.
        const double len = i == 3 ? 0.55 : 0.15;
        HornChord(b, 0.15 * i, len, {notes[i]}, Wave::Saw, 0.98, 0.35f, 0.01);
        // A square layer 0.3 % sharp beats slowly against the saw: 392 against 393.2 Hz gives a
        // little over one beat a second.
        HornChord(b, 0.15 * i, len, {notes[i] * 1.003}, Wave::Square, 0.98, 0.2f, 0.01);
      }
      b.LowPass(3000.0);
      return Finish(b, "horn4", 0.8f);
    }
    case 5: {  // deep train horn
      SynthBuffer b(1.6, kRate);
      HornChord(b, 0.0, 1.6, {110.0, 138.6, 164.8, 220.0}, Wave::Saw, 0.85, 0.3f, 0.08);
      b.LowPass(1200.0, 1.2);
      b.Saturate(2.5f);
      return Finish(b, "horn5", 0.85f);
    }
    default:
      return nullptr;
  }
}

std::shared_ptr<AudioClip> EffectSynth::Water() {
  // The extra 0.3 s past the loop point is the material CrossfadeLoop needs to hide the join.
  constexpr double kLoop = 2.0, kFade = 0.3, kLen = kLoop + kFade;
  Random rng(0x57A7E5);
  SynthBuffer hiss(kLen, kRate), body(kLen, kRate), mod(kLen, kRate), drops(kLen, kRate);
  // Zero envelope times keep the noise from swelling or fading at the buffer's ends, where the
  // crossfade needs an even level.
  hiss.AddNoise(0.0, kLen, 1.0f, rng, 0.0, 0.0, 0.0);
  hiss.BandPass(2500.0, 0.5);
  body.AddNoise(0.0, kLen, 1.0f, rng, 0.0, 0.0, 0.0);
  body.LowPass(500.0);
  mod.AddNoise(0.0, kLen, 1.0f, rng, 0.0, 0.0, 0.0);
  mod.LowPass(10.0);
  // Very little of the noise survives a 10 Hz low-pass, so it is scaled back to a peak of 1. The
  // gains in the mixing loop count on mod staying between -1 and 1.
  mod.Normalize(1.0f);
  for (int i = 0; i < 60; ++i) {  // splashing droplets: short rising blips
    ToneSpec t = Note(rng.Value() * kLen, 0.03, 600.0 + 900.0 * rng.Value(), Wave::Sine, 0.05f + 0.1f * static_cast<float>(rng.Value()));
    // The pitch climbs to 1.8 times its start, for example from 600 to 1080 Hz.
    t.freqEnd = t.freq * 1.8;
    t.attack = 0.002;
    t.decay = 0.008;
    drops.AddTone(t);
  }
  SynthBuffer b(kLen, kRate);
  // The slow noise moves the hiss gain between 0.6 and 1.0 and the body gain between 0.6 and 1.5,
  // so the spray surges unevenly.
  for (int i = 0; i < b.size(); ++i)
    b[i] = hiss[i] * (0.8f + 0.2f * mod[i]) + body[i] * 1.5f * (0.7f + 0.3f * mod[i]) + drops[i];
  b.LowPass(9000.0);
  // Must follow the last filter. A filter run over the joined loop would start from rest at its
  // first sample and open the seam again.
  b.CrossfadeLoop(kLoop, kFade);
  return Finish(b, "water", 0.7f);
}

std::shared_ptr<AudioClip> EffectSynth::Extinguisher() {
  constexpr double kLoop = 1.5, kFade = 0.25, kLen = kLoop + kFade;
  Random rng(0xE871);
  SynthBuffer hiss(kLen, kRate), sharp(kLen, kRate);
  hiss.AddNoise(0.0, kLen, 1.0f, rng, 0.0, 0.0, 0.0);
  hiss.HighPass(1800.0);
  sharp.AddNoise(0.0, kLen, 1.0f, rng, 0.0, 0.0, 0.0);
  sharp.BandPass(6000.0, 0.8);
  SynthBuffer b(kLen, kRate);
  for (int i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Since the flutter fits the loop in whole cycles, the tail that is crossfaded in is in step
    // with the start. The gain swings between 0.8 and 1.0.
    const float flutter = 0.9f + 0.1f * SynthBuffer::SinCycles(20.0 * t);  // 30 cycles a loop
    b[i] = (hiss[i] * 0.7f + sharp[i]) * flutter;
  }
  b.CrossfadeLoop(kLoop, kFade);
  return Finish(b, "extinguisher", 0.65f);
}

std::shared_ptr<AudioClip> EffectSynth::Bell() {
  constexpr double kLen = 2.2, kRinging = 1.6, kStrike = 1.0 / 18.0;
  Random rng(0xBE11);
  SynthBuffer b(kLen, kRate), clapper(kLen, kRate);
  // Each partial's level is a leaky sum of clapper strikes.
  static constexpr double kRatio[] = {1.0, 2.32, 4.25, 6.63};
  static constexpr double kAmp[] = {1.0, 0.5, 0.3, 0.15};
  static constexpr double kDecay[] = {0.45, 0.25, 0.12, 0.06};
  // Truncated to 2666 samples, two thirds of a sample short of kStrike. The clapper clicks below
  // use exact multiples of kStrike, and over the 29 strikes the two drift apart by less than 0.4
  // ms.
  const int strikeEvery = static_cast<int>(kStrike * kRate);
  const int lastStrike = b.At(kRinging);
  for (int p = 0; p < 4; ++p) {
    // Per-sample factor that brings the level down to 1/e after kDecay seconds, which is 21600
    // samples for the lowest partial.
    const double f = 1450.0 * kRatio[p], keep = std::exp(-1.0 / (kDecay[p] * kRate));
    double level = 0.0;
    for (int i = 0; i < b.size(); ++i) {
      // Strikes add to what is still ringing. The slow lowest partial builds up to a level of
      // about 8, the fastest one only to about 1.7, so the hum swells while the top keeps its
      // separate hits.
      if (i % strikeEvery == 0 && i < lastStrike) level += 1.0;
      level *= keep;
      b[i] += static_cast<float>(kAmp[p] * level) * SynthBuffer::SinCycles(f * i / kRate);
    }
  }
  for (int i = 0; i * kStrike < kRinging; ++i) clapper.AddNoise(i * kStrike, 0.004, 1.0f, rng, 0.0005, 0.001, 0.001);
  clapper.HighPass(3000.0);
  // The summed partials go far above 1, so they are scaled first; otherwise the clapper's 0.3
  // would not be a fixed share of the bell.
  b.Normalize(1.0f);
  b.Mix(clapper, 0.0, 0.3f);
  // The lowest partial still has about a quarter of its level at the end of the buffer and would
  // stop with a click without the fade.
  b.FadeOut(0.3);
  return Finish(b, "bell", 0.8f);
}

std::shared_ptr<AudioClip> EffectSynth::Coins() {
  SynthBuffer b(0.45, kRate);
  ToneSpec first = Note(0.0, 0.07, Midi(83), Wave::Square, 0.3f);
  first.attack = 0.002;
  b.AddTone(first);
  // Starts the moment the first note ends and runs to the end of the buffer: 0.07 + 0.38 = 0.45 s.
  ToneSpec second = Note(0.07, 0.38, Midi(88), Wave::Square, 0.3f);
  second.attack = 0.002;
  second.decay = 0.12;
  second.release = 0.05;
  b.AddTone(second);
  // A quiet overtone at 2.76 times the second note, not a whole multiple, adds a metallic edge.
  Ping(b, 0.07, Midi(88) * 2.76, 0.08f, 0.05);
  b.LowPass(7000.0);
  return Finish(b, "coins", 0.75f);
}

std::shared_ptr<AudioClip> EffectSynth::Button() {
  Random rng(0xB077);
  SynthBuffer b(0.07, kRate);
  ToneSpec t = Note(0.0, 0.07, 1500.0, Wave::Sine, 0.6f);
  t.freqEnd = 900.0;
  t.attack = 0.0005;
  t.decay = 0.012;
  b.AddTone(t);
  // Four milliseconds of noise over the start of the tone give the click its contact sound.
  b.AddNoise(0.0, 0.004, 0.6f, rng, 0.0002, 0.001, 0.001);
  b.HighPass(600.0);
  return Finish(b, "button", 0.6f);
}

std::shared_ptr<AudioClip> EffectSynth::Crane() {
  constexpr double kLoop = 2.0, kFade = 0.2;
  // Periodic motor tones (every frequency a multiple of 0.5 Hz); the first loop lets the filter settle.
  SynthBuffer motor(2.0 * kLoop, kRate);
  // The two saws differ by 0.5 Hz, which makes exactly one slow beat per 2 s loop.
  for (auto [f, amp, wave] : {std::tuple{55.0, 0.4f, Wave::Saw}, std::tuple{55.5, 0.3f, Wave::Saw},
                              std::tuple{110.0, 0.1f, Wave::Square}}) {
    ToneSpec t = Note(0.0, 2.0 * kLoop, f, wave, amp);
    // An attack or release would shape the ends of the 4 s render, and the end is part of the kept
    // pass, so the loop would dip at its join.
    t.attack = t.release = 0.0;
    motor.AddTone(t);
  }
  motor.LowPass(500.0, 1.2);
  ToneSpec whine = Note(0.0, 2.0 * kLoop, 440.0, Wave::Sine, 0.08f);
  whine.attack = whine.release = 0.0;
  // Four whole vibrato swings fit in the loop. The whine is added after the low-pass, so that
  // filter does not dull it.
  whine.vibratoHz = 2.0;
  whine.vibratoDepth = 0.01;
  motor.AddTone(whine);
  motor.DropStart(kLoop);
  // Twelve whole cycles of 6 Hz fit in the loop; the gain moves between 0.7 and 1.0 and returns to
  // its starting point at the join.
  for (int i = 0; i < motor.size(); ++i)
    motor[i] *= 0.85f + 0.15f * SynthBuffer::SinCycles(6.0 * i / kRate);
  Random rng(0xC4A7E);
  // Noise does not repeat, so the hiss gets its own tail and is closed by crossfade before it
  // joins the motor, which is periodic already.
  SynthBuffer hiss(kLoop + kFade, kRate);
  hiss.AddNoise(0.0, kLoop + kFade, 0.15f, rng, 0.0, 0.0, 0.0);
  hiss.BandPass(1200.0, 2.0);
  hiss.CrossfadeLoop(kLoop, kFade);
  motor.Mix(hiss);
  return Finish(motor, "crane", 0.7f);
}

std::shared_ptr<AudioClip> EffectSynth::GlassBreak() {
  Random rng(0x61A55);
  SynthBuffer b(1.4, kRate), crash(1.4, kRate);
  // The crash has its own buffer so that its high-pass cannot remove the 160 Hz thump.
  crash.AddNoise(0.0, 0.08, 1.0f, rng, 0.0005, 0.02, 0.01);
  crash.HighPass(1200.0);
  b.Mix(crash);
  ToneSpec thump = Note(0.0, 0.08, 160.0, Wave::Sine, 0.5f);
  thump.freqEnd = 80.0;
  thump.attack = 0.001;
  thump.decay = 0.03;
  b.AddTone(thump);
  for (int i = 0; i < 70; ++i) {  // falling shards, denser at first
    const double u = rng.Value();
    // Squaring u crowds the shards toward the start: u = 0.5 gives 0.235 s, so half of them fall
    // before that, and the latest starts near 0.91 s.
    const double start = 0.01 + 0.9 * u * u;
    const double freq = 2500.0 + 5500.0 * rng.Value();
    // Later shards are quieter: the last factor is 0.765 at 0.235 s and still positive, 0.09, at
    // 0.91 s.
    const float amp = static_cast<float>((0.05 + 0.2 * rng.Value()) * (1.0 - start));
    Ping(b, start, freq, amp, 0.02 + 0.06 * rng.Value(), 0.2);
  }
  return Finish(b, "glass_break", 0.85f);
}

std::shared_ptr<AudioClip> EffectSynth::Axe() {
  Random rng(0xA7E);
  SynthBuffer b(0.6, kRate), whoosh(0.6, kRate), chip(0.6, kRate);
  // The swell of 0.17 s and release of 0.05 s fill the whole 0.22 s, so the swing dies away just
  // as the axe lands.
  whoosh.AddNoise(0.0, 0.22, 0.6f, rng, 0.17, 0.0, 0.05);
  whoosh.HighPass(200.0);
  whoosh.SweepLowPass(400.0, 3000.0, 0.0, 0.2, 1.5);
  b.Mix(whoosh);
  // Equal to the length of the whoosh; change both together or the blow no longer meets the swing.
  constexpr double kHit = 0.22;
  ToneSpec thud = Note(kHit, 0.25, 120.0, Wave::Sine, 0.8f);
  thud.freqEnd = 60.0;
  thud.attack = 0.001;
  thud.decay = 0.06;
  b.AddTone(thud);
  chip.AddNoise(kHit, 0.04, 0.7f, rng, 0.0005, 0.01, 0.01);
  chip.LowPass(3000.0);
  b.Mix(chip);
  // Added straight to the mix, so the wooden knocks bypass the chip layer's low-pass.
  Ping(b, kHit, 420.0, 0.3f, 0.04);
  Ping(b, kHit, 650.0, 0.2f, 0.03);
  return Finish(b, "axe", 0.85f);
}

std::shared_ptr<AudioClip> EffectSynth::Transform() {
  Random rng(0x7F0);
  SynthBuffer b(1.4, kRate), servo(1.4, kRate), clicks(1.4, kRate), clunk(1.4, kRate);
  ToneSpec sweep = Note(0.0, 0.85, 160.0, Wave::Square, 0.25f);
  sweep.freqEnd = 640.0;
  // The glide spans the same 0.8 s over which the clicks below are spread, about 0.057 s apart.
  sweep.glideTime = 0.8;
  sweep.vibratoHz = 28.0;
  sweep.vibratoDepth = 0.04;
  servo.AddTone(sweep);
  servo.LowPass(2500.0);
  b.Mix(servo);
  for (int i = 0; i < 14; ++i) {
    clicks.AddNoise(i * 0.8 / 14.0, 0.006, 0.6f, rng, 0.0002, 0.002, 0.001);
    // Pinged into the click layer, not the mix, so the high-pass shapes tone and noise together.
    Ping(clicks, i * 0.8 / 14.0, 2000.0, 0.2f, 0.003);
  }
  clicks.HighPass(1500.0);
  b.Mix(clicks);
  // Just after the servo sweep ends at 0.85 s; the shimmer at 0.95 s follows it.
  constexpr double kLock = 0.88;
  ToneSpec hit = Note(kLock, 0.3, 140.0, Wave::Sine, 0.8f);
  hit.freqEnd = 70.0;
  hit.attack = 0.001;
  hit.decay = 0.08;
  b.AddTone(hit);
  clunk.AddNoise(kLock, 0.05, 0.5f, rng, 0.0005, 0.015, 0.01);
  clunk.LowPass(1500.0);
  b.Mix(clunk);
  for (double f : {Midi(84), Midi(88), Midi(91)}) {  // shimmer once the form has locked
    ToneSpec t = Note(0.95, 0.45, f, Wave::Triangle, 0.12f);
    t.attack = 0.01;
    t.decay = 0.2;
    t.release = 0.1;
    t.vibratoHz = 7.0;
    t.vibratoDepth = 0.005;
    b.AddTone(t);
  }
  return Finish(b, "transform", 0.85f);
}

std::shared_ptr<AudioClip> EffectSynth::Cash() {
  Random rng(0xCA54);
  SynthBuffer b(1.0, kRate), drawer(1.0, kRate);
  drawer.AddNoise(0.0, 0.02, 0.8f, rng, 0.0005, 0.006, 0.005);
  drawer.AddNoise(0.05, 0.02, 0.6f, rng, 0.0005, 0.006, 0.005);
  drawer.BandPass(2500.0, 1.2);
  b.Mix(drawer);
  // Two bells four semitones apart, the second higher and longer.
  Ding(b, 0.08, Midi(96), 0.5f, 0.35);
  Ding(b, 0.2, Midi(100), 0.45f, 0.4);
  for (int i = 0; i < 8; ++i)
    Ping(b, 0.1 + 0.4 * rng.Value(), 3000.0 + 3000.0 * rng.Value(), 0.04f, 0.02, 0.1);
  // The second bell's lowest partial is asked to ring 2.4 s from 0.2 s, well past this 1 s buffer,
  // so the fade supplies its ending.
  b.FadeOut(0.15);
  return Finish(b, "cash", 0.8f);
}

std::shared_ptr<AudioClip> EffectSynth::InstructionTick() {
  Random rng(0x71C);
  SynthBuffer b(0.035, kRate);
  // The explicit length fills the buffer; six decay times would be only 0.024 s.
  Ping(b, 0.0, 2400.0, 0.5f, 0.004, 0.035);
  b.AddNoise(0.0, 0.002, 0.4f, rng, 0.0001, 0.0, 0.001);
  b.HighPass(800.0);
  return Finish(b, "instruction_tick", 0.5f);
}

std::shared_ptr<AudioClip> EffectSynth::LevelComplete() {
  Random rng(0x1C0);
  SynthBuffer b(2.3, kRate), chord(2.3, kRate), cymbal(2.3, kRate);
  const double notes[] = {Midi(72), Midi(76), Midi(79), Midi(84)};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    // The fourth note starts at 0.39 s and is held. The chord and the cymbal use the same 0.39, so
    // a new note spacing must be carried over to them.
    ToneSpec lead = Note(0.13 * i, last ? 1.6 : 0.13, notes[i], Wave::Square, 0.25f);
    lead.attack = 0.005;
    if (last) {
      lead.decay = 1.2;
      lead.release = 0.4;
      lead.vibratoHz = 5.5;
      lead.vibratoDepth = 0.006;
    }
    b.AddTone(lead);
    // Copied after the envelope and vibrato are set, so the triangle an octave below moves exactly
    // with the lead.
    ToneSpec under = lead;
    under.freq = notes[i] / 2.0;
    under.wave = Wave::Triangle;
    under.amp = 0.2f;
    b.AddTone(under);
  }
  for (double f : {Midi(60), Midi(64), Midi(67)}) {
    ToneSpec t = Note(0.39, 1.7, f, Wave::Saw, 0.12f);
    t.attack = 0.02;
    t.decay = 1.5;
    t.release = 0.4;
    chord.AddTone(t);
  }
  // The backing saws are darkened in their own buffer, leaving the lead bright.
  chord.LowPass(1800.0);
  b.Mix(chord);
  cymbal.AddNoise(0.39, 1.0, 0.15f, rng, 0.001, 0.4, 0.2);
  cymbal.HighPass(5000.0);
  b.Mix(cymbal);
  for (int i = 0; i < 12; ++i) Ping(b, 0.4 + rng.Value(), 2000.0 + 3000.0 * rng.Value(), 0.08f, 0.05);
  return Finish(b, "level_complete", 0.85f);
}

std::shared_ptr<AudioClip> EffectSynth::LevelFail() {
  SynthBuffer b(2.5, kRate);
  const double notes[] = {466.2, 440.0, 415.3, 392.0};
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const double start = 0.38 * i, len = last ? 1.3 : 0.34;
    // One buffer per note, because the filter sweep restarts with each; on a shared buffer it
    // would also filter the notes already there.
    SynthBuffer note(start + len, kRate);
    ToneSpec t = Note(start, len, notes[i], Wave::Saw, 0.35f);
    t.attack = 0.02;
    t.release = last ? 0.4 : 0.06;
    if (last) {
      // The last note sags by about a semitone, from 392 to 370 Hz, under a wide vibrato.
      t.freqEnd = 370.0;
      t.vibratoHz = 6.0;
      t.vibratoDepth = 0.02;
    }
    note.AddTone(t);
    note.SweepLowPass(400.0, 2000.0, start, start + 0.15, 2.0);  // the "wah" opening
    b.Mix(note);
  }
  return Finish(b, "level_fail", 0.8f);
}

std::shared_ptr<AudioClip> EffectSynth::FireCrackle() {
  constexpr double kLoop = 3.0, kFade = 0.3, kLen = kLoop + kFade;
  Random rng(0xF12E);
  SynthBuffer roar(kLen, kRate), mod(kLen, kRate), pops(kLen, kRate);
  roar.AddNoise(0.0, kLen, 1.0f, rng, 0.0, 0.0, 0.0);
  roar.LowPass(300.0);
  mod.AddNoise(0.0, kLen, 1.0f, rng, 0.0, 0.0, 0.0);
  mod.LowPass(4.0);
  mod.Normalize(1.0f);
  for (int i = 0; i < 140; ++i) {  // crackles: short noise bursts, a few louder snaps
    const double start = rng.Value() * kLen;
    // About 21 of the 140 pops become snaps, three times as long and at a fixed level. The others
    // draw one more random number for a level between 0.35 and 0.65.
    const bool snap = rng.Value() < 0.15;
    pops.AddNoise(start, snap ? 0.012 : 0.004, snap ? 0.9f : 0.35f + 0.3f * static_cast<float>(rng.Value()), rng,
                  0.0003, 0.0, 0.002);
  }
  pops.HighPass(900.0);
  SynthBuffer b(kLen, kRate);
  // The roar's gain wanders between 0.44 and 2.2, while the pops keep their own levels.
  for (int i = 0; i < b.size(); ++i) b[i] = roar[i] * 2.2f * (0.6f + 0.4f * mod[i]) + pops[i];
  b.CrossfadeLoop(kLoop, kFade);
  return Finish(b, "fire_crackle", 0.7f);
}

std::shared_ptr<AudioClip> EffectSynth::DoorBreak() {
  Random rng(0xD002);
  SynthBuffer b(1.2, kRate), crack(1.2, kRate), boards(1.2, kRate);
  ToneSpec thud = Note(0.0, 0.35, 95.0, Wave::Sine, 1.0f);
  thud.freqEnd = 45.0;
  thud.attack = 0.001;
  thud.decay = 0.09;
  b.AddTone(thud);
  // Filtered apart from the thud, whose 95 Hz and below a band around 1400 Hz would mostly remove.
  crack.AddNoise(0.0, 0.18, 1.0f, rng, 0.0005, 0.05, 0.02);
  crack.BandPass(1400.0, 0.8);
  b.Mix(crack, 0.0, 0.9f);
  for (int i = 0; i < 12; ++i) {  // splinters and boards knocking as they fall
    const double start = 0.08 + 0.8 * rng.Value();
    // Knocks weaken as they come later: the level is about 0.36 at 0.08 s and 0.08 at 0.88 s.
    ToneSpec knock = Note(start, 0.09, 180.0 + 260.0 * rng.Value(), Wave::Sine, 0.35f * static_cast<float>(1.1 - start));
    knock.attack = 0.001;
    knock.decay = 0.02;
    boards.AddTone(knock);
    boards.AddNoise(start, 0.02, 0.25f, rng, 0.0005, 0.006, 0.005);
  }
  boards.LowPass(3500.0);
  b.Mix(boards);
  return Finish(b, "door_break", 0.9f);
}

std::shared_ptr<AudioClip> EffectSynth::Cheers() {
  constexpr double kLen = 3.0;
  Random rng(0xC4EE);
  SynthBuffer b(kLen, kRate), crowd(kLen, kRate), claps(kLen, kRate);
  // Voices: vowel-like noise bands with a rising swell.
  crowd.AddNoise(0.0, kLen, 1.0f, rng, 0.25, 0.0, 1.2);
  crowd.BandPass(700.0, 0.9);
  b.Mix(crowd, 0.0, 1.6f);
  for (int i = 0; i < 14; ++i) {  // a few voices calling "hey!"
    const double start = 0.1 + 1.8 * rng.Value();
    ToneSpec call = Note(start, 0.35, 260.0 + 240.0 * rng.Value(), Wave::Saw, 0.05f);
    // Each call slides up by a quarter of its pitch, for example from 300 to 375 Hz.
    call.freqEnd = call.freq * 1.25;
    call.attack = 0.03;
    call.release = 0.15;
    call.vibratoDepth = 0.02;
    b.AddTone(call);
  }
  for (int i = 0; i < 90; ++i) {  // claps
    const double start = 0.15 + 2.5 * rng.Value();
    claps.AddNoise(start, 0.015, 0.5f + 0.4f * static_cast<float>(rng.Value()), rng, 0.0005, 0.004, 0.004);
  }
  claps.HighPass(700.0);
  b.Mix(claps);
  b.LowPass(7000.0);
  // Takes in claps that start as late as 2.65 s, which the crowd's own release does not touch.
  b.FadeOut(0.8);
  return Finish(b, "cheers", 0.8f);
}

}  // namespace fr
