// Audio sources from scene files, clips by name.
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/data/ResourceLibrary.h"
#include "tests/enginetypes/EngineTypesTest.h"

using fr::GameObject;

namespace {

// Loads AudioSource components from scene JSON and checks the clip they end up with, how they
// answer playback operations, and what they save. The fixture registers one extra clip in the
// shared library before each test and overwrites that entry with null afterwards. RunCases has
// already compared each written field with the table when a lambda runs, so the lambdas look at
// the engine object itself.
class AudioTypesTest : public enginetypes::EngineTypesTest {
 protected:
  void SetUp() override {
    // The base must run first: it registers the engine types that the scene loader looks up.
    EngineTypesTest::SetUp();
    auto beep = std::make_shared<fr::AudioClip>();
    beep->name = "Custom beep";
    beep->samples.assign(480, 0.25f);
    fr::ResourceLibrary<const fr::AudioClip>::Shared().Add("Custom beep", beep);
  }
  void TearDown() override { fr::ResourceLibrary<const fr::AudioClip>::Shared().Add("Custom beep", nullptr); }
};

// Runs an operation by name, as a scene event would. A failure is recorded with the registry's
// error text but does not end the test.
bool Call(GameObject& o, const char* op, const fr::Value& arg = {}) {
  std::string error;
  bool ok = fr::TypeRegistry::Get().CallOp(o, op, arg, error);
  EXPECT_TRUE(ok) << error;
  return ok;
}

TEST_F(AudioTypesTest, AudioSourceLoadsBareAndSavesNoField) { ExpectBareTypes({"AudioSource"}); }

TEST_F(AudioTypesTest, FieldsFromSceneFilesReachTheSourceAndOperationsPlayIt) {
  RunCases({
      {R"({"type": "AudioSource", "clip": "siren", "volume": 0.5, "pitch": 1.25, "loop": true, "playOnAwake": true,
           "mute": true})",
       [](GameObject& it) {
         auto* s = it.GetComponent<fr::AudioSource>();
         EXPECT_EQ(s->clip, fr::ClipLibrary::Of(it.world()).Find("siren"));  // the world's synthesized clip
         EXPECT_TRUE(s->isPlaying());                                   // playOnAwake
         Call(it, "Pause");
         EXPECT_TRUE(s->isPaused());
         Call(it, "UnPause");
         EXPECT_TRUE(s->isPlaying());
         Call(it, "Stop");
         EXPECT_FALSE(s->isPlaying());
         Call(it, "Play");
         EXPECT_TRUE(s->isPlaying());
         // RunCases checks its own capture before it calls the lambda, so problems logged by the
         // one-shot need a second capture here.
         fr::LogCapture cap;
         Call(it, "PlayOneShot", "bell");
         EXPECT_EQ(enginetypes::Problems(cap), std::vector<std::string>{});
       }},
      {R"({"type": "AudioSource", "clip": "Custom beep"})",
       [](GameObject& it) { EXPECT_EQ(it.GetComponent<fr::AudioSource>()->clip->name, "Custom beep"); }},
      {R"({"type": "AudioSource", "clip": null, "playOnAwake": true})",
       [](GameObject& it) { EXPECT_EQ(it.GetComponent<fr::AudioSource>()->clip, nullptr); }},
  });
}

TEST_F(AudioTypesTest, UnknownClipsAreReportedAndUnlistedOnesSaveAsNull) {
  fr::World world;
  // Stays alive through the save below, so it collects the load errors and the save warning alike.
  fr::LogCapture cap;
  auto roots = fr::SceneFile::LoadText(world, R"({"objects": [{"name": "A", "components": [
      {"type": "AudioSource", "clip": "sirne"}, {"type": "AudioSource", "clip": 3}]}]})",
                                       "bad.json");
  EXPECT_EQ(cap.Texts(fr::LogLevel::Error),
            (std::vector<std::string>{"Scene file bad.json: A: AudioSource.clip: unknown AudioClip \"sirne\"",
                                      "Scene file bad.json: A: AudioSource.clip: expected AudioClip name, got 3"}));
  auto* s = roots[0]->GetComponent<fr::AudioSource>();
  EXPECT_EQ(s->clip, nullptr);
  auto made = std::make_shared<fr::AudioClip>();
  made->name = "recorded";
  s->clip = made;
  nlohmann::json saved = fr::SceneFile::SaveObject(*roots[0]);
  // The null clip equals the default, so the saved component has no "clip" key at all.
  EXPECT_EQ(saved["components"][0], nlohmann::json({{"type", "AudioSource"}}));
  EXPECT_TRUE(cap.Has(fr::LogLevel::Warning, "Scene save: AudioClip \"recorded\" is not in the library; written as null"));
}

}  // namespace
