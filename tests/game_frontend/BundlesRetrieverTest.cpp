// The mode content pack: the retriever's connection wait, its status sentences and progress, the
// delivered-before start, errors and fresh requests, and the placeholders that make the content.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FrontendTestSupport.h"
#include "PackTestSupport.h"
#include "engine/data/WorldRefs.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/services/AssetPackDelivery.h"
#include "game/core/Constants.h"
#include "game/frontend/InstantiateBundle.h"

namespace game::test {
namespace {

using fr::AssetDeliveryError;
using fr::AssetDeliveryStatus;

// Each test builds a retriever with its panel, steps the world frame by frame and reads back the
// labels, the request count and the flags. Tests about timing or wording put delivery in manual
// mode and feed the request by hand, while the others write a pack file and let the delivery
// worker load it. Progress shows in state outside the retriever object: the static
// DownloadStarted, Constants::AssetBundleLoaded and the mark under BundleDownloadStatusKey. The
// placeholder tests come last because they build on a finished, or failed, load.
class BundlesRetrieverTest : public FrontendTest {
 protected:
  fr::AssetPackDelivery& delivery() { return fr::AssetPackDelivery::Of(world()); }
  // Frames (with short real pauses for the delivery worker) until `done` holds; false if never.
  template <class Pred>
  bool FramesUntil(Pred done) {
    // The condition is tested before each frame, so one that already holds costs no frame. The
    // limit of 3000 rounds sleeps at least 3 s of real time in all, and the check after the loop
    // still counts a condition met by the last frame.
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  std::filesystem::path packs() const { return sandbox_.dir / "packs"; }
};

TEST_F(BundlesRetrieverTest, EachDeliveryStatusShowsItsSentenceAndTheProgressRoundsDown) {
  // In manual mode the request moves only when the test calls Report, so each status stays on
  // screen long enough to be read.
  delivery().SetManual(true);
  PackPanel p = MakeRetriever(world());
  ASSERT_TRUE(FramesUntil([&] { return p.retriever->BundleRequest != nullptr; }));
  EXPECT_TRUE(BundlesRetriever::DownloadStarted);
  fr::AssetPackRequest& request = *p.retriever->BundleRequest;
  struct Case {
    AssetDeliveryStatus status;
    float progress;
    const char* sentence;
    const char* percent;
  };
  // The order matters, because all rows go through one request and one panel: the Unknown row
  // expects the sentence left by the Failed row before it. Progress also drops from 1.0 to 0.29,
  // so the display must follow the latest report and not the highest. For 0.29f a plain floor of
  // 28.999999 would give 28, yet 29% is expected, while 0.999 must still give 99%. Report passes
  // no error code, hence NO_ERROR in the failure sentence.
  const Case cases[] = {
      {AssetDeliveryStatus::Pending, 0.0f,
       "ADDITIONAL TRACKS ARE PENDING TO BE DOWNLOADED. MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES.", "0%"},
      {AssetDeliveryStatus::Retrieving, 0.456f,
       "ADDITIONAL TRACKS ARE BEING RETRIEVED. MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES.", "45%"},
      {AssetDeliveryStatus::Retrieving, 0.999f,
       "ADDITIONAL TRACKS ARE BEING RETRIEVED. MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES.", "99%"},
      {AssetDeliveryStatus::Available, 1.0f,
       "ADDITIONAL TRACKS ARE AVAILABLE. PLEASE WAIT WHILE THE RESOURCES LOADING IS INITIATED. MEANWHILE YOU CAN "
       "PLAY OTHER AVAILABLE MODES.",
       "100%"},
      {AssetDeliveryStatus::Loading, 0.29f,  // 0.29f is 0.28999999: float noise does not cost a percent
       "PLEASE WAIT WHILE THE ADDITIONAL TRACKS ARE BEING LOADED. MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES.", "29%"},
      {AssetDeliveryStatus::Failed, 0.5f,
       "FAILED TO DOWNLOAD ADDITIONAL TRACKS DUE TO NO_ERROR. RESTART THE GAME AND TRY AGAIN.", "50%"},
      {AssetDeliveryStatus::Unknown, 0.75f,  // an unknown status leaves the sentence as it was
       "FAILED TO DOWNLOAD ADDITIONAL TRACKS DUE TO NO_ERROR. RESTART THE GAME AND TRY AGAIN.", "75%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    request.Report(c.status, c.progress);
    Frame();
    EXPECT_EQ(p.status->text(), c.sentence);
    EXPECT_EQ(p.percent->text(), c.percent);
    // The bar keeps the exact fraction and only the text is cut to whole percents: 0.456 fills
    // 0.456 of the bar beside "45%".
    EXPECT_FLOAT_EQ(p.bar->fillAmount(), c.progress);
  }
  // Waiting for Wi-Fi shows its sentence once it is over and the status moves on.
  request.Report(AssetDeliveryStatus::WaitingForWifi, 0.1f);
  // The reported 0.1 must not reach the label during the wait, so it still reads 75% from the last
  // row of the table.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(p.percent->text(), "75%");
  request.Report(AssetDeliveryStatus::Retrieving, 0.2f);
  Frame();
  Frame();
  EXPECT_EQ(p.percent->text(), "20%");
  // Called directly because the label has already moved on to the retrieving text. This sentence
  // lacks the "MEANWHILE" ending that the connection check adds in the next test.
  p.retriever->ShowBundleStatus(AssetDeliveryStatus::WaitingForWifi);
  EXPECT_EQ(p.status->text(),
            "HAVING ISSUE IN ESTABLISHING A CONNECTION WITH SERVER. CHECK YOUR WIFI OR DATA CONNECTION & TRY AGAIN.");
}

TEST_F(BundlesRetrieverTest, WithoutAConnectionTheCheckRepeatsEveryTwoSecondsAndNothingElseStarts) {
  delivery().SetManual(true);
  int checks = 0;
  bool online = false;
  // The callback captures both locals by reference, so the test can count the checks and later
  // switch the connection on without replacing it.
  fr::Device::SetReachabilityCheck([&] {
    ++checks;
    return online;
  });
  // Set before the retriever exists, so that its very first check already goes through the
  // callback and is counted.
  sandbox_.settings().Set("device.internet_reachable", "check");
  PackPanel p = MakeRetriever(world());
  Frame();
  Frame();
  EXPECT_EQ(p.status->text(),
            "HAVING ISSUE IN ESTABLISHING A CONNECTION WITH SERVER. CHECK YOUR WIFI OR DATA CONNECTION & TRY AGAIN. "
            "MEANWHILE YOU CAN PLAY OTHER AVAILABLE MODES");
  // Stops just short of 6 s, where the fourth check would fall.
  Run(5.9);
  EXPECT_EQ(checks, 3);  // at 0, 2 and 4 s
  EXPECT_FALSE(BundlesRetriever::DownloadStarted);
  // The mode screen asking meanwhile starts no second loop beside the waiting one.
  p.retriever->DownloadReources();
  // Opens the panel while the wait goes on; the connection must still be picked up afterwards.
  p.retriever->ShowError();
  EXPECT_TRUE(p.panel->activeSelf());
  online = true;
  // Long enough to take in the check at 6 s, which now succeeds and makes the single request.
  Run(2.0);
  EXPECT_EQ(delivery().requestCount(), 1);
  EXPECT_TRUE(BundlesRetriever::DownloadStarted);
  Run(6.0);
  // Three failed checks and one good one. A loop still running would have added about three more
  // in these 6 s, and a second loop started by the extra ask would also have raised the count.
  EXPECT_EQ(checks, 4);  // no checks once connected
  EXPECT_EQ(delivery().requestCount(), 1);
}

TEST_F(BundlesRetrieverTest, APackDeliveredBeforeLoadsWithoutAConnectionAndRunsTheTaskOnce) {
  WriteShippedPack(packs(), sandbox_.settings());
  // The same value that a first delivery saves, as the next test shows. With it present the
  // retriever starts although the device is offline.
  prefs().SetInt(Constants::BundleDownloadStatusKey, 13);
  fr::Device::SetInternetReachable(false);
  PackPanel p = MakeRetriever(world());
  // Opened by hand, so that finding it closed later shows that the load closed it.
  p.panel->SetActive(true);
  int tasks = 0;
  Frame();
  EXPECT_TRUE(BundlesRetriever::DownloadStarted);
  p.retriever->AfterDownloadTask = [&] { ++tasks; };
  ASSERT_TRUE(FramesUntil([] { return Constants::AssetBundleLoaded; }));
  // Extra frames after the load give a repeated task the chance to show up in the count.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(tasks, 1);
  EXPECT_FALSE(p.panel->activeSelf());
  EXPECT_EQ(p.status->text(), "ADDITIONAL TRACKS SUCCESSFULLY LOADED. YOU CAN CONTINUE TO THE CURRENT MODE NOW.");
  EXPECT_EQ(p.percent->text(), "100%");
  EXPECT_FALSE(p.retriever->AfterDownloadTask);
  ASSERT_TRUE(p.retriever->AssetBundle);
  EXPECT_EQ(p.retriever->AssetBundle->AssetNames(), (std::vector<std::string>{"Mode 2 Bundle", "Mode 3 Bundle"}));
}

TEST_F(BundlesRetrieverTest, AFirstDeliverySavesTheMarkAndWithoutATaskSaysSo) {
  WriteShippedPack(packs(), sandbox_.settings());
  // Must be in place before the load ends, since the missing task is reported at that point.
  fr::LogCapture log;
  PackPanel p = MakeRetriever(world());
  ASSERT_TRUE(FramesUntil([] { return Constants::AssetBundleLoaded; }));
  EXPECT_EQ(prefs().GetInt(Constants::BundleDownloadStatusKey, 0), 13);
  EXPECT_TRUE(BundlesRetriever::DownloadStarted);
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "After Download Task Is Null"));
  // Once loaded, asking again starts nothing.
  p.retriever->DownloadReources();
  EXPECT_EQ(delivery().requestCount(), 1);
  // The button stays visible because this ask started no request; an ask that does start one hides
  // it, as the corrupt pack test checks.
  EXPECT_TRUE(p.button->activeSelf());
}

// A truncated or damaged pack file (or a service error) ends with the error sentence on the shown
// panel and cleared flags; the next ask starts a fresh request, which loads a repaired file.
TEST_F(BundlesRetrieverTest, ACorruptPackShowsTheErrorAndTheNextAskStartsAFreshRequest) {
  // Eight header bytes and twelve zero bytes, 20 in all. The zeros come from the count constructor
  // because a string built from a plain literal would end at the first one.
  const std::string cut = std::string("FRPACK\r\n") + std::string(12, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    const char* sentence;
  };
  const Case cases[] = {
      {"truncated", cut, "PACK_CORRUPT. RESOLVE THE ERROR OR PLAY OTHER AVAILABLE MODES."},
      {"garbage", std::string(400, 'g'), "PACK_CORRUPT. RESOLVE THE ERROR OR PLAY OTHER AVAILABLE MODES."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one world and one process, and the first ends with a successful load.
    // Without clearing the statics, the loaded flag and the saved mark, the second would begin as
    // already delivered.
    BundlesRetriever::ResetStatics();
    Constants::AssetBundleLoaded = false;
    prefs().DeleteKey(Constants::BundleDownloadStatusKey);
    WriteShippedPack(packs(), sandbox_.settings(), c.bytes);
    PackPanel p = MakeRetriever(world());
    // The request count runs on across the cases, so each compares with its own start: one request
    // for the damaged file and one for the repaired file, taking the count from 0 to 2 and then
    // from 2 to 4.
    const int before = delivery().requestCount();
    ASSERT_TRUE(FramesUntil([&] { return p.panel->activeSelf(); }));
    EXPECT_EQ(p.status->text(), c.sentence);
    EXPECT_FALSE(Constants::AssetBundleLoaded);
    EXPECT_FALSE(BundlesRetriever::DownloadStarted);
    EXPECT_FALSE(p.retriever->BundleRequest);
    EXPECT_NE(prefs().GetInt(Constants::BundleDownloadStatusKey, 0), 13);
    // The file is put right; the next ask (as the mode screen makes it) loads it.
    WriteShippedPack(packs(), sandbox_.settings());
    p.retriever->DownloadReources();
    EXPECT_FALSE(p.button->activeSelf());
    ASSERT_TRUE(FramesUntil([] { return Constants::AssetBundleLoaded; }));
    EXPECT_EQ(delivery().requestCount(), before + 2);
    // Removes the old retriever and runs a frame before the next case makes its own.
    world().Destroy(p.object);
    Frame();
  }
}

TEST_F(BundlesRetrieverTest, ClosingThePanelForgetsTheTask) {
  delivery().SetManual(true);
  PackPanel p = MakeRetriever(world());
  ASSERT_TRUE(FramesUntil([&] { return p.retriever->BundleRequest != nullptr; }));
  int tasks = 0;
  p.retriever->AfterDownloadTask = [&] { ++tasks; };
  p.retriever->ShowError();
  p.retriever->ClosePanel(p.panel);
  EXPECT_FALSE(p.panel->activeSelf());
  // An empty pack with NoError still counts as loaded. The load therefore completes after the
  // panel was closed, and only the forgotten task keeps the count at 0.
  p.retriever->BundleRequest->Finish(AssetDeliveryError::NoError, std::make_shared<fr::AssetPack>());
  Frame();
  Frame();
  EXPECT_TRUE(Constants::AssetBundleLoaded);
  EXPECT_EQ(tasks, 0);
}

// The placeholders of a small mission scene make their mode's content at their own pose from the
// shipped pack; content with ground joins the navigation mesh.
TEST_F(BundlesRetrieverTest, PlaceholdersMakeTheirContentInTheirPlaceAndStepAside) {
  WriteShippedPack(packs(), sandbox_.settings());
  MakeRetriever(world());
  // The pack has to be loaded before the scene, because the placeholders take their content from
  // it when they start.
  ASSERT_TRUE(FramesUntil([] { return Constants::AssetBundleLoaded; }));
  world().RegisterScene("PackScene", fr::SceneFile::SourceFromJson(nlohmann::json::parse(R"({"objects": [
      {"id": "Mode2Bundle", "name": "Mode2Bundle", "transform": {"position": [40, 0, -8]},
       "components": [{"type": "InstantiateBundle", "Object": "Mode2Bundle"}]},
      {"id": "Mode3Bundle", "name": "Mode3Bundle", "transform": {"position": [10, 0, 5], "rotation": [0, 90, 0]},
       "components": [{"type": "InstantiateBundle", "Object": "RoboModeBundle"}]}]})")));
  world().LoadScene("PackScene");
  // One frame for the scene switch and one for the placeholders to run.
  Frame();
  Frame();
  struct Case {
    const char* placeholder;
    const char* content;
    glm::vec3 at;
  };
  const Case cases[] = {{"Mode2Bundle", "Mode 2 Bundle", {40, 0, -8}}, {"Mode3Bundle", "Mode 3 Bundle", {10, 0, 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    fr::GameObject* holder = fr::WorldRefs::FindById(world(), c.placeholder);
    ASSERT_NE(holder, nullptr);
    InstantiateBundle* b = holder->GetComponent<InstantiateBundle>();
    ASSERT_TRUE(b->Model);
    EXPECT_EQ(b->Model->name, c.content);
    // The content is active while its placeholder is not, so it cannot be a child of the
    // placeholder; it would be hidden along with it.
    EXPECT_TRUE(b->Model->activeInHierarchy());
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_NEAR(glm::distance(b->Model->transform().position(), c.at), 0.0f, 1e-4f);
  }
  // The robot mode's dressing turned with its placeholder: a barricade laid out at (180, 0.6, 130)
  // in the pack stands a quarter turn round the placeholder's position.
  fr::Transform* barricade = fr::WorldRefs::FindById(world(), "Mode3Bundle")->GetComponent<InstantiateBundle>()->Model->transform()
                                 .Find("Barricade0");
  ASSERT_NE(barricade, nullptr);
  // A 90 degree turn about the y axis takes (x, z) to (z, -x), so (180, 130) becomes (130, -180).
  // Adding the placeholder's (10, 5) gives (140, -175), with the height unchanged at 0.6.
  EXPECT_NEAR(glm::distance(barricade->position(), glm::vec3(10 + 130, 0.6f, 5 - 180)), 0.0f, 1e-3f);
}

TEST_F(BundlesRetrieverTest, APlaceholderWithoutAPackLogsAndStaysAsItIs) {
  fr::LogCapture log;
  fr::GameObject* holder = world().CreateObject("Mode3Bundle");
  InstantiateBundle* b = holder->AddComponent<InstantiateBundle>();
  b->Object = InstantiateBundle::BundleObject::RoboModeBundle;
  Frame();
  EXPECT_TRUE(log.Has(fr::LogLevel::Error, "BundlesRetriever.Instance Is Not Initialized!!!"));
  // Set before the retriever is made, so that its first request already fails.
  delivery().SetFailure(AssetDeliveryError::NetworkError);
  MakeRetriever(world());
  fr::GameObject* second = world().CreateObject("Mode2Bundle");
  // Object keeps its default here, which is the mode 2 content, as the name in the expected
  // message shows.
  second->AddComponent<InstantiateBundle>();
  ASSERT_TRUE(FramesUntil([] { return !BundlesRetriever::DownloadStarted && BundlesRetriever::Instance; }));
  Frame();
  EXPECT_TRUE(log.Has(fr::LogLevel::Error,
                      "BundlesRetriever: the mode content pack is not loaded; Mode 2 Bundle cannot be made"));
  // A placeholder switches itself off only after making its content, so both remain active here.
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(second->activeSelf());
}

}  // namespace
}  // namespace game::test
