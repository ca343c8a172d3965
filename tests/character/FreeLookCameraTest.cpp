// FreeLookCamera: angles set from code, clamping and wrapping, look input, cursor lock, following;
// ThirdPersonView placement and obstacle pull-in.
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterTestKit.h"
#include "engine/character/FreeLookCamera.h"
#include "engine/character/ThirdPersonView.h"
#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/device/Cursor.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"

namespace fr::test {
namespace {

// A rig object with a child pivot: the rig carries the look angle and the pivot the tilt. The
// world is declared first because the two objects are created from it in their initializers.
struct Rig {
  World world;
  GameObject* rig = world.CreateObject("FireFighterCamera");
  GameObject* pivot = world.CreateObject("Pivot", rig);
  FreeLookCamera* look = nullptr;
  // A rig in a world of `app` (a fresh context when null), whose settings the camera reads.
  explicit Rig(std::shared_ptr<AppContext> app = nullptr) : world(std::move(app)) {
    look = rig->AddComponent<FreeLookCamera>();
    look->pivot = pivot;
  }
  // The pivot is a child of the rig, so its world forward combines both angles and gives the real
  // viewing direction.
  glm::vec3 ViewForward() const { return pivot->transform().forward(); }
};

// The setters act on the transforms directly, so the checks before RunFrames hold without a single
// frame having run.
TEST(FreeLookCameraTest, AnglesSetFromCodeTurnRigAndPivotAtOnce) {
  Rig r;
  r.look->SetLookAngle(90.0f);
  r.look->SetTiltAngle(15.115f);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 90.0f);
  EXPECT_FLOAT_EQ(r.look->tiltAngle(), 15.115f);
  // The rig only turns about +Y; the pivot tilts down.
  const glm::vec3 rigForward = r.rig->transform().forward();
  EXPECT_NEAR(rigForward.x, 1.0f, 1e-5f);
  EXPECT_NEAR(rigForward.y, 0.0f, 1e-5f);
  const glm::vec3 f = r.ViewForward();
  const float t = glm::radians(15.115f);
  // With the look angle at 90 the view lies in the x-y plane. A tilt of 15.115 degrees gives about
  // (0.965, -0.261, 0), so a positive tilt looks down.
  EXPECT_NEAR(f.x, std::cos(t), 1e-5f);
  EXPECT_NEAR(f.y, -std::sin(t), 1e-5f);
  EXPECT_NEAR(f.z, 0.0f, 1e-5f);
  // It stays so through frames without input.
  r.world.RunFrames(5);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 90.0f);
  EXPECT_NEAR(r.ViewForward().y, -std::sin(t), 1e-5f);
}

// Angles passed to the setters and the values expected back, in degrees.
struct AngleCase {
  float look, expectedLook;
  float tilt, expectedTilt;
};

TEST(FreeLookCameraTest, LookAngleWrapsAndTiltIsClamped) {
  // Look angles are brought into the range around zero by whole turns: 450 - 360 = 90, and -725 +
  // 720 = -5, while 180 stays 180. Tilt does not wrap but stops at the default limits, 75 down and
  // 45 up. On a fresh rig NaN leaves both angles at 0.
  const AngleCase cases[] = {
      {450.0f, 90.0f, 80.0f, 75.0f},      // tilt beyond tiltMax
      {-270.0f, 90.0f, -60.0f, -45.0f},   // tilt beyond -tiltMin
      {180.0f, 180.0f, 0.0f, 0.0f},
      {-725.0f, -5.0f, 75.0f, 75.0f},
      {NAN, 0.0f, NAN, 0.0f},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.look);
    Rig r;
    r.look->SetLookAngle(c.look);
    r.look->SetTiltAngle(c.tilt);
    EXPECT_NEAR(r.look->lookAngle(), c.expectedLook, 1e-3f);
    EXPECT_NEAR(r.look->tiltAngle(), c.expectedTilt, 1e-3f);
  }
}

TEST(FreeLookCameraTest, LookInputAppliesInTheLateUpdate) {
  Rig r;
  r.look->AddLookInput({30.0f, 10.0f});
  // AddLookInput only stores the input; the angles change when the world steps.
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 0.0f);
  r.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 30.0f);
  EXPECT_FLOAT_EQ(r.look->tiltAngle(), 10.0f);
  r.world.Step(1.0 / 60.0);  // used once
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 30.0f);
}

// The angle change is pixels times pointerSensitivity, and motion counts only while the cursor is
// locked, since no hold key is pressed here.
TEST(FreeLookCameraTest, PointerMotionTurnsOnlyWhileTheCursorIsLocked) {
  Rig r;
  Cursor& cursor = Cursor::Of(r.world);
  r.look->pointerSensitivity = 0.5f;
  cursor.AddMotion({20, 0});
  r.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 0.0f);

  cursor.Lock(true);
  cursor.AddMotion({20, -10});
  r.world.Step(1.0 / 60.0);
  // 20 pixels at 0.5 degrees make 10. Had the motion from before the lock been kept, the result
  // would be 20.
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 10.0f);
  EXPECT_FLOAT_EQ(r.look->tiltAngle(), -5.0f);  // pointer up looks up

  r.look->invertTilt = true;
  cursor.AddMotion({0, -10});
  r.world.Step(1.0 / 60.0);
  // Inverted, the same upward motion adds 5 degrees instead of taking them away, so the tilt goes
  // from -5 back to 0.
  EXPECT_FLOAT_EQ(r.look->tiltAngle(), 0.0f);

  // The cursor is still locked, so only usePlayerInput can be what stops this motion.
  r.look->usePlayerInput = false;
  cursor.AddMotion({20, 0});
  r.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 10.0f);
}

TEST(FreeLookCameraTest, HoldingTheRightMouseButtonLooksAroundWithTheMouse) {
  Rig r;
  Cursor& cursor = Cursor::Of(r.world);
  InputState& input = InputState::Of(r.world);
  r.look->pointerSensitivity = 0.5f;
  input.SetKey("Mouse Right", true);
  cursor.AddMotion({20, 10});
  r.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 10.0f);
  EXPECT_FLOAT_EQ(r.look->tiltAngle(), 5.0f);  // mouse down looks down
  // Holding the button turns the view without locking the cursor.
  EXPECT_FALSE(cursor.locked());
  input.SetKey("Mouse Right", false);
  cursor.AddMotion({20, 10});
  r.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 10.0f);
  r.look->holdToLookKey = "";  // no hold key: the button does nothing
  input.SetKey("Mouse Right", true);
  cursor.AddMotion({20, 10});
  r.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), 10.0f);
}

// The lock key acts on the press and not for as long as it is held, so each press below takes one
// step with the key down and one with it up.
TEST(FreeLookCameraTest, TheLockKeyTogglesMouseLookAndDisablingFreesTheLockItTook) {
  Rig r;
  Cursor& cursor = Cursor::Of(r.world);
  InputState& input = InputState::Of(r.world);
  r.look->pointerSensitivity = 1.0f;
  input.SetKey("L", true);
  r.world.Step(1.0 / 60.0);
  EXPECT_TRUE(cursor.locked());
  EXPECT_FALSE(cursor.visible());
  input.SetKey("L", false);
  cursor.AddMotion({-30, 0});
  r.world.Step(1.0 / 60.0);
  EXPECT_FLOAT_EQ(r.look->lookAngle(), -30.0f);
  // The camera took the lock itself, so disabling it must give the cursor back, or the player
  // would be left without a pointer.
  r.rig->SetActive(false);
  EXPECT_FALSE(cursor.locked());
  EXPECT_TRUE(cursor.visible());
  r.rig->SetActive(true);
  // The first press locks the cursor and the second frees it.
  for (int press = 0; press < 2; ++press) {  // pressed again, the lock ends
    input.SetKey("L", true);
    r.world.Step(1.0 / 60.0);
    input.SetKey("L", false);
    r.world.Step(1.0 / 60.0);
  }
  EXPECT_FALSE(cursor.locked());
}

// The user's setting multiplies pointerSensitivity: 10 pixels at 1 degree and a factor of 0.5 give
// 5, and inverting turns the tilt into -5. A number outside 0.05 to 10, or a value that is no
// number, is replaced by 1 with a warning. A null value counts as not set and gives no warning.
TEST(FreeLookCameraTest, SettingsScaleAndInvertMouseLookAndBadValuesAreIgnored) {
  struct Case {
    const char* what;
    nlohmann::json sensitivity;
    bool invertY;
    glm::vec2 expected;  // look, tilt after a (10, 10) pixel motion at 1 degree per pixel
    bool warning;
  };
  const Case cases[] = {
      {"no setting", nullptr, false, {10, 10}, false},
      {"twice as fast", 2.0, false, {20, 20}, false},
      {"slower, inverted", 0.5, true, {5, -5}, false},
      {"negative", -3.0, false, {10, 10}, true},
      {"far too fast", 500, false, {10, 10}, true},
      {"text", "fast", false, {10, 10}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto app = std::make_shared<AppContext>();
    Settings::Of(*app).Set(FreeLookCamera::kSensitivitySetting, c.sensitivity);
    Settings::Of(*app).Set(FreeLookCamera::kInvertYSetting, c.invertY);
    // The settings are stored and the log capture started before the rig exists, so a warning is
    // caught no matter when the camera reads them.
    LogCapture log;
    Rig r(app);
    r.look->pointerSensitivity = 1.0f;
    InputState::Of(r.world).SetKey("Mouse Right", true);
    Cursor::Of(r.world).AddMotion({10, 10});
    r.world.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(r.look->lookAngle(), c.expected.x);
    EXPECT_FLOAT_EQ(r.look->tiltAngle(), c.expected.y);
    // Comparing with the flag also checks that good values log no such warning.
    EXPECT_EQ(log.Has(LogLevel::Warning, "Setting mouse.look_sensitivity must be a number from 0.05 to 10; using 1"),
              c.warning);
  }
}

TEST(FreeLookCameraTest, TheCameraStopsShortOfAWallButNotOfItsOwnTarget) {
  Rig r;
  GameObject* player = r.world.CreateObject("player");
  // The box surrounds the pivot, so the line from pivot to camera starts inside it. It must be
  // ignored as the target's own collider, or the camera would be pulled in at once.
  player->AddComponent<BoxCollider>()->size = glm::vec3(1, 2, 1);
  GameObject* view = r.world.CreateObject("Camera", r.pivot);
  view->transform().SetLocalPosition(glm::vec3(0, 0, -4));
  r.look->target = player;
  r.look->camera = view;
  r.look->cameraRadius = 0.25f;
  r.world.Step(1.0 / 60.0);
  EXPECT_NEAR(view->transform().position().z, -4.0f, 1e-4f);
  GameObject* wall = r.world.CreateObject("wall");
  wall->transform().SetPosition(glm::vec3(0, 0, -3));
  wall->AddComponent<BoxCollider>()->size = glm::vec3(10, 10, 1);  // face at z -2.5
  r.world.Step(1.0 / 60.0);
  // The wall's near face is at -2.5, and the camera keeps its radius of 0.25 away from it, which
  // puts it at -2.25.
  EXPECT_NEAR(view->transform().position().z, -2.25f, 2e-2f);
  EXPECT_NEAR(view->transform().localPosition().z, -2.25f, 2e-2f);
  // Turned away from the wall, the camera is back at its own spot.
  r.look->SetLookAngle(180.0f);
  r.world.Step(1.0 / 60.0);
  // The own spot is still 4 metres behind the pivot. Being pulled in must not overwrite that
  // distance, and after half a turn the spot lies at +4.
  EXPECT_NEAR(view->transform().position().z, 4.0f, 1e-3f);
}

TEST(FreeLookCameraTest, RightStickTurnsAtStickTurnSpeed) {
  Rig r;
  InputState& input = InputState::Of(r.world);
  r.look->stickTurnSpeed = 90.0f;
  input.SetAxis("rightx", 1.0f);
  // 90 degrees per second at full stick for half a second gives 45 degrees.
  r.world.RunFrames(30, 1.0 / 60.0);  // half a second
  EXPECT_NEAR(r.look->lookAngle(), 45.0f, 1e-3f);
  input.SetAxis("rightx", 0.1f);  // dead zone
  r.world.RunFrames(30, 1.0 / 60.0);
  EXPECT_NEAR(r.look->lookAngle(), 45.0f, 1e-3f);
}

TEST(FreeLookCameraTest, LockCursorLocksWhileEnabled) {
  World world;
  GameObject* o = world.CreateObject("Cam");
  // The object is off while lockCursor is set, because the lock is taken on activation.
  o->SetActive(false);
  auto* look = o->AddComponent<FreeLookCamera>();
  look->lockCursor = true;
  Cursor& cursor = Cursor::Of(world);
  o->SetActive(true);
  EXPECT_TRUE(cursor.locked());
  EXPECT_FALSE(cursor.visible());
  o->SetActive(false);
  EXPECT_FALSE(cursor.locked());
  EXPECT_TRUE(cursor.visible());
}

TEST(FreeLookCameraTest, FollowsItsTargetSnappingOrEased) {
  Rig r;
  GameObject* target = r.world.CreateObject("Player");
  target->transform().SetPosition({4, 1, -2});
  r.look->target = target;
  r.world.Step(1.0 / 60.0);
  // With followSharpness at its default, the rig jumps onto the target within one step.
  EXPECT_EQ(r.rig->transform().position(), glm::vec3(4, 1, -2));

  r.look->followSharpness = 5.0f;
  target->transform().SetPosition({14, 1, -2});
  r.world.Step(0.1);
  const float x = r.rig->transform().position().x;
  // Easing covers 1 - exp(-sharpness * dt) of the remaining way. With 5 and 0.1 s that is about 39
  // percent of 10 metres, so x ends near 7.93.
  EXPECT_NEAR(x, 4.0f + 10.0f * (1.0f - std::exp(-0.5f)), 1e-3f);
}

TEST(ThirdPersonViewTest, SitsBehindAndAboveTheCharacterLookingAtIt) {
  CharacterScene s;
  GameObject* hero = s.Character("FPSPlayerCharacter", {0, 0, 0});
  hero->transform().SetEulerAngles({0, 90, 0});  // facing +X
  GameObject* cam = s.world.CreateObject("TPSCamera");
  auto* view = cam->AddComponent<ThirdPersonView>();
  view->target = hero;
  view->distance = 4.0f;
  view->height = 0.5f;
  view->lookHeight = 1.0f;
  s.world.Step(CharacterScene::kFrame);
  const glm::vec3 lookPoint = hero->transform().position() + glm::vec3(0, 1, 0);
  const glm::vec3 p = cam->transform().position();
  // The character faces +X, so behind it means 4 metres towards -X. Height is counted from the
  // look point and not from the character's position.
  EXPECT_NEAR(p.x, lookPoint.x - 4.0f, 1e-3f);
  EXPECT_NEAR(p.y, lookPoint.y + 0.5f, 1e-3f);
  EXPECT_NEAR(p.z, lookPoint.z, 1e-3f);
  const glm::vec3 toTarget = glm::normalize(lookPoint - p);
  EXPECT_NEAR(glm::dot(cam->transform().forward(), toTarget), 1.0f, 1e-4f);
}

TEST(ThirdPersonViewTest, AWallBehindPullsTheCameraInButTheCharacterDoesNot) {
  CharacterScene s;
  GameObject* hero = s.Character("Hero", {0, 0, 0});
  GameObject* cam = s.world.CreateObject("TPSCamera");
  auto* view = cam->AddComponent<ThirdPersonView>();
  view->target = hero;
  view->distance = 5.0f;
  view->height = 0.0f;
  view->lookHeight = 1.0f;
  view->obstacleMargin = 0.25f;
  s.world.Step(CharacterScene::kFrame);
  // The full 5 metres behind show that the character's own collider doesn't count as an obstacle.
  EXPECT_NEAR(cam->transform().position().z, hero->transform().position().z - 5.0f, 1e-3f);

  GameObject* wall = s.world.CreateObject("Wall");
  wall->transform().SetPosition({0, 1, -3.5f});
  wall->AddComponent<BoxCollider>()->size = {10, 10, 1};  // front face at z = -3
  s.world.Step(CharacterScene::kFrame);
  // The face at -3 plus the margin of 0.25 towards the character gives -2.75.
  EXPECT_NEAR(cam->transform().position().z, -3.0f + 0.25f, 0.02f);

  // With the check off, the camera goes back to its full distance even though the wall now stands
  // in between.
  view->avoidObstacles = false;
  s.world.Step(CharacterScene::kFrame);
  EXPECT_NEAR(cam->transform().position().z, hero->transform().position().z - 5.0f, 1e-3f);
}

}  // namespace
}  // namespace fr::test
