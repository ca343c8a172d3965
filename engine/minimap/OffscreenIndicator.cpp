/*
 * Tracks targets and turns each one's world position into a marker stored on the target itself.
 * Enabled overlays sit in a shared list whose last entry is the current instance, and a shared
 * event passes registrations to each of them. Refresh drops dead references, picks the camera once
 * and has Place fill each marker. A zero token_ means the overlay is not subscribed.
 */
#include "engine/minimap/OffscreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/minimap/IndicatorTarget.h"
#include "engine/render/Camera.h"

namespace fr {
namespace {
// Enabled overlays of every world, in enabling order.
std::vector<OffscreenIndicator*>& Enabled() {
  // A function-local static is built on first use, whatever order other static objects are set up
  // in.
  static std::vector<OffscreenIndicator*> overlays;
  return overlays;
}
}  // namespace

OffscreenIndicator* OffscreenIndicator::Instance() { return Enabled().empty() ? nullptr : Enabled().back(); }

ListenerList<IndicatorTarget*, bool>& OffscreenIndicator::TargetStateChanged() {
  static ListenerList<IndicatorTarget*, bool> event;
  return event;
}

// The listener captures `this`, so it must be gone before the object is, even if OnDisable did not
// run.
OffscreenIndicator::~OffscreenIndicator() {
  std::erase(Enabled(), this);
  if (token_) TargetStateChanged().Remove(token_);
}

// Erasing before appending moves the overlay to the end without a duplicate, which makes it the
// instance. The token check keeps a repeated call from subscribing twice.
void OffscreenIndicator::OnEnable() {
  std::erase(Enabled(), this);
  Enabled().push_back(this);
  if (!token_)
    token_ = TargetStateChanged().Add([this](IndicatorTarget* target, bool registered) {
      if (registered)
        Register(target);
      else
        Unregister(target);
    });
}

// targets_ is kept, so known targets are still registered when the overlay is enabled again.
void OffscreenIndicator::OnDisable() {
  std::erase(Enabled(), this);
  if (token_) TargetStateChanged().Remove(token_);
  token_ = 0;
}

bool OffscreenIndicator::Register(IndicatorTarget* target) {
  if (!target || !target->IsAlive() || &target->world() != &world() || IsRegistered(target)) return false;
  targets_.emplace_back(target);
  return true;
}

bool OffscreenIndicator::Unregister(IndicatorTarget* target) {
  if (!target) return false;
  // Asked before the erase, which would make the answer false. The erase also sweeps out
  // references to destroyed targets.
  const bool was = IsRegistered(target);
  std::erase_if(targets_, [target](const Ref<IndicatorTarget>& r) { return r.Get() == target || !r; });
  if (was) target->indicator = IndicatorMarker{};
  return was;
}

bool OffscreenIndicator::IsRegistered(const IndicatorTarget* target) const {
  if (!target) return false;
  for (const Ref<IndicatorTarget>& r : targets_)
    if (r.Get() == target) return true;
  return false;
}

std::vector<IndicatorTarget*> OffscreenIndicator::targets() const {
  std::vector<IndicatorTarget*> out;
  for (const Ref<IndicatorTarget>& r : targets_)
    if (IndicatorTarget* t = r.Get()) out.push_back(t);
  return out;
}

Camera* OffscreenIndicator::ActiveCamera() const {
  // The assigned camera counts only while active and enabled; otherwise the choice falls through
  // to the resolver, and from a null answer there to the main camera.
  if (Camera* c = camera.Get(); c && c->isActiveAndEnabled()) return c;
  if (cameraResolver)
    if (Camera* c = cameraResolver(world())) return c;
  return Camera::Main(world());
}

void OffscreenIndicator::Refresh() {
  std::erase_if(targets_, [](const Ref<IndicatorTarget>& r) { return !r; });
  Camera* cam = ActiveCamera();
  for (IndicatorTarget* t : targets()) {
    // A disabled target stays registered, but its marker is reset so that no stale one is drawn.
    if (cam && t->isActiveAndEnabled())
      Place(*t, *cam);
    else
      t->indicator = IndicatorMarker{};
  }
}

void OffscreenIndicator::Place(IndicatorTarget& target, Camera& cam) const {
  // Built from defaults and assigned whole at the end, so nothing from the previous frame remains.
  IndicatorMarker m;
  const int w = std::max(1, static_cast<int>(screenSize.x)), h = std::max(1, static_cast<int>(screenSize.y));
  const glm::vec3 point = target.transform().position();
  const glm::vec3 screen = cam.WorldToScreenPoint(point, w, h);
  const glm::vec4 rect = cam.PixelRect(w, h);
  m.distance = target.GetDistanceFromCamera(cam.transform().position(), removeCameraDistanceFromPlayer);
  m.showDistance = target.NeedDistanceText();
  // The depth test is needed because a point behind the camera can still project into the
  // rectangle.
  m.onScreen = screen.z > 0.0f && screen.x >= rect.x && screen.x <= rect.x + rect.z && screen.y >= rect.y &&
               screen.y <= rect.y + rect.w;
  if (m.onScreen) {
    m.showBox = target.NeedBoxIndicator();
    m.screenPosition = glm::vec2(screen.x, screen.y);
    m.color = target.boxColor;
    m.visible = m.showBox || m.showDistance;
  } else {
    // Direction in the camera's own frame, so targets behind point the way the camera would turn.
    const glm::vec3 local = glm::inverse(cam.transform().rotation()) * (point - cam.transform().position());
    glm::vec2 dir(local.x, local.y);
    // A point straight behind has no sideways direction, and normalising a zero vector would give
    // NaN; down is used instead.
    if (glm::length(dir) < 1e-5f) dir = glm::vec2(0.0f, -1.0f);
    dir = glm::normalize(dir);
    const glm::vec2 centre(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    const float halfW = std::max(0.0f, rect.z * 0.5f - edgeMargin), halfH = std::max(0.0f, rect.w * 0.5f - edgeMargin);
    const float inf = std::numeric_limits<float>::infinity();
    // Distances along dir to the side and to the top or bottom; the nearer one is hit first. On
    // 1280 by 720 with a margin of 40 the halves are 600 and 320, so dir (0.8, 0.6) gives 750 and
    // 533.3, and the marker sits 426.7 right and 320 up from the centre. A unit vector cannot make
    // both infinite.
    const float sx = std::fabs(dir.x) > 1e-6f ? halfW / std::fabs(dir.x) : inf;
    const float sy = std::fabs(dir.y) > 1e-6f ? halfH / std::fabs(dir.y) : inf;
    m.screenPosition = centre + dir * std::min(sx, sy);
    m.arrowAngle = glm::degrees(std::atan2(dir.y, dir.x));
    m.showArrow = target.NeedArrowIndicator();
    m.color = target.arrowColor;
    m.visible = m.showArrow || m.showDistance;
  }
  target.indicator = m;
}

}  // namespace fr
