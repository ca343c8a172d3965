/*
 * Turns each outcome of LoadURL and EvaluateJS into a queued pair of handler pointer and text,
 * which OnUpdate plays back in the order it was queued. LoadURL picks the route by the address
 * prefix and reports success or failure through that queue alone, since it returns nothing. Init
 * must come first, or LoadURL only logs an error.
 */
#include "engine/services/WebView.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace fr {

void WebView::Init(Handlers handlers, Options options) {
  handlers_ = std::move(handlers);
  options_ = std::move(options);
  initialized_ = true;
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
  margins_[0] = left;
  margins_[1] = top;
  margins_[2] = right;
  margins_[3] = bottom;
}

void WebView::Later(Handler Handlers::*which, std::string text) { due_.emplace_back(which, std::move(text)); }

void WebView::OnUpdate() {
  // Calls made by a handler wait for the next frame.
  std::vector<std::pair<Handler Handlers::*, std::string>> now;
  // Emptying due_ before the loop lets a handler call LoadURL again: the new entries go into a
  // separate vector and cannot invalidate this iteration.
  now.swap(due_);
  for (auto& [which, text] : now) {
    const Handler& h = handlers_.*which;
    if (h) h(text);
  }
}

std::string WebView::DecodePercent(const std::string& text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An incomplete or non-hex escape stays as literal text, so "100%" comes back unchanged, while
    // "%20" gives 2 * 16 + 0 = 32, a space.
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

void WebView::LoadURL(const std::string& url) {
  if (!initialized_) {
    Log::Error("WebView: LoadURL before Init; nothing opened");
    return;
  }
  // Queued before the outcome is known, so a refused address also reports "started" and then
  // "error".
  Later(&Handlers::started, url);
  OpenUrlResult result = OpenUrlResult::Refused;
  if (url.rfind("file://", 0) == 0) {
    const std::filesystem::path file = DecodePercent(url.substr(7));
    if (allowedPage_.empty() || file != allowedPage_) {
      Later(&Handlers::error, "only the page copied for this view may be opened from a file");
      return;
    }
    result = Device::OpenCachedPage(file);
  } else {
    result = Device::OpenUrl(url);
  }
  if (result == OpenUrlResult::Opened) {
    opened_.push_back(url);
    Later(&Handlers::loaded, url);
  } else {
    Later(&Handlers::error, result == OpenUrlResult::Refused ? "the address was refused" : "the browser did not start");
  }
}

void WebView::EvaluateJS(const std::string&) {
  Later(&Handlers::error, "scripts cannot run in the system browser");
}

}  // namespace fr
