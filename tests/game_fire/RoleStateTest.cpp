// RoleState: one active role, and a switch that runs the old role's leave step before the new
// role is recorded.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/missions/RoleState.h"

namespace game {
namespace {

enum class Form { Truck, Robot, Car };

TEST(RoleState, ASwitchLeavesTheOldRoleWhileItIsStillCurrentThenRecordsTheNewOne) {
  RoleState<Form> state(Form::Truck);
  std::vector<std::string> seen;
  auto leave = [&](Form old) {
    seen.push_back(std::to_string(static_cast<int>(old)) + " leaves while " +
                   std::to_string(static_cast<int>(state.current())) + " is current");
  };
  EXPECT_TRUE(state.SwitchTo(Form::Robot, leave));
  EXPECT_TRUE(state.Is(Form::Robot));
  EXPECT_TRUE(state.SwitchTo(Form::Car, leave));
  EXPECT_EQ(seen, (std::vector<std::string>{"0 leaves while 0 is current", "1 leaves while 1 is current"}));

  // Switching to the active role runs nothing.
  EXPECT_FALSE(state.SwitchTo(Form::Car, leave));
  EXPECT_EQ(seen.size(), 2u);

  // A reset records the role without a leave step.
  state.Reset(Form::Truck);
  EXPECT_EQ(state.current(), Form::Truck);
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
}  // namespace game
