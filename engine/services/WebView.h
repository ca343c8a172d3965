#pragma once
// The web-view component: a page shown for the game, here through the system browser (the
// desktop has no embedded browser engine the game may rely on). It is initialised with six
// message handlers and options; margins, text zoom and visibility are kept as the game set them.
// LoadURL hands an http or https address to Device::OpenUrl, and a "file://" address only when
// it names the one cached page allowed with AllowLocalPage (Device::OpenCachedPage); any other
// address is refused. The handlers run on the main thread in the frame after the call that
// caused them: "started" with the address, then "loaded" with it once the browser took it, or
// "error" with the reason. The system browser cannot run the game's scripts or report HTTP
// errors: EvaluateJS answers through "error", and the HTTP-error and hooked handlers stay silent.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace fr {

class WebView : public Component {
 public:
  using Handler = std::function<void(const std::string&)>;
  // The six message handlers (any may be empty).
  struct Handlers {
    Handler fromScript, error, httpError, loaded, started, hooked;
  };
  // The view's options, kept as given.
  struct Options {
    bool transparent = false;
    bool zoom = true;
    std::string userAgent;
    bool enableDarkMode = false;
    bool separated = false;
    bool wkEnabled = true;
    int wkContentMode = 0;
    bool wkAllowsLinkPreview = true;
    bool wkAllowsBackForwardNavigationGestures = true;
  };

  // Opts in to the per-frame update that delivers the handlers' calls.
  void OnCreate() override { WantUpdate(); }
  // Runs the calls that fell due.
  void OnUpdate() override;

  // Keeps the handlers and options; a view is usable only once initialised.
  void Init(Handlers handlers, Options options);
  // Distances from the screen edges in pixels.
  void SetMargins(int left, int top, int right, int bottom);
  // Text size in percent.
  void SetTextZoom(int percent) { textZoom_ = percent; }
  void SetVisibility(bool visible) { visible_ = visible; }
  // The only local page LoadURL may open.
  void AllowLocalPage(const std::filesystem::path& file) { allowedPage_ = file; }
  // Opens the address (see the class comment).
  void LoadURL(const std::string& url);
  // Scripts cannot run in the system browser: answered through the error handler.
  void EvaluateJS(const std::string& script);

  bool initialized() const { return initialized_; }
  const Options& options() const { return options_; }
  int margin(int edge) const { return margins_[edge]; }  // 0 left, 1 top, 2 right, 3 bottom
  int textZoom() const { return textZoom_; }
  bool visible() const { return visible_; }
  // Addresses handed to the browser by this view.
  const std::vector<std::string>& opened() const { return opened_; }

  // "%20" and the other percent escapes of a file:// address read back as bytes.
  static std::string DecodePercent(const std::string& text);

 private:
  void Later(Handler Handlers::*which, std::string text);

  Handlers handlers_;
  Options options_;
  bool initialized_ = false;
  int margins_[4] = {0, 0, 0, 0};
  int textZoom_ = 100;
  bool visible_ = false;
  std::filesystem::path allowedPage_;
  std::vector<std::pair<Handler Handlers::*, std::string>> due_;
  std::vector<std::string> opened_;
};

}  // namespace fr
