/*
 * Drives a mission's level holder through its first frame and checks which level ends up active,
 * which index is stored back, and what the mission controller then reports. A case fills in
 * preferences, settings and static values, builds the scene with inactive levels, adjusts the
 * holder, and only then runs the first frame, because the choice is made there.
 * Constants::CurrentLevel and the preference store are shared between the test and the holder, so
 * looped cases set them again on each pass. The closing test covers a separate component that
 * replaces its template reference with a placed copy.
 */
#include <string>

#include <gtest/gtest.h>

#include "LevelsTestSupport.h"
#include "engine/data/Prefabs.h"
#include "game/missions/fire/InstatantiateLevels.h"

namespace game::test {
namespace {

using fr::LogLevel;

// Counts how often its object became active.
class EnableCounter : public fr::Component {
 public:
  // Stays null until the test assigns it, so an activation that happens while the component is
  // being added is not counted.
  int* count = nullptr;
  void OnEnable() override {
    if (count) ++*count;
  }
};

class LevelManagerTest : public LevelsTest {
 protected:
  // Which levels are active, as "0 1 0".
  static std::string ActiveLevels(const Mission& m) {
    // The separator goes in only once the string has content, so the flag of level i sits at
    // character 2 * i.
    std::string out;
    for (fr::GameObject* level : m.levels) out += (out.empty() ? "" : " ") + std::string(level->activeSelf() ? "1" : "0");
    return out;
  }
};

TEST_F(LevelManagerTest, TheChosenLevelIsActivatedAndNoOther) {
  for (int chosen : {0, 1, 2}) {
    SCOPED_TRACE(chosen);
    world().LoadScene(Constants::LoadingScene);  // a fresh scene per case
    world().Step(0.02);
    Constants::CurrentLevel = chosen;
    Mission m = MakeMission(3);
    FirstFrame();
    std::string expected = "0 0 0";
    // Level 2 maps to character 4, which turns "0 0 0" into "0 0 1".
    expected[static_cast<size_t>(chosen) * 2] = '1';
    EXPECT_EQ(ActiveLevels(m), expected);
    EXPECT_EQ(m.holder->ActiveLevel(), m.levels[static_cast<size_t>(chosen)]);
  }
}

TEST_F(LevelManagerTest, TheTestLevelIsForcedOffOutsideTheEditor) {
  // Each row pairs an editor setting with the outcome: testLevelKept is the flag after start-up,
  // and playedLevel is 1 (the regular level) or 2 (the test level number).
  struct Case {
    const char* name;
    nlohmann::json editorSetting;
    bool testLevelKept;
    int playedLevel;
  };
  for (const Case& c : {Case{"no setting", nullptr, false, 1}, Case{"setting off", false, false, 1},
                        Case{"in the editor", true, true, 2}}) {
    SCOPED_TRACE(c.name);
    world().LoadScene(Constants::LoadingScene);
    world().Step(0.02);
    // The setting has to be stored before FirstFrame, where the holder decides whether its test
    // flag survives.
    fr::Settings::Of(world()).Set(LevelManager::EditorSetting, c.editorSetting);
    Constants::CurrentLevel = 1;
    Mission m = MakeMission(3);
    m.holder->TestLevel = true;
    m.holder->TestLevelNumber = 2;
    FirstFrame();
    EXPECT_EQ(m.holder->TestLevel, c.testLevelKept);
    EXPECT_EQ(Constants::CurrentLevel, c.playedLevel);
    EXPECT_TRUE(m.levels[static_cast<size_t>(c.playedLevel)]->activeSelf());
    // Both sides are false in the editor row: level 2 plays, so the string is "0 0 1" and
    // playedLevel is not 1.
    EXPECT_EQ(ActiveLevels(m) == "0 1 0", c.playedLevel == 1);
    // The controller reads the settled flag too.
    EXPECT_EQ(m.gm->IsTestLevel(), c.testLevelKept);
  }
}

TEST_F(LevelManagerTest, ASurpriseHolderPlaysTheStoredSurpriseLevelOrTheEditorTestLevel) {
  struct Case {
    const char* name;
    bool editor;
    bool testLevel;
    int stored;  // -1: nothing stored
    int played;
  };
  for (const Case& c : {Case{"nothing stored", false, false, -1, 0}, Case{"stored index", false, false, 2, 2},
                        Case{"test level outside the editor", false, true, 2, 2},
                        Case{"test level in the editor", true, true, 2, 1}}) {
    SCOPED_TRACE(c.name);
    world().LoadScene(Constants::LoadingScene);
    world().Step(0.02);
    // Each case opens a store file named after itself, so an index saved by one case cannot be
    // read by the next.
    fr::PreferenceStore::OpenIn(world().app(), dir_ / (std::string("surprise_") + c.name + ".db"));
    // With -1 the key is never written, which exercises the fallback to level 0 rather than a
    // stored zero.
    if (c.stored >= 0) prefs().SetInt(Constants::SurpriseLevelIndexKey, c.stored);
    fr::Settings::Of(world()).Set(LevelManager::EditorSetting, c.editor);
    Constants::CurrentLevel = 0;
    Mission m = MakeMission(4, /*surprise=*/true);
    m.holder->TestLevel = c.testLevel;
    // The test number 1 differs from the stored index 2, so the level that plays shows which
    // source won.
    m.holder->TestLevelNumber = 1;
    FirstFrame();
    EXPECT_EQ(m.holder->SurpriseLevelIndex, c.played);
    EXPECT_EQ(m.gm->SurpriseIndex(), c.played);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.levels[static_cast<size_t>(i)]->activeSelf(), i == c.played) << i;
    // Only the test mode changes the regular level.
    EXPECT_EQ(Constants::CurrentLevel, c.testLevel && c.editor ? 1 : 0);
  }
}

TEST_F(LevelManagerTest, ACashCollectingSurpriseLevelRestartsTheBriefingWithTheCashTextAndShowsTheCoins) {
  for (bool cash : {true, false}) {
    SCOPED_TRACE(cash ? "cash level" : "ordinary level");
    world().LoadScene(Constants::LoadingScene);
    world().Step(0.02);
    prefs().SetInt(Constants::SurpriseLevelIndexKey, 1);
    Mission m = MakeMission(2, /*surprise=*/true);
    // The timer hangs below levels[1], the level that the stored index 1 selects, so its cash flag
    // belongs to the level being played.
    auto* timer = Object("Timer", glm::vec3(0.0f), m.levels[1])->AddComponent<TimeManager>();
    timer->IsCashCollectingLevel = cash;
    m.gm->CoinsUIObject = Hidden("Coins");
    // Replaces the text that MakeMission nests under the hidden InstructionsPanel. Under an
    // inactive parent, switching the text object off and on would not raise OnEnable, and the
    // counter would miss the restart.
    m.gm->InstructionText = Object("Typed text")->AddComponent<fr::Text>();
    m.gm->InstructionText->SetText("DRIVE TO THE FIRE!");
    // The typing effect restarts: the text object is deactivated and activated again.
    int enables = 0;
    m.gm->InstructionText->gameObject().AddComponent<EnableCounter>()->count = &enables;
    FirstFrame();
    EXPECT_EQ(m.gm->InstructionText->text(),
              cash ? "COLLECT AS MANY CASH AS POSSIBLE IN GIVEN TIME!" : "DRIVE TO THE FIRE!");
    EXPECT_EQ(m.gm->CoinsUIObject->activeSelf(), cash);
    // One activation means a single off-and-on cycle; the ordinary level must leave the text
    // object untouched.
    EXPECT_EQ(enables, cash ? 1 : 0);
    EXPECT_TRUE(m.gm->InstructionText->gameObject().activeSelf());
  }
}

TEST_F(LevelManagerTest, SetTimerSwitchesOnlyTheActiveLevelsTimerAndToleratesALevelWithout) {
  Constants::CurrentLevel = 1;
  Mission m = MakeMission(3);
  auto* other = Object("Timer", glm::vec3(0.0f), m.levels[0])->AddComponent<TimeManager>();
  auto* active = Object("Timer", glm::vec3(0.0f), m.levels[1])->AddComponent<TimeManager>();
  FirstFrame();
  m.holder->SetTimer(true);
  EXPECT_TRUE(active->TimerOn);
  EXPECT_FALSE(other->TimerOn);
  // The controller's calls go through the field tables with an int.
  m.gm->SetLevelTimer(0);
  EXPECT_FALSE(active->TimerOn);
  m.gm->SetLevelTimer(1);
  EXPECT_TRUE(active->TimerOn);
  // Paused (level inactive): the timer is still reached and stopped.
  m.holder->DisableSpecificLevel();
  m.holder->SetTimer(false);
  EXPECT_FALSE(active->TimerOn);

  fr::LogCapture cap;
  // Changed after start-up on purpose: SetTimer has to look up the level at the time of the call.
  // A holder that kept using level 1 would switch its timer on and fail the check below.
  Constants::CurrentLevel = 2;  // a level without a timer
  m.holder->SetTimer(true);
  EXPECT_FALSE(active->TimerOn);
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
}

TEST_F(LevelManagerTest, AnIndexThatNamesNoLevelIsReportedAndNothingIsActivated) {
  // Three levels give the valid indices 0 to 2, so 7 is out of range.
  prefs().SetInt(Constants::SurpriseLevelIndexKey, 7);
  fr::LogCapture cap;
  Mission m = MakeMission(3, /*surprise=*/true);
  FirstFrame();
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Level 7 Not Found in LevelManager Levels (3 levels)!!!"));
  for (fr::GameObject* level : m.levels) EXPECT_FALSE(level->activeSelf());
  m.holder->SetTimer(true);  // no level, no timer: nothing happens
  m.holder->DisableSpecificLevel();
  // The total spans start-up and both calls above, so an extra report from any of them fails the
  // test.
  EXPECT_EQ(cap.Count(LogLevel::Error, "Level 7 Not Found in LevelManager Levels (3 levels)!!!"), 2);
}

TEST_F(LevelManagerTest, LevelInstancingCopiesTheTemplateUnderThisObjectAtItsPlace) {
  // The template is hidden while its child is added and is switched on once complete.
  fr::GameObject* templ = Hidden("LevelTemplate");
  Object("Fire", glm::vec3(1.0f, 0.0f, 0.0f), templ);
  templ->SetActive(true);
  fr::GameObject* slot = Object("Slot", glm::vec3(10.0f, 0.0f, 5.0f));
  // A quarter turn tells a copy that takes the slot's rotation apart from one left unrotated.
  slot->transform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));
  auto* inst = slot->AddComponent<InstatantiateLevels>();
  inst->LevelPrefab = templ;
  world().Step(0.02);
  // The component overwrites its own LevelPrefab with the copy, so after the first frame the field
  // no longer refers to the template.
  fr::GameObject* copy = inst->LevelPrefab.Get();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, templ);
  EXPECT_EQ(copy->transform().parent(), &slot->transform());
  EXPECT_TRUE(Near(copy->transform().position(), slot->transform().position()));
  EXPECT_TRUE(Near(copy->transform().eulerAngles(), glm::vec3(0.0f, 90.0f, 0.0f)));
  ASSERT_EQ(copy->transform().childCount(), 1);
  EXPECT_EQ(copy->transform().GetChild(0)->gameObject().name, "Fire");

  fr::LogCapture cap;
  // Without a template the field stays empty, and the error ends with the name of the object, here
  // "Empty".
  auto* empty = Object("Empty")->AddComponent<InstatantiateLevels>();
  world().Step(0.02);
  EXPECT_FALSE(empty->LevelPrefab);
  EXPECT_TRUE(cap.Has(LogLevel::Error, "LevelPrefab Not Assigned in InstatantiateLevels Empty!!!"));
}

}  // namespace
}  // namespace game::test
