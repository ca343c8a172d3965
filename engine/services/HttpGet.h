#pragma once
// One blocking HTTP(S) GET through libcurl, for the services' worker threads: http and https only
// (redirects too), a total timeout, an answer size limit and a cancel flag checked while the
// transfer runs. Never call it on the main thread.
#include <atomic>
#include <cstddef>
#include <string>

namespace fr {

enum class HttpResult { Ok, Cancelled, Failed };

// Ok with the body of a 2xx answer; Failed with `error` ("network error: ...", "HTTP status N",
// or `tooLargeError` when the answer exceeds `maxBytes`); Cancelled once `cancel` is set.
HttpResult HttpGet(const std::string& url, double timeoutSeconds, std::size_t maxBytes, const std::string& tooLargeError,
                   const std::atomic<bool>& cancel, std::string& body, std::string& error);

}  // namespace fr
