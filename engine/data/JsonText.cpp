#include "engine/data/JsonText.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fr {

nlohmann::json FloatToJson(float value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof(buf), value);
  if (res.ec != std::errc()) return static_cast<double>(value);
  *res.ptr = '\0';
  double shortest = std::strtod(buf, nullptr);
  if (shortest == 0.0) shortest = 0.0;  // no negative zero in files
  return shortest;
}

std::string BriefJson(const nlohmann::json& value) {
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text, nullptr, true, true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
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
  return false;
}

bool ReadTextFile(const std::filesystem::path& file, std::string& out) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

}  // namespace fr
