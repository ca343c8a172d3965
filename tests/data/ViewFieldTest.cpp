// Read-only view fields: read like any field, refused when a scene file or a caller writes them,
// left out of saved scenes and copies (the state they show is saved and copied where it is kept).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Prefabs.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TypeRegistry.h"
#include "tests/data/DataTestTypes.h"

using fr::GameObject;
using fr::LogCapture;
using fr::LogLevel;
using fr::SceneFile;
using fr::TypeRegistry;
using nlohmann::json;

namespace {

// A pump whose "running" flag is a view of its pressure.
class Pump : public fr::Component {
 public:
  float pressure = 0.0f;
  bool running() const { return pressure > 0.0f; }
};

class ViewFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = TypeRegistry::Get();
    // The registry outlives a single test, so only the first test to get here registers Pump.
    if (!r.Find<Pump>())
      r.Register<Pump>("ViewPump")
          .Field("pressure", &Pump::pressure)
          .View("running", &Pump::running)
          .View("bar", [](const Pump& p) { return p.pressure / 100.0f; });
    options_.contentRoot = dir_.path();
  }
  // The text goes inside the "components" array, so it may hold several entries separated by
  // commas. The result is null when nothing loads or the object has no Pump; otherwise world_ owns
  // it.
  Pump* LoadPump(const std::string& components) {
    auto roots = SceneFile::LoadText(world_, R"({"objects": [{"id": "p", "name": "P", "components": [)" + components +
                                                 "]}]}",
                                     "pump.json", nullptr, options_);
    return roots.empty() ? nullptr : roots.front()->GetComponent<Pump>();
  }
  // Declared before world_, so the folder is removed only after the world is gone.
  datatest::TempDir dir_;
  fr::SceneLoadOptions options_;
  fr::World world_;
};

TEST_F(ViewFieldTest, AViewReadsTheStateItShows) {
  Pump* pump = LoadPump(R"({"type": "ViewPump", "pressure": 50})");
  ASSERT_TRUE(pump);
  json out;
  std::string error;
  ASSERT_TRUE(TypeRegistry::Get().GetField(*pump, "running", out, error)) << error;
  EXPECT_EQ(out, json(true));
  ASSERT_TRUE(TypeRegistry::Get().GetField(*pump, "bar", out, error)) << error;
  // 50 / 100 is 0.5, which is exact in binary, so plain equality is enough.
  EXPECT_EQ(out, json(0.5f));
}

TEST_F(ViewFieldTest, WritingAViewIsAnErrorAndChangesNothing) {
  LogCapture cap;
  // The file contradicts the state on purpose: pressure 50 means running is true. The bad key
  // costs one error, while the pump and its pressure still load.
  Pump* pump = LoadPump(R"({"type": "ViewPump", "pressure": 50, "running": false})");
  ASSERT_TRUE(pump);
  EXPECT_EQ(pump->pressure, 50.0f);
  const std::vector<std::string> errors = cap.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // Looks only for the file, the field and the reason, so the rest of the wording can change
  // freely.
  EXPECT_NE(errors[0].find("pump.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("ViewPump.running"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("read-only"), std::string::npos) << errors[0];

  std::string error;
  // A direct write reports through its error argument, with the same reason as the file load.
  EXPECT_FALSE(TypeRegistry::Get().SetField(*pump, "running", json(false), error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(pump->pressure, 50.0f);
}

TEST_F(ViewFieldTest, SavedScenesAndCopiesLeaveViewsOut) {
  Pump* pump = LoadPump(R"({"type": "ViewPump", "pressure": 50})");
  ASSERT_TRUE(pump);
  // Compares the complete list, so a "running" or "bar" entry would fail it.
  EXPECT_EQ(SceneFile::SaveObject(pump->gameObject(), options_)["components"],
            json::parse(R"([{"type": "ViewPump", "pressure": 50.0}])"));

  // Starts after the load, so the errors counted are those of Instantiate. A copy that tried to
  // write the views would be refused and logged.
  LogCapture cap;
  GameObject* copy = fr::Instantiate(pump->gameObject());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<Pump>()->pressure, 50.0f);
  // Follows from the copied pressure, since the flag itself is not copied.
  EXPECT_TRUE(copy->GetComponent<Pump>()->running());
  EXPECT_TRUE(cap.Texts(LogLevel::Error).empty());
}

}  // namespace
