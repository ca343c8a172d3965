#pragma once
// PaletteRole: marks a guidance object — a checkpoint, a route line, a parking point, a
// destination, a fire marker — with its role, so that with the player's colour-blind safe
// palette ("ui.colour_blind") its glowing rings, pads and arrows, route lines, minimap icon and
// off-screen marker
// take that role's colour from a palette the common colour-vision deficiencies tell apart
// (yellow, blue, reddish purple, vermillion); switched off, the designed colours come back. The
// roles also differ in shape (ring, pad, arrow, flame icon), so colour is never the only cue.
#include <cstdint>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fr {
class IndicatorTarget;
class LineRenderer;
class MapItem;
class Material;
}  // namespace fr

namespace game {

class PaletteRole final : public fr::Component {
 public:
  static constexpr const char* kSetting = "ui.colour_blind";
  // "checkpoint", "route", "parking", "destination" or "fire".
  std::string Role = "checkpoint";
  // Recolour the glowing surfaces below too (off for a fire, whose flames are not a marking).
  bool Surfaces = true;

  // The safe colour of a role (alpha 1); false for an unknown role.
  static bool SafeColour(const std::string& role, glm::vec4& out);

  void OnCreate() override;
  void OnUpdate() override;

 private:
  struct Remembered {
    struct Surface {
      std::shared_ptr<fr::Material> material;
      glm::vec4 colour;
      bool glows;
      glm::vec4 emission;
    };
    std::vector<Surface> materials;
    std::vector<std::pair<fr::Ref<fr::MapItem>, glm::vec4>> icons;
    std::vector<std::tuple<fr::Ref<fr::LineRenderer>, glm::vec4, glm::vec4>> lines;
    std::vector<std::tuple<fr::Ref<fr::IndicatorTarget>, glm::vec4, glm::vec4>> markers;
  };
  void Apply(bool safe);

  Remembered designed_;
  uint64_t revision_ = UINT64_MAX;
  bool applied_ = false;
};

}  // namespace game
