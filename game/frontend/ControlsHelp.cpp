/*
 * Builds the text of the controls panel anew on each call, asking the bindings object for the
 * current key and pad names, so a rebinding shows the next time the rows are requested. Rows for
 * inputs with fixed wording are literals and do not follow the bindings.
 */
#include "game/frontend/ControlsHelp.h"

#include "engine/input/InputBindings.h"

namespace game {
namespace {

using fr::InputAction;

// Joins two labels without a dangling separator: "RT" and "LT" give "RT / LT", "RT" and an empty
// label give "RT", and two empty labels give an empty one.
std::string Or(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " / " + b;
}

}  // namespace

std::vector<ControlsHelpRow> ControlsHelpRows(const fr::InputBindings& b) {
  auto keys = [&b](InputAction a) { return b.DescribeKeys(a); };
  auto pad = [&b](InputAction a) { return b.DescribePad(a); };
  // Built once because the walking and the drone rows both show it.
  const std::string moveKeys = keys(InputAction::Forward) + ", " + keys(InputAction::Left) + ", " +
                               keys(InputAction::Back) + ", " + keys(InputAction::Right);
  return {
      {"On-screen buttons, joystick, sliders", "Mouse: click and drag", "Touch: tap and drag"},
      {"Drive: accelerate / brake, reverse", keys(InputAction::Forward) + " / " + keys(InputAction::Back),
       Or(pad(InputAction::Forward), pad(InputAction::Back))},
      {"Drive: steer", keys(InputAction::Left) + " / " + keys(InputAction::Right), "Left stick"},
      {"Drive: handbrake", keys(InputAction::Handbrake), pad(InputAction::Handbrake)},
      {"On foot: walk", moveKeys, "Left stick"},
      {"On foot: run", keys(InputAction::Run), pad(InputAction::Run)},
      {"On foot: look around", "Hold right mouse button and move", "Right stick"},
      {"On foot: lock / free the mouse for looking", "L", ""},
      {"Drone: fly", moveKeys, "Left stick"},
      {"Drone: up / down", keys(InputAction::FlyUp) + " / " + keys(InputAction::FlyDown),
       Or(pad(InputAction::FlyUp), pad(InputAction::FlyDown))},
      {"Robot: fire", keys(InputAction::Fire), pad(InputAction::Fire)},
      {"Menus: move the focus / press / back", "Arrows / Enter / Esc", "D-pad / A / B"},
      {"Close an advert", "Esc, or click the cross", "B, or Back"},
      {"This panel", "F1", ""},
      {"Screenshot", "F12", ""},
  };
}

}  // namespace game
