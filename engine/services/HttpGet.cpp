/*
 * Runs one libcurl transfer on the calling thread and sorts its end into Ok, Cancelled or Failed.
 * While it runs, libcurl hands pieces of the answer to HttpWrite and calls HttpProgress to ask
 * whether to go on; both share one HttpSink with the text so far, the limit and the caller's flag.
 * The caller's body is changed only on Ok and its error only on Failed.
 */
#include "engine/services/HttpGet.h"

#include <algorithm>
#include <mutex>

#include <curl/curl.h>

namespace fr {
namespace {

struct HttpSink {
  std::string body;
  // Set by HttpWrite because libcurl reports a refused piece as a plain write error, which does
  // not tell the reason.
  bool tooLarge = false;
  std::size_t maxBytes = 0;
  const std::atomic<bool>* cancel = nullptr;
};

size_t HttpWrite(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<HttpSink*>(user);
  const size_t n = size * count;
  // A piece that would pass the limit is refused whole: with a limit of 100 and 90 bytes held, 10
  // more are taken but 11 are not.
  if (sink->body.size() + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // aborts the transfer
  }
  sink->body.append(data, n);
  return n;
}

int HttpProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* sink = static_cast<HttpSink*>(user);
  return sink->cancel->load() ? 1 : 0;
}

}  // namespace

HttpResult HttpGet(const std::string& url, double timeoutSeconds, std::size_t maxBytes, const std::string& tooLargeError,
                   const std::atomic<bool>& cancel, std::string& body, std::string& error) {
  static std::once_flag curlInit;
  // The global set-up must be finished before any handle is used; call_once makes other threads
  // wait for it.
  std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  CURL* curl = curl_easy_init();
  if (!curl) {
    error = "network library unavailable";
    return HttpResult::Failed;
  }
  HttpSink sink;
  sink.maxBytes = maxBytes;
  sink.cancel = &cancel;
  char errbuf[CURL_ERROR_SIZE] = {0};
  const long timeoutMs = static_cast<long>(timeoutSeconds * 1000.0);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Connecting gets at most 5 seconds of the total: a timeout of 30 gives 5000 and 30000 ms, a
  // timeout of 2 gives 2000 ms for both.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 5000L));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Keeps libcurl from using signals for its timeouts, which does not work well with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Refuses an answer whose announced length is too large before reading it; HttpWrite catches
  // those that announce none.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "FireRig/" FIRERIG_VERSION);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, HttpWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, HttpProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
  // Progress calls are off by default; without this line HttpProgress would not run and a transfer
  // could not be cancelled midway.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // Tested first, so a transfer that ended just as the flag was set still counts as cancelled,
  // whatever its result.
  if (rc == CURLE_ABORTED_BY_CALLBACK || cancel.load()) return HttpResult::Cancelled;
  // Must come before the general check, which would report a piece refused by HttpWrite as a
  // network error.
  if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    error = tooLargeError;
    return HttpResult::Failed;
  }
  if (rc != CURLE_OK) {
    error = std::string("network error: ") + (errbuf[0] ? errbuf : curl_easy_strerror(rc));
    return HttpResult::Failed;
  }
  if (status < 200 || status >= 300) {
    error = "HTTP status " + std::to_string(status);
    return HttpResult::Failed;
  }
  body = std::move(sink.body);
  return HttpResult::Ok;
}

}  // namespace fr
