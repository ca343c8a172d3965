// The controls panel lists what the player has bound, not the defaults it started with.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputBindings.h"
#include "game/frontend/ControlsHelp.h"

namespace game {
namespace {

// Finds a row by its exact text, so the order of the rows does not matter. The result refers into
// the given list and is valid only as long as that list is unchanged.
const ControlsHelpRow& Row(const std::vector<ControlsHelpRow>& rows, const std::string& action) {
  auto it = std::find_if(rows.begin(), rows.end(), [&](const ControlsHelpRow& r) { return r.action == action; });
  EXPECT_NE(it, rows.end()) << action;
  return *it;
}

TEST(ControlsHelpTest, RowsShowTheCurrentBindings) {
  fr::InputBindings bindings;
  auto rows = ControlsHelpRows(bindings);
  EXPECT_EQ(Row(rows, "Drive: accelerate / brake, reverse").keyboard, "W or Up / S or Down");
  EXPECT_EQ(Row(rows, "Drive: accelerate / brake, reverse").gamepad, "Right trigger / Left trigger");
  EXPECT_EQ(Row(rows, "Drive: handbrake").gamepad, "B");

  bindings.BindKey(fr::InputAction::Forward, 0, "I");
  // An empty name clears one of an action's two key slots. With the second slot cleared the row
  // shows "I" alone, without an "or".
  bindings.BindKey(fr::InputAction::Forward, 1, "");
  bindings.BindKey(fr::InputAction::Run, 0, "");
  bindings.BindKey(fr::InputAction::Run, 1, "");
  bindings.BindPad(fr::InputAction::Handbrake, "x");
  rows = ControlsHelpRows(bindings);
  EXPECT_EQ(Row(rows, "Drive: accelerate / brake, reverse").keyboard, "I / S or Down");
  // Walking and driving share the Forward action, so one rebinding changes both rows.
  EXPECT_EQ(Row(rows, "On foot: walk").keyboard, "I, A or Left, S or Down, D or Right");
  // The word appears once both slots are empty.
  EXPECT_EQ(Row(rows, "On foot: run").keyboard, "unbound");
  EXPECT_EQ(Row(rows, "Drive: handbrake").gamepad, "X");
}

}  // namespace
}  // namespace game
