// Gamepads plugged in and pulled out mid-level, through SDL's virtual joysticks: a pad connected
// later drives at once, pulling out the pad in use pauses with the notice, and the game comes back
// through the countdown once the pad is back.
#include <gtest/gtest.h>

#include <SDL.h>

#include "apps/firerig/EventRouter.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/vehicle/DriveInput.h"
#include "engine/vehicle/VehicleSettings.h"

namespace fr::app {
namespace {

class GamepadHotPlugTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    router_.reset();
    SDL_Quit();
  }

  // Hands every pending SDL event to the router, as the window's loop does.
  void Pump() {
    SDL_JoystickUpdate();
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e)) router_->Handle(e);
  }

  int Attach() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    Pump();
    return index;
  }
  SDL_Joystick* Stick(int index) { return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)); }

  World world_;
  std::unique_ptr<EventRouter> router_ = std::make_unique<EventRouter>(world_, nullptr);
};

TEST_F(GamepadHotPlugTest, APadConnectedMidLevelDrivesAndPullingItOutPausesUntilItIsBack) {
  world_.Step(1.0 / 60.0);  // the level is running
  const int index = Attach();
  ASSERT_EQ(router_->padCount(), 1u);

  ASSERT_EQ(SDL_JoystickSetVirtualAxis(Stick(index), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), 0);
  Pump();
  const VehicleInput drive = DriveInput::Read(&InputState::Of(world_), nullptr, VehicleSettings::Of(world_), 0.0f);
  EXPECT_FLOAT_EQ(drive.throttle, 1.0f);
  EXPECT_TRUE(router_->padLastUsed());
  EXPECT_FALSE(world_.appPaused());

  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  Pump();
  EXPECT_EQ(router_->padCount(), 0u);
  EXPECT_TRUE(world_.appPaused());
  EXPECT_TRUE(router_->pause().padNotice());
  EXPECT_FLOAT_EQ(InputState::Of(world_).Axis("righttrigger"), 0.0f);  // nothing stays pulled
  router_->BeginFrame(10.0);
  EXPECT_TRUE(world_.appPaused());  // waits for the player

  Attach();
  EXPECT_FALSE(router_->pause().padNotice());
  EXPECT_EQ(router_->pause().countdown(), 3);
  router_->BeginFrame(2.0);
  EXPECT_TRUE(world_.appPaused());
  router_->BeginFrame(1.1);
  EXPECT_FALSE(world_.appPaused());
}

TEST_F(GamepadHotPlugTest, APadNeverUsedGoesQuietly) {
  const int index = Attach();
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
  Pump();
  EXPECT_FALSE(world_.appPaused());
  EXPECT_FALSE(router_->pause().padNotice());
}

}  // namespace
}  // namespace fr::app
