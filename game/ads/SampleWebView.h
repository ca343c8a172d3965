#pragma once
// One web page shown for the game while the banner is hidden: an internet address, or an HTML
// page shipped in the game's packaged web folder (content/web) with its picture and script, which
// is first copied to the cache folder and opened from there. Opening the panel it lives on opens
// the page; the panel's close button calls DestroyView.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/WebView.h"

namespace game {

class SampleWebView : public fr::Component {
 public:
  // An address starting with "http", or the file name of a packaged page ending in ".html"
  // (a plain name: a path is refused).
  std::string Url;
  // The view's distances from the screen edges; 0, 0, 0, 100 at every opening.
  int LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
  // The web view of the current opening.
  fr::Ref<fr::WebView> webViewObject;
  // The panel framing the page; hidden when the page closes.
  fr::Ref<fr::GameObject> ViewPanel;

  // CustomLoad.
  void OnEnable() override;
  // A fresh web view on a new object, margins 0, 0, 0, 100, the banner hidden, then Load.
  void CustomLoad();
  // The panel hidden, the web view destroyed, the banner back at top centre.
  void DestroyView();

  // `text` with every space as "%20".
  static std::string SpacesEscaped(const std::string& text);

 private:
  fr::Sequence Load();
  // Copies `name` from the packaged web folder into the cache's web folder; the copy's path, or
  // empty (logged) when the source cannot be read or the copy not written.
  std::string CopyPackaged(const std::string& name);
};

}  // namespace game
