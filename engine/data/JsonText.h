#pragma once
// Small JSON helpers shared by the field tables, the scene files and every file the game reads.
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace fr {

// Deepest nesting of arrays and objects any JSON file or answer may have; every file the game
// writes stays far below it, and deeper input is refused while parsing, before anything recurses.
constexpr int kMaxJsonDepth = 64;
// Largest text file the game reads (scene, prefab, scenario, settings), in bytes.
constexpr std::uintmax_t kMaxTextFileBytes = 16 * 1024 * 1024;

// The shortest decimal that reads back as the same float (0.1f is written as 0.1).
nlohmann::json FloatToJson(float value);
// The value as compact JSON text, cut to about 40 characters for log lines; reads only as much of
// the value as it shows, so a huge or deep value costs no more than a small one.
std::string BriefJson(const nlohmann::json& value);
// Parses text (comments allowed unless `comments` is false). On failure `error` reads
// "malformed JSON at line L, column C", "malformed JSON: <reason>" or
// "JSON nested deeper than 64 levels"; nesting is refused before it is built.
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error, bool comments = true);
// The whole file when it is a regular file of at most `limit` bytes; otherwise false and `error`
// reads "cannot be read" (missing) or "cannot be read: " + why ("not a regular file",
// "larger than N bytes", the system's reason).
// Never blocks on a FIFO and never reads a device.
bool ReadTextFile(const std::filesystem::path& file, std::string& out, std::string& error,
                  std::uintmax_t limit = kMaxTextFileBytes);

}  // namespace fr
