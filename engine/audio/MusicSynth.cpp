/*
 * Composes and renders a background loop from a Style, a table of step patterns, chords and lead
 * rhythms. MusicSynth::Loop picks the style and a temporary Arranger plays it: Render walks the
 * bars, the instrument methods add notes to one buffer per layer, and the layers are then
 * filtered, mixed and wrapped into a loop. The accompaniment is rendered for four bars and
 * repeated, while the lead is rendered for the full length. One random generator serves snares,
 * hats and lead, so the order of those calls shapes the result.
 */
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SynthBuffer.h"
#include "engine/core/Random.h"

namespace fr {
namespace {

constexpr int kRate = 48000;
constexpr int kSteps = 16;     // sixteenth notes per bar
// Must outlast whatever rings past the last bar, such as the pad's extra 0.3 s or the lead's echo.
constexpr double kTail = 2.0;  // seconds of note tails that wrap onto the start
constexpr int kPeriodBars = 4; // bars of a chord progression

// A loop's arrangement. Patterns have one character per sixteenth: 'x' a hit, 'o' a soft hit.
struct Style {
  const char* name;
  double bpm;
  int bars;
  int root;              // key note of the lead's octave (MIDI)
  bool minor;
  // Degrees count from 0: in a minor key on A, {0, 5, 2, 6} gives the triads Am, F, C, G.
  int chords[kPeriodBars];  // scale degree of each bar's triad, repeating
  const char* kick;
  const char* snare;
  const char* hat;
  const char* bass;      // '0' '1' '2' chord tone, '8' root an octave up, '.' holds
  const char* stabs;     // chord stabs, or nullptr
  bool pad;              // sustained chords
  const char* arp;       // arpeggio hits, or nullptr
  Wave leadWave;
  // Steps divisible by 4 make Lead choose a chord tone; the others make it move from the previous
  // note.
  std::vector<std::pair<int, int>> leadRhythm;  // (step, length in steps), one bar
  std::vector<std::pair<int, int>> leadRhythmB; // every second bar
  uint64_t seed;
};

// Expects 1 to 3, which Loop checks. The table is static, so the reference an Arranger keeps stays
// valid.
const Style& StyleOf(int number) {
  static const Style kStyles[] = {
      {"music1", 128.0, 8, 69, true, {0, 5, 2, 6},
       "x...x...x...x...", "....x.......x..o", "x.o.x.o.x.o.x.oo", "0.0.8.0.0.0.8.0.",
       "..x...x...x...x.", false, nullptr, Wave::Square,
       {{0, 2}, {2, 2}, {4, 4}, {8, 2}, {10, 2}, {12, 4}},
       {{0, 3}, {3, 3}, {6, 2}, {8, 4}, {12, 2}, {14, 2}}, 0x4D1},
      {"music2", 100.0, 8, 62, false, {0, 4, 5, 3},
       "x.....x.x.......", "....x.......x...", "x...x...x...x.o.", "0...0...2...0.1.",
       nullptr, true, nullptr, Wave::Triangle,
       {{0, 6}, {6, 2}, {8, 8}},
       {{0, 4}, {4, 4}, {8, 4}, {12, 4}}, 0x4D2},
      {"music3", 96.0, 8, 65, false, {0, 5, 3, 4},
       "x.......x.......", "....o.......o...", "..o...o...o...o.", "0.......2.......",
       nullptr, true, "x.x.x.x.x.x.x.x.", Wave::Sine,
       {{0, 4}, {6, 2}, {8, 8}},
       {{0, 8}, {8, 4}, {12, 4}}, 0x4D3},
  };
  return kStyles[number - 1];
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// MIDI note of a scale degree (0 = key note; negative and >6 move by octaves).
int DegreeNote(const Style& s, int degree) {
  static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
  // Rounds toward lower octaves, since plain integer division would round negatives toward zero:
  // degree -1 gives octave -1 and index 6, degree -7 gives octave -1 and index 0.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int index = degree - octave * 7;
  // In minor with root 69, degree 9 is octave 1, index 2: 69 + 12 + 3 = 84.
  return s.root + 12 * octave + (s.minor ? kMinor[index] : kMajor[index]);
}

// Other characters give 0, which Render's conditions treat as no hit.
float Level(char c) { return c == 'x' ? 1.0f : (c == 'o' ? 0.5f : 0.0f); }

ToneSpec Note(double start, double length, double freq, Wave wave, float amp, double attack, double decay,
              double release) {
  ToneSpec t;
  t.start = start;
  t.length = length;
  t.freq = freq;
  t.wave = wave;
  t.amp = amp;
  t.attack = attack;
  t.decay = decay;
  t.release = release;
  return t;
}

class Arranger {
 public:
  // Members are initialized in declaration order, so the three times must stay declared ahead of
  // the buffers sized from them. At 128 bpm a step is about 0.117 s, the period 7.5 s and an
  // eight-bar loop 15 s.
  explicit Arranger(const Style& s)
      : s_(s),
        step_(60.0 / s.bpm / 4.0),
        loop_(s.bars * kSteps * step_),
        period_(kPeriodBars * kSteps * step_),
        drums_(period_ + kTail, kRate),
        snares_(period_ + kTail, kRate),
        hats_(period_ + kTail, kRate),
        bass_(period_ + kTail, kRate),
        chords_(period_ + kTail, kRate),
        arp_(period_ + kTail, kRate),
        lead_(loop_ + kTail, kRate),
        rng_(s.seed) {}

  std::shared_ptr<AudioClip> Render() {
    // The accompaniment repeats with the chords, so one period of it is rendered and laid down
    // as often as it fits; the lead runs through the whole loop.
    for (int bar = 0; bar < s_.bars; ++bar) {
      const double t0 = bar * kSteps * step_;
      const int chord = s_.chords[bar % kPeriodBars];
      Lead(t0, chord, bar % 2 == 0 ? s_.leadRhythm : s_.leadRhythmB);
      // Later bars need only the lead; their accompaniment comes from the repeated band.
      if (bar >= kPeriodBars) continue;
      for (int i = 0; i < kSteps; ++i) {
        const double t = t0 + i * step_;
        if (float v = Level(s_.kick[i])) Kick(t, v);
        if (float v = Level(s_.snare[i])) Snare(t, v);
        if (float v = Level(s_.hat[i])) Hat(t, v);
        if (s_.stabs && s_.stabs[i] == 'x') Stab(t, chord);
        if (s_.arp && s_.arp[i] == 'x') Arp(t, chord, i);
      }
      Bass(t0, chord);
      if (s_.pad) Pad(t0, chord);
    }
    snares_.HighPass(1500.0);
    hats_.HighPass(7000.0);
    bass_.LowPass(900.0, 1.0);
    chords_.LowPass(s_.pad ? 1400.0 : 2200.0);
    lead_.LowPass(5000.0);
    // The echo needs a copy, as mixing the buffer into itself could feed back samples already
    // changed. Three steps are about 0.35 s at 128 bpm.
    SynthBuffer echo = lead_;
    lead_.Mix(echo, 3 * step_, 0.3f);

    SynthBuffer band(period_ + kTail, kRate);
    band.Mix(drums_, 0.0, 0.9f);
    band.Mix(snares_, 0.0, 0.5f);
    band.Mix(hats_, 0.0, 0.3f);
    band.Mix(bass_, 0.0, 0.55f);
    band.Mix(chords_, 0.0, 0.35f);
    band.Mix(arp_, 0.0, 0.3f);
    SynthBuffer out(loop_ + kTail, kRate);
    // Each copy's tail overlaps the start of the next. The bar count must be a multiple of four,
    // or the last copy would run past the loop point.
    for (int bar = 0; bar < s_.bars; bar += kPeriodBars) out.Mix(band, bar * kSteps * step_);
    out.Mix(lead_, 0.0, 0.35f);
    // Comes before Normalize because folding the tail onto the start can raise the peak.
    out.WrapLoop(loop_);
    out.Normalize(0.6f);
    return out.ToClip(s_.name);
  }

 private:
  void Kick(double t, float v) {
    ToneSpec k = Note(t, 0.3, 150.0, Wave::Sine, v, 0.001, 0.1, 0.02);
    k.freqEnd = 45.0;
    k.glideTime = 0.07;
    drums_.AddTone(k);
  }
  void Snare(double t, float v) {
    // The 190 Hz body goes to the drum layer, as the snare layer's 1500 Hz high-pass would strip
    // it.
    drums_.AddTone(Note(t, 0.15, 190.0, Wave::Triangle, 0.3f * v, 0.001, 0.05, 0.02));
    snares_.AddNoise(t, 0.2, v, rng_, 0.001, 0.055, 0.02);
  }
  void Hat(double t, float v) { hats_.AddNoise(t, 0.06, v, rng_, 0.0005, 0.012, 0.01); }

  void Bass(double t0, int chord) {
    for (int i = 0; i < kSteps; ++i) {
      const char c = s_.bass[i];
      if (c == '.') continue;
      // A note lasts through the dots after it, up to the bar line: "0...2." holds the first for
      // four steps. Dots at the start of a bar would be silent.
      int j = i + 1;
      while (j < kSteps && s_.bass[j] == '.') ++j;
      // Digits stack thirds on the chord: '1' is two degrees up, '2' four, and '8' seven, a full
      // octave.
      const int degree = c == '8' ? chord + 7 : chord + 2 * (c - '0');
      const double f = MidiToHz(DegreeNote(s_, degree) - 24);
      // The 10 ms gap separates repeated notes.
      const double len = (j - i) * step_ - 0.01;
      bass_.AddTone(Note(t0 + i * step_, len, f, Wave::Saw, 0.5f, 0.004, 0.5, 0.03));
      bass_.AddTone(Note(t0 + i * step_, len, f / 2.0, Wave::Sine, 0.4f, 0.004, 0.5, 0.03));
    }
  }

  void Stab(double t, int chord) {
    for (int k = 0; k < 3; ++k) {
      // Every second scale degree makes a triad: chord 5 uses degrees 5, 7 and 9, here an octave
      // below the lead's range.
      const double f = MidiToHz(DegreeNote(s_, chord + 2 * k) - 12);
      chords_.AddTone(Note(t, step_ * 1.5, f, Wave::Saw, 0.2f, 0.003, 0.1, 0.03));
      chords_.AddTone(Note(t, step_ * 1.5, f * 1.005, Wave::Saw, 0.15f, 0.003, 0.1, 0.03));
    }
  }

  void Pad(double t0, int chord) {
    const double bar = kSteps * step_;
    for (int k = 0; k < 3; ++k) {
      const double f = MidiToHz(DegreeNote(s_, chord + 2 * k) - 12);
      // Runs 0.3 s into the next bar, so its release covers the next chord's 0.25 s attack.
      chords_.AddTone(Note(t0, bar + 0.3, f, Wave::Saw, 0.1f, 0.25, 0.0, 0.3));
      chords_.AddTone(Note(t0, bar + 0.3, f * 1.004, Wave::Saw, 0.08f, 0.25, 0.0, 0.3));
    }
  }

  void Arp(double t, int chord, int stepInBar) {
    static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1};
    // Halving the step turns the pattern's even steps into 0 to 7. The value 3 means the root an
    // octave up, so the degrees above the chord run 0, 2, 4, 7, 4, 2, 0, 2.
    const int k = kOrder[(stepInBar / 2) % 8];
    const double f = MidiToHz(DegreeNote(s_, chord + 2 * std::min(k, 2) + (k == 3 ? 3 : 0)));
    arp_.AddTone(Note(t, 0.3, f, Wave::Triangle, 0.25f, 0.002, 0.12, 0.05));
  }

  // A melody that lands on chord tones at the beats and moves by scale steps in between.
  void Lead(double t0, int chord, const std::vector<std::pair<int, int>>& rhythm) {
    for (auto [step, len] : rhythm) {
      if (step % 4 == 0) {
        int best = degree_, bestDistance = 100;
        for (int k = 0; k < 3; ++k)
          for (int octave = -7; octave <= 7; octave += 7) {
            const int d = chord + 2 * k + octave;
            // Distance counts double against a small random extra, so near chord tones are
            // favoured without the nearest winning each time. The draw happens even for candidates
            // out of range, which keeps the number of draws per beat fixed.
            const int distance = std::abs(d - degree_) * 2 + rng_.Range(0, 3);
            if (d >= 0 && d <= 11 && distance < bestDistance) {
              best = d;
              bestDistance = distance;
            }
          }
        degree_ = best;
      } else {
        // Clamped to the same 0 to 11 that limits the chord tones, so the melody stays within
        // about an octave and a half.
        degree_ = std::clamp(degree_ + (rng_.Range(0, 2) == 0 ? -1 : 1) * rng_.Range(1, 3), 0, 11);
      }
      const double f = MidiToHz(DegreeNote(s_, degree_));
      ToneSpec t = Note(t0 + step * step_, len * step_ - 0.01, f, s_.leadWave, 0.3f, 0.01, 0.6, 0.05);
      t.vibratoHz = 5.0;
      t.vibratoDepth = 0.004;
      lead_.AddTone(t);
      if (s_.leadWave == Wave::Sine) {  // a bell-like upper partial for the soft loop
        ToneSpec bell = t;
        // Three times the frequency is an octave and a fifth above; the copy keeps the note's
        // timing.
        bell.freq = f * 3.0;
        bell.amp = 0.08f;
        bell.decay = 0.2;
        lead_.AddTone(bell);
      }
    }
  }

  const Style& s_;
  double step_;
  double loop_;
  double period_;
  SynthBuffer drums_, snares_, hats_, bass_, chords_, arp_, lead_;
  Random rng_;
  // The melody's current degree, carried from note to note and across bars; the first choice is
  // measured from the fifth of the scale.
  int degree_ = 4;
};

}  // namespace

std::shared_ptr<AudioClip> MusicSynth::Loop(int number) {
  // The limit must match the number of styles in StyleOf, which does not check its index.
  if (number < 1 || number > 3) return nullptr;
  return Arranger(StyleOf(number)).Render();
}

}  // namespace fr
