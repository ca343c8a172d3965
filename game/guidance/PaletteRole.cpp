/*
 * Swaps the colours of a guidance object between the designed ones and one safe colour chosen by
 * Role. OnCreate first records the designed colours of the surfaces, icons, lines and markers at
 * and below the object, and then OnUpdate watches the settings revision and calls Apply when the
 * switch has changed. The recording must come before the first Apply, which overwrites those
 * colours and later restores them from the record alone.
 */
#include "game/guidance/PaletteRole.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Settings.h"
#include "engine/minimap/IndicatorTarget.h"
#include "engine/minimap/MapItem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

constexpr const char* kEmission = "_EmissionColor";

// Keeps the designed alpha (rings and route lines are see-through) with the palette's hue.
glm::vec4 WithAlpha(glm::vec4 safe, float alpha) { return {safe.r, safe.g, safe.b, alpha}; }

// Visits the root's own components first and then goes down through its children, depth first, so
// a component on the root itself counts too.
template <class T>
void ForEachBelow(fr::GameObject& root, const std::function<void(T&)>& fn) {
  for (T* c : root.GetComponents<T>()) fn(*c);
  for (fr::Transform* child : root.transform().children()) ForEachBelow<T>(child->gameObject(), fn);
}

}  // namespace

// Checkpoint and route share the yellow. For an unknown role, out is left untouched, so callers
// must test the result before using it.
bool PaletteRole::SafeColour(const std::string& role, glm::vec4& out) {
  if (role == "checkpoint" || role == "route") out = {0.94f, 0.89f, 0.26f, 1.0f};  // yellow
  else if (role == "parking") out = {0.0f, 0.45f, 0.70f, 1.0f};                    // blue
  else if (role == "destination") out = {0.80f, 0.47f, 0.65f, 1.0f};               // reddish purple
  else if (role == "fire") out = {0.84f, 0.37f, 0.0f, 1.0f};                       // vermillion
  else return false;
  return true;
}

void PaletteRole::OnCreate() {
  // The glowing surfaces are the marking (rings, pads, arrow heads); posts and flames keep theirs.
  // Own copies of their materials, so recolouring one role never touches another sharing them.
  ForEachBelow<fr::MeshRenderer>(gameObject(), [this](fr::MeshRenderer& r) {
    if (!Surfaces) return;
    const std::shared_ptr<fr::Material>& shared = r.sharedMaterial();
    if (!shared) return;
    const glm::vec4 glow = shared->GetColor(kEmission);
    // The brightest channel decides: an emission of (0.005, 0, 0) is skipped, while (0, 0.5, 0) is
    // recorded.
    if (std::max({glow.r, glow.g, glow.b}) < 0.01f) return;
    // Asked for after the tests above, so renderers that are not recoloured go on sharing their
    // material.
    const std::shared_ptr<fr::Material>& m = r.material();
    designed_.materials.push_back({m, m->color(), true, m->GetColor(kEmission)});
  });
  ForEachBelow<fr::MapItem>(gameObject(), [this](fr::MapItem& m) { designed_.icons.emplace_back(&m, m.color); });
  ForEachBelow<fr::LineRenderer>(gameObject(),
                                 [this](fr::LineRenderer& l) { designed_.lines.emplace_back(&l, l.startColor, l.endColor); });
  ForEachBelow<fr::IndicatorTarget>(gameObject(), [this](fr::IndicatorTarget& t) {
    designed_.markers.emplace_back(&t, t.arrowColor, t.boxColor);
  });
  WantUpdate();
  // Run once here so that a palette already switched on applies at creation, not a frame later.
  OnUpdate();
}

void PaletteRole::OnUpdate() {
  const fr::Settings& settings = fr::Settings::Of(world());
  // A cheap way out on frames without a settings change. revision_ starts at UINT64_MAX, so the
  // first pass gets through to read the setting.
  if (settings.revision() == revision_) return;
  revision_ = settings.revision();
  const bool safe = settings.GetBool(kSetting, false);
  if (safe != applied_) Apply(safe);
}

void PaletteRole::Apply(bool safe) {
  glm::vec4 colour;
  // Leaves before applied_ changes, so an unknown role keeps its designed colours and is tried
  // again at the next settings change.
  if (safe && !SafeColour(Role, colour)) return;
  applied_ = safe;
  for (auto& surface : designed_.materials) {
    surface.material->SetColor(safe ? WithAlpha(colour, surface.colour.a) : surface.colour);
    if (!surface.glows) continue;
    // The glow keeps its designed strength in the palette's hue.
    const float strength = std::max({surface.emission.r, surface.emission.g, surface.emission.b});
    // With the parking blue (0, 0.45, 0.70), a designed emission of (2, 1, 0) has strength 2 and
    // becomes (0, 0.9, 1.4).
    surface.material->SetColor(kEmission, safe ? glm::vec4(glm::vec3(colour) * strength, surface.emission.a) : surface.emission);
  }
  for (auto& [icon, designed] : designed_.icons)
    if (fr::MapItem* m = icon.Get()) m->color = safe ? WithAlpha(colour, designed.a) : designed;
  for (auto& [line, start, end] : designed_.lines)
    if (fr::LineRenderer* l = line.Get()) {
      l->startColor = safe ? WithAlpha(colour, start.a) : start;
      l->endColor = safe ? WithAlpha(colour, end.a) : end;
    }
  for (auto& [marker, arrow, box] : designed_.markers)
    if (fr::IndicatorTarget* t = marker.Get()) {
      t->arrowColor = safe ? WithAlpha(colour, arrow.a) : arrow;
      t->boxColor = safe ? WithAlpha(colour, box.a) : box;
    }
}

}  // namespace game
