/*
 * Derives a light's colour and the time to its next change from game time by locating that time
 * inside the repeating cycle. ColorAt and TimeToChange share PhasesOf and CycleTime, so they agree
 * on the phase borders. Only the lamp display keeps state, to act on changes alone.
 */
#include "engine/traffic/CrossroadLight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace fr {
namespace {
struct Phases {
  double green, yellow, red, cycle;
};
// The max turns negative durations into 0; the finite checks then remove infinity, which would
// make the cycle endless.
Phases PhasesOf(const CrossroadLight& l) {
  Phases p{std::max(0.0, static_cast<double>(l.greenDuration)), std::max(0.0, static_cast<double>(l.yellowDuration)),
           std::max(0.0, static_cast<double>(l.redDuration)), 0.0};
  if (!std::isfinite(p.green)) p.green = 0.0;
  if (!std::isfinite(p.yellow)) p.yellow = 0.0;
  if (!std::isfinite(p.red)) p.red = 0.0;
  p.cycle = p.green + p.yellow + p.red;
  return p;
}
// Position inside the cycle, in [0, cycle).
double CycleTime(const Phases& p, double gameTime, float offset) {
  // The caller must have checked that the cycle is above 0, because fmod by 0 gives NaN.
  const double o = std::isfinite(offset) ? static_cast<double>(offset) : 0.0;
  double t = std::fmod(gameTime + o, p.cycle);
  // fmod keeps the sign of its input: time 0 with offset -3 and a cycle of 24 gives -3, which
  // becomes 21. A tiny negative value can round up to the full cycle here, hence the wrap to 0
  // below.
  if (t < 0.0) t += p.cycle;
  return t >= p.cycle ? 0.0 : t;
}
}  // namespace

LightColor CrossroadLight::ColorAt(double gameTime) const {
  const Phases p = PhasesOf(*this);
  if (!(p.cycle > 0.0)) return LightColor::Green;
  const double t = CycleTime(p, gameTime, offset);
  // Each phase excludes its end, so a phase of length 0 is skipped. With 10, 2 and 12 seconds, t =
  // 11 is yellow and t = 12 already red.
  if (t < p.green) return LightColor::Green;
  if (t < p.green + p.yellow) return LightColor::Yellow;
  return LightColor::Red;
}

LightColor CrossroadLight::color() const { return ColorAt(time().time); }

double CrossroadLight::TimeToChange(double gameTime) const {
  const Phases p = PhasesOf(*this);
  if (!(p.cycle > 0.0)) return 0.0;
  const double t = CycleTime(p, gameTime, offset);
  if (t < p.green) return p.green - t;
  if (t < p.green + p.yellow) return p.green + p.yellow - t;
  return p.cycle - t;
}

void CrossroadLight::OnStart() {
  const bool lamps = greenLamp || yellowLamp || redLamp;
  WantUpdate(lamps);
  if (lamps) ShowLamps(color());
}

void CrossroadLight::OnUpdate() { ShowLamps(color()); }

void CrossroadLight::ShowLamps(LightColor c) {
  // Starting at -1, shown_ matches no colour, so the first call sets all lamps.
  if (shown_ == static_cast<int>(c)) return;
  shown_ = static_cast<int>(c);
  if (GameObject* g = greenLamp.Get()) g->SetActive(c == LightColor::Green);
  if (GameObject* y = yellowLamp.Get()) y->SetActive(c == LightColor::Yellow);
  if (GameObject* r = redLamp.Get()) r->SetActive(c == LightColor::Red);
}

}  // namespace fr
