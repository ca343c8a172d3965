// The sound manager's field table: every designer field and operation by name, and the designer
// data checks run when a scene file loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"
#include "game/audio/AudioTypes.h"
#include "tests/game_audio/SoundTestScene.h"

namespace game::audiotest {
namespace {

// Registers the sound manager's type and checks it from two sides: the registry's tables, looked
// up by name, and the errors logged when a JSON scene naming that type is loaded. LoadManager
// builds a one-object document around the given fields, so a case lists only the fields it cares
// about. Registration has to come before any load or lookup, which is why SetUp does it.
class AudioTypesTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    RegisterAudioTypes(fr::TypeRegistry::Get());
  }
  // Loads one object with a SoundManager with these fields; returns the error lines.
  std::vector<std::string> LoadManager(const nlohmann::json& fields) {
    nlohmann::json component = fields;
    component["type"] = "SoundManager";
    // Gives sm0, sm1 and so on, since one test may load several documents into the same world and
    // each object needs its own id.
    const std::string id = "sm" + std::to_string(loads_++);
    // The number of braces matters: nlohmann::json reads a list made up only of string-and-value
    // pairs as an object and any other list as an array. The extra pair around the id, name and
    // components therefore makes an array holding one object.
    nlohmann::json doc = {{"objects", {{{"id", id}, {"name", "Sounds"}, {"components", {component}}}}}};
    fr::LogCapture log;
    fr::SceneFile::Load(world, doc, "sounds.json");
    return log.Texts(fr::LogLevel::Error);
  }
  int loads_ = 0;
};

TEST_F(AudioTypesTest, EveryDesignerFieldAndOperationIsRegisteredOnce) {
  // Started after SetUp has registered the types, so it sees only what the repeated call logs.
  fr::LogCapture log;
  RegisterAudioTypes(fr::TypeRegistry::Get());  // a second call changes nothing
  EXPECT_TRUE(log.Texts(fr::LogLevel::Error).empty());
  const fr::ComponentType* type = fr::TypeRegistry::Get().Find("SoundManager");
  ASSERT_NE(type, nullptr);
  // The names are matched letter for letter, including spellings such as ExtinguishCompleteSond,
  // because scene data refers to fields by these strings.
  for (const char* field :
       {"MuteSoundButton", "UnMuteSoundButton", "MuteMusicButton", "UnMuteMusicButton", "CanPlayBGOnStart",
        "BGSound", "BGSoundClips", "ButtonSound", "LevelCompleteSound", "LevelFailSound", "GlassBreakSound",
        "SirenSound", "ExtinguisherSound", "WaterSound", "InstructionSound", "CraneSound", "BellSound",
        "CoinsSound", "ExtinguishCompleteSond", "TransformSound", "AxeSound", "CashCollectionSound", "DoorBreakSound",
        "CheersSound", "HornSound", "HornSprites", "HornButtonImage", "HornScreen", "TweenSounds", "CurrentHornIndex"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
  // The loop only proves that the 30 listed names exist; the total also catches a field registered
  // twice or one missing from the list. Adding a designer field means changing both.
  EXPECT_EQ(type->fields().size(), 30u);
  for (const char* op :
       {"Btn_MuteMusic", "Btn_UnMuteMusic", "Btn_MuteSound", "Btn_UnMuteSound", "PlayButtonSound", "PlayAxeSound",
        "PlayBellSound", "PlayLevelCompleteSound", "PlayLevelFailSound", "PlayGlassBreakSound",
        "PlayExtinguisherSound", "PlaySirenBreakSound", "PlayWaterSound", "PlayInstructionSound", "PlayCraneSound",
        "PlayTranformSound", "PlayHornSound", "PlayExtinguishCompleteSound", "PlayCashCollectionSound",
        "PlayDoorBreakSound", "PlayTweenSound", "PauseGameplaySounds", "ResumeGameplaySounds", "DisableSound", "EnableSounds",
        "UnlockHorn", "UnlockSurpriseGift"})
    EXPECT_NE(type->FindOp(op), nullptr) << op;
  // These must stay out of reach of scene data, so looking them up by name has to fail.
  for (const char* hidden : {"CheckAudioStatus", "BGSoundHandler", "GiveHornReward", "GiveSurpriseGift",
                             "HideSurpriseScreen", "PlayCoinsSound"})
    EXPECT_EQ(type->FindOp(hidden), nullptr) << hidden;
}

TEST_F(AudioTypesTest, DefaultsAreTheDesignersStartingPoint) {
  // The prototype comes back as a base type; the cast holds because it was looked up under the
  // SoundManager name.
  const SoundManager& def = static_cast<const SoundManager&>(fr::TypeRegistry::Get().Find("SoundManager")->prototype());
  EXPECT_TRUE(def.CanPlayBGOnStart);
  EXPECT_EQ(def.CurrentHornIndex, 0);
  EXPECT_TRUE(def.BGSoundClips.empty());
}

TEST_F(AudioTypesTest, DesignerDataIsCheckedWhenTheSceneLoads) {
  struct Case {
    const char* what;
    nlohmann::json fields;
    // The complete list of error lines in order; an empty list means the data must load without a
    // complaint.
    std::vector<std::string> errors;
  };
  const std::string where = "Scene file sounds.json: Sounds: SoundManager.";
  // Each faulty case breaks one rule and so yields one line. In the last case no horns are given,
  // so 2 sprites stand against 0 horns; the first case has neither, and 0 against 0 is accepted.
  const std::vector<Case> cases = {
      {"complete", {{"BGSoundClips", {"music1", "music3"}}}, {}},
      {"no music clip", nlohmann::json::object(), {where + "BGSoundClips: at least one music clip is needed"}},
      {"unknown clip", {{"BGSoundClips", {"music1", "musicX"}}},
       {where + "BGSoundClips: unknown audio clip \"musicX\""}},
      {"sprites without horns", {{"BGSoundClips", {"music1"}}, {"HornSprites", {"a", "b"}}},
       {where + "HornSprites: needs one sprite per horn (0 horns, 2 sprites)"}},
  };
  prefs().SetInt(Constants::MusicKey, 0);  // no music source in these files
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The whole lists are compared, so an unrelated error during the load would fail the case as
    // well.
    EXPECT_EQ(LoadManager(c.fields), c.errors);
  }
}

TEST_F(AudioTypesTest, AManagerFromAFileRunsItsCreation) {
  // Must be saved before the load, because the manager takes its effect switch from the
  // preferences when it is created.
  prefs().SetInt(Constants::SoundsKey, 0);
  LoadManager({{"BGSoundClips", {"music1"}}, {"CanPlayBGOnStart", false}});
  ASSERT_TRUE(SoundManager::Instance);
  EXPECT_FALSE(SoundManager::Instance->CanPlaySound);
  // The default is true, so false here can only come from the file's value.
  EXPECT_FALSE(SoundManager::Instance->CanPlayBGOnStart);
  EXPECT_EQ(SoundManager::Instance->BGSoundClips, std::vector<std::string>{"music1"});
}

}  // namespace
}  // namespace game::audiotest
