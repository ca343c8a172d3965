// The in-game web page: addresses with spaces, the packaged page copied into the cache and opened
// from there, the six handlers' log lines, a fresh view per opening and the banner around it.
#include <gtest/gtest.h>

#include <fstream>

#include "AdsTestSupport.h"
#include "engine/device/Device.h"
#include "engine/services/WebView.h"
#include "game/ads/SampleWebView.h"
#include "tests/services/ServiceTestSupport.h"

namespace game::test {
namespace {

// Gives each test its own packaged folder and cache folder, and records the addresses handed to
// the system browser instead of opening them. A test makes a page, activates its panel and steps
// frames, then compares launched_, the log and the cache.
class SampleWebViewTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    fr::Device::Reset();
    // The launcher is global and captures this fixture, so TearDown has to reset the device before
    // the fixture goes away. Returning true reports each launch as successful.
    fr::Device::SetUrlLauncher([this](const std::string& url) {
      launched_.push_back(url);
      return true;
    });
    // A packaged web folder of its own, and a cache folder whose path holds a space.
    content_ = dir_ / "content";
    std::filesystem::create_directories(content_ / "web");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a page copies it.
    std::ofstream(content_ / "web" / "help.html") << "<html>help</html>";
    std::ofstream(content_ / "web" / "help.js") << "var x = 1;";
    std::ofstream(content_ / "web" / "help.jpg", std::ios::binary) << std::string("\xff\xd8\xff\xe0 jpg", 8);
    fr::Settings::Of(world()).Set("contentRoot", content_.string());
    cache_ = dir_ / "cache dir";
    fr::Paths::SetCacheDir(cache_);
  }
  void TearDown() override {
    fr::Device::Reset();
    AdsTest::TearDown();
  }
  void Frame() { world().Step(1.0 / 60.0); }
  // Leaves the panel inactive so that Url and ViewPanel are set before the page opens. The page
  // sits on the very panel it is told to close. Each call replaces panel_, so it refers to the
  // latest page.
  SampleWebView* MakePage(const std::string& url) {
    panel_ = world().CreateObject("WebPagePanel");
    panel_->SetActive(false);
    auto* page = panel_->AddComponent<SampleWebView>();
    page->Url = url;
    page->ViewPanel = panel_;
    return page;
  }

  std::filesystem::path content_, cache_;
  fr::GameObject* panel_ = nullptr;
  std::vector<std::string> launched_;
};

TEST_F(SampleWebViewTest, AWebAddressIsOpenedWithSpacesEscapedAndNothingCopied) {
  SampleWebView* page = MakePage("https://example.com/field guide/page one.html");
  fr::LogCapture log;
  panel_->SetActive(true);
  // A few frames give the view time to start, load and report through its handlers.
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(launched_.size(), 1u);
  // Only the spaces change, "field guide" becoming "field%20guide"; the scheme and the slashes
  // stay as they are.
  EXPECT_EQ(launched_[0], "https://example.com/field%20guide/page%20one.html");
  EXPECT_FALSE(std::filesystem::exists(cache_ / "web"));
  const std::string address = "https://example.com/field%20guide/page%20one.html";
  EXPECT_TRUE(log.Has(fr::LogLevel::Info, "CallOnStarted[" + address + "]"));
  EXPECT_TRUE(log.Has(fr::LogLevel::Info, "CallOnLoaded[" + address + "]"));
  // The user-agent script cannot run in the system browser: its answer is an error line.
  EXPECT_TRUE(log.Has(fr::LogLevel::Info, "CallOnError[scripts cannot run in the system browser]"));
  fr::WebView* view = page->webViewObject.Get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->margin(0), 0);
  // This margin comes from the page's BottomMargin, checked to be 100 just below.
  EXPECT_EQ(view->margin(3), 100);
  EXPECT_EQ(page->BottomMargin, 100);
  EXPECT_EQ(view->textZoom(), 100);
  EXPECT_TRUE(view->visible());
  EXPECT_FALSE(view->options().transparent);
  EXPECT_TRUE(view->options().zoom);
}

TEST_F(SampleWebViewTest, APackagedPageIsCopiedWithItsCompanionsAndOpenedFromTheCache) {
  std::ofstream(cache_.parent_path() / "stale") << "";
  std::filesystem::create_directories(cache_ / "web");
  // An older copy under the same name must be overwritten; a page that kept existing cache files
  // would open this text.
  std::ofstream(cache_ / "web" / "help.html") << "an older copy";
  MakePage("help.html");
  panel_->SetActive(true);
  for (int i = 0; i < 3; ++i) Frame();
  // Url names only help.html, so the script and the picture must have been found by their shared
  // base name.
  for (const char* name : {"help.jpg", "help.js", "help.html"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(fr::test::ReadText(cache_ / "web" / name), fr::test::ReadText(content_ / "web" / name));
  }
  ASSERT_EQ(launched_.size(), 1u);
  std::string encoded;
  // The cache path is resolved first, so a symbolic link in the temporary folder does not break
  // the comparison. Its spaces are then escaped, turning "cache dir" into "cache%20dir".
  for (char c : std::filesystem::canonical(cache_).string()) encoded += c == ' ' ? std::string("%20") : std::string(1, c);
  EXPECT_EQ(launched_[0], "file://" + encoded + "/web/help.html");
}

TEST_F(SampleWebViewTest, EachOpeningMakesAFreshViewAndTheBannerWaitsForTheClose) {
  MaxAdsManagerWrapper* wrapper = ReadyWrapper();
  wrapper->ShowBanner(MaxAdsManagerWrapper::BannerPosition::TopCenter);
  SampleWebView* page = MakePage("https://example.com/");
  // These references turn false once their view is destroyed, which lets the end of the test check
  // both closings.
  fr::Ref<fr::WebView> views[2];
  // Both rounds reuse one page and panel. Opening hides the banner and makes a view; closing
  // destroys the view, deactivates the panel and shows the banner again.
  for (fr::Ref<fr::WebView>& view : views) {
    panel_->SetActive(true);
    Frame();
    EXPECT_TRUE(ads().VisibleBanners().empty());
    view = page->webViewObject;
    ASSERT_TRUE(view);
    page->DestroyView();
    // The closing is checked a frame later, leaving time for the view's destruction to finish.
    Frame();
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_FALSE(page->webViewObject);
    EXPECT_FALSE(ads().VisibleBanners().empty());
  }
  // Each closing destroyed its own view.
  EXPECT_FALSE(views[0]);
  EXPECT_FALSE(views[1]);
  EXPECT_EQ(launched_.size(), 2u);
}

// Designer text never leads out of the packaged folder, and a view opens no file but its page.
TEST_F(SampleWebViewTest, PathsInTheUrlAndOtherFilesAreRefused) {
  // Four ways to miss the rule of a plain page file name: a parent folder, an absolute path, a
  // subfolder and another extension. Each one logs the error and launches nothing.
  for (const char* url : {"../secret.html", "/etc/passwd.html", "sub/help.html", "help.txt"}) {
    SCOPED_TRACE(url);
    fr::LogCapture log;
    MakePage(url);
    panel_->SetActive(true);
    Frame();
    EXPECT_TRUE(log.Has(fr::LogLevel::Error, std::string("SampleWebView: Url \"") + url +
                                                 "\" is neither an http address nor a packaged page's file name"));
  }
  EXPECT_TRUE(launched_.empty());
  // A bare view without the page component has had no page copied for it, so even a well-formed
  // file address is refused.
  fr::WebView* view = world().CreateObject("View")->AddComponent<fr::WebView>();
  std::vector<std::string> errors;
  fr::WebView::Handlers handlers;
  handlers.error = [&](const std::string& e) { errors.push_back(e); };
  view->Init(handlers, {});
  view->LoadURL("file:///etc/hosts");
  view->LoadURL("javascript:alert(1)");
  Frame();
  // The messages arrive in the order of the two loads: the file address gets the first, the script
  // address the second.
  EXPECT_EQ(errors, (std::vector<std::string>{"only the page copied for this view may be opened from a file",
                                              "the address was refused"}));
  EXPECT_TRUE(launched_.empty());
}

}  // namespace
}  // namespace game::test
