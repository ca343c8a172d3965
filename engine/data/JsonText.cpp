/*
 * Converts floats and JSON values to short decimal or log forms, parses JSON under a depth limit
 * and reads whole files under a size limit. The functions share no state, so text from
 * ReadTextFile can go straight to ParseJsonText. Both return false and fill `error` on failure,
 * but ReadTextFile then leaves `out` untouched while ParseJsonText sets it to null.
 */
#include "engine/data/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace fr {
namespace {

constexpr size_t kBriefChars = 40;

// Not derived from std::exception, so only its own handler in ParseJsonText catches it and the
// depth message stays apart from the parser's errors.
struct TooDeep {};

// Appends the compact text of `value` until `out` is longer than `limit`.
void AppendBrief(const nlohmann::json& value, std::string& out, size_t limit, int depth) {
  using json = nlohmann::json;
  if (out.size() > limit) return;
  if (depth > kMaxJsonDepth) {
    out += "...";
    return;
  }
  if (value.is_array()) {
    out += '[';
    bool first = true;
    for (const json& e : value) {
      // Leaving without the closing bracket does no harm: the text is already over the limit, and
      // BriefJson cuts off its end.
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      AppendBrief(e, out, limit, depth + 1);
    }
    out += ']';
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (out.size() > limit) return;
      if (!first) out += ',';
      first = false;
      // Wrapping the key in a JSON value gives it quotes and escapes. `replace` substitutes
      // invalid UTF-8, where the default handler would throw.
      out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace);
      out += ':';
      AppendBrief(it.value(), out, limit, depth + 1);
    }
    out += '}';
  } else {
    out += value.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

}  // namespace

nlohmann::json FloatToJson(float value) {
  char buf[64];
  // Widening 0.1f directly would give 0.10000000149011612; going through its shortest decimal
  // "0.1" gives the double that prints as 0.1.
  auto res = std::to_chars(buf, buf + sizeof(buf), value);
  if (res.ec != std::errc()) return static_cast<double>(value);
  *res.ptr = '\0';
  double shortest = std::strtod(buf, nullptr);
  if (shortest == 0.0) shortest = 0.0;  // no negative zero in files
  return shortest;
}

std::string BriefJson(const nlohmann::json& value) {
  std::string text;
  AppendBrief(value, text, kBriefChars, 0);
  // A text of 41 characters or more becomes its first 37 plus the dots, so the result never
  // exceeds 40.
  if (text.size() > kBriefChars) text = text.substr(0, kBriefChars - 3) + "...";
  return text;
}

bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error, bool comments) {
  using json = nlohmann::json;
  // The parser itself keeps its own stack; refusing a container that opens below the limit keeps
  // every later copy, dump and walk of the value shallow.
  const json::parser_callback_t depthGuard = [](int depth, json::parse_event_t event, json&) {
    // The outermost container arrives with depth 0, so 64 nested ones open at depths 0 to 63 and
    // the 65th is refused.
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      throw TooDeep{};
    return true;
  };
  try {
    out = json::parse(text, depthGuard, true, comments);
    return true;
  } catch (const TooDeep&) {
    error = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  } catch (const json::parse_error& e) {
    size_t byte = e.byte == 0 ? 0 : e.byte - 1;
    if (byte > text.size()) byte = text.size();
    int line = 1, column = 1;
    for (size_t i = 0; i < byte; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    error = "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
  } catch (const std::exception& e) {
    error = std::string("malformed JSON: ") + e.what();
  }
  out = json();
  return false;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error, std::uintmax_t limit) {
  // Opened without blocking so that a FIFO cannot hold the game; the type is checked on the open
  // descriptor, so what was checked is what is read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = errno == ENOENT ? std::string("cannot be read") : std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = std::string("cannot be read: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "cannot be read: not a regular file";
    ok = false;
  } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    error = "cannot be read: larger than " + std::to_string(limit) + " bytes";
    ok = false;
  }
  std::string text;
  if (ok) {
    // Read one byte past the limit to notice a file that grew after fstat.
    text.resize(static_cast<size_t>(st.st_size) + 1);
    size_t used = 0;
    for (;;) {
      // A file of unchanged size leaves the extra byte free, and the next read returns 0. A full
      // buffer means growth: 101 bytes become 203, then 407, capped at limit + 1, which is enough
      // to prove the file too large.
      if (used == text.size()) {
        if (text.size() > limit) break;
        text.resize(std::min<std::uintmax_t>(limit + 1, text.size() * 2 + 1));
      }
      const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      used += static_cast<size_t>(n);
    }
    text.resize(used);
    if (ok && used > limit) {
      error = "cannot be read: larger than " + std::to_string(limit) + " bytes";
      ok = false;
    }
  }
  ::close(fd);
  if (ok) out = std::move(text);
  return ok;
}

}  // namespace fr
