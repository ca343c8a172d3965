#pragma once
// ControlsHelp: the rows of the controls panel (F1), with the keys and gamepad inputs the player
// has bound at the moment it is drawn.
#include <string>
#include <vector>

namespace fr {
class InputBindings;
}

namespace game {

struct ControlsHelpRow {
  std::string action;
  std::string keyboard;
  std::string gamepad;
};

// Every row of the panel, the rebindable ones written from `bindings`.
std::vector<ControlsHelpRow> ControlsHelpRows(const fr::InputBindings& bindings);

}  // namespace game
