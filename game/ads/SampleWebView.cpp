/*
 * Opens a web page in a view built anew at each opening, and logs the view's events. CustomLoad
 * creates the view and starts Load, which installs the handlers before any address is loaded. An
 * internet address goes straight to the view, while a packaged page is first copied to the cache
 * by CopyPackaged. DestroyView undoes the opening and brings the banner back.
 */
#include "game/ads/SampleWebView.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/JsonText.h"
#include "engine/data/Paths.h"
#include "engine/data/SceneFile.h"
#include "game/ads/StorefrontLink.h"

namespace game {
namespace {

constexpr const char* kMissingWrapper = "AdsManagerWrapper.Instance Is Not Initialized!!!!!!";
// Sends the browser's user agent back through the page's message bridge.
constexpr const char* kUserAgentScript = "window.Unity.call('ua=' + navigator.userAgent);";

fr::WebView::Handler LogAs(const char* format) {
  return [format](const std::string& text) { fr::Log::Info(std::string(format) + "[" + text + "]"); };
}

// The size test comes first, so a text shorter than the tail cannot make the subtraction wrap.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void SampleWebView::OnEnable() { CustomLoad(); }

std::string SampleWebView::SpacesEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ')
      out += "%20";
    else
      out.push_back(c);
  }
  return out;
}

void SampleWebView::CustomLoad() {
  fr::GameObject* holder = world().CreateObject("WebViewObject");
  webViewObject = holder->AddComponent<fr::WebView>();
  LeftMargin = 0;
  TopMargin = 0;
  RightMargin = 0;
  BottomMargin = 100;
  StorefrontLink::HideBanner(kMissingWrapper);
  StartSequence(Load());
}

// Nothing here awaits, so once the sequence runs, the whole setup completes in one go.
fr::Sequence SampleWebView::Load() {
  fr::WebView* view = webViewObject.Get();
  if (!view) co_return;
  fr::WebView::Handlers handlers;
  handlers.fromScript = LogAs("CallFromJS");
  handlers.error = LogAs("CallOnError");
  handlers.httpError = LogAs("CallOnHttpError");
  handlers.loaded = [this](const std::string& text) {
    fr::Log::Info("CallOnLoaded[" + text + "]");
    // Looked up again because loading ends later, when DestroyView may already have cleared the
    // reference.
    if (fr::WebView* v = webViewObject.Get()) v->EvaluateJS(kUserAgentScript);
  };
  handlers.started = LogAs("CallOnStarted");
  handlers.hooked = LogAs("CallOnHooked");
  fr::WebView::Options options;  // not transparent, zoom, default agent, no dark mode, not separated
  view->Init(std::move(handlers), options);
  view->SetMargins(LeftMargin, TopMargin, RightMargin, BottomMargin);
  view->SetTextZoom(100);
  view->SetVisibility(true);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (Url.rfind("http", 0) == 0) {
    view->LoadURL(SpacesEscaped(Url));
    co_return;
  }
  // A packaged page is named by its file name alone, so that no designer text reaches outside
  // the packaged folder or the cache.
  if (!EndsWith(Url, ".html") || Url.find_first_of("/\\") != std::string::npos || Url.find("..") != std::string::npos) {
    fr::Log::Error("SampleWebView: Url \"" + Url + "\" is neither an http address nor a packaged page's file name");
    co_return;
  }
  // Drops the five characters of ".html", so "help.html" gives "help" and the loop copies
  // help.jpg, help.js and help.html.
  const std::string base = Url.substr(0, Url.size() - 5);
  // The page comes last, so its picture and script are already in the cache when it is opened.
  for (const char* extension : {".jpg", ".js", ".html"}) {
    const std::string copy = CopyPackaged(base + extension);
    // A picture or script that could not be copied is only logged; the page still opens without
    // it.
    if (std::string(extension) != ".html") continue;
    if (copy.empty()) co_return;
    if (fr::WebView* v = webViewObject.Get()) {
      // The copied file is allowed first, then loaded; the path is escaped only for the address,
      // not for the permission.
      v->AllowLocalPage(copy);
      v->LoadURL("file://" + SpacesEscaped(copy));
    }
  }
}

std::string SampleWebView::CopyPackaged(const std::string& name) {
  const std::filesystem::path source = fr::SceneFile::ContentRoot(world()) / "web" / name;
  const std::filesystem::path folder = fr::Paths::CacheDir() / "web";
  const std::filesystem::path destination = folder / name;
  std::string bytes, error;
  if (!fr::ReadTextFile(source, bytes, error)) {
    fr::Log::Error("SampleWebView: " + source.string() + " " + error);
    return {};
  }
  // A failure here is not tested on its own: without the folder the stream cannot open, and the
  // check after closing reports it.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(destination, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test, so that a write error appearing only when the buffer is flushed is
  // caught as well.
  out.close();
  if (!out) {
    fr::Log::Error("SampleWebView: cannot write " + destination.string());
    return {};
  }
  return destination.string();
}

void SampleWebView::DestroyView() {
  if (ViewPanel) ViewPanel->SetActive(false);
  // Destroys the whole holder object made by CustomLoad, not just the component on it.
  if (fr::WebView* view = webViewObject.Get()) world().Destroy(&view->gameObject());
  webViewObject.Reset();
  StorefrontLink::ShowBanner(kMissingWrapper);
}

}  // namespace game
