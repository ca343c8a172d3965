// Animation components from scene files; controllers and override sets by library name.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/Timeline.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

class AnimTypesTest : public enginetypes::EngineTypesTest {
 protected:
  void SetUp() override {
    EngineTypesTest::SetUp();
    // Built through a non-const pointer and then kept as const, because the same controller is
    // shared by the library, the override set and the Animators that use it.
    auto door = std::make_shared<fr::AnimatorController>("Door");
    door->AddState("Closed", 1.0f, true).AddState("Open", 2.0f).AddTrigger("Open").AddBool("Locked");
    door->AddTriggerTransition("Closed", "Open", "Open");
    door_ = door;
    // The scene files below refer to the controller by this name. Without the entry it would be
    // reported as unknown.
    fr::AnimatorControllerLibrary::Shared().Add("Door", door_);
    auto slow = std::make_shared<fr::AnimatorOverrideController>("DoorSlow", door_);
    // Replaces the 2 second clip of Open with one of 6 seconds, so a test can tell by the length
    // which one is in use.
    slow->Override("Open", 6.0f);
    slow_ = slow;
    fr::AnimatorOverrideLibrary::Shared().Add("DoorSlow", slow_);
  }
  void TearDown() override {
    // Both libraries are shared beyond this fixture, so entries left behind would be found by
    // later tests.
    fr::AnimatorControllerLibrary::Shared().Clear();
    fr::AnimatorOverrideLibrary::Shared().Clear();
  }
  std::shared_ptr<const fr::AnimatorController> door_;
  std::shared_ptr<const fr::AnimatorOverrideController> slow_;
};

// Runs an operation by name on whichever component of the object has it. A failure is recorded
// here with its message, so callers can ignore the result.
bool Call(GameObject& o, const char* op, const fr::Value& arg = {}) {
  std::string error;
  bool ok = fr::TypeRegistry::Get().CallOp(o, op, arg, error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

TEST_F(AnimTypesTest, EveryAnimTypeLoadsBareAndSavesNoField) { ExpectBareTypes({"Animator", "Timeline"}); }

TEST_F(AnimTypesTest, FieldsFromSceneFilesReachTheComponentsAndOperationsDriveThem) {
  // Each case pairs the JSON of one component with a check that receives the object loaded from
  // it.
  RunCases({
      {R"({"type": "Animator", "applyRootMotion": true, "updateMode": "UnscaledTime", "speed": 2,
           "keepStateOnDisable": true, "controller": "Door"})",
       [this](GameObject& it) {
         auto* a = it.GetComponent<fr::Animator>();
         EXPECT_EQ(a->controller(), door_);
         EXPECT_EQ(a->updateMode, fr::Animator::UpdateMode::UnscaledTime);
         EXPECT_EQ(a->currentStateName(), "Closed");
         Call(it, "SetTrigger", "Open");
         // The trigger is still set because the animator has not advanced. Advancing is what lets
         // a transition act on it.
         EXPECT_TRUE(a->GetTrigger("Open"));
         Call(it, "ResetTrigger", "Open");
         EXPECT_FALSE(a->GetTrigger("Open"));
         Call(it, "SetBoolTrue", "Locked");
         EXPECT_TRUE(a->GetBool("Locked"));
         Call(it, "SetBoolFalse", "Locked");
         EXPECT_FALSE(a->GetBool("Locked"));
         // Set a second time because ResetTrigger cleared the first one. The short Advance then
         // takes the transition from Closed to Open.
         Call(it, "SetTrigger", "Open");
         a->Advance(0.1);
         EXPECT_EQ(a->currentStateName(), "Open");
         // Play changes the state at once, with no Advance in between.
         Call(it, "Play", "Closed");
         EXPECT_EQ(a->currentStateName(), "Closed");
         Call(it, "Rebind");
         EXPECT_EQ(a->stateTime(), 0.0f);
       }},
      {R"({"type": "Animator", "controller": "Door", "overrideController": "DoorSlow"})",
       [this](GameObject& it) {
         auto* a = it.GetComponent<fr::Animator>();
         EXPECT_EQ(a->overrideController(), slow_);
         Call(it, "Play", "Open");
         // Guards the dereference below. ASSERT is allowed because the lambda returns nothing.
         ASSERT_NE(a->currentClip(), nullptr);
         EXPECT_EQ(a->currentClip()->length, 6.0f);  // the override's clip
       }},
      {R"({"type": "Timeline", "duration": 3, "playOnAwake": false, "wrapMode": "Loop", "updateMode": "UnscaledTime"})",
       [](GameObject& it) {
         auto* t = it.GetComponent<fr::Timeline>();
         EXPECT_FALSE(t->isPlaying());
         EXPECT_EQ(t->wrapMode, fr::Timeline::WrapMode::Loop);
         Call(it, "Play");
         EXPECT_TRUE(t->isPlaying());
         // Passed as float and compared as double. 1.5 is exact in both, and it lies inside the 3
         // second duration.
         Call(it, "SetTime", 1.5f);
         EXPECT_EQ(t->time(), 1.5);
         Call(it, "Pause");
         EXPECT_FALSE(t->isPlaying());
         Call(it, "Stop");
         // Stop returns to the start, so the 1.5 set earlier must be gone.
         EXPECT_EQ(t->time(), 0.0);
       }},
  });
}

TEST_F(AnimTypesTest, UnknownControllersAreReportedAndUnlistedOnesSaveAsNull) {
  fr::World world;
  fr::LogCapture cap;
  auto roots = fr::SceneFile::LoadText(world, R"({"objects": [{"name": "A", "components": [
      {"type": "Animator", "controller": "Window", "overrideController": 4}]}]})",
                                       "bad.json");
  // The two mistakes are worded differently: "Window" is a name the library does not know, and 4
  // is no name at all. Both are reported in one load, and the Animator is created all the same.
  EXPECT_EQ(cap.Texts(fr::LogLevel::Error),
            (std::vector<std::string>{"Scene file bad.json: A: Animator.controller: unknown AnimatorController \"Window\"",
                                      "Scene file bad.json: A: Animator.overrideController: expected "
                                      "AnimatorOverrideController name, got 4"}));
  auto* a = roots[0]->GetComponent<fr::Animator>();
  EXPECT_EQ(a->controller(), nullptr);
  // This controller is never added to the library, so there is no name under which a scene file
  // could find it again.
  a->SetController(std::make_shared<fr::AnimatorController>("Made in code"));
  fr::LogCapture saveCap;
  nlohmann::json saved = fr::SceneFile::SaveObject(*roots[0]);
  // Null is also the field's default, so the saved component is left with only its type. The
  // warning is the one sign that something was dropped.
  EXPECT_EQ(saved["components"][0], nlohmann::json({{"type", "Animator"}}));
  // At least one warning is asked for, so saving may look at the field more than once.
  EXPECT_GE(saveCap.Count(fr::LogLevel::Warning,
                          "Scene save: AnimatorController \"Made in code\" is not in the library; written as null"),
            1);
}

}  // namespace
